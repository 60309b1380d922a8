#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class AppState;
class TLanguage;

// The text forms of channel values and the rules that turn typed input into them. Always "."
// as decimal point, whatever the system locale.

// Rounds down to the 5 kHz raster for whole-kHz frequencies, the 6.25 kHz raster otherwise.
double SnapFrequency(double mhz);

// What the frequency entry rule made of typed text. Text that is no number, or a value the
// model cannot hold, is refused: the field keeps what it had, so a slip of the finger never
// replaces a good frequency by a band edge.
enum class FrequencyVerdict {
    Kept,         // inside the band
    OutsideBand,  // inside the model's limits but outside the band: kept after a warning
    NotANumber,   // refused
    BeyondLimits, // refused
};

struct FrequencyEntry {
    FrequencyVerdict verdict = FrequencyVerdict::Kept;
    QString text;               // "0.00000" as stored; empty when refused
    bool movedByRaster = false; // the raster stored another value than the one typed
    QString rasterKHz;          // the raster it was snapped to: "5" or "6.25"
    QString typed;              // the typed text, blanks trimmed

    bool refused() const {
        return verdict == FrequencyVerdict::NotANumber || verdict == FrequencyVerdict::BeyondLimits;
    }
};

// The frequency entry rule without its messages, for callers that report in their own way.
FrequencyEntry ApplyFrequencyRule(const QString &typed, const AppState &all);

// The frequency entry rule with its messages: a refusal ("OutRange" for no number, "ErrRange"
// beyond the model's limits, each naming the limits) or the out-of-band warning naming the band,
// under the "Caution" caption; a move by the raster is a status note. Nothing when refused.
std::optional<QString> CheckFrequency(const QString &typed, const AppState &all,
                                      const TLanguage &language);

// "Frequency error!" and the model's limits: the message of a frequency the model cannot hold.
QString BeyondLimitsMessage(const AppState &all, const TLanguage &language);

// Tells what a frequency entry did: the refusal or warning box and the raster note.
void ReportFrequencyEntry(const FrequencyEntry &entry, const AppState &all,
                          const TLanguage &language);

// What the tone entry rule made of typed text: a tone of the radio's list, a CTCSS tone that
// is not on the list but can be stored (one decimal, 30.0 to 290.0 Hz), or a refusal. A typo
// never becomes a real tone.
enum class ToneVerdict { Listed, Unlisted, Refused };

struct ToneEntry {
    ToneVerdict verdict = ToneVerdict::Listed;
    QString text; // "88.5", "D023N", or empty for no tone; empty when refused
    bool refused() const { return verdict == ToneVerdict::Refused; }
};

// Empty text is no tone. A number is a CTCSS tone in Hz ("88" is 88.0); a DCS code is "D",
// three octal digits of the radio's list and "N" or "I", in either case.
ToneEntry ApplyToneRule(const QString &typed);

// The tone entry rule with its messages: the refusal box ("ToneError", naming the accepted
// forms) or the status note of an unlisted CTCSS tone. Nothing when refused.
std::optional<QString> CheckTone(const QString &typed, const TLanguage &language);

// The text of the note for a CTCSS tone that is not on the radio's list.
QString UnlistedToneNote(const QString &tone, const TLanguage &language);

QString FormatFrequency(double mhz); // "0.00000"
QString FormatTone(double hz);       // "0.0"

// The 205 items of every tone drop-down: the none text, 39 CTCSS, 83 DCS-N, 82 DCS-I.
QStringList ToneList(const QString &noneText);
