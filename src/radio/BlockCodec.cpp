/*
 * Converts between the program's values and blocks of bytes laid out as the radio stores them.
 * Most Encode methods first fill the block with 0xFF, the erased value, then write their fields,
 * and return false when a value cannot be stored; each Decode method reads the same offsets back.
 * Frequencies and CTCSS tones are stored as BCD pairs, least significant pair first, and DCS tones
 * are marked in the high nibble. Function settings are packed by the kFunctionSettings table.
 * EncodeChannelRow also appends a bit per channel to the used and scan-add strings in AppState,
 * which ChannelMapPart and EncodeChannelMap later split and pack at 128 bits per block.
 */
#include "radio/BlockCodec.h"

#include "app/AppState.h"
#include "app/Numbers.h"
#include "radio/ChannelTable.h"
#include "radio/FunctionSettings.h"

#include <optional>

namespace {

// An erased frequency reads as "FFFFFFFF", which holdsHexLetter rejects, so empty slots decode as
// no channel.
constexpr quint8 kErased = 0xFF;
// The second tone byte's high nibble marks a DCS code, and its low nibble holds bits 8–11 of the
// code.
constexpr quint8 kDcsNormal = 0x80;
constexpr quint8 kDcsInverted = 0xC0;
// A message line spans two blocks of 16 characters; see MessageLinePart.
constexpr int kMessageChars = 16;
constexpr int kMapChars = 128;
constexpr int kModelCodeChars = 4;

// Channel block offsets.
constexpr int kRxAt = 0;
// Channel layout: receive frequency in bytes 0–3, transmit in 4–7, decode tone in 8–9, encode tone
// in 10–11, option flags in 12.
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
// With the mark 'P' at byte 7, the model code fills bytes 6, 5, 4, 3 in that order.
constexpr int kIdentCodeLastAt = 3; // the code runs backwards from byte 6 to byte 3
constexpr int kIdentMarkAt = 7;

// A two-character text read as one hexadecimal byte: "47" gives 0x47 (a BCD pair).
std::optional<quint8> hexPair(const QString &text, int at) {
    if (at < 0 || at + 2 > text.size())
        return std::nullopt;
    bool ok = false;
    const uint value = text.mid(at, 2).toUInt(&ok, 16);
    // A leading sign is refused, so only two hexadecimal digits make a byte.
    if (!ok || text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-'))
        return std::nullopt;
    return static_cast<quint8>(value);
}

QString hexByte(quint8 byte) {
    // Upper case, because holdsHexLetter looks only for 'A'–'F'.
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

// Any digit A–F means the bytes were not BCD, for example an erased 0xFF.
bool holdsHexLetter(const QString &text) {
    for (QChar c : text)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            return true;
    return false;
}

// Eight decimal digits d1..d8 as BCD pairs, least significant pair first.
bool encodeFrequency(Block &block, int at, Frequency frequency) {
    if (frequency < 0 || frequency > kHighestFrequency)
        return false;
    // Example: 14625000 gives "14625000"; the pairs at 6, 4, 2 and 0 are stored as bytes 0x00,
    // 0x50, 0x62, 0x14.
    const QString digits = QString::number(frequency).rightJustified(8, u'0');
    for (int i = 0; i < 4; ++i)
        block[at + i] = *hexPair(digits, 6 - 2 * i);
    return true;
}

// Bytes at+3 .. at printed as eight hexadecimal digits.
QString frequencyDigits(const Block &block, int at) {
    // Reversing the byte order rebuilds the digits: 0x00, 0x50, 0x62, 0x14 read back as
    // "14625000".
    QString digits;
    for (int i = 3; i >= 0; --i)
        digits += hexByte(block[at + i]);
    return digits;
}

bool encodeToneBytes(Block &block, int at, const Tone &tone) {
    switch (tone.kind()) {
    case Tone::Kind::None:
        return true;
    case Tone::Kind::Dcs:
        if (tone.dcsCode() < 0 || tone.dcsCode() > Tone::kHighestDcsCode)
            return false;
        // Example: code 291 gives 291 & 0xFF = 0x23 in the first byte and 0x80 | 1 = 0x81 in the
        // second, or 0xC1 when inverted.
        block[at] = static_cast<quint8>(tone.dcsCode() & 0xFF);
        block[at + 1] = static_cast<quint8>((tone.inverted() ? kDcsInverted : kDcsNormal) |
                                            (tone.dcsCode() >> 8));
        return true;
    case Tone::Kind::Ctcss: {
        if (tone.tenthsOfHz() < 0 || tone.tenthsOfHz() > Tone::kHighestCtcss)
            return false;
        // Example: 885 tenths gives "0885", stored as 0x85 and then 0x08.
        const QString digits = QString::number(tone.tenthsOfHz()).rightJustified(4, u'0');
        block[at] = *hexPair(digits, 2);
        block[at + 1] = *hexPair(digits, 0);
        return true;
    }
    }
    return false;
}

Tone decodeToneBytes(const Block &block, int at) {
    // Both bytes erased means no tone, the state that encoding the None kind leaves behind.
    if (block[at] == kErased && block[at + 1] == kErased)
        return Tone();
    const int code = (block[at + 1] & 0x0F) << 8 | block[at];
    const int high = block[at + 1] & 0xF0;
    if (high == kDcsNormal)
        return Tone::Dcs(code, false);
    if (high == kDcsInverted)
        return Tone::Dcs(code, true);
    // CTCSS digits are read high byte first: 0x08, 0x85 give "0885", which is 885; a non-BCD
    // nibble gives no tone.
    const QString digits = hexByte(block[at + 1]) + hexByte(block[at]);
    if (holdsHexLetter(digits))
        return Tone();
    return Tone::Ctcss(digits.toInt());
}

quint8 lowByte(qint32 value) {
    return static_cast<quint8>(value & 0xFF);
}

char latin1(QChar c) {
    // A character outside Latin-1 is stored as '?'.
    return c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : '?';
}

} // namespace

bool BlockCodec::FillBlock(Block &block) const {
    // Always true, so callers can return its result as their own.
    block.fill(kErased);
    return true;
}

bool BlockCodec::EncodeHeader(Block &block, const QString &modelText, const QString &bandDigits,
                              const QString &dateTime) const {
    FillBlock(block);
    // Padded and then cut to exactly five characters: "AB" is stored as "AB" plus three spaces.
    const QString model = (modelText + QString(8, u' ')).left(5);
    for (int i = 0; i < 5; ++i)
        block[i] = static_cast<quint8>(latin1(model.at(i)));
    // Six band digits make three bytes: "123456" gives 0x12, 0x34, 0x56. Fewer digits, or any
    // digit that is not hexadecimal, fail the header.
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
        // A field that is not a number, or is negative, fails the whole header.
        return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
    };
    const auto year = number(0, 4);
    if (!year)
        return false;
    // The year is stored low byte first; month, day, hour and minute follow at bytes 10–13, one
    // byte each.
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
    // The five model bytes are read as Latin-1, with any padding spaces kept.
    modelText = QString::fromLatin1(reinterpret_cast<const char *>(block.data()), 5);
    bandText = hexByte(block[5]) + hexByte(block[6]) + hexByte(block[7]);
    const int year = block[8] | (block[9] << 8);
    const auto two = [](int value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    // Rebuilt in the same "yyyy-MM-dd HH:mm" shape that EncodeHeader reads, except that the year
    // is not zero-padded.
    dateTime = QStringLiteral("%1-%2-%3 %4:%5")
                   .arg(year)
                   .arg(two(block[10]), two(block[11]), two(block[12]), two(block[13]));
    return true;
}

bool BlockCodec::EncodeChannel(Block &block, const Channel &channel) const {
    FillBlock(block);
    if (!encodeFrequency(block, kRxAt, channel.rx))
        return false;
    // With no transmit frequency, bytes 4–7 stay erased; DecodeChannel reads that back as no
    // transmit frequency.
    if (channel.tx && !encodeFrequency(block, kTxAt, *channel.tx))
        return false;
    if (!encodeToneBytes(block, kDecodeAt, channel.decode) ||
        !encodeToneBytes(block, kEncodeAt, channel.encode))
        return false;
    const auto [power, wn, scanAdd, beatShift, busyLockout] = channel.optionIndexes();
    // Each option index sets one bit, from bit 4 for scan add down to bit 0 for busy lockout.
    block[kFlagsAt] =
        static_cast<quint8>(scanAdd << kScanAddBit | power << kPowerBit | wn << kBandwidthBit |
                            beatShift << kBeatShiftBit | busyLockout << kBusyLockoutBit);
    return true;
}

std::optional<Channel> BlockCodec::DecodeChannel(const Block &block) const {
    const QString rxDigits = frequencyDigits(block, kRxAt);
    // A receive frequency with any non-decimal digit, an erased slot included, gives no channel.
    if (holdsHexLetter(rxDigits))
        return std::nullopt;
    const QString txDigits = frequencyDigits(block, kTxAt);
    Channel channel;
    channel.rx = rxDigits.toLongLong();
    if (!holdsHexLetter(txDigits))
        channel.tx = txDigits.toLongLong();
    channel.decode = decodeToneBytes(block, kDecodeAt);
    channel.encode = decodeToneBytes(block, kEncodeAt);
    const quint8 flags = block[kFlagsAt];
    const auto bit = [flags](int n) { return (flags >> n) & 1; };
    // The same order optionIndexes gives: power, bandwidth, scan add, beat shift, busy lockout.
    channel.setOptionIndexes({bit(kPowerBit), bit(kBandwidthBit), bit(kScanAddBit),
                              bit(kBeatShiftBit), bit(kBusyLockoutBit)});
    return channel;
}

namespace {

// A settings block starts erased; each byte that holds settings is made of theirs alone, the
// bits of a byte shared by two settings included.
void encodeSettings(Block &block, const FunctionSettings &fun, SettingBlock which) {
    // One accumulator per byte of the block; quint32, so the shifts are done before lowByte keeps
    // the low eight bits.
    std::array<quint32, 16> bytes{};
    std::array<bool, 16> used{};
    for (const FunctionSetting &setting : kFunctionSettings) {
        if (setting.block != which)
            continue;
        bytes[setting.byte] |= quint32(fun.*setting.field) << setting.shift;
        used[setting.byte] = true;
    }
    // Bytes no setting uses keep the 0xFF from FillBlock; bits a used byte leaves free are 0.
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
    // Cut or padded with spaces to four characters: "AB12" is stored as 'A' at 6, 'B' at 5, '1' at
    // 4, '2' at 3.
    const QString code = modelCode.leftJustified(kModelCodeChars, u' ', true);
    for (int i = 0; i < kModelCodeChars; ++i)
        block[kIdentMarkAt - 1 - i] = static_cast<quint8>(latin1(code.at(i)));
    block[kIdentMarkAt] = 'P';
    return true;
}

int BlockCodec::DecodeModelIdent(const Block &block, QString &modelCode) const {
    QString code;
    // Reading from byte 6 down to byte 3 restores the order; trimmed() drops the padding spaces.
    for (int at = kIdentMarkAt - 1; at >= kIdentCodeLastAt; --at)
        code += QChar(block[at]);
    modelCode = code.trimmed();
    return block[kIdentBandAt];
}

bool BlockCodec::EncodeMessage(Block &block, const QString &text) const {
    FillBlock(block);
    // At most 16 characters; the rest of the block stays erased.
    const int length = static_cast<int>(std::min<qsizetype>(text.size(), kMessageChars));
    for (int i = 0; i < length; ++i)
        block[i] = static_cast<quint8>(latin1(text.at(i)));
    return true;
}

QString BlockCodec::DecodeMessage(const Block &block) const {
    QString text;
    // Every 0xFF byte is skipped, wherever it is; each other byte becomes its Latin-1 character.
    for (quint8 byte : block)
        if (byte != kErased)
            text += QChar(byte);
    return text;
}

bool BlockCodec::EncodeChannelMap(Block &block, const QString &bits) const {
    // The map starts at 0x00, not erased. Bit i goes to byte i / 8, bit i % 8; for example i = 10
    // sets bit 2 of byte 1.
    block.fill(0x00);
    const int length = static_cast<int>(std::min<qsizetype>(bits.size(), kMapChars));
    for (int i = 0; i < length; ++i)
        if (bits.at(i) == QLatin1Char('1'))
            block[i / 8] |= static_cast<quint8>(1u << (i % 8));
    // False when more than 128 bits were given, even though the first 128 have been written.
    return bits.size() <= kMapChars;
}

bool BlockCodec::EncodeChannelRow(Block &block, const TChannelTable &table, int channel,
                                  AppState &all) const {
    const int row = TChannelTable::RowOf(channel);
    // An empty row appends '0' to both maps and writes an erased block.
    if (!table.HoldsChannel(row)) {
        all.ChannelUsedBits += QLatin1Char('0');
        all.ScanAddBits += QLatin1Char('0');
        return FillBlock(block);
    }
    const std::optional<Channel> held = table.ReadChannel(row);
    // When the row cannot be read, nothing is appended to either map.
    if (!held)
        return false;
    all.ChannelUsedBits += QLatin1Char('1');
    // The map keeps the Scan Add column's item index: 1 for "No".
    all.ScanAddBits += QLatin1Char(held->scanAdd ? '0' : '1');
    return EncodeChannel(block, *held);
}

QString MessageLinePart(const QString &line, int half) {
    // Half 0 gives characters 0–15 of the line, half 1 gives 16–31.
    return line.mid(half * kMessageChars, kMessageChars);
}

QString ChannelMapPart(const QString &bits, int part) {
    // Part 1 gives bits 128–255, the part EncodeChannelMap packs into a second block.
    return bits.mid(part * kMapChars, kMapChars);
}
