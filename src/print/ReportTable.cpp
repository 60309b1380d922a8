/*
 * Draws the one-page channel table onto a paged device, with every place and size given in
 * millimetres and turned into device units by MmPainter. Render sets the page layout and then
 * calls four drawing steps in a fixed order: header, function settings, message, grid. Each step
 * takes the top edge left by the one before it and returns where the next may start. The grid sets
 * the height of its body rows from the room left on the page, so every channel fits on one page.
 * ReportTableTexts ties its three texts to language-file keys through one key table.
 */
#include "print/ReportTable.h"

#include "lang/TextTable.h"
#include "print/ReportData.h"
#include "print/ReportPainter.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Millimetres, from the top left corner of the printable area. The table is as wide as an A4
// page between its margins, which Letter, a little wider, holds too.
constexpr double kMargin = 10.0;
// 210 - 2 * 10 = 190 mm, which is also the sum of the ten grid column widths (14 + 23 + 23 + 20 +
// 20 + 18 + 17 + 18 + 18 + 19).
constexpr double kWidth = 210.0 - 2 * kMargin;

constexpr double kTitlePixels = 17.0;
constexpr double kHeadingPixels = 12.0;
constexpr double kTextPixels = 11.0;
// Column titles shrink to this size at the least before a word would leave its column.
constexpr double kSmallestTitlePixels = 7.0;

constexpr double kTitleHeight = 9.0;
constexpr double kLineHeight = 5.0;
constexpr double kHeadingHeight = 6.0;
constexpr double kGap = 2.0;
constexpr double kRuleWidth = 0.3;
constexpr double kGridLineWidth = 0.15;
constexpr double kCellPadding = 1.0;

constexpr Cell kTitle = {0.0, kWidth};
// The print time takes the right 50 mm of the title line, on top of the centred title cell, which
// spans the full width.
constexpr Cell kPrintTime = {kWidth - 50.0, 50.0};
constexpr Cell kModel = {0.0, kWidth / 2};
constexpr Cell kBand = {kWidth / 2, kWidth / 2};

// The function settings run down three columns of caption and value.
constexpr int kSettingColumns = 3;
// Each settings column is 190 / 3, about 63.3 mm wide: 42 mm of caption, then about 20.3 mm of
// value, with 1 mm left before the next column.
constexpr double kSettingColumnWidth = kWidth / kSettingColumns;
constexpr double kSettingCaptionWidth = 42.0;

// The grid's ten columns, widest for the frequencies; together the page's width.
constexpr std::array<double, 10> kColumnWidths = {14, 23, 23, 20, 20, 18, 17, 18, 18, 19};
constexpr double kTitleRowHeight = 10.0;
// The upper limit for a body row; drawGrid shrinks rows below it when many channels must share the
// page.
constexpr double kLargestRowHeight = 8.0;

// Left-aligned and vertically centred within the cell's height.
const int kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// "Model Type:" and "RVK-48" read as one phrase; a full-width colon brings its own space.
QString captioned(const QString &caption, const QString &value) {
    const QString name = caption.trimmed();
    // Example: " Model Type: " is trimmed to "Model Type:", so the result is "Model Type: " plus
    // the value; after a full-width colon no space is added.
    return name.endsWith(QChar(0xFF1A)) ? name + value : name + QLatin1Char(' ') + value;
}

Cell inset(Cell cell) {
    // Takes 1 mm off each side, so a 14 mm column at 0 holds text from 1 mm, 12 mm wide.
    return {cell.left + kCellPadding, cell.width - 2 * kCellPadding};
}

// The largest size up to kTextPixels at which every word of every title fits its column, so
// that a title breaks only between words.
double titlePixels(const MmPainter &mm, const QStringList &titles) {
    // Tries 11, 10.5, … down to 7.5 pixels; if none fits, it returns 7 without measuring. Only the
    // first ten titles are checked, and each word is measured against its column width less 2 mm
    // of padding.
    for (double pixels = kTextPixels; pixels > kSmallestTitlePixels; pixels -= 0.5) {
        const QFont font = reportFont(pixels, true);
        bool fits = true;
        for (qsizetype i = 0; i < titles.size() && i < qsizetype(kColumnWidths.size()); ++i)
            for (const QString &word : titles[i].split(QLatin1Char(' '), Qt::SkipEmptyParts))
                fits = fits && mm.textWidth(font, word) <= kColumnWidths[i] - 2 * kCellPadding;
        if (fits)
            return pixels;
    }
    return kSmallestTitlePixels;
}

