/*
 * Runs the build's own programs as child processes and collects their exit code, stdout and
 * stderr, with rvk48ctl as the usual target. The help helpers run rvk48ctl with --help and cut one
 * titled section out of the text it prints, so tests compare against what the tool itself lists.
 * SpeakEnglish changes this process's environment, so it only affects programs started after it is
 * called.
 */
#include "support/Rvk48Ctl.h"

#include <QDebug>
#include <QProcess>
#include <QRegularExpression>

CtlRun runProgram(const QString &program, const QStringList &args, const QString &workDir,
                  int timeoutMs) {
    QProcess process;
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    // The program name is joined to the build's bin folder, so callers pass a bare file name such
    // as "rvk48ctl".
    process.start(QStringLiteral(RVK48_BIN_DIR "/") + program, args);
    CtlRun run;
    const bool finished = process.waitForFinished(timeoutMs);
    // On timeout the child is killed and waited for again, so it has ended before its output is
    // read and before the QProcess goes out of scope.
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    // A crash counts as finished but not as a normal exit, so exitCode is set only when both hold;
    // otherwise it stays -1.
    if (finished && process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
        return run;
    }
    // The exit code stays -1. Most checks look only at it: say here how the run ended and what
    // it wrote before.
    qWarning().noquote() << program << args.join(QLatin1Char(' '))
                         << (finished ? QStringLiteral("ended by a signal")
                                      : QStringLiteral("did not end within %1 ms").arg(timeoutMs))
                         << "\nstdout:" << QString::fromUtf8(run.out)
                         << "\nstderr:" << QString::fromUtf8(run.err);
    return run;
}

CtlRun runRvk48Ctl(const QStringList &args, int timeoutMs) {
    return runProgram(QStringLiteral("rvk48ctl"), args, QString(), timeoutMs);
}

namespace {

// The lines of one "Title:" section of a help text, up to the next empty line.
QStringList helpSection(const QByteArray &help, const QString &title) {
    const QStringList lines = QString::fromUtf8(help).split(QLatin1Char('\n'));
    // indexOf gives -1 when the title line is absent; the start >= 0 test in the loop then yields
    // an empty section. For "Commands:\n  dump ...\n  new ...\n\nOptions:" the result is the two
    // command lines.
    const qsizetype start = lines.indexOf(title + QLatin1Char(':'));
    QStringList section;
    for (qsizetype i = start + 1; start >= 0 && i < lines.size() && !lines[i].isEmpty(); ++i)
        section << lines[i];
    return section;
}

} // namespace

QStringList ctlHelpCommands() {
    QStringList names;
    for (const QString &line : helpSection(runRvk48Ctl({"--help"}).out, QStringLiteral("Commands")))
        if (!line.startsWith(QLatin1String("   "))) // not a wrapped summary
            names << line.simplified().section(QLatin1Char(' '), 0, 0);
    return names;
}

QStringList ctlHelpOptions(const QString &command) {
    const QRegularExpression longOption(QStringLiteral("--[a-z][a-z-]*"));
    QStringList options;
    for (const QString &line :
         helpSection(runRvk48Ctl({command, "--help"}).out, QStringLiteral("Options"))) {
        const QRegularExpressionMatch match = longOption.match(line);
        // Only the first long option on a line is kept, so "  -h, --help  Show help" gives
        // "--help".
        if (match.hasMatch() && !line.startsWith(QLatin1String("   ")))
            options << match.captured();
    }
    return options;
}

void SpeakEnglish() {
    // LC_ALL and LC_MESSAGES take precedence over LANG for message language, so both are removed
    // before LANG is set to C.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", "C");
}
