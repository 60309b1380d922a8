/*
 * Converts channel values to and from their text forms. Frequencies are integer 10 Hz units
 * written as MHz with five decimals. Squelch tones are CTCSS tenths of Hz, or three-hex-digit DCS
 * codes with a polarity letter. Parsing goes through parseDecimal or hexDigits, rounds to the
 * stored resolution and returns nothing for text outside the accepted forms or ranges. The
 * option-index pair maps a Channel's enums and flags to and from the item indexes of the table's
 * option columns, where Yes is item 0 and No item 1.
 */
#include "radio/Channel.h"

#include "app/Numbers.h"

#include <cmath>

namespace {

// Yes is the first item of each yes/no list, hence index 0.
constexpr int kYes = 0;
constexpr int kNo = 1;

// Reads the text as hexadecimal in either case; an empty text gives 0 and any other character
// gives nothing. FromText passes exactly three characters, so the value stays within 0xFFF.
std::optional<int> hexDigits(QStringView text) {
    int value = 0;
    for (const QChar c : text) {
        const int digit =
            c.isDigit()                                        ? c.digitValue()
            : (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ? c.unicode() - 'A' + 10
            : (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ? c.unicode() - 'a' + 10
                                                               : -1;
        if (digit < 0 || digit > 15)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

QString FrequencyText(Frequency frequency) {
    const QString sign = frequency < 0 ? QStringLiteral("-") : QString();
    const Frequency magnitude = frequency < 0 ? -frequency : frequency;
    // Integer division and remainder keep the value exact: 46256250 gives 462 and 56250, and the
    // remainder is padded to five digits, so 100 gives "0.00100".
    return sign + QString::number(magnitude / kFrequencyUnitsPerMHz) + QLatin1Char('.') +
           QString::number(magnitude % kFrequencyUnitsPerMHz).rightJustified(5, QLatin1Char('0'));
}

std::optional<Frequency> FrequencyFromText(const QString &text) {
    const std::optional<double> mhz = parseDecimal(text);
    if (!mhz || !std::isfinite(*mhz))
        return std::nullopt;
    // Rounds to the nearest unit: "462.562504" is 46256250.4 units and is kept as 46256250.
    const double units = std::round(*mhz * double(kFrequencyUnitsPerMHz));
    // Beyond what any block can hold is as much no frequency as a text that is no number.
    if (units < 0 || units > 1e15)
        return std::nullopt;
    return Frequency(units);
}

Tone Tone::Ctcss(int tenthsOfHz) {
    Tone tone;
    tone.m_kind = Kind::Ctcss;
    tone.m_value = tenthsOfHz;
    return tone;
}

Tone Tone::Dcs(int code, bool inverted) {
    Tone tone;
    tone.m_kind = Kind::Dcs;
    tone.m_value = code;
    tone.m_inverted = inverted;
    return tone;
}

QString Tone::Text() const {
    switch (m_kind) {
    case Kind::None:
        return QString();
    case Kind::Ctcss:
        // 885 tenths gives "88.5".
        return QString::number(m_value / 10) + QLatin1Char('.') + QString::number(m_value % 10);
    case Kind::Dcs:
        return QStringLiteral("D%1%2")
            .arg(m_value, 3, 16, QLatin1Char('0'))
            .toUpper()
            .arg(m_inverted ? QLatin1Char('I') : QLatin1Char('N'));
    }
    return QString();
}

std::optional<Tone> Tone::FromText(const QString &text) {
    if (text.isEmpty())
        return Tone();
    if (text.startsWith(QLatin1Char('D')) || text.startsWith(QLatin1Char('d'))) {
        // A DCS form is exactly "D", three hex digits and N or I, in either case: "d023i" gives
        // code 0x023, inverted.
        if (text.size() != 5)
            return std::nullopt;
        const QChar polarity = text.at(4).toUpper();
        const std::optional<int> code = hexDigits(QStringView(text).mid(1, 3));
        if (!code || (polarity != QLatin1Char('N') && polarity != QLatin1Char('I')))
            return std::nullopt;
        return Dcs(*code, polarity == QLatin1Char('I'));
    }
    const std::optional<double> hz = parseDecimal(text);
    if (!hz || !std::isfinite(*hz))
        return std::nullopt;
    // 88.46 Hz rounds to 885 tenths; anything above 999.9 Hz is refused.
    const double tenths = std::round(*hz * 10.0);
    if (tenths < 0 || tenths > kHighestCtcss)
        return std::nullopt;
    return Ctcss(int(tenths));
}

Channel::OptionIndexes Channel::optionIndexes() const {
    return {int(power), int(bandwidth), scanAdd ? kYes : kNo, beatShift ? kYes : kNo,
            busyLockout ? kYes : kNo};
}

bool Channel::setOptionIndexes(const OptionIndexes &indexes) {
    // Every index is checked before any field changes, so a bad index leaves the channel as it
    // was.
    for (const int index : indexes)
        if (index != 0 && index != 1)
            return false;
    power = Power(indexes[0]);
    bandwidth = Bandwidth(indexes[1]);
    scanAdd = indexes[2] == kYes;
    beatShift = indexes[3] == kYes;
    busyLockout = indexes[4] == kYes;
    return true;
}
