#pragma once

#include <QString>

// The one way the program tells the user something and asks for an answer. The answer codes are
// the classic message-box result codes that the callers compare against.

namespace MsgBoxKind {
constexpr int Info = 1;         // OK, information icon
constexpr int YesNo = 2;        // Yes and No, question icon
constexpr int RetryCancel = 22; // Retry and Cancel, question icon
} // namespace MsgBoxKind

namespace MsgBoxResult {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Retry = 4;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace MsgBoxResult

// Shows a box and returns the button pressed. The program installs one that shows a
// QMessageBox on the window thread (also when asked from a worker), tests install one that
// records and answers from a script, rvk48ctl one that prints to stderr.
class MsgBoxPresenter {
public:
    virtual ~MsgBoxPresenter() = default;
    virtual int present(const QString &caption, const QString &text, int kind) = 0;
    // A box with a long account behind its Details button; a presenter that has no such button
    // tells the account after the text.
    virtual int presentDetailed(const QString &caption, const QString &text, const QString &details,
                                int kind) {
        return present(caption, details.isEmpty() ? text : text + QLatin1Char('\n') + details,
                       kind);
    }
};

// Prints "caption: text" to stderr and answers No, Cancel or OK: the choice of a program that
// cannot ask. Used until another presenter is installed.
class StderrPresenter : public MsgBoxPresenter {
public:
    int present(const QString &caption, const QString &text, int kind) override;
};

// Installs the presenter (not owned); nullptr restores the stderr one. Returns the previous one.
MsgBoxPresenter *SetMsgBoxPresenter(MsgBoxPresenter *presenter);

// Kinds 1, 2 and 22 are shown; any other kind shows nothing and answers OK.
int ShowMsgBox(const QString &caption, const QString &text, int kind);
// The same with details that the box keeps behind a button, for accounts too long to lay out.
int ShowMsgBox(const QString &caption, const QString &text, int kind, const QString &details);

// Errors the program did not expect to meet (a band text that is not a band, a file that
// cannot be written): shown with the application's title as caption, as a general error.
void ShowErrorBox(const QString &text);

// The message of a text that should have been a number.
void ReportConversionError(const QString &text);
