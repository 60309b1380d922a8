#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One of the project's programs run as a separate process, as a user runs it from a shell.
struct CtlRun {
    int exitCode = -1; // -1 when it did not end normally within the time allowed
    QByteArray out;
    QByteArray err;
};

// PROGRAM is a file name in the build's bin folder; WORKDIR empty keeps the test's own.
CtlRun runProgram(const QString &program, const QStringList &args,
                  const QString &workDir = QString(), int timeoutMs = 60000);

CtlRun runRvk48Ctl(const QStringList &args, int timeoutMs = 60000);

// What rvk48ctl's own help lists: the command names, and the long options of one command
// ("--json", "--help"). Documentation tests compare against these, so they follow the tool.
QStringList ctlHelpCommands();
QStringList ctlHelpOptions(const QString &command);

// rvk48ctl speaks the locale's language: a test that reads its messages makes it English,
// whatever the machine's locale.
void SpeakEnglish();
