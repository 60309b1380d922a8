/*
 * Runs the rvk48ctl binary from RVK48_BIN_DIR as a child process with a controlled locale, runtime
 * folder, working directory and standard input, and checks what a shell user sees. rvk48ctl()
 * feeds the input, waits up to a minute and returns the exit code and both streams.
 * rvk48ctlOnTerminal() puts standard error on a pseudo-terminal to capture what a terminal would
 * show. dumpJson() turns data bytes into comparable JSON through the program's own dump read from
 * standard input. A run from rvk48ctl() that does not start or end normally comes back with exit
 * code -1, which fails any check of the code.
 */
#include "support/Rvk48Ctl.h"
#include "support/SimRadio.h"
#include "support/TempDir.h"

#include "sim/RadioSimProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

// rvk48ctl as a shell user meets it: one message shape in the locale's language, "-" for the
// standard streams, progress only on a terminal, outputs checked before the radio is touched,
// and identify.

namespace {

// In rvk48ctl, exitCode stays -1 and both streams stay empty when the process did not start, timed
// out or crashed.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Callers change single fields with C++20 designated initializers, which must name members in
// declaration order, e.g. {.input = dat, .workDir = dir} keeps lang at "C".
struct Options {
    QByteArray lang = "C";
    QByteArray input{}; // written to standard input
    QString workDir{};  // empty: the test's own
    // false removes XDG_RUNTIME_DIR from the child's environment.
    bool keepRuntimeDir = true;
};

QProcessEnvironment environment(const Options &options) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both are removed to let LANG alone
    // choose the message language.
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(options.lang));
    if (!options.keepRuntimeDir)
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    return env;
}

Run rvk48ctl(const QStringList &args, const Options &options = {}) {
    QProcess process;
    process.setProcessEnvironment(environment(options));
    if (!options.workDir.isEmpty())
        process.setWorkingDirectory(options.workDir);
    process.start(QStringLiteral(RVK48_BIN_DIR "/rvk48ctl"), args);
    // A process that fails to start yields a default Run with exit code -1.
    if (!process.waitForStarted())
        return {};
    // The input is written and the channel closed before waiting, so a command reading standard
    // input sees its end. With no input, the command reads end of file at once.
    process.write(options.input);
    process.closeWriteChannel();
    Run run;
    // Waits up to 60 seconds; a timeout or a crash returns exit code -1 with both streams empty.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    // An unreadable file gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The data of a dump without the time of the save.
QJsonObject dumpJson(const QByteArray &dat) {
    // The data go in on standard input through "-". Output that is not a JSON object gives an
    // empty object. FileStamp is removed so that two saves of the same data compare equal.
    QJsonObject json =
        QJsonDocument::fromJson(rvk48ctl({"dump", "--json", "-"}, {.input = dat}).out).object();
    json.remove(QStringLiteral("FileStamp"));
    return json;
}

// Everything written to a pseudo-terminal's master side so far.
QByteArray drain(int master) {
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        // The master is non-blocking, so read returns -1 once nothing is waiting and the loop ends
        // with what was gathered; 0 or any error ends it too.
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            return bytes;
        bytes.append(buffer, n);
    }
}

// rvk48ctl with its stderr on a terminal (stdout stays a pipe): what the terminal showed.
Run rvk48ctlOnTerminal(const QStringList &args) {
    int master = -1, slave = -1;
    // openpty gives a connected master and slave pair; if it fails, a default Run with exit code
    // -1 is returned.
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return {};
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    QProcess process;
    process.setProcessEnvironment(environment({}));
    // The modifier runs in the child after fork and before exec, making the slave its standard
    // error. The program therefore sees a terminal there, while standard output stays QProcess's
    // pipe.
    process.setChildProcessModifier([slave] { ::dup2(slave, STDERR_FILENO); });
    process.start(QStringLiteral(RVK48_BIN_DIR "/rvk48ctl"), args);
    ::close(slave);
    Run run;
    // The terminal is read while the command runs, so that it never blocks on a full one.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(100))
        run.err += drain(master);
    // A last drain picks up whatever the program wrote just before it exited.
    run.err += drain(master);
    ::close(master);
    // A crash leaves exitCode at -1.
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    return run;
}

} // namespace

