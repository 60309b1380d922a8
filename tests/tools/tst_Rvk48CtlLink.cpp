/*
 * Drives the rvk48ctl program against simulated radios on virtual serial ports and checks what it
 * does over the link: writes read back unchanged, model checks that need --force, failures that
 * leave no output file, several ports in one run, compare, backups kept after a read, and cables
 * that echo or loop back. Each test starts its own SimRadio and checks that port() is non-empty
 * before anything else. It then runs the program through rvk48ctl or runRvk48Ctl and inspects exit
 * codes, standard error text and the files left behind. Saved files are compared through dumpJson,
 * the JSON dump with its save stamp cut out, so two saves of the same data compare equal whenever
 * they were made.
 */
#include "support/DataHome.h"
#include "support/Rvk48Ctl.h"
#include "support/SimRadio.h"
#include "support/TempDir.h"

#include "app/AppState.h"
#include "app/Catalogue.h"
#include "app/RadioModel.h"
#include "link/LinkRig.h"
#include "radio/MemoryLayout.h"
#include "sim/RadioSimProcess.h"
#include "sim/RadioSimulator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// Keeps only the exit code and standard error, as UTF-8 text, of one run for tests that look at
// nothing else.
struct Run {
    int exitCode = -1;
    QString err;
};

// Runs the program with args and keeps its exit code and standard error; standard output is
// dropped, so callers that need it use runRvk48Ctl directly.
Run rvk48ctl(const QStringList &args) {
    const CtlRun run = runRvk48Ctl(args);
    return {run.exitCode, QString::fromUtf8(run.err)};
}

// Dumps a data file as JSON through the program itself, so the comparison covers every field the
// program knows, whatever the byte layout.
QByteArray dumpJson(const QString &path) {
    QByteArray json = runRvk48Ctl({"dump", "--json", path}).out;
    // The stamp is the time of the save, not part of the radio's data.
    const qsizetype at = json.indexOf("\"FileStamp\"");
    // The member is cut from its key up to and including the first comma after it. For example, a
    // key at 10 and its comma at 40 remove 31 bytes. If the key or a following comma is not found,
    // the JSON is returned as it came, so a FileStamp that is the last member stays in.
    const qsizetype end = json.indexOf(',', at);
    return at < 0 || end < 0 ? json : json.remove(at, end - at + 1);
}

// Runs a read (into read.dat of folder) or another command with the sample file.
Run exchangeWithSample(const QString &command, const SimRadio &radio, const TestFolder &folder) {
    // Only a read creates a file, so it goes into the test folder where its absence can be checked
    // afterwards; any other command is given the sample file as its input.
    const QString file =
        command == QLatin1String("read") ? folder.file("read.dat") : Fixture("channels-R451.dat");
    return rvk48ctl({command, "--port", radio.port(), file});
}

} // namespace

// QTest runs these private slots in declaration order; each one builds its own simulated radios
// and temporary folder, so none depends on another's state.
class tst_Rvk48CtlLink : public QObject {
    Q_OBJECT
private slots:
    // Called once before the first test; the checks below match English message text.
    void initTestCase() { SpeakEnglish(); }
    void writeThenReadGivesTheSameData();
    void writeToAnotherModelNeedsForce();
    void readFailureWritesNoFile();
    void readOfUnknownIdentCodeSavesAFileThatOpens();
    void unknownRadioModelIsTheRadios_data();
    void unknownRadioModelIsTheRadios();
    void fleetWriteTellsEachRadio();
    void fleetReadSavesOneFilePerRadio();
    void badArguments_data();
    void badArguments();
    void compareAfterWriteFindsNoDifference();
    void compareListsWhatTheRadioHoldsOtherwise();
    void compareFailures_data();
    void compareFailures();
    void readKeepsABackupUnlessTold();
    void readWhoseBackupFailsStillSucceeds();
    void readEditWriteChangesOnlyTheEditedChannel();
    void echoingCableWorksLikeAnyOther_data();
    void echoingCableWorksLikeAnyOther();
    void cableWithoutRadioIsALineFault_data();
    void cableWithoutRadioIsALineFault();
    void changedEchoIsALineFault();
};

