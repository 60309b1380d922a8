#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <utility>

class QCommandLineParser;

// What rvk48ctl returns to the shell.
namespace ExitCode {
constexpr int Ok = 0;
constexpr int Failure = 1; // a failure that the command has printed
constexpr int Usage = 2;   // the arguments were wrong; nothing was done
constexpr int Differs = 3; // a comparison ran and found differences
} // namespace ExitCode

class CommandArgs;

// A file or value that a command takes in a fixed position, named as its usage shows it.
struct CtlArgument {
    QString name;
    QString description;
    bool optional = false;
    bool many = false; // the last argument only: takes one or more values
};

// An option of one command; a required one is shown without brackets in the usage line.
struct CtlOption {
    QCommandLineOption option;
    bool required = false;
    bool repeatable = false; // may be given several times, each with its own value
};

// One subcommand: everything its help, its usage errors and the dispatcher need. Adding a
// subcommand is declaring one of these in the program's table.
struct CtlCommand {
    QString name;
    QString summary; // one line, for the list of commands
    QList<CtlArgument> arguments;
    QList<CtlOption> options;
    std::function<int(const CommandArgs &)> handler;
    bool drawsPages = false; // needs the fonts of a GUI application (made just before it runs)
};

class CommandLine;

// The checked arguments of one command as its handler sees them: every required argument and
// option is present, nothing unknown was given.
class CommandArgs {
public:
    CommandArgs(const CommandLine &line, const CtlCommand &command,
                const QCommandLineParser &parser);

    bool isSet(const QString &option) const;
    QString value(const QString &option) const;
    // Every value of a repeatable option, in the order given.
    QStringList values(const QString &option) const;
    // The argument in that position; empty when an optional one was left out.
    QString argument(int index) const;
    // The arguments from that position on (for an argument that takes several values).
    QStringList arguments(int from) const;
    // For a value that parses but makes no sense (an unknown model): told like a parse error.
    int usageError(const QString &problem) const;

private:
    const CommandLine &m_line;
    const CtlCommand &m_command;
    const QCommandLineParser &m_parser;
};

// Parses the arguments after the program name, answers --help, help and --version itself and
// hands everything else to the command named first. Help goes to `out`, problems to `err`.
class CommandLine {
public:
    CommandLine(QString program, QString description, QList<CtlCommand> commands,
                FILE *out = stdout, FILE *err = stderr);

    int run(const QStringList &args) const;

    // Called with the command about to run once its arguments have been checked, so that what
    // only a running command needs (a GUI application for drawing pages) is made only then.
    void setBeforeRun(std::function<void(const CtlCommand &)> beforeRun) {
        m_beforeRun = std::move(beforeRun);
    }

    QString helpText() const;
    QString helpText(const CtlCommand &command) const;
    QString usageLine(const CtlCommand &command) const;
    int usageError(const CtlCommand *command, const QString &problem) const;

private:
    const CtlCommand *find(const QString &name) const;
    int runHelp(const QStringList &names) const;
    int runCommand(const CtlCommand &command, const QStringList &args) const;
    QString checkArguments(const CtlCommand &command, const QCommandLineParser &parser,
                           bool parsed) const;
    void print(FILE *stream, const QString &text) const;

    QString m_program;
    QString m_description;
    QList<CtlCommand> m_commands;
    FILE *m_out;
    FILE *m_err;
    std::function<void(const CtlCommand &)> m_beforeRun;
};
