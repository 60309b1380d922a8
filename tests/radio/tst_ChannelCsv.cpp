/*
 * Checks the channel CSV export and import. ExportChannelCsv writes the used channels of a
 * TChannelTable under a fixed header; ReadChannelCsv parses bytes against the model and band
 * selected in an AppState and returns channels by number, notes tied to file lines, or one error
 * that refuses the whole file; ApplyChannelCsv writes the read channels into a table. Channels are
 * compared through describe, a one-line text form that load also builds table rows from, so every
 * expected channel reads as RX|TX|decode|encode|options. initTestCase selects the R451 model and
 * its 450 - 470MHz band once, and cases that need another model copy that state.
 */
#include "app/AppState.h"
#include "app/BandList.h"
#include "app/Catalogue.h"
#include "app/RadioModel.h"
#include "radio/ChannelCsv.h"
#include "radio/ValueForms.h"
#include "support/ChannelOf.h"

#include <QStringEncoder>
#include <QTest>

namespace {

// The exact first line the export writes, CRLF included; the reader finds these same names in any
// order and case.
const char kHeader[] = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                       "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,BeatShift,"
                       "BusyLockout\r\n";

// A channel in one line: "RX|TX|decode|encode|power,W/N,scan,beat,busy", TX empty for none.
QString describe(const Channel &row) {
    // Indexes come from optionIndexes and are joined with commas; a missing TX leaves its field
    // empty, so a channel with no transmit reads 460.00000||...
    QStringList options;
    for (int option : row.optionIndexes())
        options << QString::number(option);
    return QStringList{FrequencyText(row.rx), row.tx ? FrequencyText(*row.tx) : QString(),
                       row.decode.Text(), row.encode.Text(), options.join(QLatin1Char(','))}
        .join(QLatin1Char('|'));
}

// Builds the channel a describe line names and loads it at the table row of a channel number; an
// empty TX part becomes -1.0, which ChannelOf takes as no transmit. The line must hold all five
// parts and five option indexes.
void load(TChannelTable &table, int channel, const QString &description,
          const ChannelTexts &texts) {
    const QStringList parts = description.split(QLatin1Char('|'));
    std::array<int, 5> options{};
    const QStringList indexes = parts.at(4).split(QLatin1Char(','));
    for (int i = 0; i < 5; ++i)
        options[i] = indexes.at(i).toInt();
    table.LoadChannel(TChannelTable::RowOf(channel),
                      ChannelOf(parts.at(0).toDouble(),
                                parts.at(1).isEmpty() ? -1.0 : parts.at(1).toDouble(), parts.at(2),
                                parts.at(3), options),
                      texts);
}

// The text in an encoding, behind its byte-order mark, as spreadsheets save "Unicode text".
QByteArray withMark(QStringConverter::Encoding encoding, const char *text) {
    // WriteBom puts the encoding's byte-order mark in front of the text, as the UTF-16 and UTF-32
    // cases need.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(text));
}

} // namespace

class TestChannelCsv : public QObject {
    Q_OBJECT

    RadioModelList models;
    AppState all;
    const ChannelTexts texts = ChannelTexts::BuiltIn();

private slots:
    void initTestCase() {
        // State shared by every case: the catalogue, the R451 model and its UHF band; cases that
        // change the model work on a copy.
        BuildModelCatalogue(models, all);
        SelectModel(all, *models.FindModelByCode(QStringLiteral("R451")));
        SelectBand(all, QStringLiteral("450 - 470MHz"));
    }

