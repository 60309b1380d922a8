/*
 * Starts rvk48ctl, rvk48-radio-sim and rvk48 as separate processes and checks exit codes, stdout
 * and stderr as a shell user would see them. Most slots are data-driven: each *_data table gives
 * rows that the matching slot reads with QFETCH. Rows that name files use a fresh TestFolder, with
 * "@DIR/" replaced by its path. A run that must fail can then be checked to have created nothing,
 * and one that must succeed is read back through the dump command's JSON.
 */
#include "app/Version.h"
#include "support/Rvk48Ctl.h"
#include "support/TempDir.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

// How the three programs take their arguments: help, version, usage errors and the forms of
// options, seen from a shell.

namespace {

// The commands whose usage errors must repeat the command's own usage line. "help" is absent, so
// errors after "help" expect the generic hint instead.
const QStringList kCommands = {"dump", "new", "read", "write", "ports", "print"};

QString fixture(const char *name) {
    return QStringLiteral(RVK48_FIXTURES "/") + name;
}

// "@DIR/" in an argument stands for the test's folder.
QStringList inFolder(QStringList args, const TestFolder &folder) {
    // Every argument is rewritten, including ones like "--model=" that hold no marker. The folder
    // path already ends with a separator, so "@DIR/out.dat" becomes "<tmp>/out.dat".
    return args.replaceInStrings(QStringLiteral("@DIR/"), folder.path());
}

QJsonObject dumpJson(const QString &path) {
    // A failed dump leaves stdout empty; fromJson then gives a null document whose object is
    // empty, and the value checks fail on empty strings.
    return QJsonDocument::fromJson(runRvk48Ctl({"dump", "--json", path}).out).object();
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void helpGoesToStdout_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected");
        // Each entry only has to appear somewhere in stdout. The trailing space after each command
        // name keeps, for example, "dump" inside another word from matching.
        const QStringList list = {"Usage: rvk48ctl COMMAND",
                                  "dump ",
                                  "new ",
                                  "read ",
                                  "write ",
                                  "ports ",
                                  "print ",
                                  "help ",
                                  "--version",
                                  "rvk48ctl(1)"};
        QTest::newRow("--help") << "rvk48ctl" << QStringList{"--help"} << list;
        QTest::newRow("-h") << "rvk48ctl" << QStringList{"-h"} << list;
        QTest::newRow("help") << "rvk48ctl" << QStringList{"help"} << list;
        QTest::newRow("help --help") << "rvk48ctl" << QStringList{"help", "--help"} << list;
        const QStringList dump = {"Usage: rvk48ctl dump [--json] FILE.dat\n", "FILE.dat  ",
                                  "--json  ", "-h, --help"};
        QTest::newRow("dump --help") << "rvk48ctl" << QStringList{"dump", "--help"} << dump;
        QTest::newRow("help dump") << "rvk48ctl" << QStringList{"help", "dump"} << dump;
        // A help request still wins when an unknown option comes before it: exit 0 and the dump
        // help.
        QTest::newRow("help wins over a bad option")
            << "rvk48ctl" << QStringList{"dump", "--xml", "-h"} << dump;
        // The file argument before --help is never opened; help is printed regardless.
        QTest::newRow("write --help")
            << "rvk48ctl" << QStringList{"write", "x.dat", "--help"}
            << QStringList{"Usage: rvk48ctl write --port PORT... [--force] [--number-from N] "
                           "[--message-a TEXT] [--message-b TEXT] IN.dat\n",
                           "--port PORT  ", "--force  ", "--number-from N  "};
        QTest::newRow("new --help")
            << "rvk48ctl" << QStringList{"new", "--help"}
            << QStringList{"[--model CODE] [--band TEXT] OUT.dat", "--model CODE", "--band TEXT"};
        QTest::newRow("ports --help")
            << "rvk48ctl" << QStringList{"ports", "--help"}
            << QStringList{"Usage: rvk48ctl ports [--long] [--json]\n", "--long  ", "--json  "};
        QTest::newRow("sim --help")
            << "rvk48-radio-sim" << QStringList{"--help"}
            << QStringList{"--model <CODE>", "--fault <FAULTS>", "--line-speed", "--version"};
        QTest::newRow("rvk48 --help")
            << "rvk48" << QStringList{"--help"} << QStringList{"Usage: rvk48", "rvk48ctl(1)"};
    }
    void helpGoesToStdout() {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        const CtlRun run = runProgram(program, args);
        QCOMPARE(run.exitCode, 0);
        // Help must go to stdout only; any stderr output fails the row.
        QCOMPARE(run.err, QByteArray());
        const QString out = QString::fromUtf8(run.out);
        for (const QString &text : expected)
            QVERIFY2(out.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + out));
    }

    // The list names every command once with its one-line summary, and each command's own help
    // is reachable both ways.
    void everyCommandHasHelp_data() {
        QTest::addColumn<QString>("command");
        for (const QString &command : kCommands)
            QTest::newRow(qPrintable(command)) << command;
    }
    void everyCommandHasHelp() {
        QFETCH(QString, command);
        const QString list = QString::fromUtf8(runRvk48Ctl({"--help"}).out);
        // The pattern needs the name at the start of a line, indented by two spaces, followed by
        // spaces and a non-empty summary, e.g. "\n  dump   Print a file\n". The name goes in
        // unescaped, which works because the names are plain letters.
        const QRegularExpression line(QStringLiteral("\n  %1 +\\S[^\n]+\n").arg(command));
        QVERIFY2(line.match(list).hasMatch(), qPrintable(list));
        const CtlRun own = runRvk48Ctl({command, "--help"});
        QCOMPARE(own.exitCode, 0);
        QVERIFY(own.out.startsWith("Usage: rvk48ctl " + command.toUtf8()));
        // Both routes to a command's help must print byte-identical text.
        QCOMPARE(runRvk48Ctl({"help", command}).out, own.out);
    }

    void versionNamesProgramAndVersion_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("rvk48ctl") << "rvk48ctl";
        QTest::newRow("rvk48-radio-sim") << "rvk48-radio-sim";
        QTest::newRow("rvk48") << "rvk48";
    }
    void versionNamesProgramAndVersion() {
        QFETCH(QString, program);
        const CtlRun run = runProgram(program, {"--version"});
        QCOMPARE(run.exitCode, 0);
        // The version comes from string-literal pasting at compile time. For rvk48ctl the whole of
        // stdout must be exactly "rvk48ctl ", the version and a newline.
        QCOMPARE(QString::fromUtf8(run.out), program + QStringLiteral(" " RVK48_VERSION "\n"));
    }

    // Exit code 2, nothing on stdout, the problem named on stderr with the command's usage, and
    // nothing written.
    void usageErrorsNameTheProblem_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("problem");
        // With no arguments at all, the message names the missing command.
        QTest::newRow("nothing") << QStringList() << "rvk48ctl: no command given";
        QTest::newRow("unknown command")
            << QStringList{"frob"} << "rvk48ctl: unknown command \"frob\"";
        QTest::newRow("option before command")
            << QStringList{"--json", "dump"} << "rvk48ctl: unknown option \"--json\"";
        QTest::newRow("help of unknown command")
            << QStringList{"help", "frob"} << "unknown command \"frob\"";
        QTest::newRow("help of two commands")
            << QStringList{"help", "dump", "new"} << "help takes one command name";
        QTest::newRow("dump empty file name")
            << QStringList{"dump", ""} << "rvk48ctl: dump: FILE.dat is empty";
        QTest::newRow("dump flag with value")
            << QStringList{"dump", "--json=yes", "a.dat"} << "unexpected value after '--json'";
        QTest::newRow("dump flag twice")
            << QStringList{"dump", "--json", "a.dat", "--json"} << "--json given more than once";
        QTest::newRow("dump option after --")
            << QStringList{"dump", "a.dat", "--", "--json"} << "unexpected argument \"--json\"";
        QTest::newRow("dump single-dash unknown")
            << QStringList{"dump", "-x", "a.dat"} << "unknown option \"-x\"";
        QTest::newRow("new empty value")
            << QStringList{"new", "--model=", "@DIR/out.dat"} << "--model needs a value";
        QTest::newRow("new value given twice")
            << QStringList{"new", "--model", "R451", "@DIR/out.dat", "--model=R151"}
            << "--model given more than once";
        QTest::newRow("new option of another command")
            << QStringList{"new", "--port", "COM1", "@DIR/out.dat"} << "unknown option \"--port\"";
        QTest::newRow("new unknown model by =")
            << QStringList{"new", "@DIR/out.dat", "--model=R999"} << "unknown model \"R999\"";
        QTest::newRow("read without port")
            << QStringList{"read", "@DIR/out.dat"} << "rvk48ctl: read: missing --port PORT";
        QTest::newRow("read without file")
            << QStringList{"read", "--port=COM1"} << "rvk48ctl: read: missing OUT.dat";
        // The message reports both counts, here one --port against two files.
        QTest::newRow("read two files")
            << QStringList{"read", "--port", "COM1", "@DIR/out.dat", "x.dat"}
            << "one OUT.dat is needed for each --port (ports: 1, files: 2)";
        QTest::newRow("read with force")
            << QStringList{"read", "--force", "--port", "COM1", "@DIR/out.dat"}
            << "unknown option \"--force\"";
        QTest::newRow("write without port") << QStringList{"write", fixture("channels-R451.dat")}
                                            << "rvk48ctl: write: missing --port PORT";
        QTest::newRow("write port without value")
            << QStringList{"write", fixture("channels-R451.dat"), "--port"}
            << "missing value after '--port'";
        QTest::newRow("write unknown option")
            << QStringList{"write", "--port", "COM1", "--forse", fixture("channels-R451.dat")}
            << "unknown option \"--forse\"";
        QTest::newRow("ports with argument")
            << QStringList{"ports", "x"} << "rvk48ctl: ports: unexpected argument \"x\"";
        QTest::newRow("ports with option")
            << QStringList{"ports", "--all"} << "rvk48ctl: ports: unknown option \"--all\"";
    }
    void usageErrorsNameTheProblem() {
        QFETCH(QStringList, args);
        QFETCH(QString, problem);
        // A new folder per row, so the out.dat check below sees only this run's output.
        TestFolder folder;
        const CtlRun run = runRvk48Ctl(inFolder(args, folder));
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.contains(problem), qPrintable(err));
        // Rows led by a known command expect its usage line starting a new line of stderr. Every
        // other row, including empty args, "frob", a leading option and "help", expects the
        // general hint.
        if (args.size() > 0 && kCommands.contains(args.first()))
            QVERIFY2(err.contains(QStringLiteral("\nusage: rvk48ctl ") + args.first()),
                     qPrintable(err));
        else
            QVERIFY2(err.contains(QStringLiteral("Try 'rvk48ctl --help'")), qPrintable(err));
        // Rows that never name out.dat pass this check trivially; it matters for the "new" and
        // "read" rows.
        QVERIFY(!QFile::exists(folder.file("out.dat")));
    }

    void simUsageErrors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("problem");
        QTest::newRow("unknown option") << QStringList{"--frob"} << "frob";
        QTest::newRow("argument") << QStringList{"R451"} << "unexpected argument \"R451\"";
        QTest::newRow("band code by =") << QStringList{"--band-code=300"} << "--band-code";
        QTest::newRow("fault list") << QStringList{"--fault", "bogus"} << "bogus";
        // The sim's messages are matched loosely; only the "rvk48-radio-sim: " prefix checked
        // below is exact.
        QTest::newRow("value missing") << QStringList{"--model"} << "--model";
        QTest::newRow("reply delay not a number")
            << QStringList{"--reply-delay", "16ms"} << "--reply-delay";
        QTest::newRow("reply delay below zero")
            << QStringList{"--reply-delay=-1"} << "--reply-delay";
    }
    void simUsageErrors() {
        QFETCH(QStringList, args);
        QFETCH(QString, problem);
        const CtlRun run = runProgram(QStringLiteral("rvk48-radio-sim"), args);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.startsWith(QStringLiteral("rvk48-radio-sim: ")), qPrintable(err));
        QVERIFY2(err.contains(problem), qPrintable(err));
    }

    // --long tells about the same ports as the plain list, in the same order, under a header;
    // the last column says whether the user may open the port.
    void portsLongListsTheSamePorts() {
        // A port that another program holds for a moment is left out of one list and not of the
        // other; the two are compared once the system's ports hold still.
        QStringList names, lines;
        // Up to ten tries for the two listings to agree. If they never do, the last pair falls
        // through to the checks below, which then report the mismatch.
        for (int attempt = 0; attempt < 10; ++attempt) {
            const CtlRun plain = runRvk48Ctl({"ports"});
            const CtlRun details = runRvk48Ctl({"ports", "--long"});
            QCOMPARE(plain.exitCode, 0);
            QCOMPARE(details.exitCode, 0);
            names = QString::fromUtf8(plain.out).split('\n', Qt::SkipEmptyParts);
            lines = QString::fromUtf8(details.out).split('\n', Qt::SkipEmptyParts);
            QStringList longNames;
            // The first line of --long output is the header; each following row starts with the
            // port name.
            for (const QString &line : lines.mid(1))
                longNames << line.section(' ', 0, 0);
            if (longNames == names)
                break;
        }
        // With no ports present, --long must print nothing, not even its header.
        if (names.isEmpty()) {
            QVERIFY(lines.isEmpty());
            return;
        }
        // One header line plus one row per port name.
        QCOMPARE(lines.size(), names.size() + 1);
        QVERIFY2(lines.first().startsWith("PORT ") && lines.first().endsWith(" ACCESS"),
                 qPrintable(lines.first()));
        // The ACCESS column's offset in the header is used for every row. If ACCESS starts at
        // offset 20, each row's text from offset 20 must be exactly "yes" or "no", so the column
        // is aligned and last.
        const qsizetype access = lines.first().indexOf("ACCESS");
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString &line = lines.at(i + 1);
            QCOMPARE(line.section(' ', 0, 0), names.at(i));
            QVERIFY2(line.mid(access) == "yes" || line.mid(access) == "no", qPrintable(line));
        }
    }

    // The same command in the forms a user may type: --opt=value, options before and after the
    // file, and a file name that starts with a dash after "--".
    void optionFormsGiveTheSameResult_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("file");
        // The band text holds spaces. QProcess passes each list entry as one argument with no
        // shell splitting, so it arrives whole.
        const QString band = QStringLiteral("216 - 223MHz");
        QTest::newRow("options first")
            << QStringList{"new", "--model", "R151", "--band", band, "@DIR/out.dat"} << "out.dat";
        QTest::newRow("options last")
            << QStringList{"new", "@DIR/out.dat", "--band", band, "--model", "R151"} << "out.dat";
        QTest::newRow("around the file with =")
            << QStringList{"new", "--band=" + band, "@DIR/out.dat", "--model=R151"} << "out.dat";
        // Long options with a single dash must work in both the separate-value and the = form.
        QTest::newRow("single dash long option")
            << QStringList{"new", "-model", "R151", "-band=" + band, "@DIR/out.dat"} << "out.dat";
        // After "--", "-out.dat" is taken as a file name. It is relative, so it lands in the
        // working directory.
        QTest::newRow("dash file after --")
            << QStringList{"new", "--model=R151", "--band", band, "--", "-out.dat"} << "-out.dat";
    }
    void optionFormsGiveTheSameResult() {
        QFETCH(QStringList, args);
        QFETCH(QString, file);
        TestFolder folder;
        const CtlRun run =
            runProgram(QStringLiteral("rvk48ctl"), inFolder(args, folder), folder.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), run.err.constData());
        // folder.file gives an absolute path, so even "-out.dat" reaches dump as a path starting
        // with the folder, not with a dash.
        const QJsonObject json = dumpJson(folder.file(file));
        QCOMPARE(json.value("ModelCode").toString(), QStringLiteral("R151"));
        QCOMPARE(json.value("BandText").toString(), QStringLiteral("216 - 223MHz"));
    }

    void dumpTakesDashFileAfterDoubleDash() {
        TestFolder folder;
        // The fixture is copied under a name starting with a dash and passed as a relative name,
        // hence the working directory below.
        QFile::copy(fixture("channels-R451.dat"), folder.file("-x.dat"));
        const CtlRun run =
            runProgram(QStringLiteral("rvk48ctl"), {"dump", "--", "-x.dat"}, folder.path());
        QCOMPARE(run.exitCode, 0);
        // The dump output must mention the fixture's model code.
        QVERIFY(run.out.contains("R451"));
    }
};

// A QCoreApplication is enough: these tests only start processes and read their output.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_CommandLine.moc"
