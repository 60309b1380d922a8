#pragma once

#include "link/LinkProtocol.h"
#include "link/SerialPorts.h"

#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class ProgramData;
class TLinkWorker;
class WindowCalls;
class WorkerLink;

// One exchange with the radio as a read or write dialog (or rvk48ctl) runs it: owns the serial
// port, the link state, the four timers and the worker of the current attempt. Everything here
// runs on the window thread; the worker reaches the session only through queued calls.
// TReadSession and TWriteSession add what the two exchanges do differently.
class TLinkSession : public QObject {
    Q_OBJECT
public:
    enum class Phase {
        Transfer = 0,     // blocks travel; replies release the worker
        AwaitWakeAck = 1, // the wake-up sequence has been sent
        AwaitIdent = 2,   // the identification has been requested
        Finished = 5,
    };
    Q_ENUM(Phase)

    TLinkSession(ProgramData &db, QObject *parent = nullptr);
    ~TLinkSession() override;

    // The dialog is shown: opens the port. On failure "LPortError" is shown and CloseTime runs.
    bool open();
    // The dialog's OK button.
    virtual void pressOk() = 0;
    // The dialog closes: abandons the worker, stops every timer and closes the port.
    void shutdown();

    Phase phase() const { return m_phase; }
    bool okEnabled() const { return m_okEnabled; }
    int progressMaximum() const { return m_progressMaximum; }
    int progressPosition() const { return m_progressPosition; }
    bool isPortOpen() const { return m_port.isOpen(); }
    QSerialPort &port() { return m_port; }
    // How long this session's message boxes have stood open so far: the user's reading, which
    // the time an exchange took must not count.
    qint64 messageBoxMs() const { return m_messageBoxMs; }
    // Why the last attempt failed, for the programming log: the message's key and what went
    // wrong on the line ("ComError: no reply in time"); empty while nothing has failed.
    const QString &failureReason() const { return m_failureReason; }
    // True once the wake-up came back as it was sent: the cable joins TX and RX (a one-wire
    // cable), so every frame returns before the radio's answer and is taken off it.
    bool lineEchoes() const { return m_echo; }

    // Used by the worker through queued calls, on the window thread.
    bool beginTransfer(const QByteArray &frame, int expected, quint64 *releasesBefore);
    bool sendEnd();
    qint64 bytesToWrite() const { return m_port.bytesToWrite(); }
    void setProgressRange(int maximum, int position);
    void setProgressPosition(int position);
    void workerStarted();
    std::shared_ptr<WindowCalls> windowCalls() const { return m_calls; }
    // `failure`: why the worker stopped, when an error ended its sequence.
    void workerFinished(bool completed, const QString &failure = QString());

signals:
    void okEnabledChanged(bool enabled);
    void progressChanged(int maximum, int position);
    void closeRequested();
    // An attempt has come to an end that needs the user: completed, or failed with nothing
    // more running (no automatic restart, no Retry chosen).
    void attemptEnded(bool completed);
    void phaseChanged(TLinkSession::Phase phase);

protected:
    // What the read and write exchanges do differently.
    virtual bool clearsBuffersOnOpen() const = 0;
    virtual bool flushesOnAttempt() const = 0;
    virtual int attemptPause() const = 0;
    virtual int releasePause() const = 0;
    virtual void identified(const QString &modelCode) = 0;
    virtual void completed(bool ok) = 0;
    virtual void attemptStarting() {}
    // A line error may restart the attempt by itself (the read's first one): true when it does.
    virtual bool restartsAfterLineError() { return false; }
    // Timers of the subclass that must not fire once the session is shut down.
    virtual void stopOwnTimers() {}
    // What went wrong on the line, kept for the log with the message that tells it.
    void noteFailure(const QString &what) { m_lineFailure = what; }

    // Marks an attempt as begun, before any pause that precedes its first byte.
    void beginAttempt();
    void startAttempt();
    // The attempt is over; tells whoever waits for it.
    void endAttempt(bool completed);
    void startWorker(std::unique_ptr<TLinkWorker> worker);
    std::shared_ptr<WorkerLink> newWorkerLink();
    bool workerRunning() const;
    void abandonWorker();
    // Wakes a waiting worker with the line error set.
    void wakeWorkerWithLineError();
    void setPhase(Phase phase);
    void setOkEnabled(bool enabled);
    // Runs fn after ms on a timer, unless a new attempt or the shutdown has come first.
    void after(int ms, std::function<void()> fn);
    void cancelPendingSteps() { ++m_stepGeneration; }
    // A message of this exchange: the key of its text (see MsgKey), the text, and what the radio
    // sent that it is about. It is shown with the port as its subject.
    struct Message {
        QString key;
        QString text;
        QString value = {};
        bool warning = false; // shown with a warning icon: the user must act on it
    };
    Message comError() const;
    int showMessage(const Message &message, int kind);
    // Shows a failure of the current attempt. While another box of this session is open, that
    // box speaks for the attempt and nothing more is shown (answered as Cancel).
    int reportFailure(const Message &message, int kind);

    ProgramData &m_db;
    bool m_reported = false;
    bool m_lineError = false;
    QTimer CloseTime;
    QTimer TryTime;
    QTimer HeadTime;

private:
    void onReadyRead();
    void onPortError(QSerialPort::SerialPortError error);
    void onTryTime();
    void onHeadTime();
    // The wake-up or the identification failed: one message, with Retry, for both.
    void failWakeUp(const QString &why);
    // Takes the bytes of the wake-up that come back as they were sent; returns the others.
    QByteArray takeWakeEcho(const QByteArray &data);
    void onCloseTime();
    void takeReplyBytes(const QByteArray &data);
    void replyComplete();
    void lineLost();
    void sendWakeLetter(int index);
    void releaseWorker(const LinkProtocol::ReceiveBuffer &reply, bool lineError);
    bool sendBytes(const QByteArray &bytes);
    Message openFailureMessage(OpenFailure failure) const;
    void failStart(const Message &message);

    QSerialPort m_port;
    LinkProtocol::ReceiveBuffer m_buffer{};
    qint32 m_outstanding = 0;
    bool m_echo = false;
    QByteArray m_wakeSent;      // the bytes of this attempt's wake-up sent so far
    qsizetype m_wakeEchoed = 0; // how many of them came back
    QByteArray m_echoExpected;  // the frame whose echo leads the reply awaited now
    qint32 m_fill = 0;
    Phase m_phase = Phase::Finished;
    bool m_awaitingReply = false; // a worker's transfer waits for the rest of its reply
    bool m_attemptActive = false;
    bool m_failureShown = false;  // a failure box of the current attempt has been shown
    bool m_portWasOpen = false;   // a later open failure means the line was lost, not refused
    bool m_radioTouched = false;  // the attempt's worker may have changed the radio's memory
    QString m_lineFailure;        // what went wrong on the line in this attempt
    QString m_failureReason;      // the last attempt's failure for the log
    bool m_lookingAtLine = false; // a port error is being judged: hang-up or an empty read
    int m_boxDepth = 0;
    qint64 m_messageBoxMs = 0;
    bool m_okEnabled = true;
    int m_progressMaximum = 100;
    int m_progressPosition = 0;
    quint64 m_stepGeneration = 0;
    std::shared_ptr<WindowCalls> m_calls;
    std::shared_ptr<WorkerLink> m_link;
    std::unique_ptr<TLinkWorker> m_worker;
    std::vector<std::unique_ptr<TLinkWorker>> m_retired;
};