    // Each kind of channel has one row form, and that form reads back to the same channel.
    void everyChannelKindExportsAndReadsBack_data() {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("note"); // what the import tells of the row, if anything
        // Options of a new channel: High, Wide, scan index 1, which exports as Skip S, and No in
        // both of our own columns. mid(1) drops the leading bar where the channel text already
        // ends in one, so 460.01250|460.01250||| plus 1,0,1,1,1 still makes five parts.
        const QString defaults = QStringLiteral("|1,0,1,1,1");
        const auto add = [&](const char *name, const QString &channel, const char *row,
                             const char *note = "") {
            QTest::newRow(name) << channel << QString::fromLatin1(row) << QString::fromLatin1(note);
        };
        // With RX equal to TX, Duplex stays empty and Offset is 0; the unused tone columns are
        // still filled, with 88.5, 023, NN and Tone->Tone.
        add("simplex", "460.01250|460.01250|||" + defaults.mid(1),
            "1,,460.012500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,No");
        // TX 5 MHz above RX exports as Duplex + with Offset 5.000000, and 5 MHz below as Duplex -.
        add("plus", "460.01250|465.01250||" + defaults,
            "1,,460.012500,+,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,No");
        add("minus", "465.00000|460.00000||" + defaults,
            "1,,465.000000,-,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,No");
        // A TX far from RX exports as split with the TX itself in Offset. 350 and 475 both lie
        // outside the selected 450 to 470 MHz band, so the import keeps them with a note.
        add("split far apart", "460.00000|350.00000||" + defaults,
            "1,,460.000000,split,350.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,"
            "No",
            "TX 350.000000: The frequency is out of range!");
        add("split across the band edge", "469.00000|475.00000||" + defaults,
            "1,,469.000000,split,475.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,"
            "No",
            "TX 475.000000: The frequency is out of range!");
        add("off the raster", "460.00001|460.00001|||" + defaults.mid(1),
            "1,,460.000010,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,No",
            "RX 460.000010 is off the channel raster: kept as written");
        // No TX exports as Duplex off.
        add("no transmit", "460.00000|||" + defaults,
            "1,,460.000000,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,No");
        // Encode only is Tone mode with the tone in rToneFreq; the same tone both ways is TSQL
        // with it in cToneFreq too.
        add("encode only", "460.00000|460.00000||67.0" + defaults,
            "1,,460.000000,,0.000000,Tone,67.0,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,No");
        add("same tone both ways", "460.00000|460.00000|100.0|100.0" + defaults,
            "1,,460.000000,,0.000000,TSQL,100.0,100.0,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,"
            "No");
        add("same code both ways", "460.00000|460.00000|D023I|D023N" + defaults,
            "1,,460.000000,,0.000000,DTCS,88.5,88.5,023,NR,023,Tone->Tone,FM,5.00,S,High,,No,No");
        // A tone off the radio's list that the grid keeps comes back, with a note.
        add("tone off the list", "460.00000|460.00000|88.6|88.6" + defaults,
            "1,,460.000000,,0.000000,TSQL,88.6,88.6,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,No",
            "cToneFreq 88.6 is not a tone of the radio's list: kept as written");
        // Different tones, or a tone on one side only, use Cross; CrossMode reads encode->decode
        // with an empty side for none, and a decode tone goes to cToneFreq. Encode 67.0 with
        // decode D754I gives Tone->DTCS, RxDtcsCode 754 and polarity NR.
        add("two tones", "460.00000|460.00000|88.5|67.0" + defaults,
            "1,,460.000000,,0.000000,Cross,67.0,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,No,No");
        add("tone to code", "460.00000|460.00000|D754I|67.0" + defaults,
            "1,,460.000000,,0.000000,Cross,67.0,88.5,023,NR,754,Tone->DTCS,FM,5.00,S,High,,No,No");
        add("code to tone", "460.00000|460.00000|250.3|D026N" + defaults,
            "1,,460.000000,,0.000000,Cross,88.5,250.3,026,NN,023,DTCS->Tone,FM,5.00,S,High,,No,"
            "No");
        // Two codes: the encode code goes to DtcsCode and the decode code to RxDtcsCode, so encode
        // D023I with decode D754N gives 023, 754 and RN.
        add("two codes", "460.00000|460.00000|D754N|D023I" + defaults,
            "1,,460.000000,,0.000000,Cross,88.5,88.5,023,RN,754,DTCS->DTCS,FM,5.00,S,High,,No,No");
        add("decode tone only", "460.00000|460.00000|123.0|" + defaults,
            "1,,460.000000,,0.000000,Cross,88.5,123.0,023,NN,023,->Tone,FM,5.00,S,High,,No,No");
        add("decode code only", "460.00000|460.00000|D565I|" + defaults,
            "1,,460.000000,,0.000000,Cross,88.5,88.5,023,NR,565,->DTCS,FM,5.00,S,High,,No,No");
        add("encode code only", "460.00000|460.00000||D143I" + defaults,
            "1,,460.000000,,0.000000,Cross,88.5,88.5,143,RN,023,DTCS->,FM,5.00,S,High,,No,No");
        // Index 0 for power, scan, beat and busy and 1 for W/N export as Low, NFM, an empty Skip
        // and Yes in both of our own columns.
        add("the other options", "460.00000|460.00000|||0,1,0,0,0",
            "1,,460.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,,Low,,Yes,Yes");
    }
    void everyChannelKindExportsAndReadsBack() {
        QFETCH(QString, channel);
        QFETCH(QString, row);
        QFETCH(QString, note);
        TChannelTable table;
        table.ResetChannels(all.ChannelCount, texts);
        load(table, 1, channel, texts);
        const QByteArray csv = ExportChannelCsv(table, all);
        // The export must match byte for byte: the header, one row and a closing CRLF.
        QCOMPARE(QString::fromUtf8(csv), QString::fromLatin1(kHeader) + row + "\r\n");

        const CsvImport import = ReadChannelCsv(csv, all);
        QCOMPARE(import.Error, QString());
        // A note may come only from a case whose note column is filled, and then exactly one, of
        // kind Noted.
        QCOMPARE(import.Notes.size(), note.isEmpty() ? 0 : 1);
        if (!note.isEmpty()) {
            QCOMPARE(import.Notes.constFirst().What, CsvNote::Kind::Noted);
            QCOMPARE(import.Notes.constFirst().Text, note);
        }
        QCOMPARE(import.Channels.size(), 1);
        QCOMPARE(import.Channels.constFirst().Number, 1);
        // The import must give back the exported channel in full, so every row form is also read.
        QCOMPARE(describe(import.Channels.constFirst().Row), channel);
    }

