// Report texts from a language file: any file, with any function settings, gives the fifteen
// settings lines, the channel heading and six lines per channel, and never fails.

#include "FuzzSupport.h"

#include "app/AppState.h"
#include "lang/Language.h"
#include "print/ReportData.h"
#include "print/ReportLanguage.h"
#include "radio/ChannelTable.h"
#include "radio/FunSetTexts.h"
#include "radio/FunctionSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <limits>

namespace {

constexpr int kFunCount = static_cast<int>(kFunctionSettings.size());

// A byte as a field value, with room for the extremes a damaged file can hold.
qint32 fieldValue(uint8_t byte) {
    switch (byte) {
    case 0x7F:
        return std::numeric_limits<qint32>::max();
    case 0x80:
        return std::numeric_limits<qint32>::min();
    default:
        return static_cast<int8_t>(byte);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static SilentPresenter silent;
    SetMsgBoxPresenter(&silent);
    static QTemporaryDir dir;
    if (size < kFunCount)
        return 0;

    FunctionSettings fun;
    for (int i = 0; i < kFunCount; ++i)
        fun.*kFunctionSettings[i].field = fieldValue(data[i]);

    const QString path = dir.filePath(QStringLiteral("Fuzz.Ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data) + kFunCount,
               static_cast<qint64>(size - kFunCount));
    file.close();

    AppState all;
    TLanguage messages;
    LoadMessages(messages, dir.path() + QLatin1Char('/'), QStringLiteral("Fuzz"));
    TFunSetTexts funSetTexts = TFunSetTexts::BuiltIn();
    funSetTexts.ApplyLanguageFile(path);
    const ChannelTexts texts = ChannelTextsFromLanguageFile(path);
    TChannelTable table;
    table.ResetChannels(16, texts);
    Channel channel;
    channel.rx = 46001250;
    channel.encode = Tone::Ctcss(670);
    channel.bandwidth = Bandwidth::Narrow;
    channel.scanAdd = true;
    table.LoadChannel(TChannelTable::RowOf(3), channel, texts);
    // The report copes with option cells that hold any index, as a damaged table would.
    table.SetCodeText(TChannelTable::ColPower, TChannelTable::RowOf(3),
                      QString::number(fieldValue(data[0])));
    table.SetCodeText(TChannelTable::ColBusyLockout, TChannelTable::RowOf(3),
                      QString::number(fieldValue(data[1])));

    TReportData report;
    report.Fill({ReportHeaderFromLanguageFile(path, all), funSetTexts, fun, messages, table});
    FUZZ_CHECK(report.HeaderRecords.size() == 1);
    FUZZ_CHECK(report.BodyLines.size() == kFunCount + 1 + 6);
    return 0;
}
