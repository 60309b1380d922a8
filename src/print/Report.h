#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class TReportData;
struct TReportLine;

// The paper a report goes on when no printer chooses it (a PDF file, the preview of one): US
// Letter where the locale uses it, A4 everywhere else.
QPageSize LocalePaperSize(const QLocale &locale = QLocale());

// The report layout: draws the report datasets onto pages in millimetres, the same pages for
// the preview, the printer and a PDF file. Every page carries the page header (title, print
// time, model and band) and the page number; each group of lines starts on a page of its own
// and flows onto further pages when it is longer than a page.
class Report {
public:
    // One band placed on a page: a group heading or a line of the report body.
    struct Band {
        enum class Kind { GroupHeader, MasterData };
        Kind kind = Kind::MasterData;
        int line = 0;   // index into BodyLines
        double top = 0; // millimetres from the top of the printable area
    };
    using Page = QList<Band>;

    explicit Report(const TReportData &data, const QPageSize &paper = LocalePaperSize());

    // The paper with the report's margins; every device the report draws on gets it. The body
    // keeps its width on every paper, so a narrow sheet takes it with narrower side margins.
    static QPageLayout PageLayout(const QPageSize &paper);

    // The date and time the page header shows; the moment of drawing when never set.
    void SetPrintTime(const QDateTime &time) { m_printTime = time; }

    // Where every band goes. A report without lines is one page with its header.
    QList<Page> Paginate() const;

    // Draws every page on the device, whose page layout it sets first. False when the
    // device could not be painted on (a file that cannot be written, a printer that failed).
    bool Render(QPagedPaintDevice &device) const;

    // The font family of the report's texts: "SimSun" where installed, else a sans serif
    // family that has Chinese letters, so that Chinese texts print on every system.
    static QString FontFamily();

private:
    // Millimetres from the top of the printable area to the page number.
    double footerTop() const;
    void drawPage(QPainter &painter, const Page &page, int pageNumber, const QDateTime &time) const;
    void drawPageHeader(QPainter &painter, const QDateTime &time) const;
    void drawBand(QPainter &painter, const Band &band) const;

    const TReportData &m_data;
    QPageSize m_paper;
    QDateTime m_printTime;
};

// How the report datasets are laid out on paper: the report of several pages (the default), or
// the channels as one table on a single page.
enum class ReportLayout { Report, Table };

// Draws the datasets in that layout on the paper; false as the layouts' Render.
bool RenderReport(const TReportData &data, ReportLayout layout, QPagedPaintDevice &device,
                  const QDateTime &printTime = QDateTime(),
                  const QPageSize &paper = LocalePaperSize());

// Writes the report as a PDF file on the locale's paper, through a temporary file, so a failure
// leaves any file of that name as it was. False with a reason when the file could not be written.
bool ExportReportPdf(const TReportData &data, const QString &path, QString *error = nullptr,
                     const QDateTime &printTime = QDateTime(),
                     ReportLayout layout = ReportLayout::Report);