// The simulator saves its memory to radio.bin, so the test can see the bytes the write left
// directly before reading them back through the program.
void tst_Rvk48CtlLink::writeThenReadGivesTheSameData() {
    TestFolder folder;
    const QString saved = folder.file("radio.bin");
    SimRadio radio({"--model", "R451", "--save-image", saved});
    QVERIFY(!radio.port().isEmpty());
    const Run write = rvk48ctl({"write", "--port", radio.port(), Fixture("channels-R451.dat")});
    QCOMPARE(write.exitCode, 0);
    // The virtual radio keeps what the write left for a person to look at: channel 1 of the
    // sample file at its place.
    QTRY_COMPARE(folder.read("radio.bin").mid(0x10, 4).toHex(), QByteArray("50120046"));
    const Run read = rvk48ctl({"read", "--port", radio.port(), folder.file("back.dat")});
    QCOMPARE(read.exitCode, 0);
    // Compared without FileStamp, the data read back must equal the sample file the write sent.
    QCOMPARE(dumpJson(folder.file("back.dat")), dumpJson(Fixture("channels-R451.dat")));
}

// The sample file is for R451 while this radio is an R151. Without --force the write is refused
// with exit code 1 and a hint naming the option. With --force the same write succeeds.
void tst_Rvk48CtlLink::writeToAnotherModelNeedsForce() {
    SimRadio radio({"--model", "R151"});
    QVERIFY(!radio.port().isEmpty());
    const Run asked = rvk48ctl({"write", "--port", radio.port(), Fixture("channels-R451.dat")});
    QCOMPARE(asked.exitCode, 1);
    QVERIFY2(asked.err.contains(QStringLiteral("use --force to write")), qPrintable(asked.err));
    // Messages take the form "rvk48ctl: <port>: <text>", so the port that refused is named first.
    QVERIFY2(asked.err.startsWith(QStringLiteral("rvk48ctl: %1: ").arg(radio.port())),
             qPrintable(asked.err));
    const Run forced =
        rvk48ctl({"write", "--port", radio.port(), Fixture("channels-R451.dat"), "--force"});
    QCOMPARE(forced.exitCode, 0);
}

// With the nowake fault the radio does not answer. The read fails with the connection message, and
// the output file must not exist at all, not even partly written.
void tst_Rvk48CtlLink::readFailureWritesNoFile() {
    SimRadio radio({"--model", "R451", "--fault", "nowake"});
    QVERIFY(!radio.port().isEmpty());
    TestFolder folder;
    const Run read = rvk48ctl({"read", "--port", radio.port(), folder.file("none.dat")});
    QCOMPARE(read.exitCode, 1);
    QVERIFY2(read.err.contains(QStringLiteral("Check all connections and the communication port")),
             qPrintable(read.err));
    QVERIFY(!QFile::exists(folder.file("none.dat")));
}

void tst_Rvk48CtlLink::readOfUnknownIdentCodeSavesAFileThatOpens() {
    // The radio identifies itself as R451, but its ident block names a model nobody knows.
    TestFolder folder;
    // The image is written before the simulator starts, so the radio serves it from its first
    // answer.
    folder.write("radio.img", RadioSimulator::BlankImage("X999", 245));
    SimRadio radio({"--model", "R451", "--image", folder.file("radio.img")});
    QVERIFY(!radio.port().isEmpty());
    const Run read = rvk48ctl({"read", "--port", radio.port(), folder.file("read.dat")});
    QCOMPARE(read.exitCode, 0);
    // The saved file must open with dump and carry the model the radio reported, R451, with its
    // band, rather than the X999 named in the ident block.
    const CtlRun dump = runRvk48Ctl({"dump", "--json", folder.file("read.dat")});
    QVERIFY2(dump.exitCode == 0, dump.err.constData());
    const QJsonObject json = QJsonDocument::fromJson(dump.out).object();
    QCOMPARE(json.value("ModelCode").toString(), QStringLiteral("R451"));
    QCOMPARE(json.value("BandText").toString(), QStringLiteral("450 - 490MHz"));
}

