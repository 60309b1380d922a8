// Printing the channel and settings report: print, preview and PDF export.

#include "ui/main/MainFrm.h"

#include "app/MsgBox.h"
#include "lang/Language.h"
#include "lang/widgets/ApplyLanguage.h"
#include "print/Report.h"
#include "print/ReportLanguage.h"
#include "print/ReportTable.h"
#include "radio/EmbeddedMessage.h"
#include "radio/FunSetTexts.h"
#include "radio/ProgramData.h"
#include "ui/dialogs/ReportPreview.h"
#include "ui/grid/ChInfo.h"
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {

// Without any printer installed, printing writes a PDF file: Qt's print dialog then offers
// only that, and the preview's print button asks for the file name.
bool NoPrinterInstalled() {
    return QPrinterInfo::availablePrinterNames().isEmpty();
}

// Beside the data file, else in the documents folder. A new account may have no documents
// folder yet (nor the data file's folder still be there): a name in a folder that does not
// exist fails when the PDF is written, so the home folder stands in.
QString DefaultPdfPath(const QString &dataFileName) {
    const QString base = dataFileName.isEmpty() ? QStringLiteral("RVK-48")
                                                : QFileInfo(dataFileName).completeBaseName();
    QString folder = dataFileName.isEmpty()
                         ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                         : QFileInfo(dataFileName).absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(base + QStringLiteral(".pdf"));
}

} // namespace

void TfMainFrm::FillReport() {
    const AppState &all = *m_db.All;
    TReportHeader header = MakeReportHeader(all, lMode->text(), Label4->text());
    header.CValue = stFreq->text();
    // The printout shows what the function settings window shows: the chosen language's texts,
    // whatever its place in the list, like every window.
    TFunSetTexts funSetTexts = TFunSetTexts::BuiltIn();
    funSetTexts.ApplyLanguageFile(LanguageFilePath(all.AppPath, all.LangName));
    m_report.Fill({header, funSetTexts, *m_db.Fun, *m_db.Language, m_chInfo->Table()});
    m_report.SetMessage(ReportTexts().Message, m_db.EnMsg->LineA, m_db.EnMsg->LineB);
}

ReportTableTexts TfMainFrm::ReportTexts() const {
    ReportTableTexts texts = ReportTableTexts::BuiltIn();
    texts.ApplyLanguageFile(LanguageFilePath(m_db.All->AppPath, m_db.All->LangName));
    return texts;
}

void TfMainFrm::PrintCommand() {
    FillReport();
    QPrinter printer(QPrinter::HighResolution);
    const TLanguage &texts = *m_db.Language;
    if (NoPrinterInstalled()) {
        ShowMsgBox({QStringLiteral("NoPrinter")}, texts.Confirmation, texts.NoPrinter,
                   MsgBoxKind::Info);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(DefaultPdfPath(DataFileName));
    }
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("frxPrintDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!Report(m_report, ReportPaper(printer)).Render(printer))
        ReportPrintFailed(printer);
}

void TfMainFrm::ReportPrintFailed(const QPrinter &printer) {
    const TLanguage &texts = *m_db.Language;
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    ShowMsgBox({toFile ? QStringLiteral("PdfError") : QStringLiteral("PrintError")},
               texts.Confirmation, toFile ? texts.PdfError : texts.PrintError, MsgBoxKind::Info);
}

void TfMainFrm::PreviewCommand() {
    FillReport();
    QPrinter printer(QPrinter::HighResolution);
    const bool noPrinter = NoPrinterInstalled();
    if (noPrinter) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(DefaultPdfPath(DataFileName));
    }
    TfReportPreview preview(
        m_report, &printer, WithoutAccessKey(CommandCaption(CmdExportPdf)),
        noPrinter ? m_db.Language->NoPrinter : QString(), [this] { ExportPdfCommand(); }, this);
    const ReportTableTexts texts = ReportTexts();
    preview.SetLayoutNames(texts.LayoutReport, texts.LayoutTable);
    connect(&preview, &TfReportPreview::renderFailed, this,
            [this, &printer] { ReportPrintFailed(printer); });
    preview.exec();
}

void TfMainFrm::ExportPdfCommand() {
    // The preview exports the pages it shows, in the layout it shows; from the menu the report
    // is made now.
    ReportLayout layout = ReportLayout::Report;
    if (auto *preview = qobject_cast<TfReportPreview *>(QApplication::activeModalWidget()))
        layout = preview->Layout();
    else
        FillReport();
    QFileDialog dialog(this, CommandTitle(CmdExportPdf));
    dialog.setObjectName(QStringLiteral("sdExportPdf"));
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(DefaultPdfPath(DataFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    if (!ExportReportPdf(m_report, dialog.selectedFiles().constFirst(), &error, QDateTime(),
                         layout))
        ShowMsgBox({QStringLiteral("PdfError")}, m_db.Language->Confirmation,
                   m_db.Language->PdfError + QLatin1Char('\n') + error, MsgBoxKind::Info);
}