// Each entry gives the language key, the member it fills and the built-in English text; all four
// static and member functions below read this one table.
constexpr TextKey<ReportTableTexts> kReportTableTexts[] = {
    {"ReportLayoutReport", &ReportTableTexts::LayoutReport, "Report"},
    {"ReportLayoutTable", &ReportTableTexts::LayoutTable, "Channel table"},
    {"ReportMessage", &ReportTableTexts::Message, "Embedded Message"},
};

} // namespace

TReportTable::TReportTable(const TReportData &data, const QPageSize &paper)
    : m_data(data), m_paper(paper) {}

// Portrait, with the same 10 mm margin on every side, so the printable area begins where the
// file's millimetre coordinates begin.
QPageLayout TReportTable::PageLayout(const QPageSize &paper) {
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(kMargin, kMargin, kMargin, kMargin),
                       QPageLayout::Millimeter);
}

bool TReportTable::Render(QPagedPaintDevice &device) const {
    QPainter painter;
    // If the layout or the painter cannot be started, nothing is drawn and Render returns false.
    if (!beginPages(painter, device, PageLayout(m_paper)))
        return false;
    const QDateTime time = shownPrintTime(m_printTime);
    painter.setPen(Qt::black);
    MmPainter mm(painter);
    // The order matters, because each step starts at the top edge the one before it returned.
    double top = drawHeader(mm, time);
    top = drawSettings(mm, top);
    top = drawMessage(mm, top);
    drawGrid(mm, top);
    // The result comes from painter.end(), so a device that fails while finishing also gives
    // false.
    return painter.end();
}

