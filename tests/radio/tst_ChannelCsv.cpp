#include "app/AppState.h"
#include "app/Catalogue.h"
#include "app/FrqList.h"
#include "app/MacType.h"
#include "radio/ChannelCsv.h"
#include "radio/ValueForms.h"

#include <QTest>

namespace {

const char kHeader[] = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                       "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,BeatShift,"
                       "BusyLockout\r\n";

// A channel in one line: "RX|TX|decode|encode|power,W/N,scan,beat,busy", TX empty for none.
QString describe(const ChannelRow &row) {
    QStringList options;
    for (int option : row.Options)
        options << QString::number(option);
    return QStringList{FormatFrequency(row.Rx), row.Tx < 0 ? QString() : FormatFrequency(row.Tx),
                       row.DecodeTone, row.EncodeTone, options.join(QLatin1Char(','))}
        .join(QLatin1Char('|'));
}

void load(TChannelTable &table, int channel, const QString &description,
          const ChannelTexts &texts) {
    const QStringList parts = description.split(QLatin1Char('|'));
    std::array<int, 5> options{};
    const QStringList indexes = parts.at(4).split(QLatin1Char(','));
    for (int i = 0; i < 5; ++i)
        options[i] = indexes.at(i).toInt();
    table.LoadChannel(TChannelTable::RowOf(channel), parts.at(0).toDouble(),
                      parts.at(1).isEmpty() ? -1.0 : parts.at(1).toDouble(), parts.at(2),
                      parts.at(3), options, texts);
}

} // namespace

class TestChannelCsv : public QObject {
    Q_OBJECT

    TMacList models;
    TALL all;
    const ChannelTexts texts = ChannelTexts::BuiltIn();

private slots:
    void initTestCase() {
        BuildModelCatalogue(models, all);
        SelectModel(all, *models.FindModelByCode(QStringLiteral("R451")));
        SelectBand(all, QStringLiteral("450 - 470MHz"));
    }

    // Each kind of channel has one row form, and that form reads back to the same channel.
    void everyChannelKindExportsAndReadsBack_data() {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("row");
        const QString defaults = QStringLiteral("|1,0,1,1,1");
        const auto add = [&](const char *name, const QString &channel, const char *row) {
            QTest::newRow(name) << channel << QString::fromLatin1(row);
        };
        add("simplex", "460.01250|460.01250|||" + defaults.mid(1),
            "1,,460.012500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,No");
        add("plus", "460.01250|465.01250||" + defaults,
            "1,,460.012500,+,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,No");
        add("minus", "465.00000|460.00000||" + defaults,
            "1,,465.000000,-,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,No");
        add("split far apart", "460.00000|350.00000||" + defaults,
            "1,,460.000000,split,350.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,"
            "No");
        add("split across the band edge", "469.00000|475.00000||" + defaults,
            "1,,469.000000,split,475.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,"
            "No");
        add("no transmit", "460.00000|||" + defaults,
            "1,,460.000000,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,No");
        add("encode only", "460.00000|460.00000||67.0" + defaults,
            "1,,460.000000,,0.000000,Tone,67.0,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,No");
        add("same tone both ways", "460.00000|460.00000|100.0|100.0" + defaults,
            "1,,460.000000,,0.000000,TSQL,100.0,100.0,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,"
            "No");
        add("same code both ways", "460.00000|460.00000|D023I|D023N" + defaults,
            "1,,460.000000,,0.000000,DTCS,88.5,88.5,023,NR,023,Tone->Tone,FM,5.00,S,High,,No,No");
        add("two tones", "460.00000|460.00000|88.5|67.0" + defaults,
            "1,,460.000000,,0.000000,Cross,67.0,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,No");
        add("tone to code", "460.00000|460.00000|D754I|67.0" + defaults,
            "1,,460.000000,,0.000000,Cross,67.0,88.5,023,NR,754,Tone->DTCS,FM,5.00,S,High,,No,No");
        add("code to tone", "460.00000|460.00000|250.3|D026N" + defaults,
            "1,,460.000000,,0.000000,Cross,88.5,250.3,026,NN,023,DTCS->Tone,FM,5.00,S,High,,No,"
            "No");
        add("two codes", "460.00000|460.00000|D754N|D023I" + defaults,
            "1,,460.000000,,0.000000,Cross,88.5,88.5,023,RN,754,DTCS->DTCS,FM,5.00,S,High,,No,No");
        add("decode tone only", "460.00000|460.00000|123.0|" + defaults,
            "1,,460.000000,,0.000000,Cross,88.5,123.0,023,NN,023,->Tone,FM,5.00,S,High,,No,No");
        add("decode code only", "460.00000|460.00000|D565I|" + defaults,
            "1,,460.000000,,0.000000,Cross,88.5,88.5,023,NR,565,->DTCS,FM,5.00,S,High,,No,No");
        add("encode code only", "460.00000|460.00000||D143I" + defaults,
            "1,,460.000000,,0.000000,Cross,88.5,88.5,143,RN,023,DTCS->,FM,5.00,S,High,,No,No");
        add("the other options", "460.00000|460.00000|||0,1,0,0,0",
            "1,,460.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,,Low,,Yes,Yes");
    }
    void everyChannelKindExportsAndReadsBack() {
        QFETCH(QString, channel);
        QFETCH(QString, row);
        TChannelTable table;
        table.ResetChannels(all.ChannelCount, texts);
        load(table, 1, channel, texts);
        const QByteArray csv = ExportChannelCsv(table, all, texts.NoneText);
        QCOMPARE(QString::fromUtf8(csv), QString::fromLatin1(kHeader) + row + "\r\n");

        const CsvImport import = ReadChannelCsv(csv, all);
        QCOMPARE(import.Error, QString());
        QCOMPARE(import.Notes.size(), 0);
        QCOMPARE(import.Channels.size(), 1);
        QCOMPARE(import.Channels.constFirst().Number, 1);
        QCOMPARE(describe(import.Channels.constFirst().Row), channel);
    }

