/*
 * Lays out and draws the report of several pages. Paginate walks BodyLines once and gives each
 * band a page and a top in millimetres. Render then draws those pages, each with its header, bands
 * and page number, through MmPainter. Heights and cells come from the constants below. The file
 * also picks the locale's paper and a font family with Chinese letters, chooses between this
 * layout and the table layout, and exports either as a PDF.
 */
#include "print/Report.h"

#include "print/ReportData.h"
#include "print/ReportPainter.h"
#include "print/ReportTable.h"

#include <QFontDatabase>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <iterator>

namespace {

// The layout in millimetres, measured from the top left corner of the printable area.
constexpr double kSideMargin = 10.0; // at the most: the body keeps its width
constexpr double kTopMargin = 2.0;
constexpr double kBottomMargin = 10.0;
constexpr double kBodyWidth = 196.0;

constexpr double kPageHeaderHeight = 37.0;
constexpr double kGroupHeaderHeight = 7.0;
constexpr double kDataHeight = 7.0;
constexpr double kPageFooterHeight = 6.0;

// Two rules: one under the title and the print time, one closing the header block just above its
// 37 mm end.
constexpr double kRuleTops[] = {16.0, 36.0};
constexpr double kRuleWidth = 0.3;
// The three header name and value lines, 5 mm apart, between the two rules.
constexpr double kHeaderLineTops[] = {18.0, 23.0, 28.0};
constexpr double kHeaderLineHeight = 5.0;

constexpr double kTextPixels = 13.0;
constexpr double kTitlePixels = 19.0;

constexpr Cell kTitle = {0.0, 195.0};
constexpr double kTitleHeight = 11.0;
constexpr Cell kDate = {134.0, 30.0};
constexpr Cell kTime = {165.0, 25.0};
constexpr double kDateTop = 11.0;
constexpr Cell kHeaderName = {0.0, 66.0};
constexpr Cell kHeaderValue = {67.0, 113.0};
constexpr Cell kGroupName = {0.0, 51.0};
constexpr Cell kAField = {5.0, 44.0};
constexpr Cell kAValue = {49.0, 43.0};
constexpr Cell kBField = {94.0, 48.0};
constexpr Cell kBValue = {143.0, 52.0};
constexpr Cell kPageNumber = {80.0, 20.0};

// Families tried, in order, when SimSun itself is not installed.
const char *const kChineseFamilies[] = {
    "NSimSun",           "Noto Sans CJK SC",   "Source Han Sans SC", "WenQuanYi Micro Hei",
    "WenQuanYi Zen Hei", "Droid Sans Fallback"};

// A line with a name and nothing else heads the lines below it (a channel's number above
// its values). The number of lines it heads, itself included, or 0 for any other line.
int blockLength(const QList<TReportLine> &lines, int first) {
    // A heading has only AField set; appendChannels builds each channel's number line that way.
    const auto isHeading = [&](int i) {
        const TReportLine &l = lines[i];
        return !l.AField.isEmpty() && l.AValue.isEmpty() && l.BField.isEmpty() &&
               l.BValue.isEmpty();
    };
    if (!isHeading(first))
        return 0;
    int end = first + 1;
    // The block stops at the next heading or at a change of group, whichever comes first. A
    // channel number line followed by its five value lines gives 6.
    while (end < lines.size() && lines[end].TypeID == lines[first].TypeID && !isHeading(end))
        ++end;
    return end - first;
}

// Where Letter is the usual paper although the locale measures in metric units.
constexpr QLocale::Territory kLetterTerritories[] = {
    QLocale::Belize,    QLocale::Canada,      QLocale::Chile,       QLocale::Colombia,
    QLocale::CostaRica, QLocale::ElSalvador,  QLocale::Guatemala,   QLocale::Mexico,
    QLocale::Nicaragua, QLocale::Panama,      QLocale::Philippines, QLocale::PuertoRico,
    QLocale::Venezuela, QLocale::UnitedStates};

} // namespace

