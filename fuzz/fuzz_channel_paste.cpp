// Pasted channel cells: any text pasted anywhere leaves a table whose rows keep their shape, and
// whatever it holds copies and pastes back to the same cells without a complaint (at most the
// remarks on values kept as they are: outside the band, a tone off the radio's list).

#include "FuzzSupport.h"

#include "app/AppState.h"
#include "app/Catalogue.h"
#include "app/RadioModel.h"
#include "radio/ChannelPaste.h"

#include <cstdint>

namespace {

void checkRows(const TChannelTable &table, const AppState &all) {
    for (int n = 1; n <= all.ChannelCount; ++n) {
        const int row = TChannelTable::RowOf(n);
        const bool holds = table.HoldsChannel(row);
        FUZZ_CHECK(table.DisplayText(TChannelTable::ColChannel, row) == QString::number(n));
        FUZZ_CHECK((table.CodeText(TChannelTable::ColChannel, row) == QLatin1String("1")) == holds);
        FUZZ_CHECK(table.IsReadOnly(TChannelTable::ColTx, row) == !holds);
        for (int column = TChannelTable::ColPower; column <= TChannelTable::ColBusyLockout;
             ++column) {
            const QString code = table.CodeText(column, row);
            FUZZ_CHECK(holds ? (code == QLatin1String("0") || code == QLatin1String("1"))
                             : code.isEmpty());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static FuzzCatalogue catalogue;
    if (size < 2)
        return 0;
    const RadioModel &model = *catalogue.models.ModelAt(0);
    AppState all = catalogue.startup;
    SelectModel(all, model);
    SelectBand(all, model.DefaultBand);
    const ChannelTexts texts = ChannelTexts::BuiltIn();
    // The first two bytes choose where the paste starts, the rest is the pasted text.
    const int column = 1 + data[0] % (TChannelTable::kColumnCount - 1);
    const int row = TChannelTable::RowOf(1 + data[1] % all.ChannelCount);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 2),
                                           static_cast<qsizetype>(size - 2));

    TChannelTable table;
    table.ResetChannels(all.ChannelCount, texts);
    const PasteResult result =
        PasteChannelCells(SplitPastedText(text), column, row, table, all, texts);
    checkRows(table, all);
    for (const PasteNote &note : result.Notes)
        FUZZ_CHECK(note.Column >= column && note.Column < TChannelTable::kColumnCount &&
                   note.Row >= row && note.Row < table.RowCount());

    QList<QPair<int, int>> everything;
    for (int r = TChannelTable::RowOf(1); r < table.RowCount(); ++r)
        for (int c = TChannelTable::ColChannel; c < TChannelTable::kColumnCount; ++c)
            everything << qMakePair(c, r);
    TChannelTable copy;
    copy.ResetChannels(all.ChannelCount, texts);
    const PasteResult again =
        PasteChannelCells(SplitPastedText(CopyChannelCells(table, everything)),
                          TChannelTable::ColChannel, TChannelTable::RowOf(1), copy, all, texts);
    // What the table holds pastes back as it is; only values kept with a remark are told again.
    for (const PasteNote &note : again.Notes)
        FUZZ_CHECK(note.What == PasteNote::Kind::OutsideBand ||
                   note.What == PasteNote::Kind::Unlisted);
    for (const auto &[c, r] : everything)
        FUZZ_CHECK(copy.DisplayText(c, r) == table.DisplayText(c, r) &&
                   copy.CodeText(c, r) == table.CodeText(c, r));
    return 0;
}