// Each slot runs the program afresh. Those that need a radio start their own SimRadio, and those
// that write files use their own TestFolder.
class tst_Rvk48CtlShell : public QObject {
    Q_OBJECT
private slots:
    void failuresHaveOneShapeInTheLocalesLanguage_data();
    void failuresHaveOneShapeInTheLocalesLanguage();
    void dashStandsForTheStandardStreams();
    void valuesAreWordedInTheLocalesLanguage_data();
    void valuesAreWordedInTheLocalesLanguage();
    void outputIsCheckedBeforeTheRadioIsWoken();
    void progressIsDrawnOnlyOnATerminal_data();
    void progressIsDrawnOnlyOnATerminal();
    void successIsSilentUnlessVerbose();
    void identifyTellsTheModelAndLeavesTheRadioReady();
    void identifyOfAnUnknownModelFails();
    void compareAndPortsSpeakJson();
    void helpAndUsageNeedNoRuntimeFolder_data();
    void helpAndUsageNeedNoRuntimeFolder();
    void helpTellsTheTruth();
};

// Rows pair a command with the one message it must fail with: the subject before ": " and the
// problem text after it, in English and in Chinese.
void tst_Rvk48CtlShell::failuresHaveOneShapeInTheLocalesLanguage_data() {
    QTest::addColumn<QStringList>("args"); // @ is the test's folder
    QTest::addColumn<QString>("what");     // English|Chinese where it is a word
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    const QString notData = QStringLiteral("@/notdata.dat");
    QTest::newRow("missing file") << QStringList{"dump", "@/missing.dat"} << "@/missing.dat"
                                  << "no such file"
                                  << "文件不存在";
    QTest::newRow("not a data file")
        << QStringList{"dump", notData} << notData << "The data file is damaged or incomplete."
        << "数据文件已损坏或不完整！";
    // The dash reads standard input, whose name in the message follows the language, so this row
    // gives both words.
    QTest::newRow("not a data file on stdin")
        << QStringList{"export-csv", "-", "@/out.csv"} << "standard input|标准输入"
        << "The data file is damaged or incomplete."
        << "数据文件已损坏或不完整！";
    QTest::newRow("output in a missing folder")
        << QStringList{"new", "@/none/out.dat"} << "@/none/out.dat"
        << "cannot be written: the folder @/none does not exist"
        << "无法写入：文件夹 @/none 不存在";
    // A folder nobody may write in, whatever its permission bits say to the super-user.
    QTest::newRow("output in a folder that takes no file")
        << QStringList{"export-csv", Fixture("channels-R451.dat"), "/proc/out.csv"}
        << "/proc/out.csv"
        << "cannot be written: permission denied in the folder /proc"
        << "无法写入：没有文件夹 /proc 的写入权限";
    QTest::newRow("output that is a folder") << QStringList{"new", "@"} << "@"
                                             << "is a folder, not a file"
                                             << "这是文件夹，不是文件";
    // The output is what fails, before the port is even looked at.
    QTest::newRow("read into a missing folder")
        << QStringList{"read", "--port", "/dev/rvk48-none", "@/none/out.dat"} << "@/none/out.dat"
        << "cannot be written: the folder @/none does not exist"
        << "无法写入：文件夹 @/none 不存在";
    QTest::newRow("import into a missing folder")
        << QStringList{"import-csv", Fixture("channels-R451.dat"), "@/in.csv", "@/none/out.dat"}
        << "@/none/out.dat"
        << "cannot be written: the folder @/none does not exist"
        << "无法写入：文件夹 @/none 不存在";
    // When the device path does not exist, the port itself is the subject.
    QTest::newRow("no such port") << QStringList{"read", "--port", "/dev/rvk48-none", "@/o.dat"}
                                  << "/dev/rvk48-none"
                                  << "no such device"
                                  << "没有这个设备";
    // /dev/null exists, but it is rejected as not a serial device.
    QTest::newRow("not a serial device")
        << QStringList{"write", "--port", "/dev/null", Fixture("channels-R451.dat")} << "/dev/null"
        << "not a serial device"
        << "不是串口设备";
    QTest::newRow("a file as the port")
        << QStringList{"identify", "--port", Fixture("channels-R451.dat")}
        << Fixture("channels-R451.dat") << "not a serial device"
        << "不是串口设备";
}

