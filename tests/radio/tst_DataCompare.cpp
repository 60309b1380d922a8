/*
 * Tests the comparison between the data the program would send to the radio and data read back
 * from it. A fixture starts the data module, decodes a saved channel file and applies it. SentData
 * turns that program state into a DecodedDataFile; each test edits a copy and checks, in order,
 * the lines CompareRadioData reports through the texts given. Further checks show that SentData
 * leaves the program state alone and cuts message lines to what the radio keeps, that a language
 * file replaces comparison texts, and that MakeScratchCopy gives an independent ProgramData.
 */
#include "app/AppState.h"
#include "app/BandList.h"
#include "app/Catalogue.h"
#include "app/RadioModel.h"
#include "lang/Language.h"
#include "radio/ChannelTable.h"
#include "radio/DataCompare.h"
#include "radio/FunSetTexts.h"
#include "radio/ProgramData.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The data module as the program starts it; a base, so that it exists before the fixture's own
// members refer to it.
struct StartedModule {
    ProgramData db;
    StartedModule() { db.DataModuleCreate(QStringLiteral(RVK48_RESOURCES "/")); }
};

// The program's data, loaded from the channel fixture.
struct Fixture : StartedModule {
    ChannelTexts texts = ChannelTexts::BuiltIn();
    TChannelTable table;
    AppState &all = *db.All;
    EmbeddedMessage &msg = *db.EnMsg;
    // data is built from table and texts, which are declared above it, while all and msg are
    // references into objects the module in the base owns.
    RadioData data = db.Data(table, texts);

