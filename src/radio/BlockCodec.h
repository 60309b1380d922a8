#pragma once

#include "radio/Channel.h"

#include <QString>

#include <array>
#include <optional>

class AppState;
class TChannelTable;
class FunctionSettings;

// One 16-byte block of the radio's memory or of a data file.
using Block = std::array<quint8, 16>;

// Converts between 16-byte blocks and the program's data. It keeps no state; every save, load,
// read and write uses an instance of its own. Decoders accept any 16 bytes.
class BlockCodec {
public:
    bool FillBlock(Block &block) const;

    // modelText is "P" + model code; bandDigits six decimal digits; dateTime "yyyy-MM-dd HH:mm".
    bool EncodeHeader(Block &block, const QString &modelText, const QString &bandDigits,
                      const QString &dateTime) const;
    bool DecodeHeader(const Block &block, QString &modelText, QString &bandText,
                      QString &dateTime) const;

    // False when a frequency or tone does not fit the radio's digits.
    bool EncodeChannel(Block &block, const Channel &channel) const;
    // Nothing when the block holds no channel.
    std::optional<Channel> DecodeChannel(const Block &block) const;

    bool EncodeBasicSettings(Block &block, const FunctionSettings &fun) const;
    bool DecodeBasicSettings(const Block &block, FunctionSettings &fun) const;
    bool EncodeOptionSettings(Block &block, const FunctionSettings &fun) const;
    bool DecodeOptionSettings(const Block &block, FunctionSettings &fun) const;

    bool EncodeModelIdent(Block &block, quint8 bandCode, const QString &modelCode) const;
    // Returns the band code and sets modelCode from bytes 6..3, trimmed.
    int DecodeModelIdent(const Block &block, QString &modelCode) const;

    bool EncodeMessage(Block &block, const QString &text) const;
    QString DecodeMessage(const Block &block) const;

    bool EncodeChannelMap(Block &block, const QString &bits) const;

    // Channel n of the table into a block (all 0xFF for an empty row), extending the two flag
    // strings of the application state. False when the row's cells make no channel the radio
    // can hold: a damaged row fails the save instead of being dropped.
    bool EncodeChannelRow(Block &block, const TChannelTable &table, int channel,
                          AppState &all) const;
};

// Characters 1..16 (half 0) or 17..32 (half 1) of a message line.
QString MessageLinePart(const QString &line, int half);
// Characters 1..128 (part 0) or 129..256 (part 1) of a per-channel flag text.
QString ChannelMapPart(const QString &bits, int part);
