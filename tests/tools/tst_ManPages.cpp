/*
 * Checks the built manual pages in three ways. Each page must pass groff with all warnings on and
 * no output on stderr, and must carry the project's version and the required sections. rvk48ctl.1
 * must hold a subsection for every command and mention each command's options there, with the
 * common options under OPTIONS. Every option in the other programs' --help must appear in their
 * pages. The folders named for an installed copy must match those the program works out for
 * itself. Options are looked for in the dash-escaped form the roff source uses.
 */
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "app/Version.h"
#include "support/Rvk48Ctl.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

// The manual pages render cleanly and describe what the programs' own help lists.

namespace {

QString manPage(const QString &name) {
    // The pages are looked for in the man folder beside the build's bin folder.
    return QStringLiteral(RVK48_BIN_DIR "/../man/") + name;
}

QString readPage(const QString &name) {
    QFile file(manPage(name));
    // An unreadable page gives an empty string, which the callers check with isEmpty.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text of one section (".SH") or subsection (".SS"), up to the next heading of either level.
QString section(const QString &page, const char *macro, const QString &title) {
    // The heading must be followed by a space, a quote or a newline, so with the title "dump" a
    // ".SS dump-x" heading does not match, while ".SS dump" and ".SS \"dump\"" do.
    const QRegularExpression heading(
        QStringLiteral("\n\\.%1 \"?%2[ \"\n]")
            .arg(QLatin1String(macro), QRegularExpression::escape(title)));
    const QRegularExpressionMatch match = heading.match(page);
    if (!match.hasMatch())
        return QString();
    // The search starts after the matched heading and stops at the next .SS or .SH. When none
    // follows, end is -1 and mid takes the rest of the page.
    const qsizetype end =
        page.indexOf(QRegularExpression(QStringLiteral("\n\\.S[SH] ")), match.capturedEnd());
    return page.mid(match.capturedStart(), end < 0 ? -1 : end - match.capturedStart());
}

QString manDashes(QString option) {
    // roff source writes a hyphen as "\-", so "--force" becomes "\-\-force" before the page is
    // searched.
    return option.replace(QLatin1Char('-'), QStringLiteral("\\-"));
}

} // namespace

class TestManPages : public QObject {
    Q_OBJECT

private slots:
    void rendersWithoutWarnings_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("rvk48") << "rvk48.1";
        QTest::newRow("rvk48ctl") << "rvk48ctl.1";
        QTest::newRow("rvk48-radio-sim") << "rvk48-radio-sim.1";
    }
    void rendersWithoutWarnings() {
        QFETCH(QString, page);
        const QString groff = QStandardPaths::findExecutable(QStringLiteral("groff"));
        if (groff.isEmpty())
            QSKIP("groff is not installed (Debian package groff-base)");
        QProcess process;
        // -ww turns on all warnings, -z throws away the formatted output, and -Tutf8 picks the
        // UTF-8 device, so only warnings and errors can reach stderr.
        process.start(groff, {"-man", "-Tutf8", "-ww", "-z", manPage(page)});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        // Any warning at all fails the page, not only a failing exit status.
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
        const QString text = readPage(page);
        QVERIFY(text.startsWith(QStringLiteral(".TH ")));
        // The version has to appear as a quoted .TH argument together with the project name.
        QVERIFY2(text.contains(QStringLiteral("\"rvk48 " RVK48_VERSION "\"")),
                 "the page carries the project's version");
        for (const char *section : {"\n.SH EXIT STATUS\n", "\n.SH EXAMPLES\n", "\n.SH OPTIONS\n"})
            QVERIFY2(text.contains(QLatin1String(section)), section);
    }

