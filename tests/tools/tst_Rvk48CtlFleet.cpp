// rvk48ctl for a box of radios: numbered message lines, and the programming log that every
// exchange leaves.

#include "support/DataHome.h"
#include "support/Rvk48Ctl.h"
#include "support/SimRadio.h"
#include "support/TempDir.h"

#include "sim/RadioSimProcess.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// The first message line the radio holds, read back through a data file.
QString heldLineA(const SimRadio &radio, const TestFolder &folder) {
    // Reads the radio back into held.dat with --no-backup and then dumps that file. Each call
    // overwrites the same held.dat.
    const QString file = folder.file("held.dat");
    if (runRvk48Ctl({"read", "--no-backup", "--port", radio.port(), file}).exitCode != 0)
        return QStringLiteral("(read failed)");
    const QJsonObject json =
        QJsonDocument::fromJson(runRvk48Ctl({"dump", "--json", file}).out).object();
    return json.value("EnMsg").toObject().value("LineA").toString();
}

QJsonArray logJson(const QStringList &more = {}) {
    const CtlRun run = runRvk48Ctl(QStringList{"log", "--json"} + more);
    // If the log command fails, this returns an empty array, so size checks fail instead of
    // parsing bad output. more carries filters such as --since.
    return run.exitCode == 0 ? QJsonDocument::fromJson(run.out).array() : QJsonArray();
}

// A data file whose first message line is the given text.
QString fileWithLineA(const TestFolder &folder, const QString &line) {
    QJsonObject json =
        QJsonDocument::fromJson(runRvk48Ctl({"dump", "--json", Fixture("channels-R451.dat")}).out)
            .object();
    QJsonObject msg = json.value("EnMsg").toObject();
    msg.insert("LineA", line);
    json.insert("EnMsg", msg);
    folder.write("line.json", QJsonDocument(json).toJson());
    // build's exit code is not checked. The row that uses this file relies on build accepting a
    // line that only becomes too long once it is numbered.
    runRvk48Ctl({"build", folder.file("line.json"), folder.file("line.dat")});
    return folder.file("line.dat");
}

} // namespace

class tst_Rvk48CtlFleet : public QObject {
    Q_OBJECT
private slots:
    void radiosGetNumbersInTheOrderOfTheirPorts();
    void failedRadioKeepsItsNumberForTheNextTry();
    void linesThatCannotBeWrittenTouchNoRadio_data();
    void linesThatCannotBeWrittenTouchNoRadio();
    void logKeepsEveryKindOfExchange();
    void logSkipsADamagedLineAndFilters();
};

void tst_Rvk48CtlFleet::radiosGetNumbersInTheOrderOfTheirPorts() {
    TestFolder folder;
    // The programming log is written under this folder, at data/RVK-48/programming-log.jsonl, as
    // the check in linesThatCannotBeWrittenTouchNoRadio shows.
    const DataHome home(folder.file("data"));
    SimRadio a, b, c;
    QVERIFY(!a.port().isEmpty() && !b.port().isEmpty() && !c.port().isEmpty());
    // With --number-from 7 and three ports, the radios get 7, 8 and 9 in the order the --port
    // options are given. {n} is the plain number and {nnn} the number padded to three digits.
    const CtlRun write = runRvk48Ctl({"write", "--number-from", "7", "--message-a", "ACME UNIT {n}",
                                      "--message-b", "NO {nnn}", "--port", a.port(), "--port",
                                      b.port(), "--port", c.port(), Fixture("channels-R451.dat")});
    QVERIFY2(write.exitCode == 0, write.err.constData());
    QVERIFY2(write.out.contains(QString(b.port() + "  ok").toUtf8()) &&
                 write.out.contains("number 8"),
             write.out.constData());
    QCOMPARE(heldLineA(a, folder), QString("ACME UNIT 7"));
    QCOMPARE(heldLineA(b, folder), QString("ACME UNIT 8"));
    QCOMPARE(heldLineA(c, folder), QString("ACME UNIT 9"));
    // The second line too, padded; and a line without a counter goes as it is.
    const QJsonArray log = logJson();
    QStringList second;
    // LineB is not read back from the radios. It comes from the write records in the log, which
    // carry lineB.
    for (const QJsonValue &record : log)
        if (record["operation"] == "write")
            second << record["lineB"].toString();
    QCOMPARE(second, (QStringList{"NO 007", "NO 008", "NO 009"}));
    // Without --number-from, a line with no counter is written unchanged. The rows from 455 to 463
    // show that a counter and numbering must come together.
    QCOMPARE(runRvk48Ctl({"write", "--message-a", "PLAIN TEXT", "--port", a.port(),
                          Fixture("channels-R451.dat")})
                 .exitCode,
             0);
    QCOMPARE(heldLineA(a, folder), QString("PLAIN TEXT"));
}

