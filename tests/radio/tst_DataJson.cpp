#include "app/AppState.h"
#include "app/Catalogue.h"
#include "app/FrqList.h"
#include "app/MacType.h"
#include "lang/Language.h"
#include "radio/ChannelTable.h"
#include "radio/DataJson.h"

#include <QFile>
#include <QTest>

namespace {

QByteArray fixture(const char *name) {
    QFile file(QStringLiteral(RVK48_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDataJson : public QObject {
    Q_OBJECT

    TMacList models;
    TFrqList bands;
    TALL startup;

private slots:
    void initTestCase() {
        BuildBandList(bands);
        BuildModelCatalogue(models, startup);
    }

    // The JSON of a data file builds the same data again, and that data prints the same JSON.
    void jsonOfAFileReadsBackToTheSameData() {
        DecodedDataFile fromFile;
        QCOMPARE(DecodeDataFile(fixture("channels-R451.dat"), models, bands, fromFile),
                 DataFileResult::Ok);
        const QByteArray json = fixture("channels-R451.json");
        DecodedDataFile built;
        QCOMPARE(ReadDataJson(json, models, built), QString());
        QCOMPARE(built.Model, fromFile.Model);
        QCOMPARE(built.ModelCode, fromFile.ModelCode);
        QCOMPARE(built.BandText, fromFile.BandText);
        QCOMPARE(built.Msg.LineA, fromFile.Msg.LineA);
        QCOMPARE(built.Msg.LineB, fromFile.Msg.LineB);
        for (const FunField &f : kFunFields)
            QCOMPARE(built.Fun.*f.field, fromFile.Fun.*f.field);
        QCOMPARE(built.Channels.size(), fromFile.Channels.size());
        for (qsizetype i = 0; i < built.Channels.size(); ++i) {
            const auto &a = built.Channels.at(i);
            const auto &b = fromFile.Channels.at(i);
            QCOMPARE(a.Number, b.Number);
            QCOMPARE(a.Rx, b.Rx);
            QCOMPARE(a.Tx, b.Tx);
            QCOMPARE(a.DecodeTone, b.DecodeTone);
            QCOMPARE(a.EncodeTone, b.EncodeTone);
            QVERIFY(a.Options == b.Options);
        }

        TALL all = startup;
        TFun fun;
        TEnMsg msg;
        TLanguage language;
        TChannelTable table;
        const ChannelTexts texts = ChannelTexts::BuiltIn();
        RadioData data{table, fun, msg, all, models, bands, texts, language};
        ApplyDataFile(data, built);
        all.FileStamp = fromFile.FileStamp;
        QCOMPARE(WriteDataJson(table, fun, msg, all, texts.NoneText), QString::fromUtf8(json));
    }

    void missingKeysTakeNewFileValues() {
        DecodedDataFile built;
        QCOMPARE(ReadDataJson("{}", models, built), QString());
        QCOMPARE(built.ModelCode, QStringLiteral("R451"));
        QCOMPARE(built.BandText, QStringLiteral("450 - 470MHz"));
        QCOMPARE(built.Fun.TxTimeOut, TFun().TxTimeOut);
        QVERIFY(built.Msg.LineA.isEmpty() && built.Channels.isEmpty());

        QCOMPARE(ReadDataJson(R"({"ModelCode":"R151","Channels":[{"Channel":3,"RxFreq":146.52,
                 "DecodeTone":"88","EncodeTone":"D023i"}]})",
                              models, built),
                 QString());
        QCOMPARE(built.BandText, QStringLiteral("150 - 174MHz"));
        QCOMPARE(built.Channels.size(), 1);
        const DecodedDataFile::Channel &channel = built.Channels.constFirst();
        QCOMPARE(channel.Number, 3);
        QCOMPARE(channel.Rx, 146.52); // outside the band, inside the model's limits: kept
        QCOMPARE(channel.Tx, -1.0);
        QCOMPARE(channel.DecodeTone, QStringLiteral("88.0"));
        QCOMPARE(channel.EncodeTone, QStringLiteral("D023I"));
        QVERIFY((channel.Options == std::array<int, 5>{1, 0, 1, 1, 1}));
    }

