#pragma once

#include "radio/ChannelTable.h"
#include "radio/CsvTexts.h"

#include <QByteArray>
#include <QList>
#include <QString>

class AppState;

// The channels in the generic channel CSV that spreadsheets and other programming tools share:
// columns found by their header names, one row per channel, with two trailing columns of our own
// (BeatShift, BusyLockout). The window program and rvk48ctl both export and import through here.

// The channels of the table as CSV (UTF-8, CRLF line ends). Split TX frequencies are decided
// against the current band of `all`.
QByteArray ExportChannelCsv(const TChannelTable &table, const AppState &all);

// One row of a CSV import that was skipped, or imported with something the user should know
// (a frequency outside the band, a value read in the nearest form we have).
struct CsvNote {
    enum class Kind { Skipped, Noted };
    int Line = 0; // the file's line where the row starts, the header being line 1
    Kind What = Kind::Skipped;
    QString Text;
};

struct CsvChannel {
    int Number = 0;
    int Line = 0;
    Channel Row;
};

// A CSV file read and checked against the current model and band, not yet applied.
struct CsvImport {
    QString Error; // the file as a whole cannot be read (no header, no Frequency column, ...)
    QList<CsvChannel> Channels; // in the file's order, one per location
    QList<CsvNote> Notes;       // in line order
};

// Reads a CSV file against the model and band in `all`. Values are kept as written or their row
// is skipped with a note, never moved: a frequency the model cannot use, a tone or DCS code
// outside the radio's lists, a shift against its Duplex. Rows beyond the channel count, rows
// that cannot be read and a later row for a location already taken are skipped too. A file
// whose text cannot be read (an unclosed quote, no header) is refused whole in Error. The notes
// and the error are worded with texts.
CsvImport ReadChannelCsv(const QByteArray &bytes, const AppState &all,
                         const CsvTexts &texts = CsvTexts::BuiltIn());

// Replaces the channels at the imported locations only; Modified is raised when any changed.
void ApplyChannelCsv(const CsvImport &import, TChannelTable &table, AppState &all,
                     const ChannelTexts &texts);

// The import's outcome for a person: which channels came in, then every note with its line.
QString CsvImportSummary(const CsvImport &import);
