/*
 * Tests the records that TReportData::Fill builds: one header record, fifteen function-setting
 * lines, then the channel group's lines, in built-in or file-loaded texts. Rig gathers the inputs
 * that Fill takes, and a test may change its settings or load channels before calling fill().
 * group() keeps one group's lines in their original order, and fields() projects one string member
 * of each line, so whole columns can be compared at once.
 */
#include "app/AppState.h"
#include "lang/Language.h"
#include "print/ReportData.h"
#include "print/ReportLanguage.h"
#include "radio/ChannelTable.h"
#include "radio/FunSetTexts.h"
#include "radio/FunctionSettings.h"
#include "support/ChannelOf.h"
#include "support/TempDir.h"

#include <QTest>

// Lets FunctionSettings be used as a QTest data column in functionSettingLines_data.
Q_DECLARE_METATYPE(FunctionSettings)

// The records the report is drawn from: header, function settings, channel lines, in the
// current language.

namespace {

using Col = TChannelTable::Column;

QString resource(const char *name) {
    return QStringLiteral(RVK48_RESOURCES "/") + name;
}

// The report's inputs in one place, in the built-in language unless a file is given.
struct Rig {
    AppState all;
    FunctionSettings fun;
    TLanguage messages;
    ChannelTexts texts;
    TFunSetTexts funSetTexts = TFunSetTexts::BuiltIn();
    TChannelTable table;
    QString languageFile;

    // The path is stored so that fill() can also build the header from the same file.
    explicit Rig(const QString &languageFilePath = QString()) : languageFile(languageFilePath) {
        all.Title = QStringLiteral("RVK-48");
        all.ModelName = QStringLiteral("RVK-48(UHF)");
        all.BandText = QStringLiteral("450 - 470MHz");
        // A folder without language files gives the built-in messages.
        LoadMessages(messages, QStringLiteral("/nonexistent/"), QStringLiteral("none"));
        if (!languageFilePath.isEmpty()) {
            const QFileInfo info(languageFilePath);
            LoadMessages(messages, info.absolutePath() + QLatin1Char('/'), info.completeBaseName());
            funSetTexts.ApplyLanguageFile(languageFilePath);
        }
        // An empty path gives the built-in channel texts.
        texts = ChannelTextsFromLanguageFile(languageFilePath);
        table.ResetChannels(16, texts);
    }

    // The default options are the set that prints High, Wide, Scan Add Yes, Beat Shift No and Busy
    // Lockout No.
    void load(int channel, double rx, double tx, const QString &decode, const QString &encode,
              std::array<int, 5> options = {1, 0, 0, 1, 1}) {
        table.LoadChannel(TChannelTable::RowOf(channel), ChannelOf(rx, tx, decode, encode, options),
                          texts);
    }

    // Each call fills a new TReportData, so a test can change the rig and fill again.
    TReportData fill() const {
        TReportData data;
        data.Fill(
            {ReportHeaderFromLanguageFile(languageFile, all), funSetTexts, fun, messages, table});
        return data;
    }
};

// Keeps the lines whose TypeID matches, in BodyLines order.
QList<TReportLine> group(const TReportData &data, qint32 typeId) {
    QList<TReportLine> lines;
    for (const TReportLine &line : data.BodyLines)
        if (line.TypeID == typeId)
            lines << line;
    return lines;
}

// `field` is a pointer to a QString member of TReportLine, so one helper can read out any of the
// name or value columns.
QStringList fields(const QList<TReportLine> &lines, QString TReportLine::*field) {
    QStringList out;
    for (const TReportLine &line : lines)
        out << line.*field;
    return out;
}

} // namespace

