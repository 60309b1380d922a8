// Data file reader: any bytes are either refused without a change or loaded into data that
// saves again and loads back to the same file. What the program opens also goes out through its
// JSON form and its channel CSV and comes back unchanged: built from the JSON, it saves the same
// bytes; imported from the CSV, every channel is the same or its row is skipped for a value no
// file may bring in (beyond the model's limits, a tone outside the radio's lists).

#include "FuzzSupport.h"

#include "app/AppState.h"
#include "app/BandList.h"
#include "app/Catalogue.h"
#include "app/RadioModel.h"
#include "lang/Language.h"
#include "radio/ChannelCsv.h"
#include "radio/ChannelTable.h"
#include "radio/DataFile.h"
#include "radio/DataJson.h"
#include "radio/MemoryLayout.h"

#include <cstdint>

namespace {

// Refusals of values that a file may hold but that no file may bring into the program.
bool refusesOnlyWhatFilesMayNotBring(const QString &reason) {
    return reason.contains(QLatin1String("beyond the model's limits")) ||
           reason.contains(QLatin1String("is not a tone the radio can hold")) ||
           reason.contains(QLatin1String("has no band")) ||
           reason.contains(QLatin1String("is not the name of the model"));
}

bool skipsOnlyWhatFilesMayNotBring(const QString &reason) {
    return reason.contains(QLatin1String("beyond the limits")) ||
           reason.contains(QLatin1String("of the radio's list")) ||
           reason.contains(QLatin1String("is not a DCS code")) ||
           reason.contains(QLatin1String("is not a tone"));
}

void checkJsonRoundTrip(const FuzzCatalogue &catalogue, FuzzCurrentData &opened,
                        const QDateTime &stamp) {
    const QString json =
        WriteDataJson(opened.table, opened.fun, opened.msg, opened.all, KeptBlocks(opened.data));
    DecodedDataFile built;
    const QString refusal = ReadDataJson(json.toUtf8(), catalogue.models, built);
    if (!refusal.isEmpty()) {
        FUZZ_CHECK(refusesOnlyWhatFilesMayNotBring(refusal));
        return;
    }
    FuzzCurrentData rebuilt(catalogue);
    ApplyDataFile(rebuilt.data, built);
    FUZZ_CHECK(EncodeDataFile(rebuilt.data, stamp) == EncodeDataFile(opened.data, stamp));
}

void checkCsvRoundTrip(FuzzCurrentData &opened) {
    const CsvImport import = ReadChannelCsv(ExportChannelCsv(opened.table, opened.all), opened.all);
    FUZZ_CHECK(import.Error.isEmpty());
    qsizetype skipped = 0;
    for (const CsvNote &note : import.Notes) {
        if (note.What == CsvNote::Kind::Skipped) {
            FUZZ_CHECK(skipsOnlyWhatFilesMayNotBring(note.Text));
            ++skipped;
        }
    }
    qsizetype held = 0;
    for (int n = 1; n <= opened.all.ChannelCount; ++n)
        held += opened.table.ReadChannel(TChannelTable::RowOf(n)).has_value();
    FUZZ_CHECK(import.Channels.size() + skipped == held);
    for (const CsvChannel &channel : import.Channels) {
        const auto row = opened.table.ReadChannel(TChannelTable::RowOf(channel.Number));
        FUZZ_CHECK(row && *row == channel.Row);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static FuzzCatalogue catalogue;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    DecodedDataFile decoded;
    if (DecodeDataFile(bytes, catalogue.models, catalogue.bands, decoded) != DataFileResult::Ok)
        return 0;

    FuzzCurrentData fresh(catalogue);
    RadioData &current = fresh.data;
    ApplyDataFile(current, decoded);

    const QDateTime stamp = QDateTime::currentDateTime();
    const std::optional<QByteArray> saved = EncodeDataFile(current, stamp);
    FUZZ_CHECK(saved);
    FUZZ_CHECK(saved->size() == bytes.size());
    // Every bit the program does not model goes back as it came.
    const MemoryLayout layout = MemoryLayout::ForModel(*decoded.Model);
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const quint8 modelled =
            MemoryLayout::ModelledBits(layout.fileRegionOf(int(at / 16)))[at % 16];
        FUZZ_CHECK((quint8(saved->at(at)) & ~modelled) == (quint8(bytes.at(at)) & ~modelled));
    }
    DecodedDataFile again;
    FUZZ_CHECK(DecodeDataFile(*saved, catalogue.models, catalogue.bands, again) ==
               DataFileResult::Ok);
    FUZZ_CHECK(again.Channels.size() == decoded.Channels.size());
    FUZZ_CHECK(again.Msg.LineA == decoded.Msg.LineA && again.Msg.LineB == decoded.Msg.LineB);

    checkJsonRoundTrip(catalogue, fresh, stamp);
    checkCsvRoundTrip(fresh);
    return 0;
}
