#include "ui/dialogs/ReportPreview.h"

#include "print/Report.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

TfReportPreview::TfReportPreview(const TReportData &data, QPrinter *printer,
                                 const QString &exportCaption, const QString &noPrinterNote,
                                 std::function<void()> exportPdf, QWidget *parent)
    : QPrintPreviewDialog(printer, parent), m_data(data) {
    setObjectName(QStringLiteral("frxPreview"));
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) {
        if (!TfrxReport(m_data).Render(*target))
            emit renderFailed();
    });

    if (auto *preview = findChild<QPrintPreviewWidget *>()) {
        preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview->setZoomFactor(1.0);
    }
    if (auto *tools = findChild<QToolBar *>()) {
        tools->addSeparator();
        QAction *action = tools->addAction(exportCaption);
        action->setObjectName(QStringLiteral("nPreviewExportPdf"));
        connect(action, &QAction::triggered, this, std::move(exportPdf));
    }
    // Below the pages, where a narrow window cannot push it out of sight as the tool bar would.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()); box && !noPrinterNote.isEmpty()) {
        auto *note = new QLabel(noPrinterNote, this);
        note->setObjectName(QStringLiteral("lNoPrinter"));
        note->setWordWrap(true);
        box->addWidget(note);
    }
}