    // Loads the fixture as the program does, decode then apply; a missing or undecodable fixture
    // ends the whole run through qFatal instead of failing one test.
    Fixture() {
        QFile file(QStringLiteral(RVK48_FIXTURES "/channels-R451.dat"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("fixture missing");
        DecodedDataFile decoded;
        if (DecodeDataFile(file.readAll(), *db.KnownModels, *db.KnownBands, decoded) !=
            DataFileResult::Ok)
            qFatal("fixture damaged");
        ApplyDataFile(data, decoded);
    }
};

// Built on first use and shared, since every comparison needs the same built-in function-setting
// texts.
const TFunSetTexts &funSetTexts() {
    static const TFunSetTexts texts = TFunSetTexts::BuiltIn();
    return texts;
}

// Compares using the built-in texts; the first argument is reported as "the data" and the second
// as "the radio".
QStringList compare(const DecodedDataFile &data, const DecodedDataFile &radio) {
    const ChannelTexts channels = ChannelTexts::BuiltIn();
    const CompareTexts texts = CompareTexts::BuiltIn();
    return CompareRadioData(data, radio, {channels, funSetTexts(), texts});
}

// Finds a channel by its number, not its position, and gives null when the file has none; callers
// dereference the result, so they must ask only for channels the fixture holds.
DecodedDataFile::Channel *channel(DecodedDataFile &file, int number) {
    for (DecodedDataFile::Channel &c : file.Channels)
        if (c.Number == number)
            return &c;
    return nullptr;
}

} // namespace

class tst_DataCompare : public QObject {
    Q_OBJECT
private slots:
    void sameDataHaveNoDifferences();
    void listsExactlyTheChangedValues();
    void channelEmptyOnOneSideIsOneLine();
    void settingBeyondItsListStillDiffers();
    void sentDataLeaveTheProgramDataUntouched();
    void sentDataDropWhatTheRadioCannotHold();
    void languageFileReplacesTexts();
    void scratchCopyIsIndependent();
};

// A file compared with itself gives no lines, and an empty list has a summary sentence of its own.
void tst_DataCompare::sameDataHaveNoDifferences() {
    Fixture fixture;
    const std::optional<DecodedDataFile> sent = SentData(fixture.data);
    QVERIFY(sent);
    QVERIFY(compare(*sent, *sent).isEmpty());
    QCOMPARE(CompareSummary({}, CompareTexts::BuiltIn()),
             QStringLiteral("The radio holds the same data."));
}

// Changes one value of each kind on the radio side and expects one line per change, in the order
// listed: band, channel fields by channel number, function settings, then message lines.
void tst_DataCompare::listsExactlyTheChangedValues() {
    Fixture fixture;
    const DecodedDataFile data = *SentData(fixture.data);
    DecodedDataFile radio = data;
    radio.BandText = QStringLiteral("400 - 470MHz");
    // Frequencies are counted in units of 10 Hz: 46002500 shows as 460.02500, and 44600000 further
    // down as 446.00000.
    channel(radio, 1)->rx = 46002500;
    channel(radio, 1)->decode = Tone();
    channel(radio, 1)->bandwidth = Bandwidth::Narrow;
    channel(radio, 2)->tx = 44600000;
    channel(radio, 5)->busyLockout = false;
    radio.Fun.SquelchLevel = 7;
    // A ClewVoice of 0 appears as Beep Tone Off.
    radio.Fun.ClewVoice = 0;
    radio.Msg.LineB.clear();

    const QStringList expected = {
        "Band: 450 - 490MHz in the data, 400 - 470MHz in the radio",
        "Channel 1 RX Frequency: 460.01250 in the data, 460.02500 in the radio",
        "Channel 1 QT/DQT Dec: 67.0 in the data, None in the radio",
        "Channel 1 W/N: Wide in the data, Narrow in the radio",
        "Channel 2 TX Frequency: (empty) in the data, 446.00000 in the radio",
        "Channel 5 Busy Lockout: Yes in the data, No in the radio",
        "Beep Tone: On in the data, Off in the radio",
        "Squelch Level: 3 in the data, 7 in the radio",
        "Message line 2: \"RVK48\" in the data, (empty) in the radio",
    };
    const QStringList differences = compare(data, radio);
    QCOMPARE(differences, expected);
    QCOMPARE(CompareSummary(differences, CompareTexts::BuiltIn()),
             QStringLiteral("Differences between the data and the radio: 9"));
    // Seen from the other side, every line turns round.
    QCOMPARE(compare(radio, data).first(),
             QStringLiteral("Band: 400 - 470MHz in the data, 450 - 490MHz in the radio"));
}

// A channel that exists on one side only gives one line for the whole channel, not one per field;
// a differing model code gets a line of its own ahead of the channels.
void tst_DataCompare::channelEmptyOnOneSideIsOneLine() {
    Fixture fixture;
    const DecodedDataFile data = *SentData(fixture.data);
    DecodedDataFile radio = data;
    radio.Channels.removeIf([](const DecodedDataFile::Channel &c) { return c.Number == 2; });
    DecodedDataFile::Channel extra;
    extra.Number = 16;
    extra.rx = 47000000;
    radio.Channels.append(extra);
    radio.ModelCode = QStringLiteral("R151");

    QCOMPARE(compare(data, radio), QStringList({
                                       "Model: R451 in the data, R151 in the radio",
                                       "Channel 2: empty in the radio",
                                       "Channel 16: empty in the data",
                                   }));
}

// A setting whose byte lies outside its item list is shown as the raw number with a note, and
// still counts as a difference.
void tst_DataCompare::settingBeyondItsListStillDiffers() {
    Fixture fixture;
    const DecodedDataFile data = *SentData(fixture.data);
    DecodedDataFile radio = data;
    radio.Fun.SideKey = 0xFF; // an erased byte: no item of the side key list
    QCOMPARE(
        compare(data, radio),
        QStringList({"Side Key: High/Low Power in the data, 255 (not in the list) in the radio"}));
}

// SentData must build its result without side effects: the Modified flag, the ChannelUsedBits
// string and the table cells all keep their values.
void tst_DataCompare::sentDataLeaveTheProgramDataUntouched() {
    Fixture fixture;
    fixture.all.Modified = true;
    fixture.all.ChannelUsedBits = QStringLiteral("kept");
    const QString before = fixture.table.DisplayText(TChannelTable::ColRx, 2);
    QVERIFY(SentData(fixture.data));
    QVERIFY(fixture.all.Modified);
    QCOMPARE(fixture.all.ChannelUsedBits, QStringLiteral("kept"));
    QCOMPARE(fixture.table.DisplayText(TChannelTable::ColRx, 2), before);

    // A cell that no write could send is an error, not a comparison.
    fixture.table.SetDisplayText(TChannelTable::ColDecode, 2, QStringLiteral("nonsense"));
    QString error;
    // Given an error string, a failed SentData names the channel; row 2 holds channel 1, hence
    // "channel 1".
    QVERIFY(!SentData(fixture.data, &error));
    QVERIFY(error.contains(QLatin1String("channel 1")));
}

void tst_DataCompare::sentDataDropWhatTheRadioCannotHold() {
    // The radio keeps 32 characters of a line: the rest of a longer line in the program never
    // reaches it, so a read after the write gives back the first 32 and nothing differs.
    Fixture fixture;
    // Exactly 32 characters; the four appended to LineA must be cut off by SentData.
    const QString kept = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ 12345");
    fixture.msg.LineA = kept + QStringLiteral("6789");
    const DecodedDataFile data = *SentData(fixture.data);
    QCOMPARE(data.Msg.LineA, kept);
    DecodedDataFile radio = data;
    radio.Msg.LineA = kept;
    QVERIFY(compare(data, radio).isEmpty());
}

// Writes a minimal language file with two keys under [Language]; ApplyLanguageFile must take those
// two and keep the built-in text for each other key.
void tst_DataCompare::languageFileReplacesTexts() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Test.Ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Language]\nCompareDifference=%1 = %2 / %3\nCompareChannel=CH%1\n");
    file.close();
    CompareTexts texts = CompareTexts::BuiltIn();
    texts.ApplyLanguageFile(path);
    QCOMPARE(texts.Difference, QStringLiteral("%1 = %2 / %3"));
    QCOMPARE(texts.Model, QStringLiteral("Model")); // a key the file lacks keeps its text

    Fixture fixture;
    const DecodedDataFile data = *SentData(fixture.data);
    DecodedDataFile radio = data;
    // The expected line shows this tone as D023N, and the file's formats give the "CH5" prefix and
    // the " = " and " / " separators.
    channel(radio, 5)->encode = Tone::Dcs(0x023, false);
    const ChannelTexts channels = ChannelTexts::BuiltIn();
    QCOMPARE(CompareRadioData(data, radio, {channels, funSetTexts(), texts}),
             QStringList({"CH5 QT/DQT Enc = 250.3 / D023N"}));
}

