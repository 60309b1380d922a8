#include "ui/dialogs/ReportPreview.h"

#include "print/Report.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

namespace {

// The dialog's frame and the tool bar's handle and margins beside the tool bar's own width.
constexpr int kToolBarRoom = 40;

} // namespace

QPageSize ReportPaper(const QPrinter &printer) {
    const QPageSize chosen = printer.pageLayout().pageSize();
    return printer.outputFormat() == QPrinter::NativeFormat && chosen.isValid() ? chosen
                                                                                : LocalePaperSize();
}

TfReportPreview::TfReportPreview(const TReportData &data, QPrinter *printer,
                                 const QString &exportCaption, const QString &noPrinterNote,
                                 std::function<void()> exportPdf, QWidget *parent)
    : QPrintPreviewDialog(printer, parent), m_data(data) {
    setObjectName(QStringLiteral("frxPreview"));
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) {
        if (!RenderReport(m_data, m_layout, *target, QDateTime(), ReportPaper(*target)))
            emit renderFailed();
    });

    if (auto *preview = findChild<QPrintPreviewWidget *>()) {
        preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview->setZoomFactor(1.0);
    }
    cbLayout = new QComboBox(this);
    cbLayout->setObjectName(QStringLiteral("cbLayout"));
    cbLayout->addItems({QStringLiteral("Report"), QStringLiteral("Channel table")});
    connect(cbLayout, &QComboBox::currentIndexChanged, this, [this](int index) {
        SetLayout(index == 1 ? ReportLayout::Table : ReportLayout::Report);
    });
    if (auto *tools = findChild<QToolBar *>()) {
        tools->addSeparator();
        tools->addWidget(cbLayout);
        tools->addSeparator();
        QAction *action = tools->addAction(exportCaption);
        action->setObjectName(QStringLiteral("nPreviewExportPdf"));
        connect(action, &QAction::triggered, this, std::move(exportPdf));
        // Wide enough for the whole tool bar, so that neither the layout choice nor the export
        // hides behind the overflow button, never wider than the screen; as high as a first
        // show would make it.
        const QRect available = screen()->availableGeometry();
        resize(std::min(tools->sizeHint().width() + kToolBarRoom, available.width()),
               available.height() * 2 / 3);
    }
    // Below the pages, where a narrow window cannot push it out of sight as the tool bar would.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()); box && !noPrinterNote.isEmpty()) {
        auto *note = new QLabel(noPrinterNote, this);
        note->setObjectName(QStringLiteral("lNoPrinter"));
        note->setWordWrap(true);
        box->addWidget(note);
    }
}

void TfReportPreview::SetLayoutNames(const QString &report, const QString &table) {
    cbLayout->setItemText(0, report);
    cbLayout->setItemText(1, table);
}

void TfReportPreview::SetLayout(ReportLayout layout) {
    cbLayout->setCurrentIndex(layout == ReportLayout::Table ? 1 : 0);
    if (layout == m_layout)
        return;
    m_layout = layout;
    // The two layouts have pages of different sizes, which the printer takes from the layout.
    if (auto *preview = findChild<QPrintPreviewWidget *>())
        preview->updatePreview();
}