void tst_Rvk48CtlFleet::failedRadioKeepsItsNumberForTheNextTry() {
    TestFolder folder;
    const DataHome home(folder.file("data"));
    SimRadio first;
    // The middle port gets a simulator with the nowake fault, so only that radio fails.
    SimRadio faulty({"--model", "R451", "--fault", "nowake"});
    SimRadio third;
    QVERIFY(!first.port().isEmpty() && !faulty.port().isEmpty() && !third.port().isEmpty());
    const CtlRun write = runRvk48Ctl({"write", "--number-from", "7", "--message-a", "UNIT {n}",
                                      "--port", first.port(), "--port", faulty.port(), "--port",
                                      third.port(), Fixture("channels-R451.dat")});
    // One failed radio makes the whole write exit with 1, but the others are still written. The
    // third still gets 9, so a failure does not shift the numbers that follow it.
    QCOMPARE(write.exitCode, 1);
    QVERIFY2(write.out.contains(QString(faulty.port() + "  failed").toUtf8()),
             write.out.constData());
    QCOMPARE(heldLineA(first, folder), QString("UNIT 7"));
    QCOMPARE(heldLineA(third, folder), QString("UNIT 9"));
    // The log says which number did not reach a radio; the dealer writes it again.
    QJsonArray log = logJson();
    QJsonObject failed;
    // The last failed record keeps the port and the line it would have written, with number 8.
    for (const QJsonValue &record : log)
        if (record["result"] == "failed")
            failed = record.toObject();
    QCOMPARE(failed["port"].toString(), faulty.port());
    QCOMPARE(failed["lineA"].toString(), QString("UNIT 8"));
    // Writing just that port again with --number-from 8 gives it the number it missed.
    QCOMPARE(runRvk48Ctl({"write", "--number-from", "8", "--message-a", "UNIT {n}", "--port",
                          faulty.port(), Fixture("channels-R451.dat")})
                 .exitCode,
             0);
    QCOMPARE(heldLineA(faulty, folder), QString("UNIT 8"));
}

void tst_Rvk48CtlFleet::linesThatCannotBeWrittenTouchNoRadio_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("fileLine"); // empty: the fixture
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("told");
    // With --number-from 10000 this becomes 33 characters. Going by the rows below, 32 characters
    // are accepted: 29 As plus 998 fits, but 29 As plus 1000 does not.
    const QString longLine = QString(28, u'A') + "{n}";
    QTest::newRow("too long once numbered")
        << QStringList{"--number-from", "1", "--message-b", QString(31, u'B') + "{nn}"} << QString()
        << 2 << QString(31, u'B') + "01";
    QTest::newRow("the last radio's number makes it too long")
        << QStringList{"--number-from", "998", "--message-a", QString(29, u'A') + "{n}"}
        << QString() << 2 << "1000";
    QTest::newRow("a character the radio cannot show")
        << QStringList{"--number-from", "1", "--message-a", "UNIT-{n}"} << QString() << 2 << "-";
    QTest::newRow("given line without numbering")
        << QStringList{"--message-a", "LOT 5!"} << QString() << 2 << "!";
    QTest::newRow("counter without numbering")
        << QStringList{"--message-a", "UNIT {n}"} << QString() << 2 << "--number-from";
    // Numbers for radios that would all show the same message only count wrongly.
    QTest::newRow("numbering without a counter")
        << QStringList{"--number-from", "1", "--message-a", "ACME"} << QString() << 2
        << "counter {n}";
    QTest::newRow("numbering, the file's lines without a counter")
        << QStringList{"--number-from", "1"} << QString() << 2 << "counter {n}";
    QTest::newRow("number that is no number")
        << QStringList{"--number-from", "seven"} << QString() << 2 << "seven";
    QTest::newRow("negative number")
        << QStringList{"--number-from", "-1"} << QString() << 2 << "-1";
    QTest::newRow("the file's line too long once numbered")
        << QStringList{"--number-from", "10000"} << longLine << 1 << "line.dat";
}