// Each row runs exchangeWithSample with one command: a read into the folder, or a compare against
// the sample file.
void tst_Rvk48CtlLink::unknownRadioModelIsTheRadios_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("read") << "read";
    QTest::newRow("compare with a valid file") << "compare";
}

void tst_Rvk48CtlLink::unknownRadioModelIsTheRadios() {
    QFETCH(QString, command);
    // The model=X999 fault makes the radio report a code the program does not know, as the
    // expected message below shows.
    SimRadio radio({"--model", "R451", "--fault", "model=X999"});
    QVERIFY(!radio.port().isEmpty());
    TestFolder folder;
    const Run run = exchangeWithSample(command, radio, folder);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(
        run.err.contains(
            QStringLiteral("rvk48ctl: %1: the radio is a model this program does not know (X999)\n")
                .arg(radio.port())),
        qPrintable(run.err));
    // An unknown model ends the exchange before any comparison, so no "holds the data" line
    // appears and a read leaves no file.
    QVERIFY2(!run.err.contains("holds the data"), qPrintable(run.err));
    QVERIFY(!QFile::exists(folder.file("read.dat")));
}

// Three radios on one command line with the middle one not answering. The run as a whole exits 1,
// yet the first and third must still be written, so one failing port does not stop the others.
void tst_Rvk48CtlLink::fleetWriteTellsEachRadio() {
    SimRadio first({"--model", "R451"});
    SimRadio faulty({"--model", "R451", "--fault", "nowake"});
    SimRadio third({"--model", "R451"});
    QVERIFY(!first.port().isEmpty() && !faulty.port().isEmpty() && !third.port().isEmpty());
    const CtlRun write =
        runRvk48Ctl({"-v", "write", "--port", first.port(), "--port", faulty.port(), "--port",
                     third.port(), Fixture("channels-R451.dat")});
    QCOMPARE(write.exitCode, 1);
    // With -v, standard output has one summary line per port, in the order the ports were given.
    // Each line is the port, two spaces, ok or failed, two spaces and the seconds to two decimals,
    // e.g. "P  ok  1.23 s".
    const QStringList lines = QString::fromUtf8(write.out).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    const QRegularExpression line(QStringLiteral("^(\\S+)  (ok|failed)  \\d+\\.\\d\\d s$"));
    const QList<std::pair<QString, QString>> expected = {
        {first.port(), "ok"}, {faulty.port(), "failed"}, {third.port(), "ok"}};
    for (int i = 0; i < 3; ++i) {
        const QRegularExpressionMatch match = line.match(lines.at(i));
        QVERIFY2(match.hasMatch(), qPrintable(lines.at(i)));
        QCOMPARE(match.captured(1), expected.at(i).first);
        QCOMPARE(match.captured(2), expected.at(i).second);
    }
    // Every message says which radio it is about: the one that failed says why, the others
    // that they were written (told with -v).
    const QStringList ports{first.port(), faulty.port(), third.port()};
    const QString prefix = QStringLiteral("rvk48ctl: ");
    QMap<QString, QStringList> told;
    for (const QString &message : QString::fromUtf8(write.err).split('\n', Qt::SkipEmptyParts)) {
        QVERIFY2(message.startsWith(prefix), qPrintable(message));
        // The port is the text between the prefix and the next ": "; section(sep, 0, 0) returns
        // everything before the first separator, so "rvk48ctl: P: Writing completed!" is filed
        // under P.
        const QString port = message.mid(prefix.size()).section(QStringLiteral(": "), 0, 0);
        QVERIFY2(ports.contains(port), qPrintable(message));
        told[port] << message;
    }
    // All three ports must have at least one message, and no message may name anything but these
    // ports.
    QCOMPARE(told.size(), 3);
    QVERIFY2(told.value(faulty.port())
                 .join('\n')
                 .contains(QStringLiteral("Check all connections and the communication port")),
             qPrintable(write.err));
    // The radios that succeeded hold the file.
    TestFolder folder;
    // Each successful radio is read back into the same back.dat, overwritten on each pass, and
    // must hold the sample data.
    for (const SimRadio *radio : {&first, &third}) {
        QCOMPARE(rvk48ctl({"read", "--port", radio->port(), folder.file("back.dat")}).exitCode, 0);
        QCOMPARE(dumpJson(folder.file("back.dat")), dumpJson(Fixture("channels-R451.dat")));
    }
}

