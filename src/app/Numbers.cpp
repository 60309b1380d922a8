/*
 * Converts between numbers and their texts in C notation whatever the system locale says. The two
 * parsers return nothing for any text they refuse, and formatFixed writes a fixed count of
 * decimals.
 */
#include "app/Numbers.h"

#include <QLocale>

#include <cmath>

std::optional<double> parseDecimal(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // QLocale::c() accepts exactly the C notation; group separators are refused.
    QLocale c = QLocale::c();
    // This makes "1,000" fail outright instead of being read with a thousands separator.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(trimmed, &ok);
    // Any non-finite result is refused, whatever text led to it, so callers only ever get finite
    // values.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint32> parseInteger(const QString &text) {
    bool ok = false;
    // Base 10 is fixed, so "0x10" is refused. Empty text and values outside the qint32 range leave
    // ok false.
    const qint32 value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

QString formatFixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}
