#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QHBoxLayout;
class QProgressBar;
class QLabel;
class QPushButton;
class ProgramData;
class TLinkSession;

// What the read and write dialogs share: a progress bar, OK and Cancel, and a link session that
// does the work. The dialog starts attempts and shows what the session reports; closing it ends
// the session (the port closes, a waiting worker is abandoned).
class TExchangeDialog : public QDialog {
    Q_OBJECT
public:
    QProgressBar *pBar = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    // How the last attempt of this dialog ended, for the programming log.
    enum class AttemptResult { None, Completed, Failed, Cancelled };
    AttemptResult LastAttempt() const { return m_lastResult; }
    qint64 LastAttemptMs() const { return m_lastMs; }
    // Why the last attempt failed, as the programming log keeps it.
    QString LastFailure() const;

protected:
    TExchangeDialog(ProgramData &db, const QString &name, const QString &caption, QWidget *parent);
    // Called by the subclass once its session exists.
    void bindSession(TLinkSession &session);
    // Opens the port when the dialog is first shown.
    virtual void openSession() = 0;
    // Puts a button of the subclass before OK.
    void addButton(QPushButton *button);
    // Puts a line of explanation above the progress bar, two lines high.
    void addNote(QLabel *note);
    // OK was pressed: false keeps the radio untouched (the subclass has said why).
    virtual bool prepareAttempt() { return true; }
    // An attempt that OK started has ended, also by closing the dialog while it ran.
    virtual void attemptFinished(AttemptResult result, qint64 ms);

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

    ProgramData &m_db;

private:
    TLinkSession *m_session = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    bool m_shown = false;
    bool m_attemptRunning = false;
    // The time from OK to the end of the attempt, without the time its message boxes stood open.
    qint64 attemptMs() const;

    QElapsedTimer m_attemptClock;
    qint64 m_boxMsBefore = 0; // the session's box time when OK was pressed
    AttemptResult m_lastResult = AttemptResult::None;
    qint64 m_lastMs = 0;
};

// "ok", "failed" or "cancelled", as the programming log names how an attempt ended.
QString AttemptResultName(TExchangeDialog::AttemptResult result);
