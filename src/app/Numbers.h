#pragma once

#include <QString>

#include <optional>

// Number conversions of the program's texts. Frequencies, tones and settings always use "." as
// decimal point, whatever the system locale says, so these never consult the locale.

// A decimal number with optional sign, digits, one "." and an optional exponent; blanks around
// it are ignored. Nothing for anything else (empty text, "4.6.0", "12a", "nan").
std::optional<double> parseDecimal(const QString &text);

// A decimal integer that fits 32 bits, blanks around it ignored.
std::optional<qint32> parseInteger(const QString &text);

// value formatted with a fixed number of decimals, "." as decimal point ("0.00000" is 5).
QString formatFixed(double value, int decimals);
