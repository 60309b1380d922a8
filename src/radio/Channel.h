#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// A frequency in the radio's unit of 10 Hz: 46256250 is 462.5625 MHz. Integers keep every
// frequency exact through files, the radio and back.
using Frequency = qint64;

inline constexpr Frequency kFrequencyUnitsPerMHz = 100000;
// The radio keeps eight decimal digits.
inline constexpr Frequency kHighestFrequency = 99999999;

// "462.56250": MHz with five decimals, "." whatever the locale.
QString FrequencyText(Frequency frequency);
// Decimal MHz rounded to 10 Hz; nothing for a text that is no number or a negative one.
std::optional<Frequency> FrequencyFromText(const QString &text);

// A squelch tone: none, a CTCSS tone in tenths of Hz, or a DCS code with its polarity. A DCS
// code is kept as the radio keeps it, three hexadecimal digits (023 is 0x023), so that a code
// off the list, even one with letters, goes back unchanged.
class Tone {
public:
    enum class Kind : quint8 { None, Ctcss, Dcs };

    static constexpr int kHighestCtcss = 9999; // four decimal digits
    static constexpr int kHighestDcsCode = 0xFFF;

    Tone() = default;
    static Tone Ctcss(int tenthsOfHz);
    static Tone Dcs(int code, bool inverted);

    Kind kind() const { return m_kind; }
    bool isNone() const { return m_kind == Kind::None; }
    int tenthsOfHz() const { return m_kind == Kind::Ctcss ? m_value : 0; }
    int dcsCode() const { return m_kind == Kind::Dcs ? m_value : 0; }
    bool inverted() const { return m_kind == Kind::Dcs && m_inverted; }

    // "" for no tone, "88.5", "D023N", "D754I". This is the tone's form in files and in the
    // radio's list; the text a user sees for no tone is the language's.
    QString Text() const;
    // The forms Text gives, a CTCSS tone with any number of decimals rounded to a tenth, and
    // lower-case letters; nothing for anything else.
    static std::optional<Tone> FromText(const QString &text);

    bool operator==(const Tone &) const = default;

private:
    Kind m_kind = Kind::None;
    int m_value = 0;
    bool m_inverted = false;
};

enum class Power : quint8 { Low = 0, High = 1 };
enum class Bandwidth : quint8 { Wide = 0, Narrow = 1 };

// One channel of the radio.
struct Channel {
    Frequency rx = 0;
    std::optional<Frequency> tx; // none: the channel only receives
    Tone decode;
    Tone encode;
    Power power = Power::High;
    Bandwidth bandwidth = Bandwidth::Wide;
    bool scanAdd = false;
    bool beatShift = false;
    bool busyLockout = false;

    // The item indexes of the option columns, in column order: TX Power (Low, High), W/N
    // (Wide, Narrow), Scan Add, Beat Shift and Busy Lockout (Yes, No).
    using OptionIndexes = std::array<int, 5>;
    OptionIndexes optionIndexes() const;
    // False, the channel unchanged, when an index is not one of its list.
    bool setOptionIndexes(const OptionIndexes &indexes);

    bool operator==(const Channel &) const = default;
};
