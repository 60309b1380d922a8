// The programming log: records survive a crash or a damaged line, the file is rotated, and the
// hash names the data a radio holds.

#include "app/AppState.h"
#include "app/Catalogue.h"
#include "app/RadioModel.h"
#include "lang/Language.h"
#include "radio/ChannelTable.h"
#include "radio/DataFile.h"
#include "radio/ProgramData.h"
#include "radio/ProgrammingLog.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

namespace {

// main runs the child loop instead of the tests only when this flag is followed by exactly one
// folder argument.
const QString kAppendForever = QStringLiteral("--append-forever");

// Each record is fixed by its index: the time moves on by index seconds, and lineA, detail and
// duration carry the index. Read results can therefore be compared with sample(i). The file path
// holds a space and quotes so that CSV quoting is exercised.
LogRecord sample(int index) {
    LogRecord record;
    record.time = QDateTime(QDate(2026, 12, 13), QTime(10, 45, 10, 123), Qt::UTC).addSecs(index);
    record.operation = QStringLiteral("write");
    record.port = QStringLiteral("/dev/ttyUSB0");
    record.model = QStringLiteral("R451");
    record.file = QStringLiteral("/home/ana/fleet \"A\".dat");
    record.hash = QStringLiteral("0123456789abcdef");
    record.lineA = QStringLiteral("ACME %1").arg(index);
    record.lineB = QStringLiteral("SERVICE 555");
    record.result = QStringLiteral("ok");
    record.detail = QString::number(index);
    record.durationMs = 4210 + index;
    return record;
}

// The child of killedWhileAppending: appends numbered records until it is killed, and says
// after each one that it is written.
int appendForever(const QString &folder) {
    // The child exits with 1 if an append fails. It prints each index only after Append returns,
    // so a number the parent reads is a record already in the file.
    const TProgrammingLog log(folder);
    for (int i = 0;; ++i) {
        if (!log.Append(sample(i)))
            return 1;
        std::printf("%d\n", i);
        // stdout to a pipe is buffered, and without the flush the parent could see no number
        // before the kill.
        std::fflush(stdout);
    }
}

} // namespace

class tst_ProgrammingLog : public QObject {
    Q_OBJECT
private slots:
    void recordsComeBackAsWritten();
    void linesThatAreNoRecordAreSkipped_data();
    void linesThatAreNoRecordAreSkipped();
    void appendAfterATornLineKeepsTheNewRecord();
    void killedWhileAppendingLeavesEarlierRecordsIntact();
    void fullFileMovesAsideAndTheOldestGo();
    void folderThatCannotBeCreatedGivesAReason();
    void csvQuotesWhatNeedsIt();
    void hashFollowsWhatTheRadioWouldHold();
};

void tst_ProgrammingLog::recordsComeBackAsWritten() {
    TestFolder folder;
    const TProgrammingLog log(folder.path());
    QList<LogRecord> written{sample(0), sample(1), sample(2), sample(3)};
    // A non-ASCII text and a line break inside a field; the file must still hold exactly one line
    // per record, so the break cannot be written raw.
    written[3].lineB = QString::fromUtf8("中文 line\nwith a break");
    for (const LogRecord &record : std::as_const(written))
        QVERIFY(log.Append(record));
    // Starting at -1 shows that Read really writes the skipped count.
    int skipped = -1;
    QCOMPARE(log.Read(&skipped), written);
    QCOMPARE(skipped, 0);
    // One line per record, whatever the fields hold.
    QCOMPARE(folder.read(TProgrammingLog::kFileName).count('\n'), 4);
}