void tst_Rvk48CtlFleet::linesThatCannotBeWrittenTouchNoRadio() {
    QFETCH(QStringList, options);
    QFETCH(QString, fileLine);
    TestFolder folder;
    const DataHome home(folder.file("data"));
    const QString file =
        fileLine.isEmpty() ? Fixture("channels-R451.dat") : fileWithLineA(folder, fileLine);
    // Ports that do not exist: trying one would fail with its own message.
    const CtlRun run =
        runRvk48Ctl(QStringList{"write"} + options +
                    QStringList{"--port", "/dev/rvk48-none-1", "--port", "/dev/rvk48-none-2",
                                "--port", "/dev/rvk48-none-3", file});
    QTEST(run.exitCode, "exitCode");
    QFETCH(QString, told);
    QVERIFY2(QString::fromUtf8(run.err).contains(told), run.err.constData());
    // No port name on stderr, and no log file below, show that all checks run before any port is
    // opened.
    QVERIFY2(!run.err.contains("rvk48-none"), run.err.constData());
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(folder.file("data/RVK-48/programming-log.jsonl")));
}

void tst_Rvk48CtlFleet::logKeepsEveryKindOfExchange() {
    TestFolder folder;
    const DataHome home(folder.file("data"));
    SimRadio radio;
    SimRadio silent({"--model", "R451", "--fault", "nowake"});
    QVERIFY(!radio.port().isEmpty() && !silent.port().isEmpty());
    const QString data = Fixture("channels-R451.dat");
    // The exchanges happen in this order so the log holds one record of each kind: write, read,
    // compare equal, compare unequal and a failed read.
    QCOMPARE(runRvk48Ctl({"write", "--number-from", "3", "--message-a", "UNIT {nn}", "--port",
                          radio.port(), data})
                 .exitCode,
             0);
    QCOMPARE(runRvk48Ctl({"read", "--port", radio.port(), folder.file("read.dat")}).exitCode, 0);
    QCOMPARE(runRvk48Ctl({"compare", "--port", radio.port(), folder.file("read.dat")}).exitCode, 0);
    // The radio now holds the numbered line "UNIT 03", so the fixture compares as different and
    // the command exits with 3.
    QCOMPARE(runRvk48Ctl({"compare", "--port", radio.port(), data}).exitCode, 3);
    QCOMPARE(runRvk48Ctl({"read", "--port", silent.port(), folder.file("none.dat")}).exitCode, 1);

    const QJsonArray log = logJson();
    // Exactly one record per exchange, in the order the commands ran.
    QCOMPARE(log.size(), 5);
    const QList<std::pair<QString, QString>> expected = {{"write", "ok"},
                                                         {"read", "ok"},
                                                         {"compare", "same"},
                                                         {"compare", "different"},
                                                         {"read", "failed"}};
    for (int i = 0; i < 5; ++i) {
        const QJsonObject record = log.at(i).toObject();
        QCOMPARE(record["operation"].toString(), expected.at(i).first);
        QCOMPARE(record["result"].toString(), expected.at(i).second);
        QVERIFY(QDateTime::fromString(record["time"].toString(), Qt::ISODateWithMs).isValid());
        // Each record has a valid ISO time with milliseconds and a duration in ms that is not
        // negative.
        QVERIFY(record["ms"].toInteger() >= 0);
    }
    const QJsonObject write = log.at(0).toObject();
    QCOMPARE(write["port"].toString(), radio.port());
    QCOMPARE(write["model"].toString(), QString("R451"));
    QCOMPARE(write["file"].toString(), data);
    QCOMPARE(write["lineA"].toString(), QString("UNIT 03"));
    // What was written is what was read back and compared the same.
    const QString hash = write["hash"].toString();
    // The hash is 16 characters. It is the same for the write, the read and the equal compare
    // because the radio held the same data each time.
    QCOMPARE(hash.size(), 16);
    QCOMPARE(log.at(1)["hash"].toString(), hash);
    QCOMPARE(log.at(1)["file"].toString(), folder.file("read.dat"));
    QCOMPARE(log.at(2)["hash"].toString(), hash);
    QCOMPARE(log.at(3)["detail"].toString(), QString("1 differences"));
    QCOMPARE(log.at(4)["port"].toString(), silent.port());
    // The failed read has no hash because nothing was read.
    QVERIFY(log.at(4)["hash"].toString().isEmpty());

    // The text form: one line per record, oldest first.
    const CtlRun text = runRvk48Ctl({"log"});
    QCOMPARE(text.exitCode, 0);
    const QStringList lines = QString::fromUtf8(text.out).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    // A text line separates its fields with two spaces and includes the port, the model, the hash
    // and line A in quotes.
    QVERIFY2(lines.at(0).contains(QStringLiteral("  write  %1  R451  ").arg(radio.port())) &&
                 lines.at(0).contains(hash) && lines.at(0).contains("\"UNIT 03\""),
             qPrintable(lines.at(0)));
    QVERIFY2(lines.at(3).contains("different (1 differences)"), qPrintable(lines.at(3)));
}

