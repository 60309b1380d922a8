// JSON build reader: any bytes are refused with a reason or read into data that saves as a data
// file, and whose JSON reads back to the same channels.

#include "FuzzSupport.h"

#include "app/AppState.h"
#include "app/BandList.h"
#include "app/Catalogue.h"
#include "app/RadioModel.h"
#include "lang/Language.h"
#include "radio/ChannelTable.h"
#include "radio/DataJson.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static FuzzCatalogue catalogue;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    DecodedDataFile decoded;
    if (!ReadDataJson(bytes, catalogue.models, decoded).isEmpty())
        return 0;
    FUZZ_CHECK(decoded.Model != nullptr);

    FuzzCurrentData fresh(catalogue);
    RadioData &current = fresh.data;
    ApplyDataFile(current, decoded);
    const std::optional<QByteArray> saved = EncodeDataFile(current, QDateTime::currentDateTime());
    FUZZ_CHECK(saved);
    DecodedDataFile reopened;
    FUZZ_CHECK(DecodeDataFile(*saved, catalogue.models, catalogue.bands, reopened) ==
               DataFileResult::Ok);
    FUZZ_CHECK(reopened.Channels.size() == decoded.Channels.size());

    DecodedDataFile again;
    FUZZ_CHECK(ReadDataJson(WriteDataJson(fresh.table, fresh.fun, fresh.msg, fresh.all).toUtf8(),
                            catalogue.models, again)
                   .isEmpty());
    FUZZ_CHECK(again.Channels.size() == decoded.Channels.size());
    return 0;
}