class TestReportData : public QObject {
    Q_OBJECT

private slots:
    void headerAndGroupsInOrder() {
        Rig rig;
        const TReportData data = rig.fill();
        // Fill yields exactly one header record.
        QCOMPARE(data.HeaderRecords.size(), 1);
        const TReportHeader &header = data.HeaderRecords.first();
        QCOMPARE(header.Title, QStringLiteral("RVK-48"));
        QCOMPARE(header.AField, QStringLiteral("Model Type:"));
        QCOMPARE(header.AValue, QStringLiteral("RVK-48(UHF)"));
        QCOMPARE(header.BField, QString());
        QCOMPARE(header.CField, QStringLiteral("Band:"));
        QCOMPARE(header.CValue, QStringLiteral("450 - 470MHz"));

        // No channel: the fifteen settings, then the channel heading with one empty line.
        QCOMPARE(data.BodyLines.size(), 16);
        for (int i = 0; i < 15; ++i) {
            QCOMPARE(data.BodyLines[i].TypeID, kFunctionGroup);
            QCOMPARE(data.BodyLines[i].TypeName, QStringLiteral("Function Settings"));
        }
        // Members in order: TypeID, TypeName, AField, AValue, BField, BValue.
        const TReportLine empty{kChannelGroup, QStringLiteral("信道信息"), {}, {}, {}, {}};
        QCOMPARE(data.BodyLines.last(), empty);
    }

    void functionSettingLines_data() {
        QTest::addColumn<FunctionSettings>("fun");
        QTest::addColumn<QStringList>("values");
        const QString on = QStringLiteral("已启动");
        const QString off = QStringLiteral("已关闭");
        // Fifteen values in the order of the field names checked below. Most switches print the
        // Chinese on/off words, but some print plain "On"/"Off" or "Enabled".
        QTest::newRow("defaults") << FunctionSettings()
                                  << QStringList{on,        on,        on,    on,   "5",
                                                 "Monitor", "180",     "Off", "On", "Chinese",
                                                 "Off",     "Enabled", off,   "5",  off};
        FunctionSettings edges;
        edges.BatterySave = 2; // only exactly 1 is on
        edges.ClewVoice = 0;
        // 255 prints as off, like 2 above: any value other than 1 is off.
        edges.HighVolInhibitTx = 255;
        edges.LowVolInhibitTx = 1;
        edges.SquelchLevel = 9;
        edges.SideKey = 5; // the radio accepts it, the list has no such entry
        edges.TxTimeOut = 0;
        edges.Scan = 1;
        edges.Voice = -1;
        edges.VoiceAnnunciation = 3;
        edges.InceptAlarm = 1;
        edges.FmFunction = 0;
        edges.VoxFunction = 1;
        edges.VoxGainLevel = 0;
        edges.VoxInhibitOnReceive = 1;
        // A value a list does not offer prints as the data hold it, marked.
        QTest::newRow("edges") << edges << QStringList{off,      off,  off,
                                                       on,       "9",  "5 (not in the list)",
                                                       "Off",    "On", "-1 (not in the list)",
                                                       "Kazakh", "On", "Disabled",
                                                       on,       "1",  on};
        // The gain prints one above the field, as the dialog shows it, whatever the field holds.
        FunctionSettings spin;
        spin.VoxGainLevel = 9;
        QTest::newRow("gain above range") << spin << QStringList{"10 (not in the list)"};
        // INT_MAX plus one prints as 2147483648 and does not wrap, so the increment is done in a
        // wider type.
        spin.VoxGainLevel = 2147483647;
        QTest::newRow("gain at the field's top")
            << spin << QStringList{"2147483648 (not in the list)"};
        // INT_MIN plus one is −2147483647.
        spin.VoxGainLevel = -2147483647 - 1;
        QTest::newRow("gain below range") << spin << QStringList{"-2147483647 (not in the list)"};
    }
    void functionSettingLines() {
        QFETCH(FunctionSettings, fun);
        QFETCH(QStringList, values);
        Rig rig;
        rig.fun = fun;
        const QList<TReportLine> lines = group(rig.fill(), kFunctionGroup);
        QCOMPARE(fields(lines, &TReportLine::AField),
                 (QStringList{"Battery Save", "Beep Tone", "High Voltage TX Inhibit",
                              "Low Voltage TX Inhibit", "Squelch Level", "Side Key", "TX Timeout",
                              "Scan", "Voice", "Voice Annunciation", "Incept Alarm", "FM",
                              "VOX Function", "VOX Gain Level", "VOX Inhibit On Receive"}));
        // Single-value rows check only index 13, the VOX Gain Level line.
        if (values.size() == 1) // only the gain line is of interest
            QCOMPARE(lines[13].AValue, values.first());
        else
            QCOMPARE(fields(lines, &TReportLine::AValue), values);
        // Function-setting lines use only the A columns.
        QCOMPARE(fields(lines, &TReportLine::BField), QStringList(15, QString()));
        QCOMPARE(fields(lines, &TReportLine::BValue), QStringList(15, QString()));
    }

