/*
 * Keeps the channel grid as a row-major vector of cells, each with a stored display text, a code
 * text and a read-only flag. Cells are addressed by (column, row) with bounds checks, so cells
 * outside read empty and drop writes. Setters emit cellChanged only when the kept value changes
 * and no BeginUpdate is open; the outermost EndUpdate emits one tableReset instead. The row
 * operations (reset, fill, clear, load, read, transfer) build on these setters and on m_texts, the
 * language texts DisplayText applies when showing tone and option cells. A row counts as a channel
 * by its RX text, and the code "1" in its channel cell marks a row that was made one.
 */
#include "radio/ChannelTable.h"

#include "app/Numbers.h"

namespace {

// Value columns run from RX to Busy Lockout; ClearChannel wipes exactly this range.
constexpr int kFirstValueColumn = TChannelTable::ColRx;
constexpr int kLastColumn = TChannelTable::ColBusyLockout;
// The five option columns start at Power, matching the five indexes that setOptions writes and
// ReadChannel reads.
constexpr int kFirstOptionColumn = TChannelTable::ColPower;
// The code text of a marked row's channel cell.
const QString kUsedMark = QStringLiteral("1");

} // namespace

TChannelTable::TChannelTable(int columnCount, QObject *parent)
    : QObject(parent), m_columnCount(std::max(columnCount, 0)) {}

void TChannelTable::SetRowCount(int rows) {
    rows = std::max(rows, 0);
    // Row-major storage: shrinking drops the last rows, growing appends default cells.
    m_cells.resize(static_cast<qsizetype>(rows) * m_columnCount);
    m_rowCount = rows;
    if (m_suspended == 0)
        emit tableReset();
}

void TChannelTable::SetColumnCount(int columns) {
    columns = std::max(columns, 0);
    // A fresh vector copies only the columns both widths share, row by row, because row-major
    // offsets move with the width. Going from 11 to 12 columns, cell (3, 2) moves from index 25 to
    // 27.
    QVector<Cell> cells(static_cast<qsizetype>(m_rowCount) * columns);
    const int kept = std::min(columns, m_columnCount);
    for (int row = 0; row < m_rowCount; ++row)
        for (int column = 0; column < kept; ++column)
            cells[row * columns + column] = m_cells[row * m_columnCount + column];
    m_cells = std::move(cells);
    m_columnCount = columns;
    if (m_suspended == 0)
        emit tableReset();
}

TChannelTable::Cell *TChannelTable::cell(int column, int row) {
    if (column < 0 || column >= m_columnCount || row < 0 || row >= m_rowCount)
        return nullptr;
    return &m_cells[row * m_columnCount + column];
}

const TChannelTable::Cell *TChannelTable::cell(int column, int row) const {
    if (column < 0 || column >= m_columnCount || row < 0 || row >= m_rowCount)
        return nullptr;
    return &m_cells[row * m_columnCount + column];
}

// Every setter reports through here, so writes made during a suspended update stay silent.
void TChannelTable::changed(int column, int row) {
    if (m_suspended == 0)
        emit cellChanged(column, row);
}

bool TChannelTable::isToneColumn(int column) {
    return column == ColDecode || column == ColEncode;
}

QString TChannelTable::DisplayText(int column, int row) const {
    const Cell *c = cell(column, row);
    if (!c)
        return QString();
    // Title rows show their stored text, untouched by the tone and option rules.
    if (row <= kTitleRow)
        return c->display;
    // An empty tone cell shows the none text only on a row that holds a channel, so empty rows
    // stay blank.
    if (isToneColumn(column))
        return c->display.isEmpty() && HoldsChannel(row) ? m_texts.NoneText : c->display;
    // A code that is not an integer reaches OptionText as -1.
    if (shownFromCode(column, row))
        return m_texts.OptionText(column, parseInteger(c->code).value_or(-1));
    return c->display;
}

bool TChannelTable::shownFromCode(int column, int row) const {
    // This covers columns 6..10 on channel rows, and only when the texts give items for that
    // column; otherwise the stored display text is shown. The staging table's column 11 is never
    // shown from its code.
    return row > kTitleRow && column >= kFirstOptionColumn && column <= kLastColumn &&
           !m_texts.OptionItems(column).isEmpty();
}

QString TChannelTable::StoredText(int column, int row) const {
    const Cell *c = cell(column, row);
    return c ? c->display : QString();
}

QString TChannelTable::CodeText(int column, int row) const {
    const Cell *c = cell(column, row);
    return c ? c->code : QString();
}

bool TChannelTable::IsReadOnly(int column, int row) const {
    const Cell *c = cell(column, row);
    return c ? c->readOnly : false;
}

