#include "radio/BlockCodec.h"

#include "app/AppState.h"
#include "app/Numbers.h"
#include "radio/ChannelTable.h"
#include "radio/FunctionSettings.h"
#include "radio/ValueForms.h"

#include <cmath>
#include <optional>

namespace {

constexpr quint8 kErased = 0xFF;
constexpr double kUnitsPerMHz = 100000.0;       // frequencies travel in 10 Hz units
constexpr qint64 kMaxFrequencyUnits = 99999999; // eight decimal digits
constexpr qint64 kMaxToneUnits = 9999;          // four decimal digits, 0.1 Hz units
constexpr quint8 kDcsNormal = 0x80;
constexpr quint8 kDcsInverted = 0xC0;
constexpr int kMessageChars = 16;
constexpr int kMapChars = 128;
constexpr int kModelCodeChars = 4;

// Channel block offsets.
constexpr int kRxAt = 0;
constexpr int kTxAt = 4;
constexpr int kDecodeAt = 8;
constexpr int kEncodeAt = 10;
constexpr int kFlagsAt = 12;

// Flag byte bits.
constexpr int kBusyLockoutBit = 0;
constexpr int kBeatShiftBit = 1;
constexpr int kBandwidthBit = 2;
constexpr int kPowerBit = 3;
constexpr int kScanAddBit = 4;

// Model ident block offsets.
constexpr int kIdentBandAt = 2;
constexpr int kIdentCodeLastAt = 3; // the code runs backwards from byte 6 to byte 3
constexpr int kIdentMarkAt = 7;

// A two-character text read as one hexadecimal byte: "47" gives 0x47 (a BCD pair).
std::optional<quint8> hexPair(const QString &text, int at) {
    if (at < 0 || at + 2 > text.size())
        return std::nullopt;
    bool ok = false;
    const uint value = text.mid(at, 2).toUInt(&ok, 16);
    if (!ok || text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-'))
        return std::nullopt;
    return static_cast<quint8>(value);
}

QString hexByte(quint8 byte) {
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

bool holdsHexLetter(const QString &text) {
    for (QChar c : text)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            return true;
    return false;
}

// Eight decimal digits d1..d8 as BCD pairs, least significant pair first.
bool encodeFrequency(Block &block, int at, double mhz) {
    if (!std::isfinite(mhz))
        return false;
    const double units = std::round(mhz * kUnitsPerMHz);
    if (units < 0 || units > kMaxFrequencyUnits)
        return false;
    const QString digits = QString::number(static_cast<qint64>(units)).rightJustified(8, u'0');
    for (int i = 0; i < 4; ++i)
        block[at + i] = *hexPair(digits, 6 - 2 * i);
    return true;
}

// Bytes at+3 .. at printed as eight hexadecimal digits.
QString frequencyDigits(const Block &block, int at) {
    QString digits;
    for (int i = 3; i >= 0; --i)
        digits += hexByte(block[at + i]);
    return digits;
}

bool encodeToneBytes(Block &block, int at, const QString &tone) {
    if (tone.isEmpty())
        return true;
    if (tone.startsWith(QLatin1Char('D'))) {
        if (tone.size() != 5)
            return false;
        const QChar polarity = tone.at(4);
        quint8 high = 0;
        if (polarity == QLatin1Char('N'))
            high = kDcsNormal;
        else if (polarity == QLatin1Char('I'))
            high = kDcsInverted;
        else
            return false;
        const auto pair = hexPair(tone, 2);
        bool ok = false;
        const uint first = tone.mid(1, 1).toUInt(&ok, 16);
        if (!pair || !ok)
            return false;
        block[at] = *pair;
        block[at + 1] = static_cast<quint8>(high | first);
        return true;
    }
    const std::optional<double> hz = parseDecimal(tone);
    if (!hz)
        return false;
    const double units = std::round(*hz * 10.0);
    if (units < 0 || units > kMaxToneUnits)
        return false;
    const QString digits = QString::number(static_cast<qint64>(units)).rightJustified(4, u'0');
    block[at] = *hexPair(digits, 2);
    block[at + 1] = *hexPair(digits, 0);
    return true;
}

QString decodeToneBytes(const Block &block, int at) {
    if (block[at] == kErased && block[at + 1] == kErased)
        return QString();
    const QString digits = hexByte(block[at + 1]) + hexByte(block[at]);
    if (digits.at(0) == QLatin1Char('8'))
        return QLatin1Char('D') + digits.mid(1) + QLatin1Char('N');
    if (digits.at(0) == QLatin1Char('C'))
        return QLatin1Char('D') + digits.mid(1) + QLatin1Char('I');
    if (holdsHexLetter(digits))
        return QString();
    return FormatTone(digits.toInt() / 10.0);
}

quint8 lowByte(qint32 value) {
    return static_cast<quint8>(value & 0xFF);
}

char latin1(QChar c) {
    return c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : '?';
}

} // namespace

bool BlockCodec::FillBlock(Block &block) const {
    block.fill(kErased);
    return true;
}

bool BlockCodec::EncodeHeader(Block &block, const QString &modelText, const QString &bandDigits,
                              const QString &dateTime) const {
    FillBlock(block);
    const QString model = (modelText + QString(8, u' ')).left(5);
    for (int i = 0; i < 5; ++i)
        block[i] = static_cast<quint8>(latin1(model.at(i)));
    for (int i = 0; i < 3; ++i) {
        const auto pair = hexPair(bandDigits, 2 * i);
        if (!pair)
            return false;
        block[5 + i] = *pair;
    }
    // "yyyy-MM-dd HH:mm": year at 0, month at 5, day at 8, hour at 11, minute at 14.
    const auto number = [&](int at, int length) {
        bool ok = false;
        const int value = dateTime.mid(at, length).toInt(&ok);
        return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
    };
    const auto year = number(0, 4);
    if (!year)
        return false;
    block[8] = static_cast<quint8>(*year & 0xFF);
    block[9] = static_cast<quint8>((*year >> 8) & 0xFF);
    int offset = 10;
    for (int at : {5, 8, 11, 14}) {
        const auto value = number(at, 2);
        if (!value)
            return false;
        block[offset++] = static_cast<quint8>(*value);
    }
    return true;
}

bool BlockCodec::DecodeHeader(const Block &block, QString &modelText, QString &bandText,
                              QString &dateTime) const {
    modelText = QString::fromLatin1(reinterpret_cast<const char *>(block.data()), 5);
    bandText = hexByte(block[5]) + hexByte(block[6]) + hexByte(block[7]);
    const int year = block[8] | (block[9] << 8);
    const auto two = [](int value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    dateTime = QStringLiteral("%1-%2-%3 %4:%5")
                   .arg(year)
                   .arg(two(block[10]), two(block[11]), two(block[12]), two(block[13]));
    return true;
}

bool BlockCodec::EncodeChannel(Block &block, double rx, double tx, const QString &decodeTone,
                               const QString &encodeTone, int wn, int beatShift, int txPower,
                               int scanAdd, int busyLockout) const {
    FillBlock(block);
    if (!encodeFrequency(block, kRxAt, rx))
        return false;
    if (tx > -1.0 && !encodeFrequency(block, kTxAt, tx))
        return false;
    if (std::isnan(tx))
        return false;
    if (!encodeToneBytes(block, kDecodeAt, decodeTone) ||
        !encodeToneBytes(block, kEncodeAt, encodeTone))
        return false;
    // An index other than 0 or 1 would spill into its neighbours' bits.
    for (int index : {wn, beatShift, txPower, scanAdd, busyLockout})
        if (index != 0 && index != 1)
            return false;
    block[kFlagsAt] =
        static_cast<quint8>(scanAdd << kScanAddBit | txPower << kPowerBit | wn << kBandwidthBit |
                            beatShift << kBeatShiftBit | busyLockout << kBusyLockoutBit);
    return true;
}

bool BlockCodec::DecodeChannel(const Block &block, double &rx, double &tx, QString &decodeTone,
                               QString &encodeTone, int &wn, int &beatShift, int &txPower,
                               int &scanAdd, int &busyLockout) const {
    const QString rxDigits = frequencyDigits(block, kRxAt);
    if (holdsHexLetter(rxDigits))
        return false;
    const QString txDigits = frequencyDigits(block, kTxAt);
    rx = rxDigits.toLongLong() / kUnitsPerMHz;
    tx = holdsHexLetter(txDigits) ? -1.0 : txDigits.toLongLong() / kUnitsPerMHz;
    decodeTone = decodeToneBytes(block, kDecodeAt);
    encodeTone = decodeToneBytes(block, kEncodeAt);
    const quint8 flags = block[kFlagsAt];
    const auto bit = [flags](int n) { return (flags >> n) & 1; };
    wn = bit(kBandwidthBit);
    beatShift = bit(kBeatShiftBit);
    txPower = bit(kPowerBit);
    scanAdd = bit(kScanAddBit);
    busyLockout = bit(kBusyLockoutBit);
    return true;
}

namespace {

// A settings block starts erased; each byte that holds settings is made of theirs alone, the
// bits of a byte shared by two settings included.
void encodeSettings(Block &block, const FunctionSettings &fun, SettingBlock which) {
    std::array<quint32, 16> bytes{};
    std::array<bool, 16> used{};
    for (const FunctionSetting &setting : kFunctionSettings) {
        if (setting.block != which)
            continue;
        bytes[setting.byte] |= quint32(fun.*setting.field) << setting.shift;
        used[setting.byte] = true;
    }
    for (std::size_t at = 0; at < bytes.size(); ++at)
        if (used[at])
            block[at] = lowByte(qint32(bytes[at]));
}

void decodeSettings(const Block &block, FunctionSettings &fun, SettingBlock which) {
    for (const FunctionSetting &setting : kFunctionSettings)
        if (setting.block == which)
            fun.*setting.field = (block[setting.byte] >> setting.shift) & setting.mask;
}

} // namespace

bool BlockCodec::EncodeBasicSettings(Block &block, const FunctionSettings &fun) const {
    FillBlock(block);
    encodeSettings(block, fun, SettingBlock::Basic);
    return true;
}

bool BlockCodec::DecodeBasicSettings(const Block &block, FunctionSettings &fun) const {
    decodeSettings(block, fun, SettingBlock::Basic);
    return true;
}

bool BlockCodec::EncodeOptionSettings(Block &block, const FunctionSettings &fun) const {
    FillBlock(block);
    encodeSettings(block, fun, SettingBlock::Option);
    return true;
}

bool BlockCodec::DecodeOptionSettings(const Block &block, FunctionSettings &fun) const {
    decodeSettings(block, fun, SettingBlock::Option);
    return true;
}

bool BlockCodec::EncodeModelIdent(Block &block, quint8 bandCode, const QString &modelCode) const {
    FillBlock(block);
    block[0] = 0x00;
    block[1] = 0x00;
    block[kIdentBandAt] = bandCode;
    const QString code = modelCode.leftJustified(kModelCodeChars, u' ', true);
    for (int i = 0; i < kModelCodeChars; ++i)
        block[kIdentMarkAt - 1 - i] = static_cast<quint8>(latin1(code.at(i)));
    block[kIdentMarkAt] = 'P';
    return true;
}

int BlockCodec::DecodeModelIdent(const Block &block, QString &modelCode) const {
    QString code;
    for (int at = kIdentMarkAt - 1; at >= kIdentCodeLastAt; --at)
        code += QChar(block[at]);
    modelCode = code.trimmed();
    return block[kIdentBandAt];
}

bool BlockCodec::EncodeMessage(Block &block, const QString &text) const {
    FillBlock(block);
    const int length = static_cast<int>(std::min<qsizetype>(text.size(), kMessageChars));
    for (int i = 0; i < length; ++i)
        block[i] = static_cast<quint8>(latin1(text.at(i)));
    return true;
}

QString BlockCodec::DecodeMessage(const Block &block) const {
    QString text;
    for (quint8 byte : block)
        if (byte != kErased)
            text += QChar(byte);
    return text;
}

bool BlockCodec::EncodeChannelMap(Block &block, const QString &bits) const {
    block.fill(0x00);
    const int length = static_cast<int>(std::min<qsizetype>(bits.size(), kMapChars));
    for (int i = 0; i < length; ++i)
        if (bits.at(i) == QLatin1Char('1'))
            block[i / 8] |= static_cast<quint8>(1u << (i % 8));
    return bits.size() <= kMapChars;
}

bool BlockCodec::EncodeChannelRow(Block &block, const TChannelTable &table, int channel,
                                  const QString &noneText, AppState &all) const {
    const std::optional<ChannelRow> row =
        table.ReadChannel(TChannelTable::RowOf(channel), noneText);
    if (!row) {
        all.ChannelUsedBits += QLatin1Char('0');
        all.ScanAddBits += QLatin1Char('0');
        return FillBlock(block);
    }
    const auto &[power, wn, scanAdd, beatShift, busyLockout] = row->Options;
    all.ChannelUsedBits += QLatin1Char('1');
    all.ScanAddBits += QLatin1Char(scanAdd == 1 ? '1' : '0');
    return EncodeChannel(block, row->Rx, row->Tx, row->DecodeTone, row->EncodeTone, wn, beatShift,
                         power, scanAdd, busyLockout);
}

QString MessageLinePart(const QString &line, int half) {
    return line.mid(half * kMessageChars, kMessageChars);
}

QString ChannelMapPart(const QString &bits, int part) {
    return bits.mid(part * kMapChars, kMapChars);
}