// One radio starts from a blank image and the other is programmed with the sample first. A single
// read with two ports must pair output files with ports in the order given.
void tst_Rvk48CtlLink::fleetReadSavesOneFilePerRadio() {
    TestFolder folder;
    folder.write("a.img", RadioSimulator::BlankImage("R451", 244));
    SimRadio blank({"--model", "R451", "--image", folder.file("a.img")});
    SimRadio programmed({"--model", "R451"});
    QVERIFY(!blank.port().isEmpty() && !programmed.port().isEmpty());
    QCOMPARE(
        rvk48ctl({"write", "--port", programmed.port(), Fixture("channels-R451.dat")}).exitCode, 0);
    const CtlRun read = runRvk48Ctl({"read", "--port", blank.port(), "--port", programmed.port(),
                                     folder.file("blank.dat"), folder.file("programmed.dat")});
    QCOMPARE(read.exitCode, 0);
    // Standard output names the saved files; only the programmed one's path is looked for.
    QVERIFY(read.out.contains(folder.file("programmed.dat").toUtf8()));
    QCOMPARE(dumpJson(folder.file("programmed.dat")), dumpJson(Fixture("channels-R451.dat")));
    const QJsonObject blankJson =
        QJsonDocument::fromJson(runRvk48Ctl({"dump", "--json", folder.file("blank.dat")}).out)
            .object();
    // The blank radio's file must carry the band of its own image, which is how the test tells it
    // apart from the other output.
    QCOMPARE(blankJson.value("BandText").toString(), QStringLiteral("450 - 470MHz"));
}

// Exit code 2 is expected for command-line mistakes, and 1 for a well-formed command whose port
// cannot be used.
void tst_Rvk48CtlLink::badArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("read without port") << QStringList{"read", "out.dat"} << 2;
    QTest::newRow("write without file") << QStringList{"write", "--port", "COM1"} << 2;
    QTest::newRow("unknown option") << QStringList{"read", "--speed", "1", "out.dat"} << 2;
    QTest::newRow("port that is no device")
        << QStringList{"read", "--port", "/dev/rvk48-none", "out.dat"} << 1;
}

void tst_Rvk48CtlLink::badArguments() {
    QFETCH(QStringList, args);
    TestFolder folder;
    // Rows give out.dat as a bare name. It is moved into the test folder so the check below can
    // tell whether anything was created there. A row ending in another argument, such as COM1,
    // keeps it unchanged.
    args.last() = args.last() == QLatin1String("out.dat") ? folder.file("out.dat") : args.last();
    QTEST(rvk48ctl(args).exitCode, "exitCode");
    QVERIFY(!QFile::exists(folder.file("out.dat")));
}

// After a write, compare must exit 0 and print exactly one line saying the radio holds the same
// data, with nothing else on standard output.
void tst_Rvk48CtlLink::compareAfterWriteFindsNoDifference() {
    SimRadio radio({"--model", "R451"});
    QVERIFY(!radio.port().isEmpty());
    QCOMPARE(rvk48ctl({"write", "--port", radio.port(), Fixture("channels-R451.dat")}).exitCode, 0);
    const CtlRun compare =
        runRvk48Ctl({"compare", "--port", radio.port(), Fixture("channels-R451.dat")});
    QVERIFY2(compare.exitCode == 0, compare.err.constData());
    QCOMPARE(compare.out, QByteArray("The radio holds the same data.\n"));
}

