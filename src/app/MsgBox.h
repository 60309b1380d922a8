#pragma once

#include <QString>

#include <utility>

// The one way the program tells the user something and asks for an answer. The answer codes are
// the classic message-box result codes that the callers compare against.

namespace MsgBoxKind {
constexpr int Info = 1;         // OK, information icon
constexpr int YesNo = 2;        // Yes and No, question icon
constexpr int YesNoCancel = 3;  // Yes, No and Cancel, question icon; Escape is Cancel
constexpr int Warning = 48;     // OK, warning icon: something went wrong that the user must act on
constexpr int RetryCancel = 22; // Retry and Cancel, question icon
} // namespace MsgBoxKind

namespace MsgBoxResult {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Retry = 4;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace MsgBoxResult

// Which message a box shows, beside its text in the user's language. A presenter that cannot
// show the box (rvk48ctl) and a test decide by this, never by the wording.
struct MsgKey {
    MsgKey() = default;
    MsgKey(QString name, QString subject = {}, QString value = {})
        : name(std::move(name)), subject(std::move(subject)), value(std::move(value)) {}

    // The key of the text in the language file ("ModError"). Where one text serves cases that a
    // reader must tell apart, or the text is built in, a name of the same kind for the case.
    QString name;
    // The port of the exchange that speaks, or the data file the message is about where its
    // text does not name it; else empty.
    QString subject;
    // What the radio sent that the message is about (the model code it reported); else empty.
    QString value;
};

// Shows a box and returns the button pressed. The program installs one that shows a
// QMessageBox on the window thread (also when asked from a worker), tests install one that
// records and answers from a script, rvk48ctl one that prints to stderr.
class MsgBoxPresenter {
public:
    virtual ~MsgBoxPresenter() = default;
    virtual int present(const MsgKey &key, const QString &caption, const QString &text,
                        int kind) = 0;
    // A box with a long account behind its Details button; a presenter that has no such button
    // tells the account after the text.
    virtual int presentDetailed(const MsgKey &key, const QString &caption, const QString &text,
                                const QString &details, int kind) {
        return present(key, caption, details.isEmpty() ? text : text + QLatin1Char('\n') + details,
                       kind);
    }
    // A remark that needs no answer and must not interrupt typing, such as how a typed value
    // was stored; the window shows it in its status bar. Presenters without one drop it.
    virtual void note(const MsgKey &key, const QString &text) {
        Q_UNUSED(key)
        Q_UNUSED(text)
    }
};

// No, Cancel or OK for a box of this kind: the choice of a program that cannot ask.
int UnaskedAnswer(int kind);

// Prints "caption: text" to stderr and answers as a program that cannot ask. Used until another
// presenter is installed.
class StderrPresenter : public MsgBoxPresenter {
public:
    int present(const MsgKey &key, const QString &caption, const QString &text, int kind) override;
};

// Installs the presenter (not owned); nullptr restores the stderr one. Returns the previous one.
MsgBoxPresenter *SetMsgBoxPresenter(MsgBoxPresenter *presenter);

// Kinds 1, 2, 3, 22 and 48 are shown; any other kind shows nothing and answers OK.
int ShowMsgBox(const MsgKey &key, const QString &caption, const QString &text, int kind);
// The same with details that the box keeps behind a button, for accounts too long to lay out.
int ShowMsgBox(const MsgKey &key, const QString &caption, const QString &text, int kind,
               const QString &details);

// Passes a note to the presenter; it never waits for an answer.
void ShowNote(const MsgKey &key, const QString &text);

// Errors the program did not expect to meet (a band text that is not a band, a file that
// cannot be written): shown with the application's title as caption, as a general error.
void ShowErrorBox(const MsgKey &key, const QString &text);

// The message of a text that should have been a number.
void ReportConversionError(const QString &text);
