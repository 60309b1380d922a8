#include "radio/ValueForms.h"

#include "app/AppState.h"
#include "app/MsgBox.h"
#include "app/Numbers.h"
#include "lang/Language.h"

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

bool isOctalDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('7');
}

} // namespace

double SnapFrequency(double mhz) {
    const qint64 count = std::llround(mhz * kUnitsPerMHz);
    // The raster follows the 100 Hz and 10 Hz digits of the count written with eight digits:
    // "00" there means a whole-kHz frequency.
    const QString digits = QString::number(count < 0 ? -count : count).rightJustified(8, u'0');
    const qint64 step = digits.mid(6, 2) == QLatin1String("00") ? kStep5k : kStep625;
    const qint64 rest = count % step;
    if (rest == 0)
        return mhz;
    return static_cast<double>(count - rest) / kUnitsPerMHz;
}

CheckedFrequency ApplyFrequencyRule(const QString &typed, const TALL &all) {
    double value = 0.0;
    FrequencyWarning warning = FrequencyWarning::None;
    const std::optional<double> parsed = parseDecimal(typed);
    if (!parsed) {
        value = all.BandHigh;
        warning = FrequencyWarning::OutRange;
    } else if (*parsed > all.LimitHigh) {
        value = all.BandHigh;
        warning = FrequencyWarning::ErrRange;
    } else if (*parsed < all.LimitLow) {
        value = all.BandLow;
        warning = FrequencyWarning::ErrRange;
    } else {
        value = *parsed;
        // Outside the band but inside the model's limits is allowed after the warning.
        if (value > all.BandHigh || value < all.BandLow)
            warning = FrequencyWarning::OutRange;
    }
    return {FormatFrequency(SnapFrequency(value)), warning};
}

QString CheckFrequency(const QString &typed, const TALL &all, const TLanguage &language) {
    const CheckedFrequency checked = ApplyFrequencyRule(typed, all);
    if (checked.warning != FrequencyWarning::None)
        ShowMsgBox({checked.warning == FrequencyWarning::OutRange ? QStringLiteral("OutRange")
                                                                  : QStringLiteral("ErrRange")},
                   language.Caution,
                   checked.warning == FrequencyWarning::OutRange ? language.OutRange
                                                                 : language.ErrRange,
                   MsgBoxKind::Info);
    return checked.text;
}

QString NormalizeTone(const QString &typed) {
    if (typed.isEmpty())
        return QString();
    if (typed.at(0).isDigit() && typed.at(0).unicode() < 0x80) {
        const std::optional<double> value = parseDecimal(typed);
        if (!value)
            return FormatTone(kToneHighest);
        return FormatTone(std::clamp(*value, kToneLowest, kToneHighest));
    }
    // A DCS code typed in lower case ("d023n") is the same code: read it as upper case.
    if (typed.size() == 5 && typed.at(0).toUpper() == QLatin1Char('D') &&
        isOctalDigit(typed.at(1)) && isOctalDigit(typed.at(2)) && isOctalDigit(typed.at(3))) {
        const QChar polarity = typed.at(4).toUpper();
        if (polarity == QLatin1Char('N') || polarity == QLatin1Char('I'))
            return QLatin1Char('D') + typed.mid(1, 3) + polarity;
    }
    return QStringLiteral("D777N");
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
