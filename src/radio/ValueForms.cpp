#include "radio/ValueForms.h"

#include "app/AppState.h"
#include "app/MsgBox.h"
#include "app/Numbers.h"
#include "lang/Language.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kUnitsPerMHz = 100000.0; // frequencies are counted in 10 Hz units
constexpr qint64 kStep5k = 500;
constexpr qint64 kStep625 = 625;
constexpr double kToneLowest = 30.0;
constexpr double kToneHighest = 290.0;

const char *const kCtcssTones[] = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9",
    "186.2", "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3",
};

const char *const kDcsCodes[] = {
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072",
    "073", "074", "114", "115", "116", "125", "131", "132", "134", "143", "152", "155",
    "156", "162", "165", "172", "174", "205", "223", "226", "243", "244", "245", "251",
    "261", "263", "265", "271", "306", "311", "315", "331", "343", "346", "351", "364",
    "365", "371", "411", "412", "413", "423", "431", "432", "445", "464", "465", "466",
    "503", "506", "516", "532", "546", "565", "606", "612", "624", "627", "631", "632",
    "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754",
};

const QSet<QString> &listedCtcss() {
    static const QSet<QString> tones = [] {
        QSet<QString> set;
        for (const char *tone : kCtcssTones)
            set.insert(QString::fromLatin1(tone));
        return set;
    }();
    return tones;
}

// Both polarities, as the tone list has them (D145I, no D351I).
const QSet<QString> &listedDcs() {
    static const QSet<QString> codes = [] {
        QSet<QString> set;
        for (const QString &tone : ToneList(QString()))
            if (tone.startsWith(QLatin1Char('D')))
                set.insert(tone);
        return set;
    }();
    return codes;
}

} // namespace

namespace {

// The raster a frequency is snapped to, in 10 Hz units. It follows the 100 Hz and 10 Hz digits
// of the count written with eight digits: "00" there means a whole-kHz frequency.
qint64 rasterStep(double mhz) {
    const qint64 count = std::llround(mhz * kUnitsPerMHz);
    const QString digits = QString::number(count < 0 ? -count : count).rightJustified(8, u'0');
    return digits.mid(6, 2) == QLatin1String("00") ? kStep5k : kStep625;
}

} // namespace

double SnapFrequency(double mhz) {
    const qint64 count = std::llround(mhz * kUnitsPerMHz);
    const qint64 rest = count % rasterStep(mhz);
    if (rest == 0)
        return mhz;
    return static_cast<double>(count - rest) / kUnitsPerMHz;
}

FrequencyEntry ApplyFrequencyRule(const QString &typed, const AppState &all) {
    FrequencyEntry entry;
    entry.typed = typed.trimmed();
    const std::optional<double> parsed = parseDecimal(typed);
    if (!parsed) {
        entry.verdict = FrequencyVerdict::NotANumber;
        return entry;
    }
    if (*parsed > all.LimitHigh || *parsed < all.LimitLow) {
        entry.verdict = FrequencyVerdict::BeyondLimits;
        return entry;
    }
    // Outside the band but inside the model's limits is allowed after the warning.
    if (*parsed > all.BandHigh || *parsed < all.BandLow)
        entry.verdict = FrequencyVerdict::OutsideBand;
    entry.text = FormatFrequency(SnapFrequency(*parsed));
    entry.movedByRaster = entry.text != FormatFrequency(*parsed);
    entry.rasterKHz = rasterStep(*parsed) == kStep5k ? QStringLiteral("5") : QStringLiteral("6.25");
    return entry;
}

namespace {

// "300", "136.5": limits as a person writes them.
QString plainMHz(double mhz) {
    return QString::number(mhz, 'g', 10);
}

} // namespace

QString BeyondLimitsMessage(const AppState &all, const TLanguage &language) {
    return language.ErrRange + QLatin1Char('\n') +
           language.FrequencyLimits.arg(plainMHz(all.LimitLow), plainMHz(all.LimitHigh));
}

