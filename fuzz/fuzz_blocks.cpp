// Block decoders: every decoder takes any 16 bytes, and a channel that decodes encodes again.

#include "FuzzSupport.h"

#include "radio/BlockCodec.h"
#include "radio/FunctionSettings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const TBWriteRead codec;
    for (size_t at = 0; at < size; at += 16) {
        Block block;
        block.fill(0xFF);
        std::memcpy(block.data(), data + at, std::min<size_t>(16, size - at));

        QString modelText, bandText, dateTime, code;
        codec.DecodeHeader(block, modelText, bandText, dateTime);
        FUZZ_CHECK(modelText.size() == 5 && bandText.size() == 6);
        TFun fun;
        codec.DecodeBasicSettings(block, fun);
        codec.DecodeOptionSettings(block, fun);
        const int bandCode = codec.DecodeModelIdent(block, code);
        FUZZ_CHECK(bandCode >= 0 && bandCode <= 255);
        FUZZ_CHECK(codec.DecodeMessage(block).size() <= 16);

        double rx = 0, tx = 0;
        QString decode, encode;
        int wn = 0, beat = 0, power = 0, scan = 0, busy = 0;
        if (!codec.DecodeChannel(block, rx, tx, decode, encode, wn, beat, power, scan, busy))
            continue;
        Block again;
        FUZZ_CHECK(codec.EncodeChannel(again, rx, tx, decode, encode, wn, beat, power, scan, busy));
        FUZZ_CHECK(std::equal(block.begin(), block.begin() + 4, again.begin()));
        FUZZ_CHECK((again[12] & 0x1F) == (block[12] & 0x1F));
    }
    return 0;
}