// The scratch copy must own its model object and settings: after it switches model, changes
// squelch and sets Modified, the original still shows the model, squelch and flag it had.
void tst_DataCompare::scratchCopyIsIndependent() {
    ProgramData db;
    db.DataModuleCreate(QStringLiteral(RVK48_RESOURCES "/"));
    SelectModel(*db.All, *db.KnownModels->FindModelByCode(QStringLiteral("R151")));
    db.Fun->SquelchLevel = 4;
    ProgramData scratch;
    MakeScratchCopy(db, scratch);
    QCOMPARE(scratch.All->ModelCode, QStringLiteral("R151"));
    QVERIFY(scratch.All->Model && scratch.All->Model != db.All->Model);
    QCOMPARE(scratch.All->Model->ModelCode, QStringLiteral("R151"));
    QCOMPARE(scratch.Fun->SquelchLevel, 4);

    SelectModel(*scratch.All, *scratch.KnownModels->FindModelByCode(QStringLiteral("R451")));
    scratch.Fun->SquelchLevel = 9;
    scratch.All->Modified = true;
    QCOMPARE(db.All->ModelCode, QStringLiteral("R151"));
    QCOMPARE(db.Fun->SquelchLevel, 4);
    QVERIFY(!db.All->Modified);
}

QTEST_GUILESS_MAIN(tst_DataCompare)
#include "tst_DataCompare.moc"