void ReportFrequencyEntry(const FrequencyEntry &entry, const AppState &all,
                          const TLanguage &language) {
    const QString limits =
        language.FrequencyLimits.arg(plainMHz(all.LimitLow), plainMHz(all.LimitHigh));
    switch (entry.verdict) {
    case FrequencyVerdict::NotANumber:
        ShowMsgBox({QStringLiteral("OutRange"), {}, entry.typed}, language.Caution,
                   language.OutRange + QLatin1Char('\n') + limits, MsgBoxKind::Info);
        return;
    case FrequencyVerdict::BeyondLimits:
        ShowMsgBox({QStringLiteral("ErrRange"), {}, entry.typed}, language.Caution,
                   BeyondLimitsMessage(all, language), MsgBoxKind::Info);
        return;
    case FrequencyVerdict::OutsideBand:
        ShowMsgBox({QStringLiteral("OutRange"), {}, entry.typed}, language.Caution,
                   language.OutRange + QLatin1Char('\n') +
                       language.FrequencyBand.arg(plainMHz(all.BandLow), plainMHz(all.BandHigh)),
                   MsgBoxKind::Info);
        break;
    case FrequencyVerdict::Kept:
        break;
    }
    if (entry.movedByRaster)
        ShowNote({QStringLiteral("RasterNote"), {}, entry.typed},
                 language.RasterNote.arg(entry.typed, entry.text, entry.rasterKHz));
}

std::optional<QString> CheckFrequency(const QString &typed, const AppState &all,
                                      const TLanguage &language) {
    const FrequencyEntry entry = ApplyFrequencyRule(typed, all);
    ReportFrequencyEntry(entry, all, language);
    if (entry.refused())
        return std::nullopt;
    return entry.text;
}

ToneEntry ApplyToneRule(const QString &typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {ToneVerdict::Listed, QString()};
    const ToneEntry refused{ToneVerdict::Refused, {}};
    const auto asciiDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (asciiDigit(text.front()) || text.front() == QLatin1Char('.')) {
        // Signs and exponents are no way to type a tone.
        const bool plain = std::all_of(text.cbegin(), text.cend(), [&](QChar c) {
            return asciiDigit(c) || c == QLatin1Char('.');
        });
        const std::optional<double> hz = plain ? parseDecimal(text) : std::nullopt;
        if (!hz || *hz < kToneLowest || *hz > kToneHighest)
            return refused;
        const double tenths = *hz * 10.0;
        if (std::abs(tenths - std::round(tenths)) > 1e-6)
            return refused; // finer than the 0.1 Hz the radio stores
        const QString tone = FormatTone(*hz);
        return {listedCtcss().contains(tone) ? ToneVerdict::Listed : ToneVerdict::Unlisted, tone};
    }
    // A DCS code typed in lower case ("d023n") is the same code.
    const QString code = text.toUpper();
    if (listedDcs().contains(code))
        return {ToneVerdict::Listed, code};
    return refused;
}

QString UnlistedToneNote(const QString &tone, const TLanguage &language) {
    return language.ToneUnlisted.arg(tone);
}

std::optional<QString> CheckTone(const QString &typed, const TLanguage &language) {
    const ToneEntry entry = ApplyToneRule(typed);
    if (entry.refused()) {
        ShowMsgBox({QStringLiteral("ToneError"), {}, typed.trimmed()}, language.Caution,
                   language.ToneError.arg(typed.trimmed()), MsgBoxKind::Info);
        return std::nullopt;
    }
    if (entry.verdict == ToneVerdict::Unlisted)
        ShowNote({QStringLiteral("ToneUnlisted"), {}, entry.text},
                 UnlistedToneNote(entry.text, language));
    return entry.text;
}

QString FormatFrequency(double mhz) {
    return formatFixed(mhz, 5);
}

QString FormatTone(double hz) {
    return formatFixed(hz, 1);
}

QStringList ToneList(const QString &noneText) {
    QStringList tones;
    tones.reserve(205);
    tones.append(noneText);
    for (const char *tone : kCtcssTones)
        tones.append(QString::fromLatin1(tone));
    for (const char *code : kDcsCodes)
        tones.append(QStringLiteral("D%1N").arg(QLatin1String(code)));
    // The inverted run has 145 where the normal run has 245, and no 351.
    for (const char *code : kDcsCodes) {
        const QLatin1String digits(code);
        if (digits == QLatin1String("351"))
            continue;
        if (digits == QLatin1String("245"))
            tones.append(QStringLiteral("D145I"));
        else
            tones.append(QStringLiteral("D%1I").arg(digits));
    }
    return tones;
}
