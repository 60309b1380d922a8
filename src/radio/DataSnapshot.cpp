/*
 * Copies the editable data into a TDataSnapshot and writes it back. Take reads the channel table
 * cell by cell, the model, band and per-channel bits of the application state, the memory image
 * and the three records. RestoreWhereDiffers compares each of the four parts with another snapshot
 * and writes back only the parts that differ. So two snapshots taken around one change put back
 * only what that change touched. Channels are restored inside one BeginUpdate/EndUpdate pair and
 * then given the titles of the language shown now.
 */
#include "radio/DataSnapshot.h"

#include "app/AppState.h"
#include "radio/ChannelTable.h"
#include "radio/EmbeddedMessage.h"
#include "radio/FunctionSettings.h"
#include "radio/TestFrequencies.h"

namespace {

// Cells go in row-major order, so cell (column, row) lands at index row * columns + column, where
// restoreChannels reads it. Rows up to kTitleRow keep an empty display text, so title texts never
// take part in the comparison.
TDataSnapshot::Channels takeChannels(const TChannelTable &table) {
    TDataSnapshot::Channels channels;
    channels.rows = table.RowCount();
    channels.columns = table.ColumnCount();
    // Widened before multiplying, so the product is formed in qsizetype.
    channels.cells.reserve(static_cast<qsizetype>(channels.rows) * channels.columns);
    for (int row = 0; row < channels.rows; ++row)
        for (int column = 0; column < channels.columns; ++column)
            channels.cells.append(
                {row <= TChannelTable::kTitleRow ? QString() : table.StoredText(column, row),
                 table.CodeText(column, row), table.IsReadOnly(column, row)});
    return channels;
}

void restoreChannels(const TDataSnapshot::Channels &channels, TChannelTable &table,
                     const ChannelTexts &currentTexts) {
    // One reset for the views at the end instead of a signal per cell.
    table.BeginUpdate();
    // The size is set before the cells, so every index the loops below write exists in the table.
    table.SetColumnCount(channels.columns);
    table.SetRowCount(channels.rows);
    for (int row = 0; row < channels.rows; ++row) {
        for (int column = 0; column < channels.columns; ++column) {
            const TDataSnapshot::Cell &cell = channels.cells.at(row * channels.columns + column);
            table.SetDisplayText(column, row, cell.display);
            table.SetCodeText(column, row, cell.code);
            table.SetReadOnly(column, row, cell.readOnly);
        }
    }
    // The cells keep no language; the titles are those of the language shown now.
    table.RefreshChannelTexts(currentTexts);
    table.EndUpdate();
}

// Reads each setting through the member pointer of its kFunctionSettings entry, so fun[i] holds
// entry i's value; RestoreWhereDiffers writes back by the same index.
TDataSnapshot::Records takeRecords(const FunctionSettings &fun, const EmbeddedMessage &msg,
                                   const TestFrequencies &testFre) {
    TDataSnapshot::Records records;
    for (int i = 0; i < TDataSnapshot::kSettingCount; ++i)
        records.fun[i] = fun.*kFunctionSettings[i].field;
    records.lineA = msg.LineA;
    records.lineB = msg.LineB;
    records.testRx = QVector<QString>(testFre.RxFreq.begin(), testFre.RxFreq.end());
    records.testTx = QVector<QString>(testFre.TxFreq.begin(), testFre.TxFreq.end());
    return records;
}

} // namespace

TDataSnapshot TDataSnapshot::Take(const EditableData &data) {
    TDataSnapshot snapshot;
    snapshot.channels = takeChannels(data.table);
    const AppState &all = data.all;
    // Model's defaulted == compares the model pointer by address along with the band values, so
    // the same model and band compare equal.
    snapshot.model = {all.Model,    all.ModelName, all.ModelCode, all.BandText,    all.BandLow,
                      all.BandHigh, all.LimitLow,  all.LimitHigh, all.ChannelCount};
    snapshot.bits = {all.ChannelUsedBits, all.ScanAddBits, all.FileStamp, data.image};
    snapshot.records = takeRecords(data.fun, data.msg, data.testFre);
    return snapshot;
}

void TDataSnapshot::RestoreWhereDiffers(const TDataSnapshot &other,
                                        const EditableData &data) const {
    AppState &all = data.all;
    // Each part is compared as a whole: a change to any one model field restores all nine, while
    // an equal part leaves what was set since untouched.
    if (!(model == other.model)) {
        all.Model = model.model;
        all.ModelName = model.modelName;
        all.ModelCode = model.modelCode;
        all.BandText = model.bandText;
        all.BandLow = model.bandLow;
        all.BandHigh = model.bandHigh;
        all.LimitLow = model.limitLow;
        all.LimitHigh = model.limitHigh;
        all.ChannelCount = model.channelCount;
    }
    if (!(bits == other.bits)) {
        all.ChannelUsedBits = bits.channelUsed;
        all.ScanAddBits = bits.scanAdd;
        all.FileStamp = bits.fileStamp;
        data.image = bits.image;
    }
    if (!(records == other.records)) {
        for (int i = 0; i < kSettingCount; ++i)
            data.fun.*kFunctionSettings[i].field = records.fun[i];
        data.msg.LineA = records.lineA;
        data.msg.LineB = records.lineB;
        for (int i = 0; i <= TestFrequencies::kCount && i < records.testRx.size(); ++i) {
            data.testFre.RxFreq[i] = records.testRx.at(i);
            data.testFre.TxFreq[i] = records.testTx.at(i);
        }
    }
    // Restoring resets every view of the table, so it runs only when the row count, column count
    // or any cell differs.
    if (!(channels == other.channels))
        restoreChannels(channels, data.table, data.texts);
}