void tst_Rvk48CtlLink::compareListsWhatTheRadioHoldsOtherwise() {
    // The radio starts from a prepared image; a file read from it compares equal, and the same
    // file with one channel and one setting changed gives exactly those two lines.
    TestFolder folder;
    folder.write("radio.img", SampleImage("R451", 245));
    SimRadio radio({"--model", "R451", "--image", folder.file("radio.img")});
    QVERIFY(!radio.port().isEmpty());
    // A file read from the radio and compared straight away must match with exit 0 before anything
    // is changed, so the two differences below are the only ones possible.
    QCOMPARE(rvk48ctl({"read", "--port", radio.port(), folder.file("held.dat")}).exitCode, 0);
    QCOMPARE(rvk48ctl({"compare", "--port", radio.port(), folder.file("held.dat")}).exitCode, 0);

    QJsonObject json =
        QJsonDocument::fromJson(runRvk48Ctl({"dump", "--json", folder.file("held.dat")}).out)
            .object();
    // The second channel's RX frequency and the Fun squelch level are changed in the JSON form.
    // Their held values are kept to build the expected message.
    QJsonArray channels = json.value("Channels").toArray();
    QJsonObject second = channels.at(1).toObject();
    const QString number = QString::number(second.value("Channel").toInt());
    const QString heldRx = second.value("RxFreq").toString();
    second.insert("RxFreq", "451.50000");
    channels.replace(1, second);
    json.insert("Channels", channels);
    QJsonObject fun = json.value("Fun").toObject();
    const QString heldSquelch = QString::number(fun.value("SquelchLevel").toInt());
    fun.insert("SquelchLevel", 5);
    json.insert("Fun", fun);
    folder.write("changed.json", QJsonDocument(json).toJson());
    // build turns the edited JSON back into a data file that compare can take.
    QCOMPARE(rvk48ctl({"build", folder.file("changed.json"), folder.file("changed.dat")}).exitCode,
             0);

    const CtlRun compare =
        runRvk48Ctl({"compare", "--port", radio.port(), folder.file("changed.dat")});
    // Exit 3 means differences were found. Each difference is listed as "name: value in the data,
    // value in the radio", and here the channel line comes before the squelch line.
    QVERIFY2(compare.exitCode == 3, compare.err.constData());
    QCOMPARE(QString::fromUtf8(compare.out),
             QStringLiteral("Channel %1 RX Frequency: 451.50000 in the data, %2 in the radio\n"
                            "Squelch Level: 5 in the data, %3 in the radio\n")
                 .arg(number, heldRx, heldSquelch));
}

// A port or file that cannot be used gives 1. No port, or two ports, is a usage error and gives 2,
// since compare talks to one radio only. The missing-file row also names an unusable port, so it
// expects 1 either way.
void tst_Rvk48CtlLink::compareFailures_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("port that is no device")
        << QStringList{"compare", "--port", "/dev/rvk48-none", Fixture("channels-R451.dat")} << 1;
    QTest::newRow("file that is missing")
        << QStringList{"compare", "--port", "/dev/rvk48-none", Fixture("missing.dat")} << 1;
    QTest::newRow("without port") << QStringList{"compare", Fixture("channels-R451.dat")} << 2;
    QTest::newRow("two ports") << QStringList{"compare", "--port", "a",
                                              "--port",  "b",      Fixture("channels-R451.dat")}
                               << 2;
}

void tst_Rvk48CtlLink::compareFailures() {
    QFETCH(QStringList, args);
    const CtlRun run = runRvk48Ctl(args);
    QTEST(run.exitCode, "exitCode");
    // Whatever the failure, nothing may appear on standard output.
    QVERIFY(run.out.isEmpty());
}