    void channelLinesOnlyForChannelsWithRx() {
        Rig rig;
        rig.load(3, 460.0125, 465.0125, QStringLiteral("67.0"), QStringLiteral("D023N"));
        // A TX of -1.0 prints an empty TX frequency, and empty decode/encode texts print "None".
        rig.load(7, 450.5, -1.0, QString(), QString(), {0, 1, 1, 0, 0});
        // A row with every cell but RX filled is no channel.
        const int row = TChannelTable::RowOf(5);
        rig.load(5, 455.0, 455.0, QStringLiteral("88.5"), QString());
        // Channel 5 keeps every cell except RX, which is cleared here.
        rig.table.SetDisplayText(Col::ColRx, row, QString());

        const QList<TReportLine> lines = group(rig.fill(), kChannelGroup);
        // The group's empty line plus six lines each for channels 3 and 7; channel 5 adds none.
        QCOMPARE(lines.size(), 1 + 2 * 6);
        const QString heading = QStringLiteral("信道信息");
        const auto line = [&](QString a, QString av, QString b, QString bv) {
            return TReportLine{kChannelGroup, heading, a, av, b, bv};
        };
        // Channels appear in channel-number order after the empty line, each opening with a line
        // that holds only its number.
        const QList<TReportLine> expected = {
            line({}, {}, {}, {}),
            line("Channel No.3", {}, {}, {}),
            line("RX Frequency", "460.01250", "TX Frequency", "465.01250"),
            line("QT/DQT Dec", "67.0", "QT/DQT Enc", "D023N"),
            line("TX Power", "High", "W/N", "Wide"),
            line("Scan Add", "Yes", "Beat Shift", "No"),
            line("Busy Lockout", "No", {}, {}),
            line("Channel No.7", {}, {}, {}),
            line("RX Frequency", "450.50000", "TX Frequency", ""),
            line("QT/DQT Dec", "None", "QT/DQT Enc", "None"),
            line("TX Power", "Low", "W/N", "Narrow"),
            line("Scan Add", "No", "Beat Shift", "Yes"),
            line("Busy Lockout", "Yes", {}, {}),
        };
        QCOMPARE(lines, expected);
    }

    void languageFileTranslatesEveryText() {
        Rig rig(resource("Chinese.Ini"));
        rig.fun.VoxFunction = 1;
        // An empty decode text prints as the file's word for none.
        rig.load(1, 460.0125, 460.0125, QString(), QStringLiteral("67.0"));
        const TReportData data = rig.fill();
        QCOMPARE(data.HeaderRecords.first().AField, QStringLiteral("机型："));
        QCOMPARE(data.HeaderRecords.first().CField, QStringLiteral("频段："));

        const QList<TReportLine> funLines = group(data, kFunctionGroup);
        QCOMPARE(funLines.first().TypeName, QStringLiteral("功能设置"));
        QCOMPARE(funLines[0].AField, QStringLiteral("省电"));
        QCOMPARE(funLines[0].AValue, QStringLiteral("开"));
        QCOMPARE(funLines[5].AValue, QStringLiteral("监听"));
        // Index 12 is VOX Function, set to 1 above; index 14, VOX Inhibit On Receive, keeps its
        // default off.
        QCOMPARE(funLines[12].AValue, QStringLiteral("开"));
        QCOMPARE(funLines[14].AValue, QStringLiteral("关"));

        const QList<TReportLine> channel = group(data, kChannelGroup);
        QCOMPARE(channel.first().TypeName, QStringLiteral("信道信息"));
        QCOMPARE(channel[1].AField, QStringLiteral("信道1"));
        QCOMPARE(channel[3], (TReportLine{kChannelGroup, QStringLiteral("信道信息"),
                                          QStringLiteral("接收亚音"), QStringLiteral("无"),
                                          QStringLiteral("发射亚音"), QStringLiteral("67.0")}));
        QCOMPARE(channel[4].AValue, QStringLiteral("高"));
    }

