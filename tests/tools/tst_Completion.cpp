/*
 * Tests the bash completion function _rvk48ctl from the shipped script by sourcing it into a real
 * bash process and filling COMP_WORDS and COMP_CWORD as bash does. It then compares the sorted
 * COMPREPLY with the expected candidates. Each row builds a fresh CompletionFolder whose files
 * exercise the file filtering and whose fakectl script answers the ports query. A second test
 * holds the script's command and option lists to what ctlHelpCommands and ctlHelpOptions read from
 * the tool's help.
 */
#include "support/Rvk48Ctl.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// The bash completion of rvk48ctl, sourced into a real bash and asked as bash asks it.

namespace {

// The script is found two folders above the fixtures folder, under tools/completion. initTestCase
// fails if it is not there.
const QString kScript = QStringLiteral(RVK48_FIXTURES "/../../tools/completion/rvk48ctl.bash");

// A folder with data files, other files, a folder, and a stand-in for rvk48ctl whose "ports"
// lists two ports, so the port completion does not depend on this machine's serial ports.
struct CompletionFolder {
    TestFolder folder;
    CompletionFolder() {
        // notes.txt has to be filtered out, b.DAT shows that the extension is matched without
        // regard to case, and -dash.dat is only offered after "--".
        for (const char *name : {"a.dat", "b.DAT", "notes.txt", "-dash.dat"})
            folder.write(QString::fromLatin1(name), QByteArray());
        QDir(folder.path()).mkdir(QStringLiteral("sub"));
        // The script prints the two port names only when its first argument is "ports", and prints
        // nothing otherwise.
        folder.write(QStringLiteral("fakectl"),
                     "#!/bin/sh\n[ \"$1\" = ports ] && printf 'ttyS0\\nttyUSB0\\n'\n");
        // The owner execute bit lets the completion run fakectl directly.
        QFile::setPermissions(folder.file(QStringLiteral("fakectl")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

// The words of the line, the cursor in the last one; returns the sorted candidates.
QStringList complete(const CompletionFolder &where, const QStringList &words) {
    QProcess bash;
    bash.setWorkingDirectory(where.folder.path());
    // Bash gets "bash" as $0, the script as $1, fakectl as $2 and then the words. After source and
    // shift, COMP_WORDS starts with the fakectl path as the command word, and COMP_CWORD is the
    // index of the last word. A failed source exits with status 9.
    bash.start(QStringLiteral("bash"),
               QStringList{"--norc", "-c",
                           "source \"$1\" || exit 9; shift; COMP_WORDS=(\"$@\"); "
                           "COMP_CWORD=$(($# - 1)); _rvk48ctl; printf '%s\\n' \"${COMPREPLY[@]}\"",
                           "bash", kScript, where.folder.file(QStringLiteral("fakectl"))} +
                   words);
    // A timeout after 60 seconds or a non-zero exit returns a single marker that holds bash's
    // stderr, so the comparison fails and shows why.
    if (!bash.waitForFinished(60000) || bash.exitCode() != 0)
        return {QStringLiteral("<bash failed: %1>")
                    .arg(QString::fromUtf8(bash.readAllStandardError()))};
    // printf with an empty COMPREPLY still prints one empty line. SkipEmptyParts turns that into
    // an empty list, which the "takes no file" rows expect.
    QStringList candidates =
        QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    candidates.sort();
    return candidates;
}

} // namespace

class TestCompletion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Without bash, every test in this class is skipped, not failed.
        if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
            QSKIP("bash is not installed");
        QVERIFY(QFile::exists(kScript));
    }

    void completes_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("command prefix") << QStringList{"w"} << QStringList{"write"};
        QTest::newRow("program options")
            << QStringList{"--"} << QStringList{"--help", "--quiet", "--verbose", "--version"};
        QTest::newRow("option prefix")
            << QStringList{"write", "x.dat", "--f"} << QStringList{"--force"};
        QTest::newRow("data files and folders")
            << QStringList{"dump", ""} << QStringList{"a.dat", "b.DAT", "sub"};
        QTest::newRow("file after --")
            << QStringList{"dump", "--", "-"} << QStringList{"-dash.dat"};
        QTest::newRow("model values")
            << QStringList{"new", "--model", ""} << QStringList{"R151", "R451"};
        // Bash splits "--model=R1" at the "=" into separate words, so the row passes "=" as a word
        // of its own, as bash would.
        QTest::newRow("model value after =")
            << QStringList{"new", "--model", "=", "R1"} << QStringList{"R151"};
        QTest::newRow("ports") << QStringList{"read", "--port", ""}
                               << QStringList{"ttyS0", "ttyUSB0"};
        QTest::newRow("port after =")
            << QStringList{"write", "a.dat", "--port", "=", "ttyU"} << QStringList{"ttyUSB0"};
        // The port value is also completed as a path from the filesystem, so "/dev/nul" becomes
        // "/dev/null".
        QTest::newRow("port as a device path")
            << QStringList{"read", "--port", "/dev/nul"} << QStringList{"/dev/null"};
        QTest::newRow("file after a port value")
            << QStringList{"read", "--port", "ttyS0", "a"} << QStringList{"a.dat"};
        QTest::newRow("help takes a command") << QStringList{"help", "d"} << QStringList{"dump"};
        QTest::newRow("ports takes no file") << QStringList{"ports", ""} << QStringList();
        QTest::newRow("identify takes no file") << QStringList{"identify", ""} << QStringList();
        QTest::newRow("command after a program option")
            << QStringList{"-q", "identify", "--j"} << QStringList{"--json"};
        QTest::newRow("band text is not guessed")
            << QStringList{"new", "--band", ""} << QStringList();
    }
    void completes() {
        QFETCH(QStringList, words);
        QFETCH(QStringList, expected);
        // A fresh folder for each row keeps the files that one row sees the same as those of every
        // other row.
        CompletionFolder where;
        QCOMPARE(complete(where, words), expected);
    }

    // The completion's lists are written out in the script; they must follow the tool's help.
    void knowsWhatTheHelpLists() {
        CompletionFolder where;
        QStringList commands = ctlHelpCommands();
        QVERIFY(commands.contains(QStringLiteral("write")));
        commands.sort();
        // Completing an empty first word must give exactly the commands the help lists.
        QCOMPARE(complete(where, {""}), commands);
        for (const QString &command : commands) {
            // help is skipped because its options are the program's own and not a command's.
            if (command == QLatin1String("help"))
                continue;
            QStringList options = ctlHelpOptions(command);
            options.sort();
            QCOMPARE(complete(where, {command, "--"}), options);
        }
    }
};

QTEST_GUILESS_MAIN(TestCompletion)
#include "tst_Completion.moc"
