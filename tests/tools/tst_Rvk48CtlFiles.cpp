/*
 * Runs the rvk48ctl command-line tool as a child process and checks the commands that work on
 * files alone: dump as text and JSON, new, export-csv and import-csv, build, and print to PDF.
 * Each test makes its own TestFolder for outputs, and the helpers in the anonymous namespace start
 * the tool, read files back and, for PDFs, pass them through poppler's pdftotext or pdfinfo. The
 * tests share one scheme of exit codes: 0 for success, 2 for bad arguments with a usage text on
 * stderr, and 1 for a refused or missing file. Many checks read results back through dump --json,
 * so dump's output is the measure for new, import-csv and build.
 */
#include "support/Rvk48Ctl.h"
#include "support/SimRadio.h"
#include "support/TempDir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

using Run = CtlRun;

// Thin wrapper over runRvk48Ctl so that each test reads like the tool's own command line; the
// returned Run carries exitCode, out and err.
Run rvk48ctl(const QStringList &args) {
    return runRvk48Ctl(args);
}

// What a poppler tool prints about a PDF file.
QString popplerOutput(const QString &tool, const QStringList &args) {
    QProcess process;
    process.start(tool, args);
    // Waits up to 60 seconds. A timeout, or a tool that never starts, gives an empty string, so
    // the caller's contains checks fail and print the empty output instead of hanging.
    return process.waitForFinished(60000) ? QString::fromUtf8(process.readAllStandardOutput())
                                          : QString();
}

