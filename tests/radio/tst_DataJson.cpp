/*
 * Checks the JSON form of a radio data file against the binary .dat form, using the model
 * catalogue and band list built once in initTestCase. ReadDataJson turns JSON into a
 * DecodedDataFile, or returns an error text naming the offending key and leaves the target as it
 * was. DecodeDataFile reads .dat fixtures into the same structure. Current applies a decoded file
 * to a fresh set of program data, so that data can be printed back with WriteDataJson or saved
 * with EncodeDataFile. The round-trip tests compare decoded fields, printed JSON and saved bytes,
 * and the data-driven tests pin the exact error and note texts.
 */
#include "app/AppState.h"
#include "app/BandList.h"
#include "app/Catalogue.h"
#include "app/RadioModel.h"
#include "lang/Language.h"
#include "radio/ChannelTable.h"
#include "radio/DataJson.h"

#include <QFile>
#include <QTest>

namespace {

// Reads a fixture by name from the folder given by RVK48_FIXTURES; a file that cannot be opened
// yields empty bytes, so a missing fixture shows up as a failed decode rather than a crash.
QByteArray fixture(const char *name) {
    QFile file(QStringLiteral(RVK48_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDataJson : public QObject {
    Q_OBJECT

    RadioModelList models;
    BandList bands;
    // Startup state filled by BuildModelCatalogue; every Current begins from it.
    AppState startup;

    // The program's data after opening a file or building one.
    struct Current {
        // Begins from the startup state so each Current sees the same defaults before the decoded
        // file is applied.
        AppState all;
        FunctionSettings fun;
        EmbeddedMessage msg;
        TLanguage language;
        TChannelTable table;
        const ChannelTexts texts = ChannelTexts::BuiltIn();
        MemoryImage image;
        // Members are initialised in declaration order, so table, fun, msg, all, texts, language
        // and image all exist before data, which holds references to them and is declared last.
        RadioData data;
        // Applies the decoded file at once, so a Current always stands for the data the program
        // would hold after opening or building that file.
        Current(TestDataJson &test, const DecodedDataFile &decoded)
            : all(test.startup), data{table,      fun,   msg,      all,  test.models,
                                      test.bands, texts, language, image} {
            ApplyDataFile(data, decoded);
        }
        QString json() const { return WriteDataJson(table, fun, msg, all, KeptBlocks(data)); }
        // A failed encode becomes empty bytes, which the round-trip test catches with its isEmpty
        // check.
        QByteArray saved(const QDateTime &stamp) {
            return EncodeDataFile(data, stamp).value_or(QByteArray());
        }
    };

private slots:
    void initTestCase() {
        // Fills the shared band list and the model list, which also sets the startup state, once
        // for all tests.
        BuildBandList(bands);
        BuildModelCatalogue(models, startup);
    }

    // The JSON of a data file builds the same data again, and that data prints the same JSON.
    void jsonOfAFileReadsBackToTheSameData() {
        // The .dat fixture and its JSON twin are read independently, compared field by field, and
        // then the built data is printed back.
        DecodedDataFile fromFile;
        QCOMPARE(DecodeDataFile(fixture("channels-R451.dat"), models, bands, fromFile),
                 DataFileResult::Ok);
        const QByteArray json = fixture("channels-R451.json");
        DecodedDataFile built;
        // An empty error text means the JSON was accepted.
        QCOMPARE(ReadDataJson(json, models, built), QString());
        QCOMPARE(built.Model, fromFile.Model);
        QCOMPARE(built.ModelCode, fromFile.ModelCode);
        QCOMPARE(built.BandText, fromFile.BandText);
        QCOMPARE(built.Msg.LineA, fromFile.Msg.LineA);
        QCOMPARE(built.Msg.LineB, fromFile.Msg.LineB);
        // Walks the table of member pointers, so every setting listed in kFunctionSettings is
        // compared, including any the table gains.
        for (const FunctionSetting &f : kFunctionSettings)
            QCOMPARE(built.Fun.*f.field, fromFile.Fun.*f.field);
        QCOMPARE(built.Channels.size(), fromFile.Channels.size());
        for (qsizetype i = 0; i < built.Channels.size(); ++i) {
            const auto &a = built.Channels.at(i);
            const auto &b = fromFile.Channels.at(i);
            QCOMPARE(a.Number, b.Number);
            // The channel number is checked just above, so the casts compare only the shared
            // Channel part of each entry.
            QVERIFY(static_cast<const Channel &>(a) == static_cast<const Channel &>(b));
        }

        Current current(*this, built);
        // The stamp is taken from the .dat so the JSON printed from all can match the fixture text
        // exactly.
        current.all.FileStamp = fromFile.FileStamp;
        QCOMPARE(current.json(), QString::fromUtf8(json));
    }

    void missingKeysTakeNewFileValues() {
        DecodedDataFile built;
        // An empty object yields the values of a new file: model R451, its band 450 - 470MHz,
        // default function settings, no message and no channels.
        QCOMPARE(ReadDataJson("{}", models, built), QString());
        QCOMPARE(built.ModelCode, QStringLiteral("R451"));
        QCOMPARE(built.BandText, QStringLiteral("450 - 470MHz"));
        QCOMPARE(built.Fun.TxTimeOut, FunctionSettings().TxTimeOut);
        QVERIFY(built.Msg.LineA.isEmpty() && built.Channels.isEmpty());

        // Reading again into the same target replaces its contents: choosing R151 also moves the
        // band to that model's 150 - 174MHz, and RxFreq may be given as a JSON number.
        QCOMPARE(ReadDataJson(R"({"ModelCode":"R151","Channels":[{"Channel":3,"RxFreq":146.52,
                 "DecodeTone":"88.50","EncodeTone":"d023i"}]})",
                              models, built),
                 QString());
        QCOMPARE(built.BandText, QStringLiteral("150 - 174MHz"));
        QCOMPARE(built.Channels.size(), 1);
        const DecodedDataFile::Channel &channel = built.Channels.constFirst();
        QCOMPARE(channel.Number, 3);
        // Frequency counts 10 Hz steps: 146.52 MHz is 146,520,000 Hz, which divided by 10 gives
        // 14652000.
        QCOMPARE(channel.rx, Frequency(14652000)); // outside the band, inside the limits: kept
        QVERIFY(channel.tx == channel.rx);         // a new channel transmits where it receives
        // Tones are normalised: the CTCSS text 88.50 prints as 88.5 and the DCS code d023i comes
        // back upper-case.
        QCOMPARE(channel.decode.Text(), QStringLiteral("88.5"));
        QCOMPARE(channel.encode.Text(), QStringLiteral("D023I"));
        QVERIFY((channel.optionIndexes() == Channel::OptionIndexes{1, 0, 1, 1, 1}));
    }

