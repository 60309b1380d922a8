// Block decoders: every decoder takes any 16 bytes, a channel that decodes encodes again, and
// decoding a block and encoding it over itself changes no bit the program does not model.

#include "FuzzSupport.h"

#include "radio/BlockCodec.h"
#include "radio/FunctionSettings.h"
#include "radio/MemoryLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The block as a write would send it after a read: encoded, over the block itself.
void checkKeptOver(const Block &source, Block encoded, MemoryRegionKind kind) {
    const Block sent = MemoryLayout::KeepUnmodelledBits(encoded, source, kind);
    const Block modelled = MemoryLayout::ModelledBits(kind);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        FUZZ_CHECK((sent[i] & ~modelled[i]) == (source[i] & ~modelled[i]));
        FUZZ_CHECK((sent[i] & modelled[i]) == (encoded[i] & modelled[i]));
    }
}

void checkSettingsKept(const BlockCodec &codec, const Block &block) {
    FunctionSettings fun;
    codec.DecodeBasicSettings(block, fun);
    codec.DecodeOptionSettings(block, fun);
    Block encoded;
    codec.EncodeBasicSettings(encoded, fun);
    checkKeptOver(block, encoded, MemoryRegionKind::BasicSettings);
    // The settings decoded from what is sent are those decoded from what was read.
    FunctionSettings again;
    codec.DecodeBasicSettings(
        MemoryLayout::KeepUnmodelledBits(encoded, block, MemoryRegionKind::BasicSettings), again);
    for (const FunctionSetting &setting : kFunctionSettings) {
        if (setting.block == SettingBlock::Basic)
            FUZZ_CHECK(again.*setting.field == fun.*setting.field);
    }
    codec.EncodeOptionSettings(encoded, fun);
    checkKeptOver(block, encoded, MemoryRegionKind::OptionSettings);

    QString code;
    const int bandCode = codec.DecodeModelIdent(block, code);
    codec.EncodeModelIdent(encoded, quint8(bandCode), code);
    checkKeptOver(block, encoded, MemoryRegionKind::ModelIdent);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const BlockCodec codec;
    for (size_t at = 0; at < size; at += 16) {
        Block block;
        block.fill(0xFF);
        std::memcpy(block.data(), data + at, std::min<size_t>(16, size - at));

        QString modelText, bandText, dateTime, code;
        codec.DecodeHeader(block, modelText, bandText, dateTime);
        FUZZ_CHECK(modelText.size() == 5 && bandText.size() == 6);
        FunctionSettings fun;
        codec.DecodeBasicSettings(block, fun);
        codec.DecodeOptionSettings(block, fun);
        const int bandCode = codec.DecodeModelIdent(block, code);
        FUZZ_CHECK(bandCode >= 0 && bandCode <= 255);
        FUZZ_CHECK(codec.DecodeMessage(block).size() <= 16);
        checkSettingsKept(codec, block);

        const std::optional<Channel> channel = codec.DecodeChannel(block);
        if (!channel)
            continue;
        Block again;
        FUZZ_CHECK(codec.EncodeChannel(again, *channel));
        FUZZ_CHECK(codec.DecodeChannel(again) == channel);
        FUZZ_CHECK(std::equal(block.begin(), block.begin() + 4, again.begin()));
        FUZZ_CHECK((again[12] & 0x1F) == (block[12] & 0x1F));
        checkKeptOver(block, again, MemoryRegionKind::Channels);
    }
    return 0;
}
