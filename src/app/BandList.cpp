/*
 * Keeps band texts with their one-byte codes in the order they were added and translates either
 * way between them. ParseBand splits a band text into its two edges.
 */
#include "app/BandList.h"

#include "app/Numbers.h"

void BandList::AddBand(const QString &text, quint8 code) {
    m_bands.append({text, code});
}

QString BandList::TextAt(int index) const {
    return index >= 0 && index < m_bands.size() ? m_bands[index].text : QString();
}

quint8 BandList::BandCodeOf(const QString &text) const {
    for (const Band &band : m_bands)
        if (band.text == text)
            return band.code;
    // A text that is not in the list gives the first band's code, or 0 when the list is empty.
    return m_bands.isEmpty() ? 0 : m_bands.first().code;
}

QString BandList::BandTextOf(int code) const {
    for (const Band &band : m_bands)
        if (band.code == code)
            return band.text;
    return m_bands.isEmpty() ? QString() : m_bands.first().text;
}

std::optional<BandEdges> ParseBand(const QString &text) {
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return std::nullopt;
    const QString rest = text.mid(dash + 1);
    // "MHz" is looked for only after the dash.
    const qsizetype unit = rest.indexOf(QLatin1String("MHz"));
    if (unit < 0)
        return std::nullopt;
    // For "450 - 470MHz" the parts handed to parseDecimal are "450 " and " 470", blanks included.
    const auto low = parseDecimal(text.left(dash));
    const auto high = parseDecimal(rest.left(unit));
    if (!low || !high)
        return std::nullopt;
    return BandEdges{*low, *high};
}
