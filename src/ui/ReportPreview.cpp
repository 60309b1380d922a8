/*
 * Shows a print preview of the report data on the given printer and renders the report again each
 * time the preview asks for pages. After setup it finds the dialog's own preview widget and
 * toolbar: the zoom starts at 1:1, an export action runs the supplied callback, and a note label
 * follows when a no-printer text is given.
 */
#include "ui/ReportPreview.h"

#include "print/Report.h"

#include <QAction>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

TfReportPreview::TfReportPreview(const TReportData &data, QPrinter *printer,
                                 const QString &exportCaption, const QString &noPrinterNote,
                                 std::function<void()> exportPdf, QWidget *parent)
    : QPrintPreviewDialog(printer, parent), m_data(data) {
    setObjectName(QStringLiteral("frxPreview"));
    // paintRequested fires on every preview refresh, so the report is built again from m_data each
    // time and m_rendered keeps only the last result.
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *target) { m_rendered = TfrxReport(m_data).Render(*target); });

    // Both lookups go through QPrintPreviewDialog's own children; if one is not found, its step is
    // skipped.
    if (auto *preview = findChild<QPrintPreviewWidget *>()) {
        preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview->setZoomFactor(1.0);
    }
    if (auto *tools = findChild<QToolBar *>()) {
        tools->addSeparator();
        QAction *action = tools->addAction(exportCaption);
        action->setObjectName(QStringLiteral("nPreviewExportPdf"));
        connect(action, &QAction::triggered, this, std::move(exportPdf));
        if (!noPrinterNote.isEmpty()) {
            auto *note = new QLabel(noPrinterNote, tools);
            note->setObjectName(QStringLiteral("lNoPrinter"));
            note->setWordWrap(false);
            tools->addWidget(note);
        }
    }
}
