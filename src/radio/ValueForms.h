#pragma once

#include <QString>
#include <QStringList>

class TALL;
class TLanguage;

// The text forms of channel values and the rules that turn typed input into them. Always "."
// as decimal point, whatever the system locale.

// Rounds down to the 5 kHz raster for whole-kHz frequencies, the 6.25 kHz raster otherwise.
double SnapFrequency(double mhz);

// What the frequency entry rule did to a value besides snapping it to the raster.
enum class FrequencyWarning {
    None,
    OutRange, // not a number (replaced by the band's top), or outside the band (kept)
    ErrRange, // beyond the model's limits, replaced by the nearer band edge
};

struct CheckedFrequency {
    QString text; // "0.00000"
    FrequencyWarning warning = FrequencyWarning::None;
};

// The frequency entry rule without its message, for callers that report in their own way.
CheckedFrequency ApplyFrequencyRule(const QString &typed, const TALL &all);

// The frequency entry rule: never refuses, replaces unusable values by a band edge, shows at
// most one message ("OutRange" or "ErrRange" under the "Caution" caption).
QString CheckFrequency(const QString &typed, const TALL &all, const TLanguage &language);

// The tone entry rule: CTCSS clamped to 30.0..290.0, DCS "D" + three octal digits + N/I,
// anything else "D777N"; the empty text stays empty.
QString NormalizeTone(const QString &typed);

QString FormatFrequency(double mhz); // "0.00000"
QString FormatTone(double hz);       // "0.0"

// The 205 items of every tone drop-down: the none text, 39 CTCSS, 83 DCS-N, 82 DCS-I.
QStringList ToneList(const QString &noneText);
