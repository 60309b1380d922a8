/*
 * Shows the program's message boxes as QMessageBox on the thread this object lives on.
 * presentDetailed runs presentHere directly when called on that thread. Otherwise it queues the
 * call there and blocks the caller until the user answers. note always queues and reaches the main
 * window through the noted signal. presentHere maps each box kind to its icon and buttons, and
 * maps the pressed button back to an MsgBoxResult.
 */
#include "lang/widgets/QtMessageBoxPresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

QtMessageBoxPresenter::QtMessageBoxPresenter(QObject *parent) : QObject(parent) {}

int QtMessageBoxPresenter::present(const MsgKey &key, const QString &caption, const QString &text,
                                   int kind) {
    return presentDetailed(key, caption, text, QString(), kind);
}

// The window shows the text alone: the key is for those who cannot read it.
int QtMessageBoxPresenter::presentDetailed(const MsgKey &, const QString &caption,
                                           const QString &text, const QString &details, int kind) {
    // thread() is the thread this object belongs to, so it must be made on, or moved to, the
    // window thread.
    if (QThread::currentThread() == thread())
        return presentHere(caption, text, details, kind);
    // A worker's question waits for the user's answer on the window thread.
    int answer = MsgBoxResult::Cancel;
    // answer keeps Cancel if the call is not carried out; capturing by reference holds because the
    // blocking connection returns only after the lambda has run.
    QMetaObject::invokeMethod(
        this, [&] { answer = presentHere(caption, text, details, kind); },
        Qt::BlockingQueuedConnection);
    return answer;
}

// The text is captured by value, since the queued call runs after this function has returned.
void QtMessageBoxPresenter::note(const MsgKey &, const QString &text) {
    // Queued, so that a worker's note and a note from inside a cell's commit arrive alike.
    QMetaObject::invokeMethod(
        this, [this, text] { emit noted(text); }, Qt::QueuedConnection);
}

int QtMessageBoxPresenter::presentHere(const QString &caption, const QString &text,
                                       const QString &details, int kind) {
    // Parented to the active window, or top-level when no window is active.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    if (!details.isEmpty())
        box.setDetailedText(details);
    switch (kind) {
    case MsgBoxKind::YesNo:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Escape answers No.
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? MsgBoxResult::Yes : MsgBoxResult::No;
    case MsgBoxKind::YesNoCancel: {
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape must never throw the data away: it means "not now".
        box.setEscapeButton(QMessageBox::Cancel);
        const int pressed = box.exec();
        // Closing the box in any other way gives Cancel.
        return pressed == QMessageBox::Yes  ? MsgBoxResult::Yes
               : pressed == QMessageBox::No ? MsgBoxResult::No
                                            : MsgBoxResult::Cancel;
    }
    case MsgBoxKind::RetryCancel:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Retry ? MsgBoxResult::Retry : MsgBoxResult::Cancel;
    case MsgBoxKind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MsgBoxResult::Ok;
    // Info and every other kind get a plain box with OK.
    default:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MsgBoxResult::Ok;
    }
}
