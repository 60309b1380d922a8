/*
 * Runs rvk48ctl compare and print as processes through runRvk48Ctl and checks their exit codes,
 * output and errors. writeChangedFixture edits the R451 JSON fixture as text and builds it into a
 * .dat file with rvk48ctl build, so the compared file is one the tool itself wrote. compareFiles
 * swaps @-placeholders in each row for real paths in a fresh TestFolder. The print tests build a
 * sixteen-channel file and count the PDF's pages with pdfinfo, skipping when pdfinfo is absent.
 */
#include "support/Rvk48Ctl.h"
#include "support/SimRadio.h"
#include "support/TempDir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

// rvk48ctl compare of two data files, and the one-page channel table of rvk48ctl print.

namespace {

// The fixture with channel 1 moved, channel 5 cleared and the first message line shortened:
// one difference of each kind, made through build so that the file is one the program wrote.
void writeChangedFixture(const TestFolder &folder, const QString &name) {
    QFile json(Fixture("channels-R451.json"));
    QVERIFY(json.open(QIODevice::ReadOnly));
    QByteArray text = json.readAll();
    // The replacements match the fixture's compact JSON byte for byte. If its formatting changes,
    // nothing is replaced and the "different" rows fail for lack of differences.
    text.replace("\"RxFreq\":\"460.01250\"", "\"RxFreq\":\"460.02500\"");
    // The leading comma is removed along with channel 5's object, so the Channels array stays
    // valid JSON.
    text.replace(",{\"Channel\":5,\"RxFreq\":\"450.00625\",\"TxFreq\":\"450.00625\","
                 "\"DecodeTone\":\"D754I\",\"EncodeTone\":\"250.3\",\"TxPower\":0,\"WN\":1,"
                 "\"ScanAdd\":0,\"BeatShift\":0,\"BusyLockout\":0}",
                 "");
    text.replace("\"LineA\":\"HELLO WORLD 1234567\"", "\"LineA\":\"HELLO\"");
    folder.write(QStringLiteral("changed.json"), text);
    // build writes the .dat under the given name, and a failing build shows its stderr.
    const CtlRun build = runRvk48Ctl({"build", folder.file("changed.json"), folder.file(name)});
    QVERIFY2(build.exitCode == 0, build.err.constData());
}

// Returns the number from pdfinfo's "Pages:" line, or -1 when pdfinfo times out after 60 seconds
// or prints no such line, which never equals an expected count.
int pdfPages(const QString &path) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(60000))
        return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TestRvk48CtlCompare : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SpeakEnglish(); }

    // @A is the fixture, @B the changed copy, @OTHER a file of the other model, @COPY an exact
    // copy, @BAD a damaged file, @MISSING a file that is not there.
    void compareFiles_data() {
        QTest::addColumn<QStringList>("args");
        // Going by the rows, 0 means identical, 3 means different (different models included), 1
        // means a file could not be read and 2 means the command line is wrong.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("out");
        QTest::addColumn<QString>("err");
        const QStringList none;
        QTest::newRow("identical") << QStringList{"@A", "@COPY"} << 0
                                   << QStringList{"The two files hold the same data."} << "";
        QTest::newRow("different") << QStringList{"@A", "@B"} << 3
                                   << QStringList{"Channel 1 RX Frequency: 460.01250 in the first "
                                                  "file, 460.02500 in the second",
                                                  "Channel 5: empty in the second file",
                                                  "Message line 1: \"HELLO WORLD 1234567\" in the "
                                                  "first file, \"HELLO\" in the "
                                                  "second"}
                                   << "";
        // The sides follow the order of the arguments.
        QTest::newRow("different, swapped")
            << QStringList{"@B", "@A"} << 3
            << QStringList{"Channel 1 RX Frequency: 460.02500 in the first file, 460.01250 in the "
                           "second",
                           "Channel 5: empty in the first file",
                           "Message line 1: \"HELLO\" in the first file, \"HELLO WORLD 1234567\" "
                           "in the "
                           "second"}
            << "";
        QTest::newRow("different models")
            << QStringList{"@A", "@OTHER"} << 3
            << QStringList{"The files are for different models (R451 and R151): their data are "
                           "not compared."}
            << "";
        QTest::newRow("missing second")
            << QStringList{"@A", "@MISSING"} << 1 << none << "missing.dat";
        QTest::newRow("missing first")
            << QStringList{"@MISSING", "@A"} << 1 << none << "missing.dat";
        QTest::newRow("damaged") << QStringList{"@A", "@BAD"} << 1 << none
                                 << "bad.dat: The data file is damaged or incomplete.";
        // With a single file and no --port, the command is rejected as a usage error before any
        // file is read.
        QTest::newRow("nothing to compare with") << QStringList{"@A"} << 2 << none << "usage:";
        QTest::newRow("port and second file")
            << QStringList{"@A", "@B", "--port", "@MISSING"} << 2 << none << "not both";
        QTest::newRow("three files")
            << QStringList{"@A", "@B", "@COPY"} << 2 << none << "unexpected argument";
    }
    void compareFiles() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QStringList, out);
        QFETCH(QString, err);
        TestFolder folder;
        writeChangedFixture(folder, QStringLiteral("b.dat"));
        QVERIFY(QFile::copy(Fixture("channels-R451.dat"), folder.file("copy.dat")));
        // 100 bytes of 0xFF are expected to be reported as damaged, not as a different model.
        folder.write(QStringLiteral("bad.dat"), QByteArray(100, char(0xFF)));
        const QList<QPair<QString, QString>> places = {
            {"@A", Fixture("channels-R451.dat")},    {"@B", folder.file("b.dat")},
            {"@OTHER", Fixture("startup-R151.dat")}, {"@COPY", folder.file("copy.dat")},
            {"@BAD", folder.file("bad.dat")},        {"@MISSING", folder.file("missing.dat")}};
        // Only arguments that equal a placeholder exactly are replaced. Options such as "--port"
        // pass through unchanged.
        for (QString &arg : args)
            for (const auto &[name, path] : places)
                if (arg == name)
                    arg = path;

        const CtlRun run = runRvk48Ctl(QStringList{"compare"} + args);
        QVERIFY2(run.exitCode == exitCode, run.err.constData());
        const QStringList lines =
            QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines, out);
        // An empty err column requires stderr to be empty. Otherwise the given text only has to
        // appear somewhere in it.
        if (err.isEmpty())
            QVERIFY2(run.err.isEmpty(), run.err.constData());
        else
            QVERIFY2(QString::fromUtf8(run.err).contains(err), run.err.constData());
    }

    void compareFilesAsJson() {
        TestFolder folder;
        writeChangedFixture(folder, QStringLiteral("b.dat"));
        const QString a = Fixture("channels-R451.dat");
        const CtlRun run = runRvk48Ctl({"compare", "--json", a, folder.file("b.dat")});
        QCOMPARE(run.exitCode, 3);
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(json.value("Files").toArray().toVariantList(),
                 (QVariantList{a, folder.file("b.dat")}));
        // The default of true makes a missing Identical key fail the check.
        QCOMPARE(json.value("Identical").toBool(true), false);
        // The three edits give at least three differences, and "at least" leaves room for the tool
        // to report more.
        QVERIFY(json.value("Differences").toArray().size() >= 3);
        // The same files both from standard input cannot be.
        QCOMPARE(runRvk48Ctl({"compare", "-", "-"}).exitCode, 2);
    }

    void printLayout_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("pages");
        // Chinese is given as the path to its Ini file, while English is given by name.
        const QString chinese = QStringLiteral(RVK48_RESOURCES "/Chinese.Ini");
        // The report stays the default, on its several pages.
        QTest::newRow("default") << QStringList{"--language", "English"} << 5;
        QTest::newRow("report") << QStringList{"--layout", "report"} << 5;
        QTest::newRow("table, English")
            << QStringList{"--layout", "table", "--language", "English"} << 1;
        QTest::newRow("table, Chinese")
            << QStringList{"--layout", "table", "--language", chinese} << 1;
    }
    void printLayout() {
        QFETCH(QStringList, options);
        QFETCH(int, pages);
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler-utils are not installed");
        TestFolder folder;
        // Sixteen channels, so that the report needs every page it can have.
        QFile json(Fixture("channels-R451.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        QByteArray text = json.readAll();
        QByteArray channels;
        // Each channel's RX and TX frequency is 460 + n × 0.125 with five decimals, so channel 1
        // gets 460.12500 and channel 16 gets 462.00000. A comma goes before every entry but the
        // first.
        for (int n = 1; n <= 16; ++n)
            channels += QStringLiteral("%1{\"Channel\":%2,\"RxFreq\":\"%3\",\"TxFreq\":\"%3\","
                                       "\"DecodeTone\":\"67.0\",\"EncodeTone\":\"D023N\","
                                       "\"TxPower\":1,\"WN\":1,\"ScanAdd\":1,"
                                       "\"BeatShift\":0,\"BusyLockout\":1}")
                            .arg(n > 1 ? QStringLiteral(",") : QString())
                            .arg(n)
                            .arg(460.0 + n * 0.125, 0, 'f', 5)
                            .toUtf8();
        // Cutting 12 characters past the start of "\"Channels\":[" keeps the opening bracket and
        // drops the old channels. Appending "]}" closes the document, which only works while
        // Channels is the last key of the top-level object.
        text = text.left(text.indexOf("\"Channels\":[") + 12) + channels + "]}";
        folder.write(QStringLiteral("full.json"), text);
        const CtlRun build =
            runRvk48Ctl({"build", folder.file("full.json"), folder.file("full.dat")});
        QVERIFY2(build.exitCode == 0, build.err.constData());

        const QString pdf = folder.file("out.pdf");
        const CtlRun run =
            runRvk48Ctl(QStringList{"print"} + options + QStringList{folder.file("full.dat"), pdf});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(pdfPages(pdf), pages);
    }

    void printRefusesAnUnknownLayout() {
        TestFolder folder;
        const CtlRun run = runRvk48Ctl(
            {"print", "--layout", "poster", Fixture("channels-R451.dat"), folder.file("out.pdf")});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("unknown layout \"poster\""), run.err.constData());
        // A rejected layout must leave no PDF behind, not even an empty one.
        QVERIFY(!QFile::exists(folder.file("out.pdf")));
    }
};

QTEST_GUILESS_MAIN(TestRvk48CtlCompare)
#include "tst_Rvk48CtlCompare.moc"