    void refusedValuesNameTheirKey_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        const auto add = [](const char *name, const char *json, const char *error) {
            QTest::newRow(name) << QByteArray(json) << QString::fromUtf8(error);
        };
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
        add("setting out of range", R"({"Fun":{"SquelchLevel":12}})",
            "Fun.SquelchLevel: 12 is not a value of this setting");
        add("setting not whole", R"({"Fun":{"Scan":1.5}})", "Fun.Scan: must be a whole number");
        add("unknown setting", R"({"Fun":{"Volume":1}})", "Fun.Volume: not a known key");
        add("settings not an object", R"({"Fun":[]})", "Fun: must be an object");
        add("message too long", R"({"EnMsg":{"LineA":"123456789012345678901234567890123"}})",
            "EnMsg.LineA: longer than 32 characters");
        add("message character", R"({"EnMsg":{"LineB":"\u4e2d"}})",
            "EnMsg.LineB: holds a character the radio cannot show");
        add("channels not an array", R"({"Channels":{}})", "Channels: must be an array");
        add("channel without number", R"({"Channels":[{"RxFreq":"460"}]})",
            "Channels[0].Channel: must be a whole number");
        add("channel beyond the model", R"({"Channels":[{"Channel":17,"RxFreq":"460"}]})",
            "Channels[0].Channel: 17 is not a channel of the R451 (1 to 16)");
        add("channel twice",
            R"({"Channels":[{"Channel":1,"RxFreq":"460"},{"Channel":1,"RxFreq":"461"}]})",
            "Channels[1].Channel: channel 1 is given twice");
        add("channel without RX", R"({"Channels":[{"Channel":1}]})", "Channels[0].RxFreq: missing");
        channel("TX not a number", R"("TxFreq":"4.6.0")",
                "Channels[0].TxFreq: \"4.6.0\" is not a frequency");
        add("RX beyond the limits", R"({"Channels":[{"Channel":1,"RxFreq":"700"}]})",
            "Channels[0].RxFreq: 700 is beyond the model's limits (300 to 650 MHz)");
        add("RX off the raster", R"({"Channels":[{"Channel":1,"RxFreq":"460.0127"}]})",
            "Channels[0].RxFreq: 460.0127 is off the channel raster (460.01250 is on it)");
        channel("TX beyond the limits", R"("TxFreq":"200")",
                "Channels[0].TxFreq: 200 is beyond the model's limits (300 to 650 MHz)");
        channel("TX as true", R"("TxFreq":true)",
                "Channels[0].TxFreq: must be a frequency text such as \"460.01250\"");
        channel("tone clamped", R"("DecodeTone":"300")",
                "Channels[0].DecodeTone: \"300\" is not a tone (CTCSS 30.0 to 290.0, or DCS such "
                "as D023N)");
        // The tone rule reads a lower-case d as the grid does; a digit 9 is no DCS code.
        channel("tone with digit 9", R"("EncodeTone":"d029N")",
                "Channels[0].EncodeTone: \"d029N\" is not a tone (CTCSS 30.0 to 290.0, or DCS "
                "such as D023N)");
        channel("tone as number", R"("EncodeTone":88.5)", "Channels[0].EncodeTone: must be a text");
        channel("option 2", R"("TxPower":2)", "Channels[0].TxPower: must be 0 or 1");
        channel("unknown channel key", R"("Name":"x")", "Channels[0].Name: not a known key");
    }
    void refusedValuesNameTheirKey() {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        DecodedDataFile decoded;
        decoded.ModelCode = QStringLiteral("untouched");
        QCOMPARE(ReadDataJson(json, models, decoded), error);
        QCOMPARE(decoded.ModelCode, QStringLiteral("untouched"));
    }

    void notJsonIsRefused() {
        DecodedDataFile decoded;
        QVERIFY(ReadDataJson("{\"ModelCode\":", models, decoded).startsWith("not JSON: "));
        QVERIFY(ReadDataJson("", models, decoded).startsWith("not JSON: "));
    }
};

QTEST_GUILESS_MAIN(TestDataJson)
#include "tst_DataJson.moc"