QPageSize LocalePaperSize(const QLocale &locale) {
    // Imperial US locales and the listed territories get Letter; every other locale gets A4.
    const bool letter = locale.measurementSystem() == QLocale::ImperialUSSystem ||
                        std::find(std::begin(kLetterTerritories), std::end(kLetterTerritories),
                                  locale.territory()) != std::end(kLetterTerritories);
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

Report::Report(const TReportData &data, const QPageSize &paper) : m_data(data), m_paper(paper) {}

QPageLayout Report::PageLayout(const QPageSize &paper) {
    // The side margin shrinks to centre the 196 mm body on narrow paper. A4's 210 mm gives (210 -
    // 196) / 2 = 7 mm, and Letter's 215.9 mm gives 9.95 mm. Paper wider than 216 mm keeps 10 mm.
    const double side =
        std::min(kSideMargin, (paper.size(QPageSize::Millimeter).width() - kBodyWidth) / 2);
    return QPageLayout(paper, QPageLayout::Portrait,
                       QMarginsF(side, kTopMargin, side, kBottomMargin), QPageLayout::Millimeter);
}

QString Report::FontFamily() {
    const QString simSun = QStringLiteral("SimSun");
    // Only families that the font database lists for Simplified Chinese are considered.
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    if (chinese.contains(simSun))
        return simSun;
    for (const char *family : kChineseFamilies)
        if (chinese.contains(QLatin1String(family)))
            return QLatin1String(family);
    // With no preferred family installed, the first Chinese-capable family is used; with none at
    // all, the generic sans-serif.
    return chinese.isEmpty() ? QStringLiteral("sans-serif") : chinese.constFirst();
}

QList<Report::Page> Report::Paginate() const {
    const double footer = footerTop();
    // Starts with one empty page, so a report with no lines still renders one page.
    QList<Page> pages(1);
    double top = kPageHeaderHeight;
    const auto newPage = [&] {
        pages.append(Page());
        top = kPageHeaderHeight;
    };
    // The 1e-9 tolerance lets a band that ends exactly on the footer line still fit despite
    // rounding.
    const auto fits = [&](double height) { return top + height <= footer + 1e-9; };

    const QList<TReportLine> &lines = m_data.BodyLines;
    for (int i = 0; i < lines.size(); ++i) {
        // A group begins at the first line and wherever TypeID changes from the line before.
        if (i == 0 || lines[i].TypeID != lines[i - 1].TypeID) {
            // A group starts a page of its own, and its heading never ends a page alone.
            if (!pages.last().isEmpty() || !fits(kGroupHeaderHeight + kDataHeight))
                newPage();
            pages.last().append({Band::Kind::GroupHeader, i, top});
            top += kGroupHeaderHeight;
        }
        // A channel's lines stay on one page, so no page starts with values of no name.
        const double block = blockLength(lines, i) * kDataHeight;
        const bool blockFitsAPage = kPageHeaderHeight + block <= footer + 1e-9;
        // Breaks before a single line that does not fit, and before a block that would fit on a
        // fresh page but not here. A block taller than a page simply flows on. The group heading
        // is not repeated on the new page.
        if (!fits(kDataHeight) || (block > 0 && blockFitsAPage && !fits(block)))
            newPage();
        pages.last().append({Band::Kind::MasterData, i, top});
        top += kDataHeight;
    }
    return pages;
}

double Report::footerTop() const {
    // The printable height minus the footer band. On A4, with 2 mm top and 10 mm bottom margins,
    // the printable area is 285 mm, so bands must end by 279 mm.
    return PageLayout(m_paper).paintRect(QPageLayout::Millimeter).height() - kPageFooterHeight;
}

bool Report::Render(QPagedPaintDevice &device) const {
    QPainter painter;
    if (!beginPages(painter, device, PageLayout(m_paper)))
        return false;
    // One time is taken for all pages, so every header shows the same moment.
    const QDateTime time = shownPrintTime(m_printTime);
    const QList<Page> pages = Paginate();
    for (int i = 0; i < pages.size(); ++i) {
        // Page 1 needs no newPage; a failed newPage ends rendering with false.
        if (i > 0 && !device.newPage())
            return false;
        drawPage(painter, pages[i], i + 1, time);
    }
    return painter.end();
}

void Report::drawPage(QPainter &painter, const Page &page, int pageNumber,
                      const QDateTime &time) const {
    painter.setPen(Qt::black);
    drawPageHeader(painter, time);
    for (const Band &band : page)
        drawBand(painter, band);
    MmPainter mm(painter);
    // The page number is centred in the footer band that starts at footerTop.
    mm.text(kPageNumber, footerTop(), kPageFooterHeight,
            reportFont(kTextPixels, true, QStringLiteral("Arial")), Qt::AlignCenter,
            QString::number(pageNumber));
}

void Report::drawPageHeader(QPainter &painter, const QDateTime &time) const {
    // value(0) yields an empty header when no record was filled, so the page still draws with
    // blank fields.
    const TReportHeader header = m_data.HeaderRecords.value(0);
    MmPainter mm(painter);
    mm.text(kTitle, 0, kTitleHeight, reportFont(kTitlePixels, true), Qt::AlignCenter, header.Title);
    const QFont plain = reportFont(kTextPixels, false);
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    mm.text(kDate, kDateTop, kHeaderLineHeight, plain, right,
            time.toString(QStringLiteral("yyyy/MM/dd")));
    mm.text(kTime, kDateTop, kHeaderLineHeight, plain, right,
            time.toString(QStringLiteral("HH:mm:ss")));
    mm.rule(kRuleTops[0], kBodyWidth, kRuleWidth);

    const QFont bold = reportFont(kTextPixels, true);
    // The B line is drawn as well, though MakeReportHeader leaves it empty; the D pair is never
    // drawn.
    const QString names[] = {header.AField, header.BField, header.CField};
    const QString values[] = {header.AValue, header.BValue, header.CValue};
    for (int i = 0; i < 3; ++i) {
        mm.text(kHeaderName, kHeaderLineTops[i], kHeaderLineHeight, bold, right, names[i]);
        mm.text(kHeaderValue, kHeaderLineTops[i], kHeaderLineHeight, bold,
                Qt::AlignLeft | Qt::AlignVCenter, values[i]);
    }
    mm.rule(kRuleTops[1], kBodyWidth, kRuleWidth);
}

void Report::drawBand(QPainter &painter, const Band &band) const {
    const TReportLine &line = m_data.BodyLines.at(band.line);
    MmPainter mm(painter);
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    if (band.kind == Band::Kind::GroupHeader) {
        mm.text(kGroupName, band.top, kGroupHeaderHeight, reportFont(kTextPixels, true), left,
                line.TypeName);
        return;
    }
    const QFont plain = reportFont(kTextPixels, false);
    mm.text(kAField, band.top, kDataHeight, plain, left, line.AField);
    mm.text(kAValue, band.top, kDataHeight, plain, left, QStringLiteral("  ") + line.AValue);
    mm.text(kBField, band.top, kDataHeight, plain, left, line.BField);
    mm.text(kBValue, band.top, kDataHeight, plain, left, line.BValue);
}

bool RenderReport(const TReportData &data, ReportLayout layout, QPagedPaintDevice &device,
                  const QDateTime &printTime, const QPageSize &paper) {
    // Only the Table layout goes to TReportTable; the other value draws the paged report.
    if (layout == ReportLayout::Table) {
        TReportTable table(data, paper);
        table.SetPrintTime(printTime);
        return table.Render(device);
    }
    Report report(data, paper);
    report.SetPrintTime(printTime);
    return report.Render(device);
}

bool ExportReportPdf(const TReportData &data, const QString &path, QString *error,
                     const QDateTime &printTime, ReportLayout layout) {
    // QSaveFile writes a temporary file and replaces the target only on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    bool drawn = false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(data.HeaderRecords.value(0).Title);
        writer.setCreator(QStringLiteral("RVK-48"));
        // The paper is left to its default, the locale's paper.
        drawn = RenderReport(data, layout, writer, printTime);
    } // the writer finishes the file when it goes
    // The writer is destroyed before commit, so the PDF is complete when the temporary file
    // replaces the target.
    if (!drawn || !file.commit()) {
        if (error)
            *error = drawn ? file.errorString() : QStringLiteral("the pages could not be drawn");
        return false;
    }
    return true;
}
