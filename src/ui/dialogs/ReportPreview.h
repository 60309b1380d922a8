#pragma once

#include "print/Report.h"

#include <QPrintPreviewDialog>

#include <functional>

class QComboBox;
class QPageSize;
class QPrinter;
class TReportData;

// The paper a report is laid out on for this printer: the one a real printer has chosen (its
// default, or what the user picked in the print dialog); a PDF file takes the locale's.
QPageSize ReportPaper(const QPrinter &printer);

// The report's preview window: pages at 100 %, page navigation, zoom, a choice of layout, print
// and an export to PDF of the layout shown. Built afresh for every preview, so it never shows the
// pages of an earlier report.
class TfReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    // exportCaption: the menu's text for the PDF export, which exportPdf carries out.
    // noPrinterNote: shown below the pages when no printer is installed (printing then asks
    // for a PDF file); empty when there is a printer.
    TfReportPreview(const TReportData &data, QPrinter *printer, const QString &exportCaption,
                    const QString &noPrinterNote, std::function<void()> exportPdf,
                    QWidget *parent = nullptr);

    // The tool bar's choice of layout, named in the current language; the report comes first
    // and is shown until another is chosen.
    void SetLayoutNames(const QString &report, const QString &table);
    ReportLayout Layout() const { return m_layout; }
    void SetLayout(ReportLayout layout);

    QComboBox *cbLayout = nullptr;

signals:
    // The pages could not be drawn on the printer or the PDF file the user chose.
    void renderFailed();

private:
    const TReportData &m_data;
    ReportLayout m_layout = ReportLayout::Report;
};