    void refusedValuesNameTheirKey_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        const auto add = [](const char *name, const char *json, const char *error) {
            QTest::newRow(name) << QByteArray(json) << QString::fromUtf8(error);
        };
        // Adds a row for channel 1 with a valid RxFreq of 460, so only the extra fields can be
        // refused; those fields follow the comma already at the end of the prefix.
        const auto channel = [](const char *name, const char *fields, const char *error) {
            QTest::newRow(name) << QByteArray(R"({"Channels":[{"Channel":1,"RxFreq":"460",)") +
                                       fields + "}]}"
                                << QString::fromUtf8(error);
        };
        add("array", "[]", "not a JSON object");
        add("unknown key", R"({"Colour":1})", "Colour: not a known key");
        add("unknown model", R"({"ModelCode":"X1"})", "ModelCode: \"X1\" is not a known model");
        add("model as number", R"({"ModelCode":451})", "ModelCode: must be a text");
        add("unknown model name", R"({"ModelName":"RVK-99"})",
            "ModelName: \"RVK-99\" is not a known model");
        add("band of the other model", R"({"BandText":"136 - 174MHz"})",
            "BandText: the model R451 has no band \"136 - 174MHz\"");
        // The j delimiter lets the raw string hold the closing parenthesis and quote after
        // RVK-48(VHF) without ending early.
        add("model name of the other model", R"j({"ModelCode":"R451","ModelName":"RVK-48(VHF)"})j",
            "ModelName: \"RVK-48(VHF)\" is not the name of the model R451 (\"RVK-48(UHF)\")");
        // Each setting is checked against its storage width: a byte-wide one takes 0 to 255, so
        // 256 and -1 are refused, and a one-bit one takes 0 or 1, so 2 is refused.
        add("setting beyond its byte", R"({"Fun":{"SquelchLevel":256}})",
            "Fun.SquelchLevel: 256 cannot be stored in the radio's settings");
        add("negative setting", R"({"Fun":{"TxTimeOut":-1}})",
            "Fun.TxTimeOut: -1 cannot be stored in the radio's settings");
        add("setting beyond its bit", R"({"Fun":{"BatterySave":2}})",
            "Fun.BatterySave: 2 cannot be stored in the radio's settings");
        add("setting not whole", R"({"Fun":{"Scan":1.5}})", "Fun.Scan: must be a whole number");
        add("unknown setting", R"({"Fun":{"Volume":1}})", "Fun.Volume: not a known key");
        add("settings not an object", R"({"Fun":[]})", "Fun: must be an object");
        // The line holds 33 characters, one over the limit.
        add("message too long", R"({"EnMsg":{"LineA":"123456789012345678901234567890123"}})",
            "EnMsg.LineA: longer than 32 characters");
        add("message character", R"({"EnMsg":{"LineB":"\u4e2d"}})",
            "EnMsg.LineB: holds a character the radio cannot store (U+4E2D)");
        // 0xFF is the erased byte, which reads back as nothing.
        add("message character of the erased byte", R"({"EnMsg":{"LineA":"AB\u00ffC"}})",
            "EnMsg.LineA: holds a character the radio cannot store (U+00FF)");
        add("channels not an array", R"({"Channels":{}})", "Channels: must be an array");
        add("channel without number", R"({"Channels":[{"RxFreq":"460"}]})",
            "Channels[0].Channel: must be a whole number");
        // R451 has channels 1 to 16, so 17 is refused.
        add("channel beyond the model", R"({"Channels":[{"Channel":17,"RxFreq":"460"}]})",
            "Channels[0].Channel: 17 is not a channel of the R451 (1 to 16)");
        // The duplicate is reported at the second entry, index 1, not at the first.
        add("channel twice",
            R"({"Channels":[{"Channel":1,"RxFreq":"460"},{"Channel":1,"RxFreq":"461"}]})",
            "Channels[1].Channel: channel 1 is given twice");
        add("channel without RX", R"({"Channels":[{"Channel":1}]})", "Channels[0].RxFreq: missing");
        channel("TX not a number", R"("TxFreq":"4.6.0")",
                "Channels[0].TxFreq: \"4.6.0\" is not a frequency");
        add("RX beyond the limits", R"({"Channels":[{"Channel":1,"RxFreq":"700"}]})",
            "Channels[0].RxFreq: 700 is beyond the model's limits (300 to 650 MHz)");
        // 146.52 is accepted for R151 in missingKeysTakeNewFileValues, but here the default R451
        // applies, with limits of 300 to 650 MHz.
        add("RX of the other model", R"({"Channels":[{"Channel":1,"RxFreq":"146.52"}]})",
            "Channels[0].RxFreq: 146.52 is beyond the model's limits (300 to 650 MHz)");
        // 460.000001 MHz carries a 1 Hz part, below the 10 Hz resolution, unlike 460.00001, which
        // keptValuesAreTold keeps with a note.
        add("RX finer than 10 Hz", R"({"Channels":[{"Channel":1,"RxFreq":"460.000001"}]})",
            "Channels[0].RxFreq: 460.000001 is finer than the radio's 10 Hz steps");
        channel("TX beyond the limits", R"("TxFreq":"200")",
                "Channels[0].TxFreq: 200 is beyond the model's limits (300 to 650 MHz)");
        channel("TX as true", R"("TxFreq":true)",
                "Channels[0].TxFreq: must be a frequency text such as \"460.01250\"");
        // Builds the field and the shared tone error; the QByteArray temporaries last until the
        // end of the full expression, so their constData pointers are still valid inside channel.
        const auto tone = [&](const char *name, const char *field, const char *value) {
            channel(name, (QByteArray("\"") + field + "\":\"" + value + "\"").constData(),
                    (QByteArray("Channels[0].") + field + ": \"" + value +
                     "\" is not a tone the radio can hold (CTCSS such as 88.5, 30.0 to 290.0 "
                     "Hz, or DCS of the list such as D023N)")
                        .constData());
        };
        // 300 lies above the 290.0 Hz top, 88.55 is finer than 0.1 Hz, and the three codes are
        // refused for a digit 9 or for not being in the list, inverted or not.
        tone("tone above what the radio holds", "DecodeTone", "300");
        tone("tone finer than 0.1 Hz", "EncodeTone", "88.55");
        tone("code with digit 9", "EncodeTone", "d029N");
        tone("code not in the list", "EncodeTone", "D089N");
        tone("inverted code not in the list", "DecodeTone", "D245I");
        channel("tone as number", R"("EncodeTone":88.5)", "Channels[0].EncodeTone: must be a text");
        channel("option 2", R"("TxPower":2)", "Channels[0].TxPower: must be 0 or 1");
        channel("unknown channel key", R"("Name":"x")", "Channels[0].Name: not a known key");
    }
    void refusedValuesNameTheirKey() {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        DecodedDataFile decoded;
        // A sentinel value shows that a refused JSON leaves the target exactly as it was.
        decoded.ModelCode = QStringLiteral("untouched");
        QCOMPARE(ReadDataJson(json, models, decoded), error);
        QCOMPARE(decoded.ModelCode, QStringLiteral("untouched"));
    }

    // Values that a file can hold are kept as they are and told, never refused or moved.
    void keptValuesAreTold() {
        DecodedDataFile built;
        // Values the .dat format can hold but that are unusual are accepted and reported through
        // the optional notes list, in key order: Fun first, then channels by index.
        QStringList notes;
        QCOMPARE(ReadDataJson(R"({"Fun":{"SquelchLevel":255,"VoxGainLevel":9},
                 "Channels":[{"Channel":1,"RxFreq":"460.00001"},
                             {"Channel":2,"RxFreq":"440","TxFreq":""},
                             {"Channel":3,"RxFreq":460.0125,"TxFreq":"480"},
                             {"Channel":4,"RxFreq":"460","DecodeTone":"100.5"}]})",
                              models, built, &notes),
                 QString());
        QCOMPARE(built.Fun.SquelchLevel, 255);
        QCOMPARE(built.Fun.VoxGainLevel, 9);
        // 460.00001 MHz is 46000001 steps of 10 Hz. A missing TxFreq copies RX, while an empty
        // TxFreq leaves the channel with no TX.
        QCOMPARE(built.Channels.at(0).rx, Frequency(46000001));
        QVERIFY(built.Channels.at(0).tx == Frequency(46000001));
        QVERIFY(!built.Channels.at(1).tx);
        QVERIFY(built.Channels.at(2).tx == Frequency(48000000));
        // 100.5 sits on the 0.1 Hz grid and within range, so unlike 88.55 it is kept even though
        // it is not in the list.
        QCOMPARE(built.Channels.at(3).decode.Text(), QStringLiteral("100.5"));
        QCOMPARE(notes, QStringList(
                            {"Fun.SquelchLevel: 255 is not a value of this setting: kept as stored",
                             "Fun.VoxGainLevel: 9 is not a value of this setting: kept as stored",
                             "Channels[0].RxFreq: 460.00001 is off the channel raster: kept as "
                             "written",
                             "Channels[1].RxFreq: 440 is outside the band 450 - 470MHz",
                             "Channels[2].TxFreq: 480 is outside the band 450 - 470MHz",
                             "Channels[3].DecodeTone: 100.5 is not a tone of the radio's list: "
                             "kept as written"}));
    }

    // What the program opens, its JSON builds again into the bytes the program itself saves:
    // settings of an erased block, a channel stored off the raster.
    void dumpThenBuildGivesTheSavedBytes_data() {
        QTest::addColumn<QString>("fixtureName");
        QTest::newRow("a saved file") << "channels-R451.dat";
        QTest::newRow("erased basic settings") << "settings-erased-R451.dat";
        QTest::newRow("a channel off the raster") << "off-raster-R451.dat";
        QTest::newRow("the other model") << "startup-R151.dat";
    }
    void dumpThenBuildGivesTheSavedBytes() {
        QFETCH(QString, fixtureName);
        // The same fixed stamp goes to both saves, so the stamp cannot make the byte comparison
        // differ.
        const QDateTime stamp(QDate(2026, 1, 2), QTime(3, 4));
        DecodedDataFile opened;
        // toLatin1 is needed because fixture takes a C string.
        QCOMPARE(DecodeDataFile(fixture(fixtureName.toLatin1().constData()), models, bands, opened),
                 DataFileResult::Ok);
        Current fromFile(*this, opened);
        const QByteArray bytes = fromFile.saved(stamp);
        QVERIFY(!bytes.isEmpty());
        DecodedDataFile built;
        // The JSON printed from the opened data is read back into a fresh DecodedDataFile, applied
        // and saved again, and those bytes must equal the first save.
        QCOMPARE(ReadDataJson(fromFile.json().toUtf8(), models, built), QString());
        QCOMPARE(Current(*this, built).saved(stamp), bytes);
    }

    void notJsonIsRefused() {
        DecodedDataFile decoded;
        // Both truncated JSON and empty input fail in the parser, before any key is checked.
        QVERIFY(ReadDataJson("{\"ModelCode\":", models, decoded).startsWith("not JSON: "));
        QVERIFY(ReadDataJson("", models, decoded).startsWith("not JSON: "));
    }
};

// Runs with a QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(TestDataJson)
#include "tst_DataJson.moc"