    void exportSkipsEmptyChannels() {
        TChannelTable table;
        table.ResetChannels(all.ChannelCount, texts);
        load(table, 3, "460.00000|460.00000|||1,0,1,1,1", texts);
        load(table, 16, "461.00000|461.00000|||1,0,1,1,1", texts);
        const QStringList lines =
            QString::fromUtf8(ExportChannelCsv(table, all, texts.NoneText)).split("\r\n");
        QCOMPARE(lines.size(), 4); // header, two channels, the empty text after the last CRLF
        QVERIFY(lines.at(1).startsWith("3,,460.000000,"));
        QVERIFY(lines.at(2).startsWith("16,,461.000000,"));
    }

    // Files from spreadsheets and other tools: fewer or more columns, other orders and forms.
    void readsFilesOfOtherTools_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("channel");
        QTest::newRow("two columns")
            << QByteArray("Location,Frequency\n3,460\n") << 3 << "460.00000|460.00000|||1,0,0,1,1";
        QTest::newRow("reordered and unknown columns")
            << QByteArray("Frequency,URCALL,Power,Location\n461.5,CQCQCQ,Low,2\n") << 2
            << "461.50000|461.50000|||0,0,0,1,1";
        QTest::newRow("byte-order mark, CRLF, quotes, decimal commas")
            << QByteArray("\xEF\xBB\xBF\"Location\",Frequency,Duplex,Offset,Tone,rToneFreq\r\n"
                          "\"4\",\"460,0125\",+,\"5,000000\",Tone,\"88,5\"\r\n")
            << 4 << "460.01250|465.01250||88.5|1,0,0,1,1";
        QTest::newRow("semicolons with decimal commas")
            << QByteArray("Location;Frequency;Duplex;Offset;Tone;cToneFreq;Mode;Skip\n"
                          "5;460,0125;split;350,5;TSQL;100,0;NFM;S\n")
            << 5 << "460.01250|350.50000|100.0|100.0|1,1,1,1,1";
        QTest::newRow("trailing empty rows and lines")
            << QByteArray("Location,Frequency\r\n1,460\r\n,\r\n\r\n\r\n") << 1
            << "460.00000|460.00000|||1,0,0,1,1";
        QTest::newRow("lower-case names and values")
            << QByteArray("location,frequency,duplex,offset,tone,ctonefreq,mode,skip,power\n"
                          "6,460,OFF,0,tsql,67,nfm,p,high\n")
            << 6 << "460.00000||67.0|67.0|1,1,0,1,1";
        QTest::newRow("unselected columns are never read")
            << QByteArray("Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
                          "RxDtcsCode,CrossMode\n7,460,Cross,67.0,88.5,023,NR,754,Tone->DTCS\n")
            << 7 << "460.00000|460.00000|D754I|67.0|1,0,0,1,1";
        QTest::newRow("encode tone ignores the decode column")
            << QByteArray("Location,Frequency,Tone,rToneFreq,cToneFreq\n8,460,Tone,67,100\n") << 8
            << "460.00000|460.00000||67.0|1,0,0,1,1";
        QTest::newRow("code without its leading zero")
            << QByteArray("Location,Frequency,Tone,DtcsCode,DtcsPolarity\n9,460,DTCS,23,RR\n") << 9
            << "460.00000|460.00000|D023I|D023I|1,0,0,1,1";
        QTest::newRow("outside the band, inside the limits")
            << QByteArray("Location,Frequency\n11,480\n") << 11
            << "480.00000|480.00000|||1,0,0,1,1";
        QTest::newRow("our own columns")
            << QByteArray("Location,Frequency,BeatShift,BusyLockout\n10,460,Yes,yes\n") << 10
            << "460.00000|460.00000|||1,0,0,0,0";
    }
    void readsFilesOfOtherTools() {
        QFETCH(QByteArray, csv);
        QFETCH(int, number);
        QFETCH(QString, channel);
        const CsvImport import = ReadChannelCsv(csv, all);
        QCOMPARE(import.Error, QString());
        for (const CsvNote &note : import.Notes)
            qWarning() << note.Line << note.Text;
        QCOMPARE(import.Notes.size(), 0);
        QCOMPARE(import.Channels.size(), 1);
        QCOMPARE(import.Channels.constFirst().Number, number);
        QCOMPARE(describe(import.Channels.constFirst().Row), channel);
    }

    // Each case is the fourth line of a file whose second row spans two lines.
    void notesNameTheRowAndWhy_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("skipped");
        QTest::addColumn<QString>("text");
        const auto skip = [](const char *name, const char *row, const char *text) {
            QTest::newRow(name) << QByteArray(row) << true << QString::fromUtf8(text);
        };
        const auto change = [](const char *name, const char *row, const char *text) {
            QTest::newRow(name) << QByteArray(row) << false << QString::fromUtf8(text);
        };
        skip("beyond the channels", "17,460", "channel 17 is beyond the 16 channels of the R451");
        skip("channel zero", "0,460", "channel 0 is beyond the 16 channels of the R451");
        skip("location not a number", "x,460", "Location \"x\" is not a channel number");
        skip("frequency not a number", "2,4.6.0", "Frequency \"4.6.0\" is not a frequency");
        skip("frequency missing", "2,", "Frequency \"\" is not a frequency");
        skip("unknown duplex", "2,460,x,5", "Duplex \"x\" is not known");
        skip("shift without offset", "2,460,+,", "Offset \"\" is not a frequency");
        skip("unknown tone mode", "2,460,,,TSQL-X", "Tone \"TSQL-X\" is not known");
        skip("tone not a number", "2,460,,,Tone,abc", "rToneFreq \"abc\" is not a tone");
        skip("selected tone missing", "2,460,,,TSQL", "cToneFreq \"\" is not a tone");
        skip("unknown cross mode", "2,460,,,Cross,,,,,Foo->Tone",
             "CrossMode \"Foo->Tone\" is not known");
        skip("cross mode without arrow", "2,460,,,Cross,,,,,Tone",
             "CrossMode \"Tone\" is not known");
        skip("code not digits", "2,460,,,DTCS,,,8x", "DtcsCode \"8x\" is not a DCS code");
        skip("unknown polarity", "2,460,,,DTCS,,,023,NX", "DtcsPolarity \"NX\" is not known");
        skip("location taken", "1,461", "channel 1 was taken from line 2");
        change("beyond the model's limits", "2,700",
               "RX 700 is beyond the model's limits: set to 470.00000");
        change("off the raster", "2,460.0127",
               "RX 460.0127 is off the channel raster: set to "
               "460.01250");
        change("split beyond the limits", "2,460,split,200",
               "TX 200.000000 is beyond the model's limits: set to 450.00000");
        change("tone clamped", "2,460,,,Tone,300",
               "rToneFreq 300 is no tone the radio has: set to 290.0");
        change("code not octal", "2,460,,,DTCS,,,089",
               "DtcsCode 089 is no DCS code: set to "
               "D777N");
        change("reversed mode", "2,460,,,DTCS-R,,,023", "Tone DTCS-R read as DTCS");
        change("watts", "2,460,,,,,,,,,,,5.0W", "Power \"5.0W\" read as High");
        change("level name", "2,460,,,,,,,,,,,Mid", "Power \"Mid\" read as Low");
        change("modulation", "2,460,,,,,,,,,AM", "Mode \"AM\" read as FM");
        change("scan flag", "2,460,,,,,,,,,,X", "Skip \"X\" read as scanned");
    }
    void notesNameTheRowAndWhy() {
        QFETCH(QByteArray, row);
        QFETCH(bool, skipped);
        QFETCH(QString, text);
        const QByteArray csv = "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                               "DtcsCode,DtcsPolarity,CrossMode,Mode,Skip,Power,Comment\n"
                               "1,460,,,,,,,,,,,,\"two\nlines\"\n" +
                               row + "\n";
        const CsvImport import = ReadChannelCsv(csv, all);
        QCOMPARE(import.Error, QString());
        QCOMPARE(import.Notes.size(), 1);
        const CsvNote &note = import.Notes.constFirst();
        QCOMPARE(note.Line, 4);
        QCOMPARE(note.What == CsvNote::Kind::Skipped, skipped);
        QCOMPARE(note.Text, text);
        QCOMPARE(import.Channels.size(), skipped ? 1 : 2);
        QVERIFY(CsvImportSummary(import).contains(
            QStringLiteral("line 4: %1: %2").arg(skipped ? "skipped" : "changed", text)));
    }

    void powerLevelsFollowTheFile() {
        const CsvImport import =
            ReadChannelCsv("Location,Frequency,Power\n1,460,5.0W\n2,460,1W\n3,460,\"2,5W\"\n", all);
        QCOMPARE(import.Channels.size(), 3);
        QCOMPARE(import.Channels.at(0).Row.Options[0], 1);
        QCOMPARE(import.Channels.at(1).Row.Options[0], 0);
        QCOMPARE(import.Channels.at(2).Row.Options[0], 0);
        QCOMPARE(import.Notes.size(), 3);
    }

    void fileThatCannotBeRead_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QByteArray() << "the file holds no CSV header";
        QTest::newRow("only blank lines")
            << QByteArray("\r\n\r\n") << "the file holds no CSV header";
        QTest::newRow("no frequency column")
            << QByteArray("Location,Name\n1,A\n") << "the header has no Frequency column";
        QTest::newRow("no location column")
            << QByteArray("Frequency\n460\n") << "the header has no Location column";
        QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff", 4)
                                << "the header has no Location column";
    }
    void fileThatCannotBeRead() {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        const CsvImport import = ReadChannelCsv(csv, all);
        QCOMPARE(import.Error, error);
        QVERIFY(import.Channels.isEmpty());
    }

    void importReplacesOnlyItsLocations() {
        TChannelTable table;
        table.ResetChannels(all.ChannelCount, texts);
        load(table, 1, "460.00000|460.00000|67.0|67.0|1,0,1,1,1", texts);
        load(table, 2, "461.00000|461.00000|||0,1,0,0,0", texts);
        TALL current = all;
        current.Modified = false;
        const CsvImport import =
            ReadChannelCsv("Location,Frequency,Tone,rToneFreq\n2,462,Tone,88.5\n4,463\n", current);
        ApplyChannelCsv(import, table, current, texts);
        QVERIFY(current.Modified);
        QCOMPARE(describe(*table.ReadChannel(TChannelTable::RowOf(1), texts.NoneText)),
                 "460.00000|460.00000|67.0|67.0|1,0,1,1,1");
        QCOMPARE(describe(*table.ReadChannel(TChannelTable::RowOf(2), texts.NoneText)),
                 "462.00000|462.00000||88.5|1,0,0,1,1");
        QVERIFY(!table.ReadChannel(TChannelTable::RowOf(3), texts.NoneText));
        QCOMPARE(describe(*table.ReadChannel(TChannelTable::RowOf(4), texts.NoneText)),
                 "463.00000|463.00000|||1,0,0,1,1");
        QCOMPARE(table.DisplayText(TChannelTable::ColDecode, TChannelTable::RowOf(2)),
                 texts.NoneText);
        QCOMPARE(table.CodeText(TChannelTable::ColChannel, TChannelTable::RowOf(4)), "1");
    }

    void nothingImportedChangesNothing() {
        TChannelTable table;
        table.ResetChannels(all.ChannelCount, texts);
        TALL current = all;
        current.Modified = false;
        ApplyChannelCsv(ReadChannelCsv("Location,Frequency\n99,460\n", current), table, current,
                        texts);
        QVERIFY(!current.Modified);
    }
};

QTEST_GUILESS_MAIN(TestChannelCsv)
#include "tst_ChannelCsv.moc"