    void describesEveryCommandAndOption() {
        const QString page = readPage(QStringLiteral("rvk48ctl.1"));
        QVERIFY(!page.isEmpty());
        const QStringList commands = ctlHelpCommands();
        QVERIFY(commands.contains(QStringLiteral("dump")));
        for (const QString &command : commands) {
            // A dash in a command name is written as the page writes every dash of a command.
            QVERIFY2(!section(page, "SS", manDashes(command)).isEmpty(), qPrintable(command));
            // "help --help" lists the program's own options, which the page has under OPTIONS.
            const QString text = command == QLatin1String("help")
                                     ? section(page, "SH", QStringLiteral("OPTIONS"))
                                     : section(page, "SS", manDashes(command));
            for (const QString &option : ctlHelpOptions(command)) {
                // These three options count as shared by every command, so a command's subsection
                // is not expected to repeat them.
                const bool common = option == QLatin1String("--help") ||
                                    option == QLatin1String("--quiet") ||
                                    option == QLatin1String("--verbose");
                if (common && command != QLatin1String("help"))
                    continue; // described once under OPTIONS, for every command
                QVERIFY2(text.contains(manDashes(option)),
                         qPrintable(command + QLatin1Char(' ') + option));
            }
        }
    }

    void pageDescribesEveryHelpOption_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("rvk48") << "rvk48";
        QTest::newRow("rvk48-radio-sim") << "rvk48-radio-sim";
    }
    void pageDescribesEveryHelpOption() {
        QFETCH(QString, program);
        const QString page = readPage(program + QStringLiteral(".1"));
        QVERIFY(!page.isEmpty());
        const CtlRun help = runProgram(program, {"--help"});
        QCOMPARE(help.exitCode, 0);
        // Only long options starting with a letter are collected from the help, so a bare "--" is
        // never required to appear in the page.
        const QRegularExpression option(QStringLiteral("--[a-z][a-z-]*"));
        auto it = option.globalMatch(QString::fromUtf8(help.out));
        int seen = 0;
        while (it.hasNext()) {
            const QString name = it.next().captured();
            QVERIFY2(page.contains(manDashes(name)), qPrintable(name));
            ++seen;
        }
        // This guards against an empty or failed help output passing with nothing checked.
        QVERIFY(seen > 0);
    }

    // Someone who installed the package reads these; the folders they name are the ones the
    // installed program really uses, worked out as the program does for a copy in /usr/bin.
    void describesInstalledLayout_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("rvk48.1") << readPage(QStringLiteral("rvk48.1"));
        QTest::newRow("rvk48ctl.1") << readPage(QStringLiteral("rvk48ctl.1"));
        QTest::newRow("rvk48 --help")
            << QString::fromUtf8(runProgram(QStringLiteral("rvk48"), {"--help"}).out);
    }
    void describesInstalledLayout() {
        QFETCH(QString, text);
        QVERIFY(!text.isEmpty());
        // Unsetting XDG_CONFIG_HOME changes this process's environment, so RunningProgramFacts
        // gives the default config folder under the home folder.
        qunsetenv("XDG_CONFIG_HOME"); // the page names the default
        const ProgramFolderFacts facts = RunningProgramFacts();
        // The path from programDir to installedDir is applied to /usr/bin and cleaned. A relative
        // path of "../share/rvk48", for instance, gives "/usr/share/rvk48".
        const QString data =
            QDir::cleanPath(QStringLiteral("/usr/bin/") +
                            QDir(facts.programDir).relativeFilePath(facts.installedDir));
        // The settings file is named relative to the home folder and written with "~/" in front,
        // as the text writes it.
        const QString settings =
            QStringLiteral("~/") +
            QDir::home().relativeFilePath(SettingsFilePath(facts.userConfigDir + QLatin1Char('/')));
        QVERIFY2(text.contains(data), qPrintable(data));
        QVERIFY2(text.contains(settings), qPrintable(settings));
        // ...and the build folder's own layout.
        QVERIFY(text.simplified().contains(QStringLiteral("beside the program")));
    }
};

QTEST_GUILESS_MAIN(TestManPages)
#include "tst_ManPages.moc"