void tst_Rvk48CtlFleet::logSkipsADamagedLineAndFilters() {
    TestFolder folder;
    const DataHome home(folder.file("data"));
    // A rotated log: the .1 file holds one 2020 record, and the current file holds a 2030 record
    // followed by the first 25 bytes of the same record, a cut-off line.
    const QDateTime old(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    const QByteArray record = QByteArray("{\"time\":\"") +
                              old.toString(Qt::ISODateWithMs).toUtf8() +
                              "\",\"operation\":\"write\",\"port\":\"COM3\",\"result\":\"ok\"}\n";
    const QByteArray newer = QByteArray(record).replace("2020-", "2030-");
    QDir().mkpath(folder.file("data/RVK-48"));
    folder.write("data/RVK-48/programming-log.jsonl.1", record);
    folder.write("data/RVK-48/programming-log.jsonl", newer + newer.left(25));

    const CtlRun all = runRvk48Ctl({"log"});
    QCOMPARE(all.exitCode, 0);
    // Both files are read, giving two records. The cut-off line is skipped and counted on stderr.
    QCOMPARE(all.out.count('\n'), 2);
    QVERIFY2(all.err.contains("1 damaged lines skipped"), all.err.constData());
    // --since accepts a date or a date and time. 2025-06-01 keeps only the 2030 record,
    // 2019-12-31T23:00 keeps both, and 2031 keeps none.
    QCOMPARE(logJson({"--since", "2025-06-01"}).size(), 1);
    QCOMPARE(logJson({"--since", "2019-12-31T23:00"}).size(), 2);
    QCOMPARE(logJson({"--since", "2031-01-01"}).size(), 0);
    // Free text is not a date, so the command ends with the usage exit code 2.
    QCOMPARE(runRvk48Ctl({"log", "--since", "last week"}).exitCode, 2);
    // No log yet is an empty log.
    const DataHome empty(folder.file("none"));
    const CtlRun none = runRvk48Ctl({"log", "--json"});
    QCOMPARE(none.exitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(none.out).array().size(), 0);
}

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(tst_Rvk48CtlFleet)
#include "tst_Rvk48CtlFleet.moc"