void tst_Rvk48CtlShell::failuresHaveOneShapeInTheLocalesLanguage() {
    QFETCH(QStringList, args);
    QFETCH(QString, what);
    TestFolder folder;
    folder.write("notdata.dat", "not the data of a radio\n");
    // The last character of folder.path() is dropped before it replaces @. For example, a path
    // "/tmp/t/" would turn "@/none/out.dat" into "/tmp/t/none/out.dat".
    const QString at = folder.path().chopped(1);
    args.replaceInStrings(QStringLiteral("@"), at);
    what.replace(QStringLiteral("@"), at);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    // Each row runs in the C locale, in British English and in Simplified Chinese; the first two
    // expect the English text.
    const struct {
        QByteArray lang;
        QString problem;
    } locales[] = {{"C", english}, {"en_GB.UTF-8", english}, {"zh_CN.UTF-8", chinese}};
    for (const auto &locale : locales) {
        QString problem = locale.problem;
        problem.replace(QStringLiteral("@"), at);
        // Chinese locales take the subject's part after the last |, the others the part before the
        // first one; a subject without | is the same in both.
        const QString subject = locale.lang.startsWith("zh") ? what.section(QLatin1Char('|'), -1)
                                                             : what.section(QLatin1Char('|'), 0, 0);
        const Run run =
            rvk48ctl(args, {.lang = locale.lang, .input = "not the data of a radio either"});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("rvk48ctl: %1: %2\n").arg(subject, problem));
        QCOMPARE(run.out, QByteArray()); // nothing printed as if it had worked
    }
    // No row may leave o.dat behind, including the missing-port read that names it as output.
    QVERIFY(!QFile::exists(folder.file("o.dat")));
}

void tst_Rvk48CtlShell::dashStandsForTheStandardStreams() {
    TestFolder folder;
    // Runs in the test folder, so a file wrongly named "-" would appear there and be caught at the
    // end.
    const Options here{.workDir = folder.path()};
    const QByteArray dat = readFile(Fixture("channels-R451.dat"));

    const Run made = rvk48ctl({"new", "--model", "R151", "-"}, here);
    QCOMPARE(made.exitCode, 0);
    // A new file written to standard output is checked for its full size and for the model asked
    // for, read back through dump on standard input.
    QCOMPARE(made.out.size(), 992);
    QCOMPARE(dumpJson(made.out).value("ModelCode").toString(), QStringLiteral("R151"));

    // Export from standard input to standard output must give the same CSV as the file-to-file
    // export.
    const Run csv = rvk48ctl({"export-csv", "-", "-"}, {.input = dat, .workDir = folder.path()});
    QCOMPARE(csv.exitCode, 0);
    QCOMPARE(rvk48ctl({"export-csv", Fixture("channels-R451.dat"), folder.file("a.csv")}).exitCode,
             0);
    QCOMPARE(csv.out, folder.read("a.csv"));

    // import-csv takes a base data file, the CSV and an output. Here the CSV comes on standard
    // input and the data go to standard output.
    const Run imported = rvk48ctl({"import-csv", Fixture("channels-R451.dat"), "-", "-"},
                                  {.input = csv.out, .workDir = folder.path()});
    QCOMPARE(imported.exitCode, 0);
    QCOMPARE(dumpJson(imported.out), dumpJson(dat));

    const Run json = rvk48ctl({"dump", "--json", "-"}, {.input = dat, .workDir = folder.path()});
    // dump --json followed by build, both through pipes, must give back the same data.
    const Run built = rvk48ctl({"build", "-", "-"}, {.input = json.out, .workDir = folder.path()});
    QCOMPARE(built.exitCode, 0);
    QCOMPARE(dumpJson(built.out), dumpJson(dat));

    // print writes PDF; only its header and trailer are checked.
    const Run pdf = rvk48ctl({"print", "-", "-"}, {.input = dat, .workDir = folder.path()});
    QCOMPARE(pdf.exitCode, 0);
    QVERIFY(pdf.out.startsWith("%PDF-"));
    QVERIFY(pdf.out.trimmed().endsWith("%%EOF"));

    // Two inputs cannot both be standard input.
    QCOMPARE(rvk48ctl({"import-csv", "-", "-", folder.file("x.dat")}, here).exitCode, 2);
    // No file named "-" was made on the way.
    QVERIFY(!QFile::exists(folder.file("-")));
}

// Rows hold lines expected in a plain dump of the sample, and in a compare of the sample with a
// copy that has SideKey 1 and channel 1 at TxPower 0.
void tst_Rvk48CtlShell::valuesAreWordedInTheLocalesLanguage_data() {
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QStringList>("dumped");
    QTest::addColumn<QStringList>("compared");
    QTest::newRow("English")
        << QByteArray("C")
        << QStringList{"  SideKey              2    High/Low Power\n",
                       "   2  441.00000  -          None    None    Low    Wide    Yes"}
        << QStringList{"Channel 1 TX Power: High in the first file, Low in the second",
                       "Side Key: High/Low Power in the first file, Monitor in the second"};
    QTest::newRow("Chinese")
        << QByteArray("zh_CN.UTF-8")
        << QStringList{"  SideKey              2    功率高/低\n",
                       "   2  441.00000  -          无      无      低     宽带    是"}
        << QStringList{"信道 1 发射功率：第一个文件为 高，第二个文件为 低",
                       "侧键功能：第一个文件为 功率高/低，第二个文件为 监听"};
}

