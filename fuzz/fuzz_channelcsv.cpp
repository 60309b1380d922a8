// Channel CSV reader: any bytes are refused as a whole or read into channels of the model, and
// those channels, once applied, export to a CSV that reads back to the same channels.

#include "FuzzSupport.h"

#include "app/AppState.h"
#include "app/Catalogue.h"
#include "app/RadioModel.h"
#include "radio/ChannelCsv.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static FuzzCatalogue catalogue;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const RadioModel &model = *catalogue.models.ModelAt(0);
    AppState all = catalogue.startup;
    SelectModel(all, model);
    SelectBand(all, model.DefaultBand);
    const CsvImport import = ReadChannelCsv(bytes, all);
    if (!import.Error.isEmpty()) {
        FUZZ_CHECK(import.Channels.isEmpty());
        return 0;
    }
    for (const CsvChannel &channel : import.Channels)
        FUZZ_CHECK(channel.Number >= 1 && channel.Number <= all.ChannelCount);
    for (const CsvNote &note : import.Notes)
        FUZZ_CHECK(note.Line >= 2 && !note.Text.isEmpty());

    const ChannelTexts texts = ChannelTexts::BuiltIn();
    TChannelTable table;
    table.ResetChannels(all.ChannelCount, texts);
    ApplyChannelCsv(import, table, all, texts);
    const CsvImport again = ReadChannelCsv(ExportChannelCsv(table, all), all);
    FUZZ_CHECK(again.Error.isEmpty());
    FUZZ_CHECK(again.Channels.size() == import.Channels.size());
    // What came in once comes in again as it is: nothing skipped, at most told again.
    for (const CsvNote &note : again.Notes)
        FUZZ_CHECK(note.What == CsvNote::Kind::Noted);
    for (const CsvChannel &channel : again.Channels) {
        const auto row = table.ReadChannel(TChannelTable::RowOf(channel.Number));
        FUZZ_CHECK(row && *row == channel.Row);
    }
    return 0;
}
