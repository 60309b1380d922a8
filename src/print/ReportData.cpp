/*
 * Fills the report datasets from the program's state. Fill empties them first, then appends the
 * header record and one body line per function setting under group 9. It adds a channel heading
 * line plus six lines for each channel row that holds data under group 8, and finally the grid
 * rows for the one-page table. SetMessage has to follow Fill, because the Clear inside Fill
 * empties the message.
 */
#include "print/ReportData.h"

#include "lang/Language.h"
#include "radio/ChannelTable.h"
#include "radio/FunSetTexts.h"
#include "radio/FunctionSettings.h"

void TReportData::Clear() {
    BodyLines.clear();
    HeaderRecords.clear();
    GridRows.clear();
    MessageHeading.clear();
    MessageLines.clear();
}

void TReportData::SetMessage(const QString &heading, const QString &lineA, const QString &lineB) {
    MessageHeading = heading;
    // Always two lines, even when either is empty.
    MessageLines = {lineA, lineB};
}

void TReportData::Fill(const ReportSources &sources) {
    Clear();
    HeaderRecords.append(sources.header);
    appendFunctionSettings(sources);
    appendChannels(sources);
    fillGrid(sources.channels);
}

void TReportData::appendFunctionSettings(const ReportSources &sources) {
    const QString heading = sources.funSetTexts.Caption(QLatin1String(kFunSetWindowName));
    const QList<FunSetLine> lines =
        sources.funSetTexts.Lines(sources.fun, sources.messages.Open, sources.messages.Close);
    // Function lines use only the A pair; the B pair stays empty.
    for (const FunSetLine &line : lines)
        BodyLines.append({kFunctionGroup, heading, line.Caption, line.Value, {}, {}});
}

void TReportData::appendChannels(const ReportSources &sources) {
    const QString heading = sources.messages.ChannelInfo;
    const TChannelTable &table = sources.channels;
    const auto title = [&table](int column) {
        return table.DisplayText(column, TChannelTable::kTitleRow);
    };
    const auto text = [&table](int column, int row) { return table.DisplayText(column, row); };
    using T = TChannelTable;

    // A line with no fields. Paginate draws the group heading above it, and blockLength treats it
    // as no heading because AField is empty.
    BodyLines.append({kChannelGroup, heading, {}, {}, {}, {}});
    // Rows run from the one after the title row through RowCount inclusive; rows that hold no
    // channel are skipped.
    for (int row = T::kTitleRow + 1; row <= table.RowCount(); ++row) {
        if (!table.HoldsChannel(row))
            continue;
        const auto pair = [&](int a, int b) -> TReportLine {
            return {kChannelGroup, heading, title(a), text(a, row), title(b), text(b, row)};
        };
        // The channel number line sets only AField, the title and number joined, so blockLength
        // sees it as the heading of the five lines after it.
        BodyLines.append(
            {kChannelGroup, heading, title(T::ColChannel) + text(T::ColChannel, row), {}, {}, {}});
        BodyLines.append(pair(T::ColRx, T::ColTx));
        BodyLines.append(pair(T::ColDecode, T::ColEncode));
        BodyLines.append(pair(T::ColPower, T::ColBandwidth));
        BodyLines.append(pair(T::ColScanAdd, T::ColBeatShift));
        BodyLines.append({kChannelGroup,
                          heading,
                          title(T::ColBusyLockout),
                          text(T::ColBusyLockout, row),
                          {},
                          {}});
    }
}

void TReportData::fillGrid(const TChannelTable &table) {
    // The title row, then the channels' rows, which end one before RowCount.
    for (int row = TChannelTable::kTitleRow; row < table.RowCount(); ++row) {
        // Each row becomes one list of the cells from ColChannel through ColBusyLockout, in column
        // order.
        QStringList cells;
        for (int column = TChannelTable::ColChannel; column <= TChannelTable::ColBusyLockout;
             ++column)
            cells << table.DisplayText(column, row);
        GridRows << cells;
    }
}
