/*
 * Parses an rvk48ctl command line and hands it to the matching command's handler, or prints help,
 * the version or a usage error. run takes leading -q/-v switches and the top-level help, version
 * and unknown-input cases, then passes the rest to runCommand. runCommand builds a
 * QCommandLineParser from the command's option table plus -h, -q and -v. checkArguments then
 * enforces everything the table declares, and only after that does the optional m_beforeRun hook
 * run and the handler receive a CommandArgs built over that parser. Usage lines and help texts are
 * built from the same tables, laid out by table() in two wrapped columns.
 */
#include "CommandLine.h"
#include "CtlMessages.h"
#include "app/Version.h"

#include <QCommandLineParser>

#include <algorithm>
#include <utility>

namespace {

const QString kHelpName = QStringLiteral("help");
const QString kHelpSummary = QStringLiteral("Show this list, or the help of one command");

// Only these two spellings count as a help request at the top level and after "help"; inside
// runCommand the long-option mode also accepts "-help".
bool isHelpOption(const QString &arg) {
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

QCommandLineOption helpOption() {
    return QCommandLineOption({QStringLiteral("h"), kHelpName}, QStringLiteral("Show this help"));
}

QCommandLineOption quietOption() {
    return QCommandLineOption({QStringLiteral("q"), QStringLiteral("quiet")},
                              QStringLiteral("Tell failures only, no notes"));
}

QCommandLineOption verboseOption() {
    return QCommandLineOption({QStringLiteral("v"), QStringLiteral("verbose")},
                              QStringLiteral("Tell also what succeeded"));
}

// -q and -v, given before the command or among its options; the last one given counts.
bool takeVerbosity(const QString &arg) {
    // Returns whether arg was a verbosity switch, so run can strip it; each call sets the level
    // directly, which is why the last one given wins.
    if (arg == QLatin1String("-q") || arg == QLatin1String("--quiet"))
        CtlMessages::setVerbosity(CtlMessages::Verbosity::Quiet);
    else if (arg == QLatin1String("-v") || arg == QLatin1String("--verbose"))
        CtlMessages::setVerbosity(CtlMessages::Verbosity::Verbose);
    else
        return false;
    return true;
}

// "--port PORT" or "-h, --help", as the help and the usage line show an option.
QString optionSyntax(const QCommandLineOption &option) {
    QStringList names;
    // A one-letter name gets one dash and any longer name two, so names {"p","port"} with value
    // name PORT give "-p, --port PORT".
    for (const QString &name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString syntax = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        syntax += QLatin1Char(' ') + option.valueName();
    return syntax;
}

// Takes the last listed name as the long one, as helpOption, quietOption and verboseOption list
// it.
QString longName(const QCommandLineOption &option) {
    return QStringLiteral("--") + option.names().constLast();
}

constexpr qsizetype kLineWidth = 80;

// Two columns, the left one as wide as its widest entry; the right one wrapped at word breaks so
// that the help reads in an 80-column terminal.
QString table(const QList<std::pair<QString, QString>> &rows) {
    qsizetype width = 0;
    for (const auto &row : rows)
        width = std::max(width, row.first.size());
    // Four columns of indent cover the two leading spaces and the two-space gap. Example: widest
    // entry "-h, --help" is 10 characters, so indent is 14 and room is 80 - 1 - 14 = 65.
    const qsizetype indent = width + 4;
    // Room never drops below 20, so a very wide left column still leaves a usable right column,
    // even if such lines then run past 80.
    const qsizetype room = std::max<qsizetype>(kLineWidth - 1 - indent, 20);
    QString text;
    for (const auto &[left, right] : rows) {
        // A negative field width left-aligns the entry, padding it with spaces to the common
        // width.
        QString line = QStringLiteral("  %1  ").arg(left, -int(width));
        qsizetype used = 0;
        for (const QString &word : right.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A line is only broken once it already holds a word, so a single word longer than
            // room stays whole on its own line.
            if (used > 0 && used + 1 + word.size() > room) {
                text += line + QLatin1Char('\n');
                // Continuation lines start at the indent, under the right column.
                line = QString(indent, QLatin1Char(' '));
                used = 0;
            } else if (used > 0) {
                line += QLatin1Char(' ');
                ++used;
            }
            line += word;
            used += word.size();
        }
        // A row with an empty right side still gives one line holding its padded left entry.
        text += line + QLatin1Char('\n');
    }
    return text;
}

} // namespace

CommandArgs::CommandArgs(const CommandLine &line, const CtlCommand &command,
                         const QCommandLineParser &parser)
    : m_line(line), m_command(command), m_parser(parser) {}

bool CommandArgs::isSet(const QString &option) const {
    return m_parser.isSet(option);
}

QString CommandArgs::value(const QString &option) const {
    return m_parser.value(option);
}

QStringList CommandArgs::values(const QString &option) const {
    return m_parser.values(option);
}

QStringList CommandArgs::arguments(int from) const {
    return m_parser.positionalArguments().mid(from);
}

// QList::value gives an empty string past the end; since checkArguments rejects empty given
// arguments, an empty result here means the optional argument was not given.
QString CommandArgs::argument(int index) const {
    return m_parser.positionalArguments().value(index);
}

// Goes through the CommandLine so the message names this command and repeats its usage line.
int CommandArgs::usageError(const QString &problem) const {
    return m_line.usageError(&m_command, problem);
}

CommandLine::CommandLine(QString program, QString description, QList<CtlCommand> commands,
                         FILE *out, FILE *err)
    : m_program(std::move(program)), m_description(std::move(description)),
      m_commands(std::move(commands)), m_out(out), m_err(err) {}

int CommandLine::run(const QStringList &allArgs) const {
    QStringList args = allArgs;
    // Only switches before the command name are taken here; those among the command's options are
    // picked up in runCommand.
    while (!args.isEmpty() && takeVerbosity(args.constFirst()))
        args.removeFirst();
    if (args.isEmpty())
        return usageError(nullptr, QStringLiteral("no command given"));
    const QString &first = args.constFirst();
    if (isHelpOption(first)) {
        print(m_out, helpText());
        return ExitCode::Ok;
    }
    if (first == kHelpName)
        return runHelp(args.mid(1));
    if (first == QLatin1String("--version") || first == QLatin1String("-V")) {
        print(m_out, QStringLiteral("%1 %2\n").arg(m_program, QStringLiteral(RVK48_VERSION)));
        return ExitCode::Ok;
    }
    // Options belong after the command name, so any other dash argument here is unknown.
    if (first.startsWith(QLatin1Char('-')))
        return usageError(nullptr, QStringLiteral("unknown option \"%1\"").arg(first));
    const CtlCommand *command = find(first);
    if (!command)
        return usageError(nullptr, QStringLiteral("unknown command \"%1\"").arg(first));
    return runCommand(*command, args.mid(1));
}

// "help", "help --help" and "help COMMAND".
int CommandLine::runHelp(const QStringList &names) const {
    // "help" alone, "help -h" or "help --help" print the full list; "help NAME --help" has two
    // names and is refused below.
    if (names.isEmpty() || (names.size() == 1 && isHelpOption(names.constFirst()))) {
        print(m_out, helpText());
        return ExitCode::Ok;
    }
    if (names.size() > 1)
        return usageError(nullptr, QStringLiteral("help takes one command name"));
    const CtlCommand *command = find(names.constFirst());
    if (!command)
        return usageError(nullptr,
                          QStringLiteral("unknown command \"%1\"").arg(names.constFirst()));
    print(m_out, helpText(*command));
    return ExitCode::Ok;
}

const CtlCommand *CommandLine::find(const QString &name) const {
    // The first command with a matching name is the one used.
    for (const CtlCommand &command : m_commands)
        if (command.name == name)
            return &command;
    return nullptr;
}

int CommandLine::runCommand(const CtlCommand &command, const QStringList &args) const {
    QCommandLineParser parser;
    // "-json" is taken as "--json", not as the letters j, s, o and n.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = helpOption();
    parser.addOption(help);
    for (const CtlOption &option : command.options)
        parser.addOption(option.option);
    const QCommandLineOption quiet = quietOption();
    const QCommandLineOption verbose = verboseOption();
    parser.addOption(quiet);
    parser.addOption(verbose);
    // The program name goes in front because QCommandLineParser::parse treats the first element as
    // the executable and skips it.
    const bool parsed = parser.parse(QStringList{m_program} + args);
    // optionNames lists the options in the order given, so feeding each through takeVerbosity lets
    // the last -q or -v win; every other name is ignored.
    for (const QString &name : parser.optionNames())
        takeVerbosity((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    // Help is checked before any argument check, so "NAME --help" works even when required
    // arguments are missing.
    if (parser.isSet(help)) {
        print(m_out, helpText(command));
        return ExitCode::Ok;
    }
    const QString problem = checkArguments(command, parser, parsed);
    if (!problem.isEmpty())
        return usageError(&command, problem);
    if (m_beforeRun)
        m_beforeRun(command);
    return command.handler(CommandArgs(*this, command, parser));
}

// Everything the table says about the arguments, so that no handler repeats these checks.
QString CommandLine::checkArguments(const CtlCommand &command, const QCommandLineParser &parser,
                                    bool parsed) const {
    // Unknown options are reported ahead of the parser's own error text, with one or two dashes
    // chosen by name length.
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().constFirst();
        return QStringLiteral("unknown option \"%1%2\"")
            .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
    }
    if (!parsed) {
        QString text = parser.errorText();
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        // The parser's message is fitted to "program: command: problem" form: "Missing value after
        // '--port'." becomes "missing value after '--port'".
        return text.isEmpty() ? text : text.front().toLower() + text.mid(1);
    }
    for (const CtlOption &option : command.options) {
        const QString name = longName(option.option);
        const QStringList values = parser.values(option.option);
        // A flag carries no values, so repeats are counted among the occurrence names that
        // optionNames lists, under the option's long name.
        if (option.option.valueName().isEmpty()) {
            if (parser.optionNames().count(option.option.names().constLast()) > 1)
                return QStringLiteral("%1 given more than once").arg(name);
            continue;
        }
        // A repeatable option may appear several times, but each of its values must still be
        // non-empty.
        if (values.size() > 1 && !option.repeatable)
            return QStringLiteral("%1 given more than once").arg(name);
        for (const QString &value : values)
            if (value.isEmpty())
                return QStringLiteral("%1 needs a value").arg(name);
        if (option.required && values.isEmpty())
            return QStringLiteral("missing %1").arg(optionSyntax(option.option));
    }
    const QStringList positional = parser.positionalArguments();
    // Only a last argument marked many may absorb extra positional values; otherwise the first
    // surplus one is named.
    const bool lastTakesMany = !command.arguments.isEmpty() && command.arguments.constLast().many;
    if (positional.size() > command.arguments.size() && !lastTakesMany)
        return QStringLiteral("unexpected argument \"%1\"")
            .arg(positional.at(command.arguments.size()));
    // Looping to the larger count checks every declared argument for presence and every given one
    // for emptiness. Example: arguments FILE and NAMES (many) with "a b c" give count 3, and index
    // 2 maps to NAMES. With no declared arguments, count is 0 here, since surplus values were
    // refused above.
    const qsizetype count = std::max(command.arguments.size(), positional.size());
    for (qsizetype i = 0; i < count; ++i) {
        // Extra values belong to the last argument, the one that takes several.
        const CtlArgument &argument =
            command.arguments.at(std::min(i, command.arguments.size() - 1));
        if (i >= positional.size()) {
            if (!argument.optional)
                return QStringLiteral("missing %1").arg(argument.name);
        } else if (positional.at(i).isEmpty()) {
            return QStringLiteral("%1 is empty").arg(argument.name);
        }
    }
    return QString();
}

// Required options appear bare and the others in brackets, repeatable ones and many-valued
// arguments with "..."; a required --port PORT and an optional flag --json give "PROGRAM NAME
// --port PORT [--json]".
QString CommandLine::usageLine(const CtlCommand &command) const {
    QStringList parts = {m_program, command.name};
    for (const CtlOption &option : command.options) {
        const QString syntax =
            longName(option.option) +
            (option.option.valueName().isEmpty() ? QString()
                                                 : QLatin1Char(' ') + option.option.valueName()) +
            (option.repeatable ? QStringLiteral("...") : QString());
        parts << (option.required ? syntax : QLatin1Char('[') + syntax + QLatin1Char(']'));
    }
    for (const CtlArgument &argument : command.arguments) {
        const QString name = argument.name + (argument.many ? QStringLiteral("...") : QString());
        parts << (argument.optional ? QLatin1Char('[') + name + QLatin1Char(']') : name);
    }
    return parts.join(QLatin1Char(' '));
}

QString CommandLine::helpText() const {
    QList<std::pair<QString, QString>> commands;
    for (const CtlCommand &command : m_commands)
        commands.append({command.name, command.summary});
    // "help" is appended after the table's commands, so it always ends the list.
    commands.append({kHelpName, kHelpSummary});
    return QStringLiteral("Usage: %1 COMMAND [options] [arguments]\n\n%2\n\nCommands:\n")
               .arg(m_program, m_description) +
           table(commands) + QStringLiteral("\nOptions:\n") +
           table({{QStringLiteral("-h, --help"), QStringLiteral("Show this help")},
                  {QStringLiteral("-V, --version"), QStringLiteral("Show the name and version")},
                  {optionSyntax(quietOption()), quietOption().description()},
                  {optionSyntax(verboseOption()), verboseOption().description()}}) +
           QStringLiteral("\n'%1 COMMAND --help' shows the arguments and options of a command;\n"
                          "the manual page %1(1) has more. Where a command reads or writes a "
                          "file,\n'-' stands for standard input or output.\n"
                          "Messages go to standard error as '%1: WHAT: problem', in the "
                          "language\nof the locale (LC_ALL, LC_MESSAGES, LANG).\n"
                          "Exit codes: 0 success, 1 a failure (the reason is printed), "
                          "2 wrong arguments,\n3 compare found differences.\n")
               .arg(m_program);
}

QString CommandLine::helpText(const CtlCommand &command) const {
    // A full stop is appended, so summaries are written without one; the same summaries also fill
    // the command list.
    QString text = QStringLiteral("Usage: %1\n\n%2.\n").arg(usageLine(command), command.summary);
    if (!command.arguments.isEmpty()) {
        QList<std::pair<QString, QString>> rows;
        for (const CtlArgument &argument : command.arguments)
            rows.append({argument.name, argument.description});
        text += QStringLiteral("\nArguments:\n") + table(rows);
    }
    QList<std::pair<QString, QString>> rows;
    for (const CtlOption &option : command.options)
        rows.append({optionSyntax(option.option), option.option.description()});
    // The shared options follow the command's own, in the order -q, -v, -h.
    for (const QCommandLineOption &common : {quietOption(), verboseOption(), helpOption()})
        rows.append({optionSyntax(common), common.description()});
    return text + QStringLiteral("\nOptions:\n") + table(rows);
}

// With a command, the message names it and repeats its usage line; without one, it points at the
// command list. Both return ExitCode::Usage.
int CommandLine::usageError(const CtlCommand *command, const QString &problem) const {
    QString text;
    if (command)
        text = QStringLiteral("%1: %2: %3\nusage: %4\nTry '%1 %2 --help' for more.\n")
                   .arg(m_program, command->name, problem, usageLine(*command));
    else
        text = QStringLiteral("%1: %2\nTry '%1 --help' for the list of commands.\n")
                   .arg(m_program, problem);
    print(m_err, text);
    return ExitCode::Usage;
}

void CommandLine::print(FILE *stream, const QString &text) const {
    // Converted to UTF-8 and flushed at once, so text written to the out and err streams keeps its
    // order.
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}