    // The squelch levels are never translated and of the time-outs only "Off"; the message
    // words come from the same file.
    void listTranslationFollowsTheWindowsMarkers() {
        TestFolder folder;
        // The file's Open and Close keys give the on/off words and ChannelInfo gives the channel
        // heading.
        folder.write(QStringLiteral("Test.Ini"), "[Language]\n"
                                                 "Open=yes\nClose=no\nChannelInfo=Kanal-Info\n"
                                                 "Info=Hinweis\n"
                                                 "[fBFunSet]\n"
                                                 "fBFunSet.Caption=Funktionen\n"
                                                 "cbSQvelch.5=five\n"
                                                 "cbTxTimeout.0=aus\ncbTxTimeout.6=3min\n"
                                                 "cbMonikey.1=Monitor\n"
                                                 "Label8.Caption=VOX-Stufe\n");
        Rig rig(folder.file(QStringLiteral("Test.Ini")));
        rig.fun.TxTimeOut = 6;
        TReportData data = rig.fill();
        QCOMPARE(data.BodyLines[0].TypeName, QStringLiteral("Funktionen"));
        QCOMPARE(data.BodyLines[0].AValue, QStringLiteral("yes"));
        // The file's squelch entry is ignored; the level prints as its number.
        QCOMPARE(data.BodyLines[4].AValue, QStringLiteral("5"));
        QCOMPARE(data.BodyLines[5].AValue, QStringLiteral("Monitor"));
        // TxTimeOut 6 prints 180 even though the file offers a text for entry 6.
        QCOMPARE(data.BodyLines[6].AValue, QStringLiteral("180"));
        // Label8.Caption names the VOX gain line, at index 13.
        QCOMPARE(data.BodyLines[13].AField, QStringLiteral("VOX-Stufe"));
        QCOMPARE(data.BodyLines[12].AValue, QStringLiteral("no"));
        QCOMPARE(data.BodyLines.last().TypeName, QStringLiteral("Kanal-Info"));
        rig.fun.TxTimeOut = 0;
        data = rig.fill();
        // Entry 0 of the time-outs, "Off", is the one that takes the file's text.
        QCOMPARE(data.BodyLines[6].AValue, QStringLiteral("aus"));
    }

    void fillingAgainReplacesTheRecords() {
        Rig rig;
        rig.load(2, 460.0, 460.0, QString(), QString());
        TReportData data;
        // An empty language file path gives the built-in header labels.
        const ReportSources sources{ReportHeaderFromLanguageFile({}, rig.all), rig.funSetTexts,
                                    rig.fun, rig.messages, rig.table};
        data.Fill(sources);
        const QList<TReportHeader> firstMain = data.HeaderRecords;
        const QList<TReportLine> firstAdo = data.BodyLines;
        // A second Fill on the same object replaces its records instead of appending to them.
        data.Fill(sources);
        QCOMPARE(data.HeaderRecords.size(), 1);
        QCOMPARE(data.BodyLines, firstAdo);
        QCOMPARE(data.HeaderRecords.first().Title, firstMain.first().Title);
    }
};

QTEST_GUILESS_MAIN(TestReportData)
#include "tst_ReportData.moc"
