/*
 * Turns channel-grid cells into tab-separated text and back. CopyChannelCells writes the shown
 * texts of the given cells over their bounding rectangle, and SplitPastedText splits clipboard
 * text into rows of fields. PasteChannelCells walks those fields from a start cell and hands each
 * one to a CellPaster. The CellPaster writes into the table through the same frequency, tone and
 * option rules the grid applies, and adds a PasteNote for each cell not taken as it stood. The
 * table is the only state they share; notes are appended as cells are pasted, so they come in row,
 * then column order.
 */
#include "radio/ChannelPaste.h"

#include "app/AppState.h"
#include "app/Numbers.h"
#include "radio/DelimitedText.h"
#include "radio/ValueForms.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

namespace {

constexpr QChar kTab = u'\t';

// Takes one cell of the paste into the table, or says why it was not taken as it stood.
class CellPaster {
public:
    CellPaster(TChannelTable &table, const AppState &all, const ChannelTexts &texts,
               QList<PasteNote> &notes)
        : m_table(table), m_all(all), m_texts(texts), m_notes(notes) {}

    // The RX column is handled before the check for a channel because an RX value is what turns an
    // empty row into a channel. Fields of a row are pasted left to right, so a pasted RX makes the
    // channel before its TX, tones and options arrive. A paste that starts right of RX on an empty
    // row gives only EmptyChannel notes.
    void paste(int column, int row, const QString &pasted) {
        // The rules work on the trimmed text, while notes quote the cell as it was pasted.
        const QString text = pasted.trimmed();
        if (column == TChannelTable::ColChannel)
            return; // channel numbers are the rows' names, not values
        if (column == TChannelTable::ColRx) {
            pasteRx(row, text, pasted);
            return;
        }
        if (!m_table.HoldsChannel(row)) {
            // A copied empty row brings empty cells: nothing to say about those.
            if (!text.isEmpty())
                note(PasteNote::Kind::EmptyChannel, column, row, pasted);
            return;
        }
        if (column == TChannelTable::ColTx)
            pasteTx(row, text, pasted);
        else if (column == TChannelTable::ColDecode || column == TChannelTable::ColEncode)
            pasteTone(column, row, text, pasted);
        else
            pasteOption(column, row, text, pasted);
    }

private:
    void note(PasteNote::Kind kind, int column, int row, const QString &text,
              const QString &result = QString()) {
        m_notes.append({kind, column, row, text, result});
    }

    // The grid takes digits and one decimal point only; the rule does the rest.
    std::optional<QString> frequency(int column, int row, const QString &text,
                                     const QString &pasted) {
        // Both checks come before the rule: "146.52" passes, while "146,52" or "146.52 MHz" fail
        // the character test. A text that fails either check leaves the cell's old text and adds
        // an Unreadable note.
        const bool typeable = std::all_of(text.cbegin(), text.cend(),
                                          [](QChar c) { return c.isDigit() || c == u'.'; });
        if (!typeable || !parseDecimal(text)) {
            note(PasteNote::Kind::Unreadable, column, row, pasted);
            return std::nullopt;
        }
        const FrequencyEntry entry = ApplyFrequencyRule(text, m_all);
        // A refused frequency leaves the cell unchanged. An outside-band one is written and noted
        // together with the text that was kept.
        if (entry.refused()) {
            note(PasteNote::Kind::BeyondLimits, column, row, pasted);
            return std::nullopt;
        }
        if (entry.verdict == FrequencyVerdict::OutsideBand)
            note(PasteNote::Kind::OutsideBand, column, row, pasted, entry.text);
        return entry.text;
    }

    void pasteRx(int row, const QString &text, const QString &pasted) {
        // Emptying RX removes the whole channel, because ClearChannel wipes every value column and
        // the mark; on a row without a channel there is nothing to clear.
        if (text.isEmpty()) {
            if (m_table.HoldsChannel(row))
                m_table.ClearChannel(row);
            return;
        }
        const std::optional<QString> rx = frequency(TChannelTable::ColRx, row, text, pasted);
        if (!rx)
            return;
        m_table.SetDisplayText(TChannelTable::ColRx, row, *rx);
        // A row already marked keeps its TX, tones and options. Only an unmarked row gets
        // FillNewChannel, which marks it, copies RX into an empty TX and sets the default tones
        // and options.
        if (!m_table.IsMarkedChannel(row))
            m_table.FillNewChannel(row, m_texts);
    }

    void pasteTx(int row, const QString &text, const QString &pasted) {
        if (text.isEmpty()) {
            // An empty TX is written as empty, not refused.
            m_table.SetDisplayText(TChannelTable::ColTx, row, QString());
            return;
        }
        if (const std::optional<QString> tx = frequency(TChannelTable::ColTx, row, text, pasted))
            m_table.SetDisplayText(TChannelTable::ColTx, row, *tx);
    }