    void exportSkipsEmptyChannels() {
        TChannelTable table;
        table.ResetChannels(all.ChannelCount, texts);
        // Only channels 3 and 16 are loaded; all the others stay empty.
        load(table, 3, "460.00000|460.00000|||1,0,1,1,1", texts);
        load(table, 16, "461.00000|461.00000|||1,0,1,1,1", texts);
        const QStringList lines = QString::fromUtf8(ExportChannelCsv(table, all)).split("\r\n");
        QCOMPARE(lines.size(), 4); // header, two channels, the empty text after the last CRLF
        // Rows come in channel order, each starting with its channel number, and empty locations
        // are skipped.
        QVERIFY(lines.at(1).startsWith("3,,460.000000,"));
        QVERIFY(lines.at(2).startsWith("16,,461.000000,"));
    }

    // Files from spreadsheets and other tools: fewer or more columns, other orders and forms.
    void readsFilesOfOtherTools_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("channel");
        // Columns missing from a file take import defaults, 1,0,0,1,1: High, Wide, scan index 0,
        // No, No, which differs from a new channel's scan index 1.
        QTest::newRow("two columns")
            << QByteArray("Location,Frequency\n3,460\n") << 3 << "460.00000|460.00000|||1,0,0,1,1";
        // Columns are found by name, so order does not matter and URCALL is ignored; Power Low
        // gives index 0.
        QTest::newRow("reordered and unknown columns")
            << QByteArray("Frequency,URCALL,Power,Location\n461.5,CQCQCQ,Low,2\n") << 2
            << "461.50000|461.50000|||0,0,0,1,1";
        // Quoted fields with decimal commas: Frequency 460,0125 with Duplex + and Offset 5,000000
        // gives TX 465.0125.
        QTest::newRow("byte-order mark, CRLF, quotes, decimal commas")
            << QByteArray("\xEF\xBB\xBF\"Location\",Frequency,Duplex,Offset,Tone,rToneFreq\r\n"
                          "\"4\",\"460,0125\",+,\"5,000000\",Tone,\"88,5\"\r\n")
            << 4 << "460.01250|465.01250||88.5|1,0,0,1,1";
        // With semicolons, decimal commas need no quotes; split puts TX at 465.5, NFM gives W/N 1
        // and Skip S gives scan index 1.
        QTest::newRow("semicolons with decimal commas")
            << QByteArray("Location;Frequency;Duplex;Offset;Tone;cToneFreq;Mode;Skip\n"
                          "5;460,0125;split;465,5;TSQL;100,0;NFM;S\n")
            << 5 << "460.01250|465.50000|100.0|100.0|1,1,1,1,1";
        QTest::newRow("trailing empty rows and lines")
            << QByteArray("Location,Frequency\r\n1,460\r\n,\r\n\r\n\r\n") << 1
            << "460.00000|460.00000|||1,0,0,1,1";
        // Names and values match without regard to case: OFF means no TX, tsql with 67 sets both
        // tones, and Skip p still gives scan index 0.
        QTest::newRow("lower-case names and values")
            << QByteArray("location,frequency,duplex,offset,tone,ctonefreq,mode,skip,power\n"
                          "6,460,OFF,0,tsql,67,nfm,p,high\n")
            << 6 << "460.00000||67.0|67.0|1,1,0,1,1";
        // Cross reads only the columns CrossMode selects: Tone->DTCS takes rToneFreq 67.0 for
        // encode and RxDtcsCode 754 with the second polarity letter R for decode, while cToneFreq
        // and DtcsCode stay unread.
        QTest::newRow("unselected columns are never read")
            << QByteArray("Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
                          "RxDtcsCode,CrossMode\n7,460,Cross,67.0,88.5,023,NR,754,Tone->DTCS\n")
            << 7 << "460.00000|460.00000|D754I|67.0|1,0,0,1,1";
        // Tone mode reads rToneFreq for encode only, so cToneFreq 100 has no effect and decode
        // stays empty.
        QTest::newRow("encode tone ignores the decode column")
            << QByteArray("Location,Frequency,Tone,rToneFreq,cToneFreq\n8,460,Tone,67,100\n") << 8
            << "460.00000|460.00000||67.0|1,0,0,1,1";
        // A code of two digits gains its leading zero, and RR makes both sides inverted.
        QTest::newRow("code without its leading zero")
            << QByteArray("Location,Frequency,Tone,DtcsCode,DtcsPolarity\n9,460,DTCS,23,RR\n") << 9
            << "460.00000|460.00000|D023I|D023I|1,0,0,1,1";
        // A leading sep= line sets the separator; here Offset comes before Duplex, which lookup by
        // name allows.
        QTest::newRow("separator line")
            << QByteArray("sep=;\r\nLocation;Frequency;Offset;Duplex\r\n12;460,0125;5;+\r\n") << 12
            << "460.01250|465.01250|||1,0,0,1,1";
        // With sep=, the semicolons inside the quoted name stay text and give no extra columns.
        QTest::newRow("separator line with a comma")
            << QByteArray("sep=,\nLocation,Frequency,Name\n12,460.5,\"a;b;c;d\"\n") << 12
            << "460.50000|460.50000|||1,0,0,1,1";
        QTest::newRow("tabs") << QByteArray("Location\tFrequency\n13\t461\n") << 13
                              << "461.00000|461.00000|||1,0,0,1,1";
        // The same short file in each of four encodings behind its mark, with non-ASCII letters in
        // the name.
        for (const auto &[name, encoding] : {std::pair{"UTF-16 LE", QStringConverter::Utf16LE},
                                             std::pair{"UTF-16 BE", QStringConverter::Utf16BE},
                                             std::pair{"UTF-32 LE", QStringConverter::Utf32LE},
                                             std::pair{"UTF-32 BE", QStringConverter::Utf32BE}})
            QTest::newRow(name) << withMark(encoding, "Location,Name,Frequency\r\n14,Ünß,462\r\n")
                                << 14 << "462.00000|462.00000|||1,0,0,1,1";
        // In Tone mode DtcsCode 999 and polarity XX are never read, so they give neither a skip
        // nor a note.
        QTest::newRow("polarity of a mode without DCS is not read")
            << QByteArray("Location,Frequency,Tone,rToneFreq,DtcsCode,DtcsPolarity\n"
                          "15,460,Tone,67.0,999,XX\n")
            << 15 << "460.00000|460.00000||67.0|1,0,0,1,1";
        QTest::newRow("polarity of a cross mode to a tone is not read")
            << QByteArray("Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsPolarity,CrossMode\n"
                          "16,460,Cross,67.0,88.5,??,Tone->Tone\n")
            << 16 << "460.00000|460.00000|88.5|67.0|1,0,0,1,1";
        // A Latin-1 byte in a file without a mark is read without an error or a note.
        QTest::newRow("Latin-1 name") << QByteArray("Location,Name,Frequency\n3,Caf\xE9,460\n") << 3
                                      << "460.00000|460.00000|||1,0,0,1,1";
        // Yes in BeatShift and BusyLockout, in either case, gives index 0 in both.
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