// The words of values follow the language the messages speak, so that no line mixes two.
void tst_Rvk48CtlShell::valuesAreWordedInTheLocalesLanguage() {
    QFETCH(QByteArray, lang);
    QFETCH(QStringList, dumped);
    QFETCH(QStringList, compared);
    TestFolder folder;
    const Options options{.lang = lang, .workDir = folder.path()};
    QJsonObject json = dumpJson(readFile(Fixture("channels-R451.dat")));
    QJsonObject fun = json.value("Fun").toObject();
    // Only these two fields change, so compare must print exactly two lines, worded Low and
    // Monitor in English.
    fun.insert("SideKey", 1);
    json.insert("Fun", fun);
    QJsonArray channels = json.value("Channels").toArray();
    QJsonObject first = channels.at(0).toObject();
    first.insert("TxPower", 0);
    channels.replace(0, first);
    json.insert("Channels", channels);
    folder.write("b.json", QJsonDocument(json).toJson());
    // Relative names work because the program runs in the test folder.
    QCOMPARE(rvk48ctl({"build", "b.json", "b.dat"}, options).exitCode, 0);

    const QString dump =
        QString::fromUtf8(rvk48ctl({"dump", Fixture("channels-R451.dat")}, options).out);
    for (const QString &line : dumped)
        QVERIFY2(dump.contains(line), qPrintable(dump));
    const Run compare = rvk48ctl({"compare", Fixture("channels-R451.dat"), "b.dat"}, options);
    // Compare of two files also exits 3 on differences, and its lines must be exactly the expected
    // ones, in order.
    QCOMPARE(compare.exitCode, 3);
    QCOMPARE(QString::fromUtf8(compare.out).split(u'\n', Qt::SkipEmptyParts), compared);
}

void tst_Rvk48CtlShell::outputIsCheckedBeforeTheRadioIsWoken() {
    TestFolder folder;
    SimRadio radio({"--model", "R451", "--log", folder.file("frames.log")});
    QVERIFY(!radio.port().isEmpty());
    // The folder none/ does not exist, so the output check fails and the read must stop before
    // sending anything to the radio.
    const Run read = rvk48ctl({"read", "--port", radio.port(), folder.file("none/read.dat")});
    QCOMPARE(read.exitCode, 1);
    // The message names the output file, not the port.
    QVERIFY2(read.err.startsWith("rvk48ctl: " + folder.file("none/read.dat").toUtf8() + ": "),
             read.err.constData());
    // A read that can be saved wakes the radio; the log is the radio's word for it.
    QCOMPARE(folder.read("frames.log"), QByteArray());
    // A read into the folder itself succeeds and fills the log, showing that an empty log above
    // means the radio was not touched.
    QCOMPARE(rvk48ctl({"read", "--port", radio.port(), folder.file("read.dat")}).exitCode, 0);
    QVERIFY(!folder.read("frames.log").isEmpty());
}

// read, write and compare must draw progress on a terminal; -q on a read must draw none.
void tst_Rvk48CtlShell::progressIsDrawnOnlyOnATerminal_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("quiet");
    QTest::newRow("read") << "read" << false;
    QTest::newRow("write") << "write" << false;
    QTest::newRow("compare") << "compare" << false;
    QTest::newRow("quiet read") << "read" << true;
}