    void pasteTone(int column, int row, const QString &text, const QString &pasted) {
        // Empty and the none text both mean no tone, and SetDisplayText stores that as an empty
        // cell.
        if (text.isEmpty() || text == m_texts.NoneText) {
            m_table.SetDisplayText(column, row, m_texts.NoneText);
            return;
        }
        const ToneEntry tone = ApplyToneRule(text);
        if (tone.refused()) {
            note(PasteNote::Kind::Unreadable, column, row, pasted);
            return;
        }
        // An unlisted tone is still written, with a note naming the text kept.
        if (tone.verdict == ToneVerdict::Unlisted)
            note(PasteNote::Kind::Unlisted, column, row, pasted, tone.text);
        m_table.SetDisplayText(column, row, tone.text);
    }

    void pasteOption(int column, int row, const QString &text, const QString &pasted) {
        if (text.isEmpty())
            return; // an option cannot be empty: the cell keeps its value
        const QStringList &items = m_texts.OptionItems(column);
        // Items are matched trimmed and ignoring case, so "high" takes the item "High"; the first
        // match wins. The index goes into the code text, which is what the table shows and
        // ReadChannel reads.
        for (qsizetype index = 0; index < items.size(); ++index) {
            if (items.at(index).trimmed().compare(text, Qt::CaseInsensitive) == 0) {
                m_table.SetCodeText(column, row, QString::number(index));
                m_table.SetDisplayText(column, row, items.at(index));
                return;
            }
        }
        note(PasteNote::Kind::Unreadable, column, row, pasted);
    }

    TChannelTable &m_table;
    const AppState &m_all;
    const ChannelTexts &m_texts;
    QList<PasteNote> &m_notes;
};

// Interleaves the display and code texts of every column, so comparing a row before and after a
// paste sees a change to either.
QStringList rowTexts(const TChannelTable &table, int row) {
    QStringList texts;
    for (int column = 0; column < table.ColumnCount(); ++column)
        texts << table.DisplayText(column, row) << table.CodeText(column, row);
    return texts;
}

} // namespace

QString CopyChannelCells(const TChannelTable &table, const QList<QPair<int, int>> &cells) {
    if (cells.isEmpty())
        return {};
    // Example: the cells (2,5) and (4,3) give left 2, right 4, top 3 and bottom 5. That makes
    // three lines of three fields each, with only the two given cells filled.
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (const auto &[column, row] : cells) {
        left = std::min(left, column);
        right = std::max(right, column);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
    }
    QString out;
    for (int row = top; row <= bottom; ++row) {
        QStringList fields;
        for (int column = left; column <= right; ++column)
            fields << (cells.contains(qMakePair(column, row)) ? table.DisplayText(column, row)
                                                              : QString());
        // Every line, the last included, ends with LF.
        out += JoinDelimitedFields(fields, kTab) + u'\n';
    }
    return out;
}

QList<QStringList> SplitPastedText(const QString &text) {
    DelimitedRecords split = SplitDelimitedText(text, kTab);
    QList<QStringList> rows;
    for (DelimitedRecord &record : split.Records)
        rows << std::move(record.Fields);
    // Some spreadsheets end every line with a tab; that is no column of its own.
    const bool trailingTabs =
        !rows.isEmpty() && std::all_of(rows.cbegin(), rows.cend(), [](auto &r) {
            return r.size() > 1 && r.constLast().isEmpty();
        });
    // The last field is dropped only when every row has two or more fields and an empty last one.
    // A single row without the trailing tab, or a blank line (one empty field), keeps all fields
    // as they are.
    if (trailingTabs)
        for (QStringList &row : rows)
            row.removeLast();
    return rows;
}

PasteResult PasteChannelCells(const QList<QStringList> &cells, int column, int row,
                              TChannelTable &table, const AppState &all,
                              const ChannelTexts &texts) {
    PasteResult result;
    // The last row to paste into is the row of the model's last channel, or the table's last
    // channel row when the table has fewer. With ChannelCount 128 and a table of 202 rows, lastRow
    // is RowOf(128) = 129.
    const int lastRow = TChannelTable::RowOf(std::min(all.ChannelCount, table.RowCount() - 2));
    const int lastColumn = table.ColumnCount() - 1;
    // A start cell outside the channel rows or the columns returns an empty result and changes
    // nothing.
    if (column < TChannelTable::ColChannel || column > lastColumn ||
        row <= TChannelTable::kTitleRow || row > lastRow)
        return result;
    CellPaster paster(table, all, texts, result.Notes);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const int target = row + static_cast<int>(i);
        if (target > lastRow) {
            // Once a row would land past lastRow, it and every later row are counted as dropped.
            result.RowsBeyond = static_cast<int>(cells.size() - i);
            break;
        }
        const QStringList &fields = cells.at(i);
        const QStringList before = rowTexts(table, target);
        for (qsizetype j = 0; j < fields.size(); ++j) {
            const int at = column + static_cast<int>(j);
            if (at > lastColumn) {
                // Across rows, the largest number of fields cut off is kept.
                result.ColumnsBeyond =
                    std::max(result.ColumnsBeyond, static_cast<int>(fields.size() - j));
                break;
            }
            paster.paste(at, target, fields.at(j));
        }
        // Changed is set once any row's display or code texts differ after its fields were taken.
        result.Changed = result.Changed || rowTexts(table, target) != before;
    }
    return result;
}