    // A value from a file is kept as written or its row is skipped, never moved. Each case is
    // the fourth line of a file whose second row spans two lines, read into the model given.
    void notesNameTheRowAndWhy_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("skipped");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept"); // the channel of a noted row
        const auto skip = [](const char *name, const char *model, const char *row,
                             const char *text) {
            QTest::newRow(name) << model << QByteArray(row) << true << QString::fromUtf8(text)
                                << QString();
        };
        const auto note = [](const char *name, const char *model, const char *row, const char *text,
                             const char *kept) {
            QTest::newRow(name) << model << QByteArray(row) << false << QString::fromUtf8(text)
                                << QString::fromLatin1(kept);
        };
        const char *uhf = "R451";
        const char *vhf = "R151";
        // Location must be a number from 1 to the model's channel count, 16 for the R451; 17 and 0
        // are both refused with the same text.
        skip("beyond the channels", uhf, "17,460",
             "channel 17 is beyond the 16 channels of the R451");
        skip("channel zero", uhf, "0,460", "channel 0 is beyond the 16 channels of the R451");
        skip("location not a number", uhf, "x,460", "Location \"x\" is not a channel number");
        skip("frequency not a number", uhf, "2,4.6.0", "Frequency \"4.6.0\" is not a frequency");
        skip("frequency missing", uhf, "2,", "Frequency \"\" is not a frequency");
        skip("unknown duplex", uhf, "2,460,x,5", "Duplex \"x\" is not known");
        skip("shift without offset", uhf, "2,460,+,", "Offset \"\" is not a frequency");
        skip("unknown tone mode", uhf, "2,460,,,TSQL-X", "Tone \"TSQL-X\" is not known");
        skip("tone not a number", uhf, "2,460,,,Tone,abc", "rToneFreq \"abc\" is not a tone");
        skip("selected tone missing", uhf, "2,460,,,TSQL", "cToneFreq \"\" is not a tone");
        skip("unknown cross mode", uhf, "2,460,,,Cross,,,,,Foo->Tone",
             "CrossMode \"Foo->Tone\" is not known");
        skip("cross mode without arrow", uhf, "2,460,,,Cross,,,,,Tone",
             "CrossMode \"Tone\" is not known");
        skip("code not digits", uhf, "2,460,,,DTCS,,,8x", "DtcsCode \"8x\" is not a DCS code");
        skip("unknown polarity", uhf, "2,460,,,DTCS,,,023,NX", "DtcsPolarity \"NX\" is not known");
        skip("location taken", uhf, "1,461", "channel 1 was taken from line 2");
        // Beyond the model's limits: a plan of the other model never lands on a band edge.
        skip("VHF plan into the UHF model", uhf, "2,146.52",
             "RX 146.52 is beyond the limits of the R451 (300 to 650 MHz)");
        // 1296 lies above the R451's 650 MHz limit, so the row is skipped rather than kept with a
        // band note.
        skip("above the UHF limits", uhf, "2,1296",
             "RX 1296 is beyond the limits of the R451 (300 to 650 MHz)");
        skip("negative frequency", uhf, "2,-446",
             "RX -446 is beyond the limits of the R451 (300 to 650 MHz)");
        skip("UHF plan into the VHF model", vhf, "2,446.0",
             "RX 446.0 is beyond the limits of the R151 (67 to 300 MHz)");
        // Duplex - subtracts the offset: 460 - 446 gives TX 14 MHz, below the 300 MHz limit, and
        // the text shows the computed value with six decimals.
        skip("shift down below the limits", uhf, "2,460,-,446",
             "TX 14.000000 is beyond the limits of the R451 (300 to 650 MHz)");
        skip("split TX of the other model", vhf, "2,146.52,split,446.0",
             "TX 446.0 is beyond the limits of the R151 (67 to 300 MHz)");
        // A negative offset is refused, not turned into a shift the other way.
        skip("negative shift", uhf, "2,460,+,-2.000000",
             "Offset -2.000000 is negative: with Duplex + the shift is written as a positive "
             "number");
        // 460.000001 needs a 1 Hz step, finer than one 10 Hz unit.
        skip("finer than 10 Hz", uhf, "2,460.000001",
             "RX 460.000001 is finer than the radio's 10 Hz steps");
        // Tones the radio can hold (30.0 to 290.0 Hz in 0.1 Hz), codes of its list only.
        skip("tone above what the radio holds", uhf, "2,460,,,Tone,300",
             "rToneFreq \"300\" is not a tone");
        // 88.55 needs hundredths, finer than the 0.1 Hz steps a tone holds.
        skip("tone finer than 0.1 Hz", uhf, "2,460,,,Tone,88.55",
             "rToneFreq \"88.55\" is not a tone");
        // 999 has digits that are not octal, so it cannot be one of the radio's codes.
        skip("code not octal", uhf, "2,460,,,DTCS,,,999",
             "DtcsCode D999N is not a DCS code of the radio's list");
        skip("code not in the list", vhf, "2,150,,,DTCS,,,089",
             "DtcsCode D089N is not a DCS code of the radio's list");
        skip("inverted code not in the list", uhf, "2,460,,,DTCS,,,245,RR",
             "DtcsCode D245I is not a DCS code of the radio's list");
        // Usable values outside the band or off the raster are kept and told.
        note("outside the UHF band", uhf, "2,438.8", "RX 438.8: The frequency is out of range!",
             "438.80000|438.80000|||1,0,0,1,1");
        // Model limits and band are separate checks: 140.5 lies inside the R151's 67 to 300 MHz
        // limits but outside its default band, so it is kept with a note, as 438.8 is for the R451
        // above.
        note("outside the VHF band", vhf, "2,140.5", "RX 140.5: The frequency is out of range!",
             "140.50000|140.50000|||1,0,0,1,1");
        note("TX outside the band", uhf, "2,460,split,440",
             "TX 440: The frequency is out of range!", "460.00000|440.00000|||1,0,0,1,1");
        // 460.0127 is a whole number of 10 Hz units but off the channel raster, so it is kept as
        // written.
        note("off the raster", uhf, "2,460.0127",
             "RX 460.0127 is off the channel raster: kept as written",
             "460.01270|460.01270|||1,0,0,1,1");
        note("tone between the list's", vhf, "2,150,,,TSQL,,100.5",
             "cToneFreq 100.5 is not a tone of the radio's list: kept as written",
             "150.00000|150.00000|100.5|100.5|1,0,0,1,1");
        // Values naming something the radio lacks are mapped and told: DTCS-R reads as DTCS, watts
        // and level names as High or Low, AM as FM, an unknown Skip as scanned.
        note("reversed mode", uhf, "2,460,,,DTCS-R,,,023", "Tone DTCS-R read as DTCS",
             "460.00000|460.00000|D023N|D023N|1,0,0,1,1");
        note("watts", uhf, "2,460,,,,,,,,,,,5.0W", "Power \"5.0W\" read as High",
             "460.00000|460.00000|||1,0,0,1,1");
        note("level name", uhf, "2,460,,,,,,,,,,,Mid", "Power \"Mid\" read as Low",
             "460.00000|460.00000|||0,0,0,1,1");
        note("modulation", vhf, "2,150,,,,,,,,,AM", "Mode \"AM\" read as FM",
             "150.00000|150.00000|||1,0,0,1,1");
        note("scan flag", uhf, "2,460,,,,,,,,,,X", "Skip \"X\" read as scanned",
             "460.00000|460.00000|||1,0,0,1,1");
    }
    void notesNameTheRowAndWhy() {
        QFETCH(QString, model);
        QFETCH(QByteArray, row);
        QFETCH(bool, skipped);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        // Selects the case's model and its default band on a copy of the shared state, so R151
        // cases leave the other tests' state alone.
        AppState current = all;
        SelectModel(current, *models.FindModelByCode(model));
        SelectBand(current, models.FindModelByCode(model)->DefaultBand);
        const QByteArray csv = "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                               "DtcsCode,DtcsPolarity,CrossMode,Mode,Skip,Power,Comment\n"
                               "1," +
                               QByteArray::number(current.BandLow) +
                               ",,,,,,,,,,,,\"two\nlines\"\n" + row + "\n";
        const CsvImport import = ReadChannelCsv(csv, current);
        QCOMPARE(import.Error, QString());
        QCOMPARE(import.Notes.size(), 1);
        const CsvNote &note = import.Notes.constFirst();
        QCOMPARE(note.Line, 4);
        QCOMPARE(note.What == CsvNote::Kind::Skipped, skipped);
        QCOMPARE(note.Text, text);
        // Row 1 always reads, so a skipped case leaves one channel and a noted case two.
        QCOMPARE(import.Channels.size(), skipped ? 1 : 2);
        if (!skipped)
            QCOMPARE(describe(import.Channels.constLast().Row), kept);
        // The summary must show each note as its line, whether the row was skipped or noted, and
        // the text.
        QVERIFY(CsvImportSummary(import).contains(
            QStringLiteral("line 4: %1: %2").arg(skipped ? "skipped" : "note", text)));
    }

    void powerLevelsFollowTheFile() {
        const CsvImport import =
            ReadChannelCsv("Location,Frequency,Power\n1,460,5.0W\n2,460,1W\n3,460,\"2,5W\"\n", all);
        // Each power value gives a note: 5.0W reads as High, while 1W and the decimal-comma 2,5W
        // read as Low.
        QCOMPARE(import.Channels.size(), 3);
        QCOMPARE(import.Channels.at(0).Row.power, Power::High);
        QCOMPARE(import.Channels.at(1).Row.power, Power::Low);
        QCOMPARE(import.Channels.at(2).Row.power, Power::Low);
        QCOMPARE(import.Notes.size(), 3);
    }

    void fileThatCannotBeRead_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");
        // An empty file and one of only blank lines both lack a header.
        QTest::newRow("empty") << QByteArray() << "the file holds no CSV header";
        QTest::newRow("only blank lines")
            << QByteArray("\r\n\r\n") << "the file holds no CSV header";
        QTest::newRow("no frequency column")
            << QByteArray("Location,Name\n1,A\n") << "the header has no Frequency column";
        QTest::newRow("no location column")
            << QByteArray("Frequency\n460\n") << "the header has no Location column";
        // NUL bytes without a byte-order mark refuse the file, which also catches UTF-16 saved
        // without its mark.
        QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff", 4)
                                << "the file is not text: it holds NUL bytes, and no byte-order "
                                   "mark marks it as UTF-16 or UTF-32";
        QTest::newRow("UTF-16 without its mark")
            << QByteArray("L\0o\0c\0a\0t\0i\0o\0n\0,\0F\0\n\0", 22)
            << "the file is not text: it holds NUL bytes, and no byte-order mark marks it as "
               "UTF-16 or UTF-32";
        // A header that stays one column under comma, semicolon and tab is refused, and the error
        // quotes it.
        QTest::newRow("another separator")
            << QByteArray("Location|Frequency\n1|460\n")
            << "the header \"Location|Frequency\" is a single column: its columns are not "
               "separated by a comma, a semicolon or a tab";
        // Everything after the quote would be one field: refused whole, naming where it opens.
        QTest::newRow("unclosed quote")
            << QByteArray(
                   "Location,Frequency,Comment\r\n1,460,\"a\r\nb\"\r\n2,461,\"x\r\n3,462\r\n")
            << "the quote that opens on line 4 is never closed";
        QTest::newRow("unclosed quote after a separator line")
            << QByteArray("sep=;\nLocation;Frequency\n\"1;460\n")
            << "the quote that opens on line 3 is never closed";
    }
    void fileThatCannotBeRead() {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        const CsvImport import = ReadChannelCsv(csv, all);
        // An error refuses the whole file, so no channels come with it.
        QCOMPARE(import.Error, error);
        QVERIFY(import.Channels.isEmpty());
    }

    void importReplacesOnlyItsLocations() {
        TChannelTable table;
        table.ResetChannels(all.ChannelCount, texts);
        // Channels 1 and 2 start filled, and the file names channels 2 and 4.
        load(table, 1, "460.00000|460.00000|67.0|67.0|1,0,1,1,1", texts);
        load(table, 2, "461.00000|461.00000|||0,1,0,0,0", texts);
        AppState current = all;
        current.Modified = false;
        const CsvImport import =
            ReadChannelCsv("Location,Frequency,Tone,rToneFreq\n2,462,Tone,88.5\n4,463\n", current);
        // Applying must set Modified, replace channel 2 in full, leave channel 1 and the empty
        // channel 3 as they were, and fill channel 4.
        ApplyChannelCsv(import, table, current, texts);
        QVERIFY(current.Modified);
        QCOMPARE(describe(*table.ReadChannel(TChannelTable::RowOf(1))),
                 "460.00000|460.00000|67.0|67.0|1,0,1,1,1");
        // Channel 2's old decode tone and options are gone: the file's row replaces the whole
        // channel, with import defaults for what the file leaves out.
        QCOMPARE(describe(*table.ReadChannel(TChannelTable::RowOf(2))),
                 "462.00000|462.00000||88.5|1,0,0,1,1");
        QVERIFY(!table.ReadChannel(TChannelTable::RowOf(3)));
        QCOMPARE(describe(*table.ReadChannel(TChannelTable::RowOf(4))),
                 "463.00000|463.00000|||1,0,0,1,1");
        // The replaced decode cell shows the none text rather than staying empty.
        QCOMPARE(table.DisplayText(TChannelTable::ColDecode, TChannelTable::RowOf(2)),
                 texts.NoneText);
        // Channel 4, empty before, has code text 1 in its channel column once filled.
        QCOMPARE(table.CodeText(TChannelTable::ColChannel, TChannelTable::RowOf(4)), "1");
    }

    void nothingImportedChangesNothing() {
        TChannelTable table;
        table.ResetChannels(all.ChannelCount, texts);
        AppState current = all;
        current.Modified = false;
        // Channel 99 is beyond the channel count, so its row is skipped and no channel is read.
        ApplyChannelCsv(ReadChannelCsv("Location,Frequency\n99,460\n", current), table, current,
                        texts);
        // With no channels read, applying changes nothing and Modified stays false.
        QVERIFY(!current.Modified);
    }
};

QTEST_GUILESS_MAIN(TestChannelCsv)
#include "tst_ChannelCsv.moc"
