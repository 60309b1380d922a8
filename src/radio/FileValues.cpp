#include "radio/FileValues.h"

#include "app/AppState.h"
#include "app/Numbers.h"
#include "radio/ValueForms.h"

#include <cmath>

namespace {

constexpr int kUnitDecimals = 5; // the table keeps frequencies in 10 Hz steps
constexpr double kUnitsPerMHz = 100000.0;
constexpr double kLargestMHz = 1e9;
constexpr char16_t kErasedByte = 0xFF;

// The digits of a decimal number beyond `decimals` are all zeros ("460.012500" keeps 5).
// Numbers with an exponent are judged by their value.
bool exactAt(const QString &text, double value, int decimals) {
    const QString trimmed = text.trimmed();
    if (trimmed.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        const double scaled = value * std::pow(10.0, decimals);
        return std::abs(scaled - std::round(scaled)) < 1e-6;
    }
    const qsizetype point = trimmed.indexOf(QLatin1Char('.'));
    if (point < 0)
        return true;
    const QString rest = trimmed.mid(point + 1 + decimals);
    for (QChar c : rest)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

} // namespace

double FileUnits::mhz() const {
    return static_cast<double>(units) / kUnitsPerMHz;
}

QString FileUnits::text() const {
    return FormatFrequency(mhz());
}

std::optional<FileUnits> ReadFileUnits(const QString &text) {
    const std::optional<double> value = parseDecimal(text);
    // Far beyond any radio; the bound keeps the step count inside 64 bits.
    if (!value || std::abs(*value) > kLargestMHz)
        return std::nullopt;
    return FileUnits{std::llround(*value * kUnitsPerMHz), !exactAt(text, *value, kUnitDecimals)};
}

FileFrequency CheckFileFrequency(const FileUnits &frequency, const AppState &all) {
    const double mhz = frequency.mhz();
    FileFrequency checked;
    checked.beyondLimits = mhz < all.LimitLow || mhz > all.LimitHigh;
    checked.outsideBand = !checked.beyondLimits && (mhz < all.BandLow || mhz > all.BandHigh);
    checked.offRaster = !checked.beyondLimits && SnapFrequency(mhz) != mhz;
    return checked;
}

bool IsListedTone(const QString &tone) {
    // The tone rule knows the lists; a listed tone is one it takes exactly as written.
    const ToneEntry entry = ApplyToneRule(tone);
    return !tone.isEmpty() && entry.verdict == ToneVerdict::Listed && entry.text == tone;
}

bool IsStorableMessageCharacter(QChar c) {
    return c.unicode() < kErasedByte;
}