void tst_Rvk48CtlShell::progressIsDrawnOnlyOnATerminal() {
    QFETCH(QString, command);
    QFETCH(bool, quiet);
    SimRadio first;
    SimRadio second;
    QVERIFY(!first.port().isEmpty() && !second.port().isEmpty());
    TestFolder folder;
    // compare takes only one port. read needs one output file per port, and write sends one input
    // to all.
    QStringList args{command, "--port", first.port()};
    if (command != QLatin1String("compare"))
        args << "--port" << second.port();
    if (command == QLatin1String("read"))
        args << folder.file("a.dat") << folder.file("b.dat");
    else
        args << Fixture("channels-R451.dat");
    if (quiet)
        args.prepend("-q");

    const Run terminal = rvk48ctlOnTerminal(args);
    // compare passes with 0 or with 3, since it succeeds whether or not the radio holds the
    // sample.
    QVERIFY2(terminal.exitCode == 0 ||
                 (command == QLatin1String("compare") && terminal.exitCode == 3),
             terminal.err.constData());
    if (quiet) {
        QCOMPARE(terminal.err, QByteArray());
    } else {
        // One line per port, redrawn in place, and taken away at the end.
        const QByteArray done = "] 100%";
        QVERIFY2(terminal.err.contains(first.port().toUtf8() + " ["), terminal.err.constData());
        QVERIFY2(terminal.err.contains(done), terminal.err.constData());
        if (command != QLatin1String("compare"))
            QVERIFY2(terminal.err.contains(second.port().toUtf8() + " ["),
                     terminal.err.constData());
        // The run ends with ESC [J, which erases from the cursor to the end of the screen and so
        // takes the progress lines away.
        QVERIFY(terminal.err.endsWith("\x1b[J"));
    }

    // The same command through a pipe must exit the same way and write nothing to standard error.
    const Run piped = rvk48ctl(args);
    QCOMPARE(piped.exitCode, terminal.exitCode);
    QCOMPARE(piped.err, QByteArray());
    // Standard output is the same either way, but for the seconds each radio took.
    const QRegularExpression seconds(QStringLiteral("\\d+\\.\\d\\d s"));
    // Each "N.NN s" is replaced by "s" before comparing, e.g. "12.34 s" becomes "s".
    QCOMPARE(QString::fromUtf8(piped.out).replace(seconds, "s"),
             QString::fromUtf8(terminal.out).replace(seconds, "s"));
}

void tst_Rvk48CtlShell::successIsSilentUnlessVerbose() {
    SimRadio radio;
    QVERIFY(!radio.port().isEmpty());
    const QStringList write{"write", "--port", radio.port(), Fixture("channels-R451.dat")};
    const Run silent = rvk48ctl(write);
    QCOMPARE(silent.exitCode, 0);
    QCOMPARE(silent.err, QByteArray());
    // -v before the command in Chinese, and --verbose after its own options in English: both must
    // give one completion line naming the port.
    const Run verbose = rvk48ctl(QStringList{"-v"} + write, {.lang = "zh_CN.UTF-8"});
    QCOMPARE(verbose.exitCode, 0);
    QCOMPARE(QString::fromUtf8(verbose.err),
             QStringLiteral("rvk48ctl: %1: 写入完成！\n").arg(radio.port()));
    // The option also works among the command's own.
    QCOMPARE(rvk48ctl(write + QStringList{"--verbose"}).err,
             "rvk48ctl: " + radio.port().toUtf8() + ": Writing completed!\n");
}

void tst_Rvk48CtlShell::identifyTellsTheModelAndLeavesTheRadioReady() {
    SimRadio radio({"--model", "R151"});
    QVERIFY(!radio.port().isEmpty());
    const Run text = rvk48ctl({"identify", "--port", radio.port()});
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.err, QByteArray());
    // Text output starts with the model line and a Bands: header, with each band indented by two
    // spaces.
    QVERIFY2(text.out.startsWith("Model: R151 RVK-48(VHF)\nBands:\n"), text.out.constData());
    QVERIFY2(text.out.contains("\n  150 - 174MHz\n"), text.out.constData());

    const Run json = rvk48ctl({"identify", "--json", "--port", radio.port()});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    QCOMPARE(object.value("ModelCode").toString(), QStringLiteral("R151"));
    QCOMPARE(object.value("Port").toString(), radio.port());
    QVERIFY(object.value("Bands").toArray().contains(QStringLiteral("150 - 174MHz")));
    // The JSON must list as many bands as the text has lines that start with two spaces.
    QCOMPARE(object.value("Bands").toArray().size(), text.out.count("\n  "));

    // The radio went back to normal use: a full read right after works.
    TestFolder folder;
    QCOMPARE(rvk48ctl({"read", "--port", radio.port(), folder.file("r.dat")}).exitCode, 0);
}

void tst_Rvk48CtlShell::identifyOfAnUnknownModelFails() {
    SimRadio radio({"--model", "R451", "--fault", "model=X999"});
    QVERIFY(!radio.port().isEmpty());
    // Identify fails with exit 1 and the unknown-model message, and prints nothing on standard
    // output.
    const Run run = rvk48ctl({"identify", "--port", radio.port()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err),
             QStringLiteral("rvk48ctl: %1: the radio is a model this program does not know "
                            "(X999)\n")
                 .arg(radio.port()));
}

