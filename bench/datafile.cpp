// Times saving and loading a full data file (sixteen channels, settings, messages) through the
// same functions the program uses: temporary file, rename, size check, decode, apply.

#include "radio/DataFile.h"
#include "BenchPlan.h"
#include "app/AppState.h"
#include "app/BandList.h"
#include "app/Catalogue.h"
#include "app/RadioModel.h"
#include "lang/Language.h"
#include "radio/ChannelTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

// Builds the data of the catalogue's first model on its default band, with a full channel plan and
// both message lines, then times kRounds saves, kRounds loads and kRounds encodes to bytes, each
// loop on its own timer. Saves run first, so every load reads the file the last save left behind.
// Any result other than Ok, or a failed encode, ends the run with exit code 1 and prints nothing.
// Results are averaged to microseconds per round, and save plus load is judged against a 1000 us
// limit.
int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    constexpr int kRounds = 10000;

    RadioModelList models;
    BandList bands;
    AppState all;
    FunctionSettings fun;
    EmbeddedMessage msg;
    TLanguage language;
    const ChannelTexts texts = ChannelTexts::BuiltIn();
    TChannelTable table;
    BuildBandList(bands);
    BuildModelCatalogue(models, all);
    // The catalogue must hold at least one model here, since ModelAt(0) is dereferenced without a
    // check.
    const RadioModel &model = *models.ModelAt(0);
    SelectModel(all, model);
    SelectBand(all, model.DefaultBand);
    table.ResetChannels(all.ChannelCount, texts);
    // Channel n receives at 45000000 + n * 1250 and sends 500000 higher; channel 1, for example,
    // gets 45001250 and 45501250.
    LoadBenchPlan(table, all.ChannelCount,
                  {45000000, 45500000, 1250, Tone::Dcs(0x754, true), {1, 0, 1, 1, 0}}, texts);
    msg.LineA = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    msg.LineB = QStringLiteral("RVK48");
    MemoryImage image;
    RadioData data{table, fun, msg, all, models, bands, texts, language, image};

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.dat"));

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRounds; ++i)
        if (SaveDataFile(data, path) != DataFileResult::Ok)
            return 1;
    const qint64 saveNs = timer.nsecsElapsed();

    // Restarting the timer keeps the save time out of the load figure.
    timer.restart();
    for (int i = 0; i < kRounds; ++i)
        if (LoadDataFile(data, path) != DataFileResult::Ok)
            return 1;
    const qint64 loadNs = timer.nsecsElapsed();

    timer.restart();
    // The current time is read inside the loop, so that call is part of the encode cost.
    for (int i = 0; i < kRounds; ++i)
        if (!EncodeDataFile(data, QDateTime::currentDateTime()))
            return 1;
    const qint64 encodeNs = timer.nsecsElapsed();

    // For example, 5,000,000,000 ns over 10000 rounds gives 500.0 us per save.
    const double saveUs = saveNs / 1000.0 / kRounds;
    const double loadUs = loadNs / 1000.0 / kRounds;
    std::printf("data file, %d rounds of a 992-byte file with 16 channels\n", kRounds);
    std::printf("  save (encode + temporary file + rename): %8.1f us/op\n", saveUs);
    std::printf("  load (read + check + decode + apply):    %8.1f us/op\n", loadUs);
    std::printf("  encode to bytes only:                    %8.1f us/op\n",
                encodeNs / 1000.0 / kRounds);
    std::printf("  save + load:                             %8.1f us/op (limit 1000 us) %s\n",
                saveUs + loadUs, saveUs + loadUs < 1000.0 ? "ok" : "TOO SLOW");
    return 0;
}
