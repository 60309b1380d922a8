#pragma once

#include "radio/Channel.h"
#include "radio/ChannelTexts.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

// The channels as the user sees them: text cells by (column, row) with a display text, a code
// text and a read-only flag. Row 1 holds the titles, channel n lives in row n + 1. The channel
// grid window shows one; the main window keeps a second one (12 columns) as the staging table
// of a read. Signals let a view follow the cells.
//
// The cells keep no text of a language: a tone cell keeps the tone's list form ("" for no
// tone), an option cell its item index. The texts of the current language are applied when a
// cell is read for showing (DisplayText), so a change of language changes no cell.
class TChannelTable : public QObject {
    Q_OBJECT
public:
    enum Column {
        ColChannel = 1,
        ColRx = 2,
        ColTx = 3,
        ColDecode = 4,
        ColEncode = 5,
        ColPower = 6,
        ColBandwidth = 7,
        ColScanAdd = 8,
        ColBeatShift = 9,
        ColBusyLockout = 10,
    };
    static constexpr int kTitleRow = 1;
    static constexpr int kColumnCount = 11;
    static constexpr int kStagingColumnCount = 12;
    // The options of a new channel, columns 6..10: TX Power "High", W/N "Wide", Scan Add, Beat
    // Shift and Busy Lockout "No". Every place that makes a channel starts from these.
    static constexpr Channel::OptionIndexes kNewChannelOptions = {1, 0, 1, 1, 1};
    static int RowOf(int channel) { return channel + 1; }

    explicit TChannelTable(int columnCount = kColumnCount, QObject *parent = nullptr);

    int RowCount() const { return m_rowCount; }
    int ColumnCount() const { return m_columnCount; }
    void SetRowCount(int rows);
    void SetColumnCount(int columns);

    // Cell access; a cell outside the table reads empty and ignores writes. DisplayText is the
    // cell as shown: no tone as the none text, an option as its item. Setting a tone cell to
    // the none text keeps no tone.
    QString DisplayText(int column, int row) const;
    // The cell as kept, in no language.
    QString StoredText(int column, int row) const;
    QString CodeText(int column, int row) const;
    bool IsReadOnly(int column, int row) const;
    void SetDisplayText(int column, int row, const QString &text);
    void SetCodeText(int column, int row, const QString &text);
    void SetReadOnly(int column, int row, bool readOnly);
    void SetColumnReadOnly(int column, bool readOnly);

    // A row holds a channel exactly when its RX text, trimmed, is not empty.
    bool HoldsChannel(int row) const;
    // The mark of a row that was made a channel: its channel cell's code "1" and a TX the user
    // can edit. A typed RX alone does not set it; making the new channel does.
    void MarkChannel(int row);
    bool IsMarkedChannel(int row) const;

    // While updates are suspended no cellChanged is emitted; the end emits tableReset once.
    void BeginUpdate();
    void EndUpdate();

    // Row operations of the channel table.
    void ResetChannels(int channelCount, const ChannelTexts &texts);
    void FillNewChannel(int row, const ChannelTexts &texts);
    void ClearChannel(int row);
    void LoadChannel(int row, const Channel &channel, const ChannelTexts &texts);
    // The channel a row holds. Nothing for a row without one, and for a row whose cells make no
    // channel (a damaged text): whoever must not drop a row checks HoldsChannel as well.
    std::optional<Channel> ReadChannel(int row) const;
    void ResetStagingTable(int channelCount);
    void TransferReadChannels(const TChannelTable &staging, int channelCount,
                              const ChannelTexts &texts);
    // The cells are shown in these texts from now on, titles included; no value changes.
    void RefreshChannelTexts(const ChannelTexts &texts);
    // The texts the cells are shown in, as last given by a row operation or a refresh.
    const ChannelTexts &Texts() const { return m_texts; }
    const QString &NoneText() const { return m_texts.NoneText; }

signals:
    void cellChanged(int column, int row);
    void tableReset();

private:
    struct Cell {
        QString display;
        QString code;
        bool readOnly = false;
    };
    Cell *cell(int column, int row);
    const Cell *cell(int column, int row) const;
    void changed(int column, int row);
    void setOptions(int row, const Channel::OptionIndexes &options);
    static bool isToneColumn(int column);
    // An option cell of a channel row in a table that has the option lists: its text is the
    // item its code names.
    bool shownFromCode(int column, int row) const;

    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_suspended = 0;
    QVector<Cell> m_cells; // row-major
    ChannelTexts m_texts;
};
