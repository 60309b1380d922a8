#pragma once

#include <QString>

#include <optional>

class AppState;

// The rules for values that come from a file (a CSV channel plan, the JSON form of a data file).
// A file is not typing: nobody sees a value being moved, so a value is kept exactly as written
// or refused, never replaced by a nearer one. Tones follow the same rule as typed ones
// (ValueForms), so what the grid keeps, a file keeps too.

// A frequency (or a shift) written in MHz with "." as decimal mark, in the table's 10 Hz steps.
struct FileUnits {
    qint64 units = 0;
    bool tooFine = false; // written with digits below 10 Hz that are not zero: cannot be kept

    double mhz() const;
    QString text() const; // as the grid shows it, "460.01250"
};

// Nothing when the text is no number.
std::optional<FileUnits> ReadFileUnits(const QString &mhz);

// How a frequency from a file fares against the current model and band.
struct FileFrequency {
    bool beyondLimits = false; // the model cannot use it: refuse
    bool outsideBand = false;  // usable, outside the selected band: keep and tell
    bool offRaster = false;    // usable, off the 5 kHz / 6.25 kHz raster: keep and tell
};

FileFrequency CheckFileFrequency(const FileUnits &frequency, const AppState &all);

// True for a tone text of the radio's list: a CTCSS tone ("88.5") or a DCS code with its
// polarity ("D023N", "D145I"). The empty text (no tone) is not a tone of the list.
bool IsListedTone(const QString &tone);

// A message character the radio stores and gives back unchanged: one byte, and not the erased
// byte 0xFF, which reads back as nothing.
bool IsStorableMessageCharacter(QChar c);
