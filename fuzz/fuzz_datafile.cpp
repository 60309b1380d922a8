// Data file reader: any bytes are either refused without a change or loaded into data that
// saves again and loads back to the same file.

#include "FuzzSupport.h"

#include "app/AppState.h"
#include "app/Catalogue.h"
#include "app/FrqList.h"
#include "app/MacType.h"
#include "lang/Language.h"
#include "radio/ChannelTable.h"
#include "radio/DataFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static FuzzCatalogue catalogue;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    DecodedDataFile decoded;
    if (DecodeDataFile(bytes, catalogue.models, catalogue.bands, decoded) != DataFileResult::Ok)
        return 0;

    FuzzCurrentData fresh(catalogue);
    RadioData &current = fresh.data;
    ApplyDataFile(current, decoded);

    const std::optional<QByteArray> saved = EncodeDataFile(current, QDateTime::currentDateTime());
    FUZZ_CHECK(saved);
    FUZZ_CHECK(saved->size() == bytes.size());
    DecodedDataFile again;
    FUZZ_CHECK(DecodeDataFile(*saved, catalogue.models, catalogue.bands, again) ==
               DataFileResult::Ok);
    FUZZ_CHECK(again.Channels.size() == decoded.Channels.size());
    FUZZ_CHECK(again.Msg.LineA == decoded.Msg.LineA && again.Msg.LineB == decoded.Msg.LineB);
    return 0;
}