double TReportTable::drawHeader(MmPainter &mm, const QDateTime &time) const {
    // With no header record, value(0) gives a default one, and the header is drawn with empty
    // texts.
    const TReportHeader header = m_data.HeaderRecords.value(0);
    mm.text(kTitle, 0, kTitleHeight, reportFont(kTitlePixels, true), Qt::AlignCenter, header.Title);
    mm.text(kPrintTime, 0, kTitleHeight, reportFont(kTextPixels, false),
            Qt::AlignRight | Qt::AlignVCenter,
            time.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    const QFont bold = reportFont(kTextPixels, true);
    mm.text(kModel, kTitleHeight, kLineHeight, bold, kLeft,
            captioned(header.AField, header.AValue));
    mm.text(kBand, kTitleHeight, kLineHeight, bold, kLeft, captioned(header.CField, header.CValue));
    // 9 + 5 + 1 = 15 mm for the rule, and the next block starts at 16 mm.
    const double rule = kTitleHeight + kLineHeight + 1.0;
    mm.rule(rule, kWidth, kRuleWidth);
    return rule + 1.0;
}

double TReportTable::drawSettings(MmPainter &mm, double top) const {
    // Pointers in BodyLines order; the block heading is taken from the first setting's TypeName.
    QList<const TReportLine *> settings;
    for (const TReportLine &line : m_data.BodyLines)
        if (line.TypeID == kFunctionGroup)
            settings << &line;
    if (settings.isEmpty())
        return top;
    mm.text({0, kWidth}, top, kHeadingHeight, reportFont(kHeadingPixels, true), kLeft,
            settings.first()->TypeName);
    top += kHeadingHeight;
    const QFont plain = reportFont(kTextPixels, false);
    // Rows are rounded up and filled column by column: 7 settings give 3 rows, items 0–2 in column
    // one, 3–5 in column two, 6 in column three.
    const auto rows = (settings.size() + kSettingColumns - 1) / kSettingColumns;
    for (qsizetype i = 0; i < settings.size(); ++i) {
        const double left = double(i / rows) * kSettingColumnWidth;
        const double lineTop = top + double(i % rows) * kLineHeight;
        mm.text({left, kSettingCaptionWidth}, lineTop, kLineHeight, plain, kLeft,
                settings[i]->AField);
        mm.text({left + kSettingCaptionWidth, kSettingColumnWidth - kSettingCaptionWidth - 1.0},
                lineTop, kLineHeight, plain, kLeft, settings[i]->AValue);
    }
    // The block ends below the longest column, plus a 2 mm gap.
    return top + double(rows) * kLineHeight + kGap;
}

double TReportTable::drawMessage(MmPainter &mm, double top) const {
    if (m_data.MessageLines.isEmpty())
        return top;
    mm.text({0, kSettingCaptionWidth}, top, kLineHeight, reportFont(kTextPixels, true), kLeft,
            m_data.MessageHeading);
    const QFont plain = reportFont(kTextPixels, false);
    // At most two message lines are drawn, starting at 42 mm and at about 105.3 mm; any further
    // lines are left out.
    for (qsizetype i = 0; i < m_data.MessageLines.size() && i < kSettingColumns - 1; ++i)
        mm.text({kSettingCaptionWidth + double(i) * kSettingColumnWidth, kSettingColumnWidth}, top,
                kLineHeight, plain, kLeft, m_data.MessageLines[i]);
    const double rule = top + kLineHeight + 1.0;
    mm.rule(rule, kWidth, kRuleWidth);
    return rule + 1.0;
}

void TReportTable::drawGrid(MmPainter &mm, double top) const {
    // The heading comes from the first channel-group line; with none, no heading is drawn and top
    // stays the same.
    for (const TReportLine &line : m_data.BodyLines)
        if (line.TypeID == kChannelGroup) {
            mm.text({0, kWidth}, top, kHeadingHeight, reportFont(kHeadingPixels, true), kLeft,
                    line.TypeName);
            top += kHeadingHeight;
            break;
        }
    if (m_data.GridRows.isEmpty())
        return;
    // The first grid row holds the column titles; every later row is a channel.
    const QStringList &titles = m_data.GridRows.first();
    const QFont titleFont = reportFont(titlePixels(mm, titles), true);
    const QFont plain = reportFont(kTextPixels, false);
    // A model with more channels than the usual sixteen still gets one page, in lower rows.
    const double bodyRows = double(m_data.GridRows.size() - 1);
    // For A4 the printable height is 297 - 20 = 277 mm. With the grid at 60 mm, 16 channels get
    // min(8, 207 / 16) = 8 mm rows and 40 channels get 207 / 40 ≈ 5.2 mm.
    const double pageHeight = PageLayout(m_paper).paintRect(QPageLayout::Millimeter).height();
    const double rowHeight =
        bodyRows > 0 ? std::min(kLargestRowHeight, (pageHeight - top - kTitleRowHeight) / bodyRows)
                     : kLargestRowHeight;
    for (qsizetype row = 0; row < m_data.GridRows.size(); ++row) {
        const bool titleRow = row == 0;
        const double height = titleRow ? kTitleRowHeight : rowHeight;
        double left = 0;
        for (qsizetype column = 0; column < qsizetype(kColumnWidths.size()); ++column) {
            const Cell cell = {left, kColumnWidths[column]};
            // value() gives an empty text for a row with fewer than ten cells; cells past the
            // tenth are not drawn.
            const QString text = m_data.GridRows[row].value(column);
            mm.box(cell, top, height, kGridLineWidth);
            // Titles may wrap between words at the size titlePixels chose; body cells stay on one
            // line and are cut short with an ellipsis.
            if (titleRow)
                mm.wrappedText(inset(cell), top, height, titleFont, Qt::AlignCenter, text);
            else
                mm.text(inset(cell), top, height, plain, Qt::AlignCenter, text);
            left += kColumnWidths[column];
        }
        top += height;
    }
}

ReportTableTexts ReportTableTexts::BuiltIn() {
    return BuiltInTexts<ReportTableTexts>(kReportTableTexts);
}

void ReportTableTexts::ApplyLanguageFile(const QString &languageFilePath) {
    ::ApplyLanguageFile<ReportTableTexts>(*this, kReportTableTexts, languageFilePath);
}

QList<KeyedText> ReportTableTexts::BuiltInByKey() {
    return KeyedBuiltInTexts<ReportTableTexts>(kReportTableTexts);
}

QStringList ReportTableTexts::Keys() {
    return TextKeys<ReportTableTexts>(kReportTableTexts);
}
