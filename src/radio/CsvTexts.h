#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

struct KeyedText;

struct ChannelTexts;

// The reasons a channel CSV import gives for a file it refused, a row it skipped or noted. Built in
// (English, as rvk48ctl prints them), then replaced key by key from section "Language" of a
// language file. Column names and the values we read stay as the file spells them until
// UseGridWords puts in the words of the channel grid.
struct CsvTexts {
    QString NoHeader;         // the file has no header line
    QString NoColumn;         // %1: the column the header lacks
    QString OneColumn;        // %1: the header, whose columns no known separator parts
    QString NotText;          // the file holds NUL bytes without a byte-order mark
    QString UnclosedQuote;    // %1: the line where the quote opens
    QString NotChannelNumber; // %1: the Location as written
    QString BeyondChannels;   // %1 channel, %2 channel count, %3 model
    QString Taken;            // %1 channel, %2 the line that took it first
    QString NotFrequency;     // %1 column, %2 value as written
    QString NotKnown;         // %1 column, %2 value as written
    QString NotTone;          // %1 column, %2 value as written
    QString NotDcs;           // %1 column, %2 value as written
    QString BeyondLimits;     // %1 RX or TX, %2 value as written, %3 model, %4 and %5 its limits
    QString TooFine;          // %1 RX or TX, %2 value as written
    QString NegativeOffset;   // %1 Offset as written, %2 Duplex
    QString OutRange;         // the channel grid's words for a frequency outside the band
    QString OffRaster;        // %1 RX or TX, %2 value as written
    QString ToneNotListed;    // %1 column, %2 value as written
    QString DcsNotListed;     // %1 column, %2 the code with its polarity
    QString ReadAs;           // %1 column, %2 value as written, %3 value taken
    QString Scanned;          // what a Skip the import cannot read is taken as
    // The values a note says a row was read as.
    QString High = QStringLiteral("High");
    QString Low = QStringLiteral("Low");
    QString Wide = QStringLiteral("FM");
    QString No = QStringLiteral("No");
    // A column's name in a note by its header (and RX, TX for the two frequencies); a column
    // that is not here keeps its header.
    QHash<QString, QString> ColumnNames;

    static CsvTexts BuiltIn();
    // The grid's words for its columns and option values, so that a note in the window speaks
    // as the grid does, in its language; the file's own columns (tones, Duplex, ...) stay.
    void UseGridWords(const ChannelTexts &texts);
    void ApplyLanguageFile(const QString &languageFilePath);
    // Every key read from the language file.
    static QStringList Keys();
    // Each key with its built-in (English) text.
    static QList<KeyedText> BuiltInByKey();
};
