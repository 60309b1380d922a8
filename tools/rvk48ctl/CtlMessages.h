#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <memory>

class IniFile;

// How rvk48ctl speaks on stderr: one shape for every message, "rvk48ctl: WHAT: problem", in
// the language of the user's locale, whatever language the window program is set to. The
// texts are the "rvk48ctl" section of that language's file; each falls back to its built-in
// English text.
namespace CtlMessages {

enum class Verbosity {
    Quiet,   // failures only
    Normal,  // failures and notes (what was skipped or changed)
    Verbose, // also what succeeded
};

void setVerbosity(Verbosity verbosity);
Verbosity verbosity();

// The language file whose "rvk48ctl" section gives the texts; null: the built-in ones.
void setLanguageFile(std::shared_ptr<const IniFile> file);

// The text of one key, %1, %2 … filled by the caller.
QString text(const char *key);
// Every key with a text, for the check that each language file has them all.
QStringList keys();

// Where messages go: stderr, but a test's file while it says so.
std::FILE *stream();
// Returns the stream set before (null: stderr).
std::FILE *setStream(std::FILE *stream);

// While progress lines are on the terminal, a message must not land among them: the lines are
// taken away before it (called with true) and drawn again below it (false). Null: none shown.
void setAroundMessage(std::function<void(bool before)> around);

// "rvk48ctl: subject: problem", or "rvk48ctl: problem" without a subject.
void fail(const QString &subject, const QString &problem);
// The same, unless quiet.
void note(const QString &subject, const QString &problem);
// The same, only when verbose.
void success(const QString &subject, const QString &problem);

// How a path is named in messages: "-" is the standard stream it stands for.
QString shownName(const QString &path, bool output);

} // namespace CtlMessages