void tst_Rvk48CtlLink::readKeepsABackupUnlessTold() {
    SimRadio radio({"--model", "R451"});
    QVERIFY(!radio.port().isEmpty());
    QCOMPARE(rvk48ctl({"write", "--port", radio.port(), Fixture("channels-R451.dat")}).exitCode, 0);
    TestFolder folder;
    // While home lives, the program's data folder is looked for under data in the test folder, and
    // backups under data/RVK-48/backups.
    const DataHome home(folder.file("data"));
    const QDir backups(folder.file("data/RVK-48/backups"));

    const Run read = rvk48ctl({"read", "--port", radio.port(), folder.file("read.dat")});
    QCOMPARE(read.exitCode, 0);
    // Keeping a backup is silent: nothing about it appears on standard error.
    QVERIFY2(!read.err.contains("backup"), qPrintable(read.err));
    const QStringList kept = backups.entryList(QDir::Files);
    QCOMPARE(kept.size(), 1);
    // A backup name is a four-digit year, month and day joined by hyphens, an underscore, six
    // digits of time, an underscore and the model code, ending in .dat.
    QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d_\\d{6}_R451\\.dat$")
                 .match(kept.constFirst())
                 .hasMatch(),
             qPrintable(kept.constFirst()));
    QCOMPARE(dumpJson(backups.filePath(kept.constFirst())), dumpJson(folder.file("read.dat")));

    // With --no-backup the read still saves its file, but the backup folder must list the same
    // single entry as before.
    const Run unkept =
        rvk48ctl({"read", "--port", radio.port(), "--no-backup", folder.file("again.dat")});
    QCOMPARE(unkept.exitCode, 0);
    QVERIFY(QFile::exists(folder.file("again.dat")));
    QCOMPARE(backups.entryList(QDir::Files), kept);
}

// A plain file takes the place of the data folder so that no backup can be made; the read must
// still succeed and save its file.
void tst_Rvk48CtlLink::readWhoseBackupFailsStillSucceeds() {
    SimRadio radio({"--model", "R451"});
    QVERIFY(!radio.port().isEmpty());
    TestFolder folder;
    folder.write("data", "a file where the data folder would be");
    const DataHome home(folder.file("data"));
    const Run read = rvk48ctl({"read", "--port", radio.port(), folder.file("read.dat")});
    QCOMPARE(read.exitCode, 0);
    QVERIFY(QFile::exists(folder.file("read.dat")));
    // Told once, beside the usual end of the read.
    const QStringList told = read.err.split('\n').filter("backup");
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.constFirst().contains(radio.port()), qPrintable(read.err));
}