void TChannelTable::SetDisplayText(int column, int row, const QString &text) {
    Cell *c = cell(column, row);
    // What comes from the texts is not kept: no tone, and an option shown from its index.
    const bool noTone = row > kTitleRow && isToneColumn(column) && !m_texts.NoneText.isEmpty() &&
                        text == m_texts.NoneText;
    const QString kept = noTone || shownFromCode(column, row) ? QString() : text;
    if (!c || c->display == kept)
        return;
    c->display = kept;
    changed(column, row);
}

void TChannelTable::SetCodeText(int column, int row, const QString &text) {
    Cell *c = cell(column, row);
    if (!c || c->code == text)
        return;
    c->code = text;
    changed(column, row);
}

void TChannelTable::SetReadOnly(int column, int row, bool readOnly) {
    Cell *c = cell(column, row);
    if (!c || c->readOnly == readOnly)
        return;
    c->readOnly = readOnly;
    changed(column, row);
}

void TChannelTable::SetColumnReadOnly(int column, bool readOnly) {
    for (int row = 0; row < m_rowCount; ++row)
        SetReadOnly(column, row, readOnly);
}

bool TChannelTable::HoldsChannel(int row) const {
    // Reads the stored RX text, since RX is neither a tone nor an option column.
    return !DisplayText(ColRx, row).trimmed().isEmpty();
}

void TChannelTable::MarkChannel(int row) {
    // Marking also unlocks the TX cell, which ClearChannel locks again.
    SetCodeText(ColChannel, row, kUsedMark);
    SetReadOnly(ColTx, row, false);
}

bool TChannelTable::IsMarkedChannel(int row) const {
    return CodeText(ColChannel, row) == kUsedMark;
}

void TChannelTable::setOptions(int row, const Channel::OptionIndexes &options) {
    // The indexes options[0..4] go to columns 6..10 as decimal item indexes.
    for (int i = 0; i < 5; ++i)
        SetCodeText(kFirstOptionColumn + i, row, QString::number(options[i]));
}

void TChannelTable::BeginUpdate() {
    ++m_suspended;
}

void TChannelTable::EndUpdate() {
    // An unbalanced EndUpdate is ignored rather than letting the counter go negative. Only the
    // outermost EndUpdate emits tableReset.
    if (m_suspended == 0)
        return;
    if (--m_suspended == 0)
        emit tableReset();
}

void TChannelTable::ResetChannels(int channelCount, const ChannelTexts &texts) {
    channelCount = std::max(channelCount, 0);
    m_texts = texts;
    BeginUpdate();
    // With the same row count the channel rows are cleared in place, and titles, channel numbers
    // and the other read-only flags stay. m_texts is still replaced, so views show the new texts
    // after the reset.
    if (m_rowCount == channelCount + 2) {
        for (int n = 1; n <= channelCount; ++n)
            ClearChannel(RowOf(n));
        SetColumnReadOnly(ColTx, true);
    } else {
        // Shrinking to the title row first drops every channel row, so growing again appends
        // default cells. A table for 128 channels is rebuilt with 130 rows and none of the old
        // values.
        SetRowCount(kTitleRow + 1);
        SetRowCount(channelCount + 2);
        // Titles come from ColumnLayout at column minus one and stop at whichever ends first, the
        // layout or Busy Lockout.
        for (int column = ColChannel; column <= kLastColumn && column <= texts.ColumnLayout.size();
             ++column)
            SetDisplayText(column, kTitleRow, texts.ColumnLayout.at(column - 1));
        for (int row = 0; row < m_rowCount; ++row)
            for (int column = 0; column < m_columnCount; ++column)
                SetReadOnly(column, row, column != ColRx || row <= kTitleRow);
        for (int n = 1; n <= channelCount; ++n)
            SetDisplayText(ColChannel, RowOf(n), QString::number(n));
    }
    EndUpdate();
}

void TChannelTable::FillNewChannel(int row, const ChannelTexts &texts) {
    m_texts = texts;
    MarkChannel(row);
    // A new channel without a TX takes RX as TX: RX "146.520" with an empty TX gives TX "146.520".
    if (DisplayText(ColTx, row).isEmpty())
        SetDisplayText(ColTx, row, DisplayText(ColRx, row));
    for (int column : {ColDecode, ColEncode}) {
        SetDisplayText(column, row, QString());
        // Tones start with an empty stored text and the code "0".
        SetCodeText(column, row, QStringLiteral("0"));
    }
    setOptions(row, kNewChannelOptions);
}

