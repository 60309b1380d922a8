#pragma once

#include <QList>
#include <QString>

#include <optional>

// The band list: band texts such as "450 - 470MHz" with the one-byte code the radio and the
// data file carry. The lookups fall back to the first entry, so they never fail.
class BandList {
public:
    void AddBand(const QString &text, quint8 code);
    int Count() const { return static_cast<int>(m_bands.size()); }
    QString TextAt(int index) const;
    quint8 BandCodeOf(const QString &text) const;
    QString BandTextOf(int code) const;

private:
    struct Band {
        QString text;
        quint8 code;
    };
    QList<Band> m_bands;
};

struct BandEdges {
    double low = 0.0;
    double high = 0.0;
};

// Parses "450 - 470MHz" into its edges; nothing when the text has no "-", no "MHz" or
// parts that are not numbers.
std::optional<BandEdges> ParseBand(const QString &text);