void tst_Rvk48CtlShell::compareAndPortsSpeakJson() {
    SimRadio radio;
    QVERIFY(!radio.port().isEmpty());
    QCOMPARE(rvk48ctl({"write", "--port", radio.port(), Fixture("channels-R451.dat")}).exitCode, 0);
    const Run same =
        rvk48ctl({"compare", "--json", "--port", radio.port(), Fixture("channels-R451.dat")});
    QCOMPARE(same.exitCode, 0);
    QJsonObject json = QJsonDocument::fromJson(same.out).object();
    QCOMPARE(json.value("Identical").toBool(), true);
    QCOMPARE(json.value("Differences").toArray().size(), 0);

    // A fresh file from new goes to compare on standard input; the test expects it to differ from
    // the sample just written.
    const Run blank = rvk48ctl({"new", "-"});
    const Run differs =
        rvk48ctl({"compare", "--port", radio.port(), "--json", "-"}, {.input = blank.out});
    QCOMPARE(differs.exitCode, 3);
    json = QJsonDocument::fromJson(differs.out).object();
    QCOMPARE(json.value("Identical").toBool(), false);
    const QJsonArray lines = json.value("Differences").toArray();
    QVERIFY(!lines.isEmpty());
    // The same lines as the text form, one string each.
    const Run text = rvk48ctl({"compare", "--port", radio.port(), "-"}, {.input = blank.out});
    QStringList expected;
    for (const QJsonValue &line : lines)
        expected << line.toString();
    // The text lines must be the JSON strings joined by newlines, with one trailing newline.
    QCOMPARE(QString::fromUtf8(text.out), expected.join('\n') + '\n');

    const Run ports = rvk48ctl({"ports", "--json"});
    QCOMPARE(ports.exitCode, 0);
    QJsonParseError error;
    // ports --json must parse as a JSON array, empty or not.
    QVERIFY(QJsonDocument::fromJson(ports.out, &error).isArray());
}

// Rows cover help, usage errors and a print that succeeds; each is run without XDG_RUNTIME_DIR.
void tst_Rvk48CtlShell::helpAndUsageNeedNoRuntimeFolder_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("print --help") << QStringList{"print", "--help"} << 0;
    QTest::newRow("print without files") << QStringList{"print"} << 2;
    QTest::newRow("print with a bad option") << QStringList{"print", "--pages", "x", "y"} << 2;
    QTest::newRow("print to a file")
        << QStringList{"print", Fixture("channels-R451.dat"), "@"} << 0;
}

void tst_Rvk48CtlShell::helpAndUsageNeedNoRuntimeFolder() {
    QFETCH(QStringList, args);
    TestFolder folder;
    args.replaceInStrings(QStringLiteral("@"), folder.file("out.pdf"));
    const Run run = rvk48ctl(args, {.keepRuntimeDir = false});
    QTEST(run.exitCode, "exitCode");
    // No message may mention the missing variable, whatever the exit code.
    QVERIFY2(!run.err.contains("XDG_RUNTIME_DIR"), run.err.constData());
}

void tst_Rvk48CtlShell::helpTellsTheTruth() {
    const QString help = QString::fromUtf8(rvk48ctl({"--help"}).out);
    // The general help must list exit code 3 for compare finding differences.
    QVERIFY2(help.contains(QLatin1String("3 compare found differences")), qPrintable(help));
    // -V and --version must print the same text.
    QCOMPARE(rvk48ctl({"-V"}).out, rvk48ctl({"--version"}).out);
    // compare takes one port: its help must not invite a second.
    const QString compare = QString::fromUtf8(rvk48ctl({"compare", "--help"}).out);
    QVERIFY2(!compare.simplified().contains(QLatin1String("once for each")), qPrintable(compare));
    QVERIFY(QString::fromUtf8(rvk48ctl({"write", "--help"}).out)
                .simplified()
                .contains(QLatin1String("once for each radio")));
    // The simulator's own help must mention the unplug@K fault form.
    const CtlRun sim = runProgram(QStringLiteral("rvk48-radio-sim"), {"--help"});
    QVERIFY2(sim.out.contains("unplug@K"), sim.out.constData());
}

// QTEST_GUILESS_MAIN builds main() on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_Rvk48CtlShell)
#include "tst_Rvk48CtlShell.moc"
