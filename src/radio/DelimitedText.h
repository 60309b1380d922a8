#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Rows of fields parted by one separator character, as spreadsheets write them to CSV files and
// to the clipboard. The channel CSV and the channel paste read and write through here; what a
// blank row or a trailing separator means stays with each of them.

struct DelimitedRecord {
    int Line = 0; // the line where the record starts
    QStringList Fields;
};

struct DelimitedRecords {
    QList<DelimitedRecord> Records; // every record, blank ones too
    int UnclosedQuoteLine = 0;      // the line where a quote opens that nothing closes, or 0
};

// A quote at the start of a field opens a quoted field: "" inside it is one quote, separators
// and line ends inside it are kept. CRLF, CR or LF end a record; a final line end adds no empty
// record. `firstLine` is the number of the text's first line. An unclosed quote keeps the rest
// of the text as its field.
DelimitedRecords SplitDelimitedText(QStringView text, QChar separator, int firstLine = 1);

// The fields as one line (without its line end) that SplitDelimitedText reads back as they
// are: a field holding the separator, a quote or a line end is quoted.
QString JoinDelimitedFields(const QStringList &fields, QChar separator);