// rvk48ctl's PDF of the sample data file, written as report.pdf into the folder.
Run printSample(const TestFolder &folder, const QStringList &options) {
    // The input is always the channels-R451.dat fixture and the output path is fixed, so callers
    // read the PDF back through folder.file("report.pdf"). The options go after the positional
    // arguments.
    return rvk48ctl(QStringList{"print", Fixture("channels-R451.dat"), folder.file("report.pdf")} +
                    options);
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    // A missing or unreadable file reads as an empty QByteArray rather than raising an error, so a
    // QCOMPARE on its contents or size fails with a visible mismatch.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRvk48CtlFiles : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test. printTakesTheLocalesPaper calls it again after setting LC_ALL, so
    // later tests start from the same setting.
    void initTestCase() { SpeakEnglish(); }

    void dumpJsonOfKnownFile() {
        const Run run = rvk48ctl({"dump", "--json", Fixture("channels-R451.dat")});
        QCOMPARE(run.exitCode, 0);
        // Compared byte for byte with the stored JSON, so any change to key order, spacing or
        // number formatting in the dump breaks this test until the fixture file is regenerated.
        QCOMPARE(run.out, readFile(Fixture("channels-R451.json")));
    }

    void dumpTextShowsEveryPart() {
        const Run run = rvk48ctl({"dump", Fixture("channels-R451.dat")});
        QCOMPARE(run.exitCode, 0);
        const QString text = QString::fromUtf8(run.out);
        // Each string only has to appear somewhere in the text. The two channel rows also include
        // their exact column spacing and trailing newline, so they pin down the table layout of
        // channels 1 and 5.
        for (const char *expected :
             {"R451 RVK-48(UHF)", "450 - 490MHz", "2024-05-06 07:08", "TxTimeOut            10",
              "HELLO WORLD 1234567", "\"RVK48\"",
              "   1  460.01250  465.01250  67.0    D023N   High   Wide    No    No    No\n",
              "   5  450.00625  450.00625  D754I   250.3   Low    Narrow  Yes   Yes   Yes\n"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
    }

    void newWritesStartupData_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("band");
        // With no options the model is R451 with band 450 - 470MHz. --model alone picks that
        // model's default band. In the third row --band comes before --model, so the order of
        // options does not matter.
        QTest::newRow("default") << QStringList() << "R451"
                                 << "450 - 470MHz";
        QTest::newRow("vhf") << QStringList{"--model", "R151"} << "R151"
                             << "150 - 174MHz";
        QTest::newRow("vhf band") << QStringList{"--band", "216 - 223MHz", "--model", "R151"}
                                  << "R151"
                                  << "216 - 223MHz";
    }
    void newWritesStartupData() {
        QFETCH(QStringList, options);
        QFETCH(QString, model);
        QFETCH(QString, band);
        TestFolder folder;
        const QString path = folder.file("new.dat");
        QCOMPARE(rvk48ctl(QStringList{"new", path} + options).exitCode, 0);
        // A new file is exactly 992 bytes. refusedFilesExitWithMessage treats a file one byte
        // shorter or longer than the fixture as damaged.
        QCOMPARE(readFile(path).size(), 992);
        const Run dump = rvk48ctl({"dump", path, "--json"});
        QCOMPARE(dump.exitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(dump.out).object();
        QCOMPARE(json.value("ModelCode").toString(), model);
        QCOMPARE(json.value("BandText").toString(), band);
        QCOMPARE(json.value("Channels").toArray().size(), 0);
        // The fixture's text dump shows TxTimeOut 10, so the 6 here shows that new writes its own
        // startup settings.
        QCOMPARE(json.value("Fun").toObject().value("TxTimeOut").toInt(), 6);
        QCOMPARE(json.value("Fun").toObject().size(), 15);
    }

    void badArgumentsExitWithUsage_data() {
        QTest::addColumn<QStringList>("args");
        // Each row is one command line that must be rejected before anything is written.
        QTest::newRow("dump nothing") << QStringList{"dump"};
        QTest::newRow("dump two files") << QStringList{"dump", "a.dat", "b.dat"};
        QTest::newRow("dump unknown option") << QStringList{"dump", "--xml", "a.dat"};
        QTest::newRow("new nothing") << QStringList{"new"};
        QTest::newRow("new unknown model") << QStringList{"new", "@OUT", "--model", "R999"};
        QTest::newRow("new unknown band") << QStringList{"new", "@OUT", "--band", "1 - 2MHz"};
        // 136 - 174MHz is not a band of the default R451, so the band is refused even though it
        // exists for another model.
        QTest::newRow("new band of other model")
            << QStringList{"new", "@OUT", "--band", "136 - 174MHz"};
        QTest::newRow("new option without value") << QStringList{"new", "@OUT", "--model"};
        QTest::newRow("export-csv without output") << QStringList{"export-csv", "a.dat"};
        QTest::newRow("import-csv without output") << QStringList{"import-csv", "a.dat", "b.csv"};
        QTest::newRow("build without output") << QStringList{"build", "a.json"};
        QTest::newRow("print without output") << QStringList{"print", Fixture("channels-R451.dat")};
        QTest::newRow("print unknown language")
            << QStringList{"print", Fixture("channels-R451.dat"), "@OUT", "--language", "Klingon"};
    }
    void badArgumentsExitWithUsage() {
        QFETCH(QStringList, args);
        TestFolder folder;
        // @OUT is replaced in every argument. Rows that never name an output still check that
        // out.dat does not appear.
        args.replaceInStrings(QStringLiteral("@OUT"), folder.file("out.dat"));
        const Run run = rvk48ctl(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains("usage:"));
        QVERIFY(!QFile::exists(folder.file("out.dat")));
    }

    void refusedFilesExitWithMessage_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray good = readFile(Fixture("channels-R451.dat"));
        QByteArray otherModel = good;
        // Overwrites four bytes starting at offset 1 and keeps the fixture's size. The expected
        // refusal is therefore the unknown-model message, not the damaged one.
        otherModel.replace(1, 4, "X999");
        const QString damaged = QStringLiteral("The data file is damaged or incomplete.");
        QTest::newRow("empty") << QByteArray() << damaged;
        // One byte short, and in the next row one byte long: both are refused, so the reader
        // accepts only the exact length.
        QTest::newRow("short") << good.left(991) << damaged;
        QTest::newRow("long") << good + QByteArray(1, char(0xFF)) << damaged;
        QTest::newRow("500 zero bytes") << QByteArray(500, 0) << damaged;
        QTest::newRow("unknown model")
            << otherModel
            << QStringLiteral("holds the data of a radio model this program does not know");
    }
    void refusedFilesExitWithMessage() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TestFolder folder;
        folder.write("bad.dat", bytes);
        // Writing refuses the file before it looks for the port.
        const QStringList commands[] = {
            {"dump", "--json", folder.file("bad.dat")},
            {"write", "--port", folder.file("no-port"), folder.file("bad.dat")}};
        // Both commands must fail the same way: exit code 1, nothing on stdout, and the message on
        // stderr with no usage text, because the arguments themselves are valid.
        for (const QStringList &command : commands) {
            const Run run = rvk48ctl(command);
            QCOMPARE(run.exitCode, 1);
            QVERIFY(run.out.isEmpty());
            const QString err = QString::fromUtf8(run.err);
            QVERIFY2(err.contains(message), qPrintable(err));
            // A command cannot be answered: nothing it prints asks.
            QVERIFY2(!err.contains(QLatin1Char('?')) && !err.contains(QChar(0xFF1F)),
                     qPrintable(err));
            QVERIFY(!err.contains("usage:"));
        }
    }

    // Export, edit elsewhere, import into another file: the channels come back as they were.
    void csvExportThenImportGivesTheChannelsBack() {
        TestFolder folder;
        const QString csv = folder.file("channels.csv");
        QCOMPARE(rvk48ctl({"export-csv", Fixture("channels-R451.dat"), csv}).exitCode, 0);
        QVERIFY(readFile(csv).startsWith("Location,Name,Frequency,"));
        const QString empty = folder.file("empty.dat");
        // The new file gets the fixture's band, 450 - 490MHz, so the imported channels land in a
        // file with the same band.
        QCOMPARE(rvk48ctl({"new", "--band", "450 - 490MHz", empty}).exitCode, 0);

        const QString out = folder.file("out.dat");
        // The base file, the CSV and a separate output file. The channels are written into the
        // output, and the empty base file is left as it is.
        const Run import = rvk48ctl({"import-csv", empty, csv, out});
        QCOMPARE(import.exitCode, 0);
        // Channel 2 lies outside the band: kept, and told as the grid tells it.
        QCOMPARE(QString::fromUtf8(import.out),
                 "Imported 3 channels: 1, 2, 5\n"
                 "line 3: note: RX 441.000000: The frequency is out of range!\n");
        // Compares only the Channels arrays. The rest of out comes from the file made by new,
        // whose settings differ from the fixture's (TxTimeOut 6 against 10).
        const auto channels = [](const QString &path) {
            return QJsonDocument::fromJson(rvk48ctl({"dump", "--json", path}).out)
                .object()
                .value("Channels");
        };
        QCOMPARE(channels(out), channels(Fixture("channels-R451.dat")));
    }

    void csvImportOfNothingWritesNothing() {
        TestFolder folder;
        folder.write("bad.csv", "Location,Frequency\r\n99,460\r\n1,abc\r\n");
        const QString out = folder.file("out.dat");
        const Run run =
            rvk48ctl({"import-csv", Fixture("channels-R451.dat"), folder.file("bad.csv"), out});
        // When every row is skipped, the command exits with 1 and writes no output file, even
        // though the base file and the CSV header are valid. The output path is named on stderr.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(QString::fromUtf8(run.out),
                 "Imported no channels\n"
                 "line 2: skipped: channel 99 is beyond the 16 channels of the R451\n"
                 "line 3: skipped: Frequency \"abc\" is not a frequency\n");
        QVERIFY(run.err.contains("out.dat"));
        QVERIFY(!QFile::exists(out));

        // An empty CSV is also refused, and this time the CSV's own path is named on stderr.
        folder.write("empty.csv", "");
        const Run empty =
            rvk48ctl({"import-csv", Fixture("channels-R451.dat"), folder.file("empty.csv"), out});
        QCOMPARE(empty.exitCode, 1);
        QVERIFY(empty.err.contains("empty.csv"));
        QVERIFY(!QFile::exists(out));
    }

    void buildGivesBackTheDumpedFile() {
        TestFolder folder;
        const QString original = Fixture("channels-R451.dat");
        // The JSON dump is fed back as build's input, so this checks that build undoes dump
        // --json.
        folder.write("channels.json", rvk48ctl({"dump", "--json", original}).out);
        const QString built = folder.file("built.dat");
        const Run build = rvk48ctl({"build", folder.file("channels.json"), built});
        QCOMPARE(build.exitCode, 0);
        // The out-of-band channel (index 1, the 441 MHz receive frequency that import-csv also
        // notes) is only a warning on stderr, and the exit code stays 0.
        QCOMPARE(QString::fromUtf8(build.err),
                 "rvk48ctl: " + folder.file("channels.json") +
                     ": Channels[1].RxFreq: 441.00000 is outside the band 450 - 490MHz\n");
        // Only the header block, which carries the time stamp, may differ.
        const QByteArray before = readFile(original);
        const QByteArray after = readFile(built);
        QCOMPARE(after.size(), before.size());
        // The first 16 bytes are the header block named above; every byte after them must match.
        QCOMPARE(after.mid(16), before.mid(16));
        QJsonObject dumped =
            QJsonDocument::fromJson(rvk48ctl({"dump", "--json", built}).out).object();
        // The built file carries a new FileStamp. Removing it from both sides lets the rest of the
        // JSON be compared as a whole.
        QVERIFY(dumped.value("FileStamp").toString() != "2024-05-06 07:08");
        dumped.remove("FileStamp");
        QJsonObject expected =
            QJsonDocument::fromJson(readFile(Fixture("channels-R451.json"))).object();
        expected.remove("FileStamp");
        QCOMPARE(dumped, expected);
    }

    void buildRefusesABadValueAndWritesNothing() {
        TestFolder folder;
        // 460 MHz is beyond the R151's limits, not just outside a band. That is an error with exit
        // code 1 and no output file, whereas an out-of-band value is only a warning.
        folder.write("bad.json",
                     R"({"ModelCode":"R151","Channels":[{"Channel":2,"RxFreq":"460"}]})");
        const QString out = folder.file("out.dat");
        const Run run = rvk48ctl({"build", folder.file("bad.json"), out});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("bad.json: Channels[0].RxFreq: 460 is beyond the model's "
                                  "limits (67 to 300 MHz)"),
                 run.err.constData());
        QVERIFY(!QFile::exists(out));
    }

    void printWritesTheReport_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English") << "English"
                                 << QStringList{"Model Type:",      "Function Setting",
                                                "Battery Save Off", "Channel Information",
                                                "Channel No.5",     "D754I"};
        // --language also accepts a path to a language file; RVK48_RESOURCES is supplied at build
        // time.
        QTest::newRow("Chinese path")
            << QStringLiteral(RVK48_RESOURCES "/Chinese.Ini")
            << QStringList{"机型：", "功能设置", "省电 关", "信道信息", "信道5", "窄带"};
    }
    void printWritesTheReport() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        // The test is skipped rather than failed when pdftotext is not on the PATH.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils are not installed");
        const TestFolder folder;
        const Run run = printSample(folder, {"--language", language});
        QCOMPARE(run.exitCode, 0);
        // print writes only the PDF and leaves stdout empty.
        QVERIFY(run.out.isEmpty());
        const QString all =
            popplerOutput(QStringLiteral("pdftotext"), {folder.file("report.pdf"), "-"})
                .simplified();
        for (const QString &wanted : texts)
            QVERIFY2(all.contains(wanted), qPrintable(wanted + QStringLiteral(" in ") + all));
    }

    // The shell's locale chooses the paper of both layouts.
    void printTakesTheLocalesPaper_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("paper");
        // Each locale is tried with both layouts. pdfinfo names the page size with the paper in
        // brackets: letter for the US and Canada, A4 for Britain and Germany.
        for (const char *layout : {"report", "table"}) {
            QTest::addRow("US, %s", layout) << QByteArray("en_US.UTF-8") << layout << "(letter)";
            QTest::addRow("Canada, %s", layout)
                << QByteArray("fr_CA.UTF-8") << layout << "(letter)";
            QTest::addRow("Britain, %s", layout) << QByteArray("en_GB.UTF-8") << layout << "(A4)";
            QTest::addRow("Germany, %s", layout) << QByteArray("de_DE.UTF-8") << layout << "(A4)";
        }
    }
    void printTakesTheLocalesPaper() {
        QFETCH(QByteArray, locale);
        QFETCH(QString, layout);
        QFETCH(QString, paper);
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler-utils are not installed");
        const TestFolder folder;
        // Changes this test process's environment for the tool started next.
        qputenv("LC_ALL", locale);
        // English is fixed, so only the paper depends on the locale.
        const Run run = printSample(folder, {"--layout", layout, "--language", "English"});
        // Restores the setting right after the run, before any QCOMPARE below can return early and
        // leave LC_ALL set for the tests that follow.
        SpeakEnglish();
        QCOMPARE(run.exitCode, 0);
        const QString out = popplerOutput(QStringLiteral("pdfinfo"), {folder.file("report.pdf")});
        QVERIFY2(out.contains(paper), qPrintable(out));
    }

    void printOfRefusedFileWritesNothing() {
        TestFolder folder;
        // 100 bytes is not the data file's length, so print must refuse the file and leave no PDF
        // behind.
        folder.write("bad.dat", QByteArray(100, char(0xFF)));
        const Run run = rvk48ctl({"print", folder.file("bad.dat"), folder.file("out.pdf")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!run.err.isEmpty());
        QVERIFY(!QFile::exists(folder.file("out.pdf")));
    }

    void missingFileIsNamed() {
        TestFolder folder;
        const Run run = rvk48ctl({"dump", folder.file("missing.dat")});
        QCOMPARE(run.exitCode, 1);
        // A missing input gives exit code 1 with the path named, not a usage error.
        QVERIFY(run.err.contains("missing.dat"));
    }
};

QTEST_GUILESS_MAIN(TestRvk48CtlFiles)
#include "tst_Rvk48CtlFiles.moc"