void tst_ProgrammingLog::linesThatAreNoRecordAreSkipped_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("skipped");
    const QByteArray good = TProgrammingLog::FormatLine(sample(1));
    // good ends with '\n'. Its first 40 bytes with no line end count as one skipped line.
    QTest::newRow("torn last line") << good + good.left(40) << 1 << 1;
    QTest::newRow("torn line in the middle") << good + good.left(40) + "\n" + good << 2 << 1;
    // Blank lines are neither records nor skipped, and CRLF line ends are accepted.
    QTest::newRow("blank lines and CRLF") << "\n\r\n" + good.chopped(1) + "\r\n\n" << 1 << 0;
    // The explicit length of 10 keeps the NUL byte. "hello" and the binary line are the two
    // skipped lines.
    QTest::newRow("not JSON") << QByteArray("hello\n\xff\xfe\x00\n", 10) + good << 1 << 2;
    // An array, an object with no time, and an object whose time does not parse: all three are
    // skipped.
    QTest::newRow("JSON but no record")
        << QByteArray("[1,2]\n{\"operation\":\"write\"}\n{\"time\":\"yesterday\","
                      "\"operation\":\"read\"}\n")
        << 0 << 3;
    // A final record without a line end is still read.
    QTest::newRow("no line end at all") << good.chopped(1) << 1 << 0;
    QTest::newRow("empty") << QByteArray() << 0 << 0;
}

void tst_ProgrammingLog::linesThatAreNoRecordAreSkipped() {
    QFETCH(QByteArray, bytes);
    int skipped = -1;
    QTEST(int(TProgrammingLog::Parse(bytes, &skipped).size()), "records");
    QTEST(skipped, "skipped");
}

void tst_ProgrammingLog::appendAfterATornLineKeepsTheNewRecord() {
    TestFolder folder;
    const TProgrammingLog log(folder.path());
    QVERIFY(log.Append(sample(0)));
    // What a full disk leaves: the start of a line and no line end.
    folder.write(TProgrammingLog::kFileName, folder.read(TProgrammingLog::kFileName) +
                                                 TProgrammingLog::FormatLine(sample(1)).left(30));
    QVERIFY(log.Append(sample(2)));
    int skipped = -1;
    QCOMPARE(log.Read(&skipped), (QList<LogRecord>{sample(0), sample(2)}));
    QCOMPARE(skipped, 1);
}

void tst_ProgrammingLog::killedWhileAppendingLeavesEarlierRecordsIntact() {
    TestFolder folder;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {kAppendForever, folder.path()});
    QVERIFY(child.waitForStarted());
    // Killed once it has said that it wrote a good number of records, in the middle of others.
    int written = -1;
    // Keeps the last number the child reported. Each wait allows 30 seconds, and a timeout ends
    // the loop so that the VERIFY below fails instead of hanging.
    while (written < 200) {
        if (!child.canReadLine() && !child.waitForReadyRead(30000))
            break;
        while (child.canReadLine())
            written = child.readLine().trimmed().toInt();
    }
    QVERIFY2(written >= 200, "the child stopped appending");
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    const TProgrammingLog log(folder.path());
    int skipped = -1;
    QList<LogRecord> records = log.Read(&skipped);
    // written is the index of the last confirmed record, so at least written + 1 records must come
    // back. They must come back in order, with no gap.
    QVERIFY(skipped <= 1); // at most the line being written
    QVERIFY(records.size() > written);
    for (int i = 0; i < records.size(); ++i)
        QCOMPARE(records.at(i), sample(i));
    // The log goes on: the next record is whole, after the ones that were there.
    QVERIFY(log.Append(sample(9999)));
    records = log.Read();
    QCOMPARE(records.constLast(), sample(9999));
    QCOMPARE(records.at(written), sample(written));
}

