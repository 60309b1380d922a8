#pragma once

#include <QString>
#include <QStringList>

// The texts of the channel table that depend on the language: the text of an empty tone, the
// three option lists and the column layout list (ten titles, ten widths, ten alignment codes).
// The channel grid window owns the current value and hands it to the table operations.
struct ChannelTexts {
    QString NoneText;
    QStringList PowerItems;     // index 0 "Low", 1 "High"
    QStringList BandwidthItems; // index 0 "Wide", 1 "Narrow"
    QStringList YesNoItems;     // index 0 "Yes", 1 "No" (Scan Add, Beat Shift, Busy Lockout)
    QStringList ColumnLayout;   // 30 items

    static ChannelTexts BuiltIn();

    // The option list of a column 6..10 (empty for any other column).
    const QStringList &OptionItems(int column) const;
    // The list item at index, or the empty text for an index the list lacks.
    QString OptionText(int column, int index) const;
};
