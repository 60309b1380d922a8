/*
 * Keeps the process-wide state behind every rvk48ctl message (verbosity, language file, output
 * stream and the hook around each message) and writes each message through one function, tell.
 * text looks a key up in the built-in English table and, when a language file is set, prefers that
 * file's non-empty entry in its "rvk48ctl" section. fail, note and success differ only in the
 * verbosity at which they print. setStream returns the stream it replaces, so a caller such as
 * CommandPresenter can put it back when done.
 */
#include "CtlMessages.h"

#include "app/IniFile.h"

#include <QLatin1String>

#include <utility>

namespace CtlMessages {

namespace {

// keys() lists exactly the keys of this table, so adding an entry adds a key that each language
// file is expected to have.
struct BuiltInText {
    const char *key;
    const char *text;
};

// English, the language of every user whose locale no language file matches.
constexpr BuiltInText kBuiltIn[] = {
    {"NoSuchFile", "no such file"},
    {"NoAccess", "permission denied"},
    {"IsAFolder", "is a folder, not a file"},
    {"NoSuchFolder", "cannot be written: the folder %1 does not exist"},
    {"FolderNoAccess", "cannot be written: permission denied in the folder %1"},
    {"CannotOpen", "cannot be opened: %1"},
    {"CannotRead", "cannot be read: %1"},
    {"CannotSave", "cannot be written: %1"},
    {"UnknownFileModel", "holds the data of a radio model this program does not know"},
    {"RadioModelUnknown", "the radio is a model this program does not know (%1)"},
    {"RadioModelMismatch", "the radio is a %1, which cannot take the data of this file's model"},
    {"ForceNeeded", "the radio is a %1, another model than the data file's: use --force to write"},
    {"NoSuchPort", "no such device"},
    {"NotSerial", "not a serial device"},
    {"PortBusy", "cannot be opened: the port is in use by another program, or it has gone"},
    {"PortNoAccess",
     "permission denied: add your user to the \"dialout\" group (sudo usermod -aG dialout "
     "$USER) and log in again"},
    {"BackupFailed", "the backup of the read could not be saved: %1"},
    {"NothingImported", "no channel could be imported; %1 was not written"},
    {"CannotCompare", "cannot be compared: %1"},
    {"Identified", "identified as %1"},
    {"Stdin", "standard input"},
    {"Stdout", "standard output"},
};

Verbosity g_verbosity = Verbosity::Normal;
std::shared_ptr<const IniFile> g_file;
// Null stands for stderr, which stream() then returns.
std::FILE *g_stream = nullptr;
std::function<void(bool)> g_around;

// Shapes the line as "rvk48ctl: a.dat: no such file", or "rvk48ctl: no such file" with an empty
// subject. The hook runs before and after the write, and the flush makes the line reach the stream
// before the hook draws the progress lines again below it.
void tell(const QString &subject, const QString &problem) {
    const QString line = subject.isEmpty()
                             ? QStringLiteral("rvk48ctl: %1\n").arg(problem)
                             : QStringLiteral("rvk48ctl: %1: %2\n").arg(subject, problem);
    if (g_around)
        g_around(true);
    std::fputs(line.toUtf8().constData(), stream());
    std::fflush(stream());
    if (g_around)
        g_around(false);
}

} // namespace

void setVerbosity(Verbosity verbosity) {
    g_verbosity = verbosity;
}

Verbosity verbosity() {
    return g_verbosity;
}

void setLanguageFile(std::shared_ptr<const IniFile> file) {
    g_file = std::move(file);
}

// Every key must be in the table; the assertion checks this in debug builds. A translation left
// empty in the language file falls back to the English text rather than blanking the message.
QString text(const char *key) {
    QString builtIn;
    for (const BuiltInText &entry : kBuiltIn)
        if (qstrcmp(entry.key, key) == 0)
            builtIn = QString::fromUtf8(entry.text);
    Q_ASSERT(!builtIn.isEmpty());
    if (!g_file)
        return builtIn;
    const QString translated =
        g_file->readString(QStringLiteral("rvk48ctl"), QString::fromLatin1(key), QString());
    return translated.isEmpty() ? builtIn : translated;
}

void setAroundMessage(std::function<void(bool)> around) {
    g_around = std::move(around);
}

QStringList keys() {
    QStringList all;
    for (const BuiltInText &entry : kBuiltIn)
        all << QString::fromLatin1(entry.key);
    return all;
}

std::FILE *stream() {
    return g_stream ? g_stream : stderr;
}

// std::exchange hands back the old value, null meaning stderr.
std::FILE *setStream(std::FILE *stream) {
    return std::exchange(g_stream, stream);
}

void fail(const QString &subject, const QString &problem) {
    tell(subject, problem);
}

void note(const QString &subject, const QString &problem) {
    if (g_verbosity != Verbosity::Quiet)
        tell(subject, problem);
}

// fail always prints, note does unless quiet, and success prints only when verbose.
void success(const QString &subject, const QString &problem) {
    if (g_verbosity == Verbosity::Verbose)
        tell(subject, problem);
}

// Only the exact path "-" is replaced, by the translated "standard output" or "standard input"
// according to output; any other path, even an empty one, is shown as given.
QString shownName(const QString &path, bool output) {
    if (path != QLatin1String("-"))
        return path;
    return text(output ? "Stdout" : "Stdin");
}

} // namespace CtlMessages