void tst_ProgrammingLog::fullFileMovesAsideAndTheOldestGo() {
    TestFolder folder;
    // Samples 0-6 differ only in single digits and seconds, so every one of their lines has this
    // same size.
    const qint64 lineSize = TProgrammingLog::FormatLine(sample(0)).size();
    // Room for three records a file.
    const TProgrammingLog log(folder.path(), lineSize * 3 + 2);
    for (int i = 0; i < 3; ++i)
        QVERIFY(log.Append(sample(i)));
    QVERIFY(!QFile::exists(log.RotatedPath()));
    // The fourth append moves the full file aside and starts a new one. Read returns the moved
    // file first, then the current one.
    QVERIFY(log.Append(sample(3)));
    QVERIFY(QFile::exists(log.RotatedPath()));
    QCOMPARE(log.Read(), (QList<LogRecord>{sample(0), sample(1), sample(2), sample(3)}));
    // Traced: the current file holds 3, then 3,4,5. Record 6 does not fit, so {3,4,5} replaces the
    // moved {0,1,2} and the current file holds only 6.
    for (int i = 4; i < 7; ++i)
        QVERIFY(log.Append(sample(i)));
    // The second rotation replaced the first file: the oldest three are gone.
    QCOMPARE(log.Read(), (QList<LogRecord>{sample(3), sample(4), sample(5), sample(6)}));
    QVERIFY(QFileInfo(log.FilePath()).size() <= lineSize * 3 + 2);
}

void tst_ProgrammingLog::folderThatCannotBeCreatedGivesAReason() {
    TestFolder folder;
    // A plain file sits where the log folder would be, so the folder cannot be created. The error
    // names the path, and Read gives an empty list rather than failing.
    folder.write("data", "a file where the folder would be");
    const TProgrammingLog log(folder.file("data"));
    QString error;
    QVERIFY(!log.Append(sample(0), &error));
    QVERIFY2(error.contains(folder.file("data")), qPrintable(error));
    QVERIFY(log.Read().isEmpty());
}

void tst_ProgrammingLog::csvQuotesWhatNeedsIt() {
    LogRecord record = sample(0);
    record.lineA = QStringLiteral("A, B");
    // Every line, the last included, ends in CRLF, so the split leaves one empty piece at the end.
    const QStringList lines = TProgrammingLog::CsvText({record}).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 3); // header, the record, and the end of the last line
    QCOMPARE(lines.at(0), QStringLiteral("Time,Operation,Port,Model,File,Hash,Message A,Message B,"
                                         "Result,Detail,Seconds"));
    // The time column is not compared. Fields holding a comma or a quote are quoted, with inner
    // quotes doubled, and 4210 ms shows as 4.21 seconds.
    QVERIFY2(lines.at(1).contains(
                 QStringLiteral(",write,/dev/ttyUSB0,R451,\"/home/ana/fleet \"\"A\"\".dat\","
                                "0123456789abcdef,\"A, B\",SERVICE 555,ok,0,4.21")),
             qPrintable(lines.at(1)));
}

void tst_ProgrammingLog::hashFollowsWhatTheRadioWouldHold() {
    ProgramData db;
    // RVK48_RESOURCES is a path given by the build, so the real models and bands are loaded.
    db.DataModuleCreate(QStringLiteral(RVK48_RESOURCES "/"));
    const ChannelTexts texts = ChannelTexts::BuiltIn();
    const RadioModel &model = *db.KnownModels->ModelAt(0);
    SelectModel(*db.All, model);
    SelectBand(*db.All, model.DefaultBand);
    TChannelTable table;
    table.ResetChannels(db.All->ChannelCount, texts);
    // data is built once, but the test expects DataHash(data) to follow later edits made through
    // db.
    const RadioData data = db.Data(table, texts);
    db.EnMsg->LineA = QStringLiteral("ACME 7");
    const QString first = DataHash(data);
    // The hash is 16 lowercase hex digits.
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(first).hasMatch(),
             qPrintable(first));
    // The file stamp is not part of what the radio holds.
    db.All->FileStamp = QStringLiteral("2030-01-01 00:00");
    QCOMPARE(DataHash(data), first);
    // Changing a message line, which the radio holds, must change the hash.
    db.EnMsg->LineA = QStringLiteral("ACME 8");
    QVERIFY(DataHash(data) != first);
}

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    // The same executable serves as the crash test's child, so this check must come before qExec
    // parses the arguments.
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == kAppendForever)
        return appendForever(QString::fromLocal8Bit(argv[2]));
    tst_ProgrammingLog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ProgrammingLog.moc"
