/*
 * Supplies the built-in English texts of the channel grid and looks up a column's option list or
 * one option's text. OptionText goes through OptionItems, and OptionItems answers with an empty
 * list for a column without options. So both an unknown column and an index past the list give an
 * empty string.
 */
#include "radio/ChannelTexts.h"

#include "radio/ChannelTable.h"

ChannelTexts ChannelTexts::BuiltIn() {
    ChannelTexts texts;
    texts.NoneText = QStringLiteral("None");
    texts.PowerItems = {QStringLiteral("Low"), QStringLiteral("High")};
    texts.BandwidthItems = {QStringLiteral("Wide"), QStringLiteral("Narrow")};
    texts.YesNoItems = {QStringLiteral("Yes"), QStringLiteral("No")};
    // The 30 items come as three runs of ten, all in the same column order: the titles, then the
    // widths, then the alignment codes. Item 0 is the channel number column, so the title of
    // layout column n is item n and its width is item n + 10.
    texts.ColumnLayout = {
        QStringLiteral("Channel No."),
        QStringLiteral("RX Frequency"),
        QStringLiteral("TX Frequency"),
        QStringLiteral("QT/DQT Dec"),
        QStringLiteral("QT/DQT Enc"),
        QStringLiteral("TX Power"),
        QStringLiteral("W/N"),
        QStringLiteral("Scan Add"),
        QStringLiteral("Beat Shift"),
        QStringLiteral("Busy Lockout"),
        QStringLiteral("80"),
        QStringLiteral("90"),
        QStringLiteral("90"),
        QStringLiteral("80"),
        QStringLiteral("80"),
        QStringLiteral("70"),
        QStringLiteral("70"),
        QStringLiteral("70"),
        QStringLiteral("70"),
        QStringLiteral("80"),
        QStringLiteral("2"),
        QStringLiteral("3"),
        QStringLiteral("3"),
        QStringLiteral("3"),
        QStringLiteral("3"),
        QStringLiteral("2"),
        QStringLiteral("2"),
        QStringLiteral("2"),
        QStringLiteral("2"),
        QStringLiteral("2"),
    };
    return texts;
}

// Returns a reference, either to one of this object's lists or to a function-local static. The
// result stays valid only as long as the object lives.
const QStringList &ChannelTexts::OptionItems(int column) const {
    static const QStringList kNoItems;
    switch (column) {
    case TChannelTable::ColPower:
        return PowerItems;
    case TChannelTable::ColBandwidth:
        return BandwidthItems;
    case TChannelTable::ColScanAdd:
    // All three on/off columns share the one Yes/No list, so index 0 reads "Yes" in each of them.
    case TChannelTable::ColBeatShift:
    case TChannelTable::ColBusyLockout:
        return YesNoItems;
    default:
        return kNoItems;
    }
}

QString ChannelTexts::OptionText(int column, int index) const {
    const QStringList &items = OptionItems(column);
    // With the two-item power list, index 1 gives "High", while index 2 or -1 gives an empty
    // QString. Callers use that empty result to tell that a value is unknown.
    if (index < 0 || index >= items.size())
        return QString();
    return items.at(index);
}
