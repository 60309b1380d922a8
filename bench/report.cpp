// Times filling the report of a sixteen-channel radio and writing it as a PDF file, as Export
// PDF and rvk48ctl print do. The first round (fonts found and loaded) is shown on its own.

#include "print/Report.h"
#include "BenchPlan.h"
#include "app/AppState.h"
#include "lang/Language.h"
#include "print/ReportData.h"
#include "print/ReportLanguage.h"
#include "radio/ChannelTable.h"
#include "radio/FunSetTexts.h"
#include "radio/FunctionSettings.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

// Fills a report from a sixteen-channel plan and exports it to a PDF kRounds + 1 times, timing
// each round from fill to written file. The first round is taken out and printed on its own. The
// other kRounds rounds are sorted to give the median and the slowest. A failed export exits with
// 1.
int main(int argc, char *argv[]) {
    // Offscreen is set only when no platform is given, so a caller can still pick one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    constexpr int kRounds = 50;

    AppState all;
    all.Title = QStringLiteral("RVK-48");
    all.ModelName = QStringLiteral("RVK-48(UHF)");
    all.BandText = QStringLiteral("450 - 470MHz");
    FunctionSettings fun;
    TLanguage language;
    LoadMessages(language, QStringLiteral("/nonexistent/"), QStringLiteral("none"));
    const TFunSetTexts funSetTexts = TFunSetTexts::BuiltIn();
    const ChannelTexts texts = ChannelTexts::BuiltIn();
    TChannelTable table;
    table.ResetChannels(16, texts);
    LoadBenchPlan(table, 16, {45000000, 45500000, 1250, Tone::Dcs(0x754, true), {1, 0, 1, 1, 0}},
                  texts);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QList<qint64> times;
    // Using <= runs one round more than kRounds, and that extra first round is split off
    // afterwards.
    for (int i = 0; i <= kRounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        // The report is built anew each round, so filling is measured every time and not only
        // once.
        TReportData report;
        report.Fill({MakeReportHeader(all, BuiltInModelCaption(), BuiltInBandCaption()),
                     funSetTexts, fun, language, table});
        if (!ExportReportPdf(report, path))
            return 1;
        times << timer.nsecsElapsed();
    }
    const qint64 first = times.takeFirst();
    std::sort(times.begin(), times.end());
    std::printf("report of 16 channels to PDF (5 pages), %d rounds:\n", kRounds);
    std::printf("  first round  %8.2f ms\n", first / 1e6);
    // With 50 sorted times, index 25 is the upper of the two middle values.
    std::printf("  median       %8.2f ms\n", times.at(times.size() / 2) / 1e6);
    std::printf("  slowest      %8.2f ms\n", times.last() / 1e6);
    // 100'000'000 ns is 100 ms; checking the first round and the slowest of the rest covers every
    // round.
    const bool fast = first < 100'000'000 && times.last() < 100'000'000;
    std::printf("  limit 100 ms for every round: %s\n", fast ? "ok" : "TOO SLOW");
    return 0;
}