namespace {

// A radio whose memory holds the sample channels and, in every bit that no window shows, a
// pattern of its own, as a radio programmed by other means might.
QByteArray RadioWithUnmodelledBits(const MemoryLayout &layout) {
    // Returns an empty array when the sample cannot be opened, which the caller catches with
    // QVERIFY before starting a radio.
    QFile file(Fixture("channels-R451.dat"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray sample = file.readAll();
    QByteArray image = RadioSimulator::BlankImage("R451", -1);
    // Every 16-byte block of each region the layout reads is filled. A region with a negative
    // fileBlock has no place in the sample file, so its blocks are skipped and keep what
    // BlankImage gave them.
    for (const MemoryRegion &region : layout.read()) {
        for (int i = 0; i < region.blocks; ++i) {
            if (region.fileBlock < 0)
                continue;
            // Block i of a region sits 16*i bytes past its radio address and comes from block
            // fileBlock+i of the sample. For example, i=2 in a region at 0x100 with fileBlock 5
            // copies sample bytes 112..127 to 0x120.
            const int at = region.radioAddress + i * 16;
            Block ours, pattern;
            std::copy_n(sample.constData() + (region.fileBlock + i) * 16, 16, ours.begin());
            // Each pattern byte is 0x5A XOR its address, truncated to 8 bits, e.g. 0x5A ^ 0x120
            // gives 0x7A, so neighbouring blocks carry different patterns.
            for (int b = 0; b < 16; ++b)
                pattern[b] = quint8(0x5A ^ (at + b));
            const Block held = MemoryLayout::KeepUnmodelledBits(ours, pattern, region.kind);
            // The merged block replaces the same 16 bytes at the radio address, leaving the image
            // size unchanged.
            image.replace(at, 16, reinterpret_cast<const char *>(held.data()), 16);
        }
    }
    return image;
}

} // namespace

// Builds the R451 memory layout from the model catalogue and starts an in-process simulator on the
// patterned image. It then reads, edits one channel, writes back and checks byte by byte that only
// that channel's RX bytes changed.
void tst_Rvk48CtlLink::readEditWriteChangesOnlyTheEditedChannel() {
    RadioModelList models;
    AppState all;
    BuildModelCatalogue(models, all);
    const MemoryLayout layout = MemoryLayout::ForModel(*models.FindModelByCode("R451"));
    const QByteArray before = RadioWithUnmodelledBits(layout);
    QVERIFY(!before.isEmpty());
    RadioSimulator radio;
    radio.setImage(before);
    QVERIFY(radio.start());

    // Read, change channel 5's RX through the JSON form, build the file again and write it.
    TestFolder folder;
    QCOMPARE(rvk48ctl({"read", "--port", radio.portPath(), folder.file("read.dat")}).exitCode, 0);
    const CtlRun dump = runRvk48Ctl({"dump", "--json", folder.file("read.dat")});
    QCOMPARE(dump.exitCode, 0);
    QJsonObject json = QJsonDocument::fromJson(dump.out).object();
    QJsonArray channels = json.value("Channels").toArray();
    bool edited = false;
    // Channels are matched by their Channel number, not by position. edited must become true, so a
    // dump without channel 5 fails the test instead of passing with nothing changed.
    for (qsizetype i = 0; i < channels.size(); ++i) {
        QJsonObject channel = channels.at(i).toObject();
        if (channel.value("Channel").toInt() == 5) {
            channel.insert("RxFreq", "462.55000");
            channels.replace(i, channel);
            edited = true;
        }
    }
    QVERIFY(edited);
    json.insert("Channels", channels);
    folder.write("edited.json", QJsonDocument(json).toJson());
    QCOMPARE(runRvk48Ctl({"build", folder.file("edited.json"), folder.file("edited.dat")}).exitCode,
             0);
    QCOMPARE(rvk48ctl({"write", "--port", radio.portPath(), folder.file("edited.dat")}).exitCode,
             0);

    const QByteArray after = radio.image();
    // Channel 5 is the fifth 16-byte block of the Channels region, at offset 4*16, and its first
    // four bytes are the ones allowed to change. For example, a region at 0x10 puts them at
    // 0x50..0x53.
    const int edited5 = layout.region(MemoryRegionKind::Channels).radioAddress + 4 * 16;
    QCOMPARE(after.size(), before.size());
    // Every other byte, unmodelled pattern bits included, must come back exactly as before. The
    // message names the first changed address in three hex digits.
    for (int at = 0; at < before.size(); ++at) {
        if (at >= edited5 && at < edited5 + 4) // channel 5's RX: the edit
            continue;
        QVERIFY2(after.at(at) == before.at(at),
                 qPrintable(QStringLiteral("byte 0x%1 changed").arg(at, 3, 16, QChar('0'))));
    }
    // The four edited bytes are checked against a fixed byte string, not merely for having
    // changed.
    QCOMPARE(after.mid(edited5, 4), QByteArray::fromHex("00502546"));
}

// One row uses the echoing cable alone and one adds --line-speed; both must behave alike.
void tst_Rvk48CtlLink::echoingCableWorksLikeAnyOther_data() {
    QTest::addColumn<QStringList>("cable");
    QTest::newRow("one-wire cable") << QStringList{"--echo"};
    QTest::newRow("one-wire cable at line speed") << QStringList{"--echo", "--line-speed"};
}

// A cable that returns every byte sent (TX and RX on the radio's one data pin) carries a write,
// a read, a compare and an identification as any other cable does.
void tst_Rvk48CtlLink::echoingCableWorksLikeAnyOther() {
    QFETCH(QStringList, cable);
    TestFolder folder;
    // The cable options are appended after the radio's own, so each row puts its cable in front of
    // the same R451 with a saved image.
    SimRadio radio(QStringList{"--model", "R451", "--save-image", folder.file("radio.bin")} +
                   cable);
    QVERIFY(!radio.port().isEmpty());
    const Run write = rvk48ctl({"write", "--port", radio.port(), Fixture("channels-R451.dat")});
    QVERIFY2(write.exitCode == 0, qPrintable(write.err));
    const Run read = rvk48ctl({"read", "--port", radio.port(), folder.file("back.dat")});
    QVERIFY2(read.exitCode == 0, qPrintable(read.err));
    QCOMPARE(dumpJson(folder.file("back.dat")), dumpJson(Fixture("channels-R451.dat")));
    const Run compare = rvk48ctl({"compare", "--port", radio.port(), Fixture("channels-R451.dat")});
    QVERIFY2(compare.exitCode == 0, qPrintable(compare.err));
    // identify must also come through the echo and print the model code.
    const CtlRun identify = runRvk48Ctl({"identify", "--port", radio.port()});
    QVERIFY2(identify.exitCode == 0, identify.err.constData());
    QVERIFY2(identify.out.contains("R451"), identify.out.constData());
}

// A loop-back plug returns what it is sent with no radio behind it, for a read and a write. An
// echo cable in front of a radio that does not wake is tried with a write.
void tst_Rvk48CtlLink::cableWithoutRadioIsALineFault_data() {
    QTest::addColumn<QStringList>("cable");
    QTest::addColumn<QString>("command");
    QTest::newRow("loop-back plug, read") << QStringList{"--loopback"} << "read";
    QTest::newRow("loop-back plug, write") << QStringList{"--loopback"} << "write";
    QTest::newRow("radio off behind a one-wire cable, write")
        << QStringList{"--echo", "--fault", "nowake"} << "write";
}

// What comes back through a cable with no radio behind it is never taken for a radio: no
// unknown model, and above all no invitation to force a write.
void tst_Rvk48CtlLink::cableWithoutRadioIsALineFault() {
    QFETCH(QStringList, cable);
    QFETCH(QString, command);
    SimRadio radio(QStringList{"--model", "R451"} + cable);
    QVERIFY(!radio.port().isEmpty());
    TestFolder folder;
    // The read goes into the folder, so the check at the end can see that no file appeared.
    const Run run = exchangeWithSample(command, radio, folder);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("Check all connections and the communication port")),
             qPrintable(run.err));
    QVERIFY2(!run.err.contains(QStringLiteral("--force")), qPrintable(run.err));
    // Both words are rejected anywhere in standard error, so any line blaming the model or
    // offering --force fails here.
    QVERIFY2(!run.err.contains(QStringLiteral("model")), qPrintable(run.err));
    QVERIFY(!QFile::exists(folder.file("read.dat")));
}

// An echo that comes back other than it was sent is a fault of the line: the exchange fails
// with the connection message, and the next one, on a line that is sound again, goes through.
void tst_Rvk48CtlLink::changedEchoIsALineFault() {
    // The echo cable carries the badecho@3 fault. The first write must fail with the connection
    // message, without offering --force.
    SimRadio radio({"--model", "R451", "--echo", "--fault", "badecho@3"});
    QVERIFY(!radio.port().isEmpty());
    const Run garbled = rvk48ctl({"write", "--port", radio.port(), Fixture("channels-R451.dat")});
    QCOMPARE(garbled.exitCode, 1);
    QVERIFY2(
        garbled.err.contains(QStringLiteral("Check all connections and the communication port")),
        qPrintable(garbled.err));
    QVERIFY2(!garbled.err.contains(QStringLiteral("--force")), qPrintable(garbled.err));
    // The same simulator serves the second write, which must succeed.
    const Run sound = rvk48ctl({"write", "--port", radio.port(), Fixture("channels-R451.dat")});
    QVERIFY2(sound.exitCode == 0, qPrintable(sound.err));
}

// QTEST_GUILESS_MAIN builds main() on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_Rvk48CtlLink)
#include "tst_Rvk48CtlLink.moc"