void TChannelTable::ClearChannel(int row) {
    // Removes the mark and every value cell from RX to Busy Lockout; the channel number in column
    // 1 stays.
    SetCodeText(ColChannel, row, QString());
    for (int column = kFirstValueColumn; column <= kLastColumn; ++column) {
        SetDisplayText(column, row, QString());
        SetCodeText(column, row, QString());
    }
    SetReadOnly(ColTx, row, true);
}

void TChannelTable::LoadChannel(int row, const Channel &channel, const ChannelTexts &texts) {
    m_texts = texts;
    MarkChannel(row);
    SetDisplayText(ColRx, row, FrequencyText(channel.rx));
    // A channel without a split TX gets an empty TX cell.
    SetDisplayText(ColTx, row, channel.tx ? FrequencyText(*channel.tx) : QString());
    SetDisplayText(ColDecode, row, channel.decode.Text());
    SetDisplayText(ColEncode, row, channel.encode.Text());
    setOptions(row, channel.optionIndexes());
}

std::optional<Channel> TChannelTable::ReadChannel(int row) const {
    // Each failure gives nullopt: no RX, an RX or TX text FrequencyFromText rejects, a tone
    // Tone::FromText rejects, or option indexes setOptionIndexes refuses.
    if (!HoldsChannel(row))
        return std::nullopt;
    Channel channel;
    const std::optional<Frequency> rx = FrequencyFromText(DisplayText(ColRx, row).trimmed());
    if (!rx)
        return std::nullopt;
    channel.rx = *rx;
    const QString tx = DisplayText(ColTx, row).trimmed();
    if (!tx.isEmpty()) {
        channel.tx = FrequencyFromText(tx);
        if (!channel.tx)
            return std::nullopt;
    }
    const auto tone = [&](int column) -> std::optional<Tone> {
        const QString text = StoredText(column, row);
        // Tones are read from the stored text, where empty and the none text both mean a default
        // Tone.
        return text.isEmpty() || text == m_texts.NoneText ? Tone() : Tone::FromText(text);
    };
    const std::optional<Tone> decode = tone(ColDecode);
    const std::optional<Tone> encode = tone(ColEncode);
    if (!decode || !encode)
        return std::nullopt;
    channel.decode = *decode;
    channel.encode = *encode;
    Channel::OptionIndexes options{};
    for (int i = 0; i < 5; ++i)
        options[i] = parseInteger(CodeText(kFirstOptionColumn + i, row)).value_or(-1);
    if (!channel.setOptionIndexes(options))
        return std::nullopt;
    return channel;
}

void TChannelTable::ResetStagingTable(int channelCount) {
    // Shrinking and then growing leaves every channel row as default cells. No titles or read-only
    // flags are set here, and outside an update this emits tableReset twice.
    SetRowCount(kTitleRow + 1);
    SetRowCount(std::max(channelCount, 0) + 2);
}

void TChannelTable::TransferReadChannels(const TChannelTable &staging, int channelCount,
                                         const ChannelTexts &texts) {
    // ResetChannels has its own update bracket, so this emits one tableReset for the reset and
    // another when the copy below ends.
    ResetChannels(channelCount, texts);
    BeginUpdate();
    for (int n = 1; n <= channelCount; ++n) {
        const int row = RowOf(n);
        // A staging row without RX is skipped and stays as ResetChannels cleared it.
        if (!staging.HoldsChannel(row))
            continue;
        MarkChannel(row);
        // RX and TX are copied as stored, since neither is a tone or option column. Tones are
        // copied as StoredText, already language-free. Options are copied as codes for columns
        // 6..10 only, so the staging column 11 is not copied.
        SetDisplayText(ColRx, row, staging.DisplayText(ColRx, row));
        SetDisplayText(ColTx, row, staging.DisplayText(ColTx, row));
        for (int column : {ColDecode, ColEncode})
            SetDisplayText(column, row, staging.StoredText(column, row));
        for (int column = kFirstOptionColumn; column <= kLastColumn; ++column)
            SetCodeText(column, row, staging.CodeText(column, row));
    }
    EndUpdate();
}

void TChannelTable::RefreshChannelTexts(const ChannelTexts &texts) {
    BeginUpdate();
    m_texts = texts;
    // Titles are rewritten for columns 1 through ColumnLayout.size() / 3; with a layout of 30
    // entries, that is columns 1..10.
    const int titles = static_cast<int>(texts.ColumnLayout.size() / 3);
    for (int column = 1; column <= titles; ++column)
        SetDisplayText(column, kTitleRow, texts.ColumnLayout.at(column - 1));
    EndUpdate(); // the views show every cell anew, in the new texts
}
