#include "link/LinkSession.h"

#include "app/MsgBox.h"
#include "link/LinkWorker.h"
#include "link/SerialPortsPlatform.h"
#include "radio/ProgramData.h"

#include <QElapsedTimer>
#include <QLoggingCategory>

using namespace LinkProtocol;

namespace {
// Why an exchange failed, beyond the box the user is shown; hidden unless asked for with
// QT_LOGGING_RULES="rvk48.link.info=true".
Q_LOGGING_CATEGORY(lcLink, "rvk48.link", QtWarningMsg)
} // namespace

TLinkSession::TLinkSession(ProgramData &db, QObject *parent) : QObject(parent), m_db(db) {
    const struct {
        QTimer *timer;
        const char *name;
        int interval;
        void (TLinkSession::*handler)();
    } timers[] = {
        {&CloseTime, "CloseTime", kCloseTime, &TLinkSession::onCloseTime},
        {&TryTime, "TryTime", kTryTime, &TLinkSession::onTryTime},
        {&HeadTime, "HeadTime", kHeadTime, &TLinkSession::onHeadTime},
    };
    for (const auto &t : timers) {
        t.timer->setObjectName(QLatin1String(t.name));
        t.timer->setInterval(t.interval);
        t.timer->setTimerType(Qt::PreciseTimer);
        connect(t.timer, &QTimer::timeout, this, t.handler);
    }
    m_calls = std::make_shared<WindowCalls>();
    m_port.setObjectName(QStringLiteral("myPort"));
    connect(&m_port, &QSerialPort::readyRead, this, &TLinkSession::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &TLinkSession::onPortError);
}

TLinkSession::~TLinkSession() {
    shutdown();
    // Every worker has been cancelled: each wait it could be in ends now, so joining is short.
    if (m_worker)
        m_worker->wait();
    for (auto &worker : m_retired)
        worker->wait();
}

bool TLinkSession::open() {
    m_lineError = false;
    const OpenFailure failure = OpenLink(m_port, m_db.All->ComPort, clearsBuffersOnOpen());
    if (failure == OpenFailure::None) {
        m_portWasOpen = true;
        return true;
    }
    if (!m_reported) {
        m_reported = true;
        reportFailure(openFailureMessage(failure), MsgBoxKind::Info);
    }
    CloseTime.start();
    return false;
}

TLinkSession::Message TLinkSession::openFailureMessage(OpenFailure failure) const {
    // A port that was open in this session and cannot be opened again is a lost line.
    if (m_portWasOpen)
        return comError();
    const TLanguage &texts = *m_db.Language;
    if (failure == OpenFailure::NoAccess)
        return {QStringLiteral("PortNoAccess"),
                texts.LPortError + QLatin1Char('\n') + texts.PortNoAccess};
    return {QStringLiteral("LPortError"), texts.LPortError};
}

TLinkSession::Message TLinkSession::comError() const {
    const TLanguage &texts = *m_db.Language;
    // A write broken off half-way leaves a radio that must not go out like this.
    if (m_radioTouched)
        return {QStringLiteral("ComError"), texts.ComError + QLatin1Char('\n') + texts.WritePartial,
                QString(), true};
    return {QStringLiteral("ComError"), texts.ComError};
}

void TLinkSession::shutdown() {
    cancelPendingSteps();
    CloseTime.stop();
    TryTime.stop();
    HeadTime.stop();
    stopOwnTimers();
    m_awaitingReply = false;
    m_attemptActive = false;
    abandonWorker();
    if (m_port.isOpen())
        m_port.close();
    m_phase = Phase::Finished;
}

int TLinkSession::showMessage(const Message &message, int kind) {
    // The box runs a nested event loop: port errors and timers go on arriving while it is open.
    ++m_boxDepth;
    QElapsedTimer open;
    open.start();
    // Several exchanges may run side by side (rvk48ctl): the port tells whose message it is.
    const int answer = ShowMsgBox({message.key, m_db.All->ComPort, message.value},
                                  m_db.Language->Confirmation, message.text, kind);
    --m_boxDepth;
    // A box within a box is already counted by the outer one.
    if (m_boxDepth == 0)
        m_messageBoxMs += open.elapsed();
    return answer;
}

int TLinkSession::reportFailure(const Message &message, int kind) {
    m_failureShown = true;
    m_failureReason =
        m_lineFailure.isEmpty() ? message.key : message.key + QStringLiteral(": ") + m_lineFailure;
    if (message.warning && kind == MsgBoxKind::Info)
        kind = MsgBoxKind::Warning;
    if (m_boxDepth > 0)
        return kind == MsgBoxKind::RetryCancel ? MsgBoxResult::Cancel : MsgBoxResult::Ok;
    return showMessage(message, kind);
}

void TLinkSession::beginAttempt() {
    m_attemptActive = true;
    m_failureShown = false;
    m_radioTouched = false;
    m_lineFailure.clear();
    m_failureReason.clear();
}

void TLinkSession::endAttempt(bool completed) {
    m_attemptActive = false;
    emit attemptEnded(completed);
}

void TLinkSession::setPhase(Phase phase) {
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit phaseChanged(phase);
}

void TLinkSession::setOkEnabled(bool enabled) {
    if (m_okEnabled == enabled)
        return;
    m_okEnabled = enabled;
    emit okEnabledChanged(enabled);
}

void TLinkSession::setProgressRange(int maximum, int position) {
    m_progressMaximum = maximum;
    m_progressPosition = qBound(0, position, maximum);
    emit progressChanged(m_progressMaximum, m_progressPosition);
}

void TLinkSession::setProgressPosition(int position) {
    setProgressRange(m_progressMaximum, position);
}

void TLinkSession::after(int ms, std::function<void()> fn) {
    const quint64 generation = m_stepGeneration;
    QTimer::singleShot(ms, Qt::PreciseTimer, this, [this, generation, fn = std::move(fn)] {
        if (generation == m_stepGeneration)
            fn();
    });
}

bool TLinkSession::sendBytes(const QByteArray &bytes) {
    if (!m_port.isOpen())
        return false;
    if (m_port.write(bytes) != bytes.size())
        return false;
    m_port.flush();
    return true;
}

void TLinkSession::startAttempt() {
    cancelPendingSteps();
    // Timers of an earlier attempt must not report into this one.
    TryTime.stop();
    HeadTime.stop();
    abandonWorker();
    beginAttempt();
    m_awaitingReply = false;
    setPhase(Phase::Transfer);
    m_reported = false;
    attemptStarting();
    setOkEnabled(false);
    if (!m_port.isOpen()) {
        // The port was closed by a line error (cable pulled); the radio may be back.
        const OpenFailure failure = OpenLink(m_port, m_db.All->ComPort, clearsBuffersOnOpen());
        if (failure != OpenFailure::None) {
            failStart(openFailureMessage(failure));
            return;
        }
        m_portWasOpen = true;
    }
    if (flushesOnAttempt())
        m_port.clear(QSerialPort::AllDirections);
    after(attemptPause(), [this] {
        m_fill = 0;
        HeadTime.start();
        setPhase(Phase::AwaitWakeAck);
        m_outstanding = 1;
        m_echo = false;
        m_wakeSent = QByteArray(1, char(kStx));
        m_wakeEchoed = 0;
        m_echoExpected.clear();
        if (!sendBytes(QByteArray(1, char(kStx)))) {
            failStart(comError());
            return;
        }
        after(kPauseAfterWakeStx, [this] { sendWakeLetter(0); });
    });
}

void TLinkSession::sendWakeLetter(int index) {
    m_wakeSent.append(kWakeWord[index]);
    if (!sendBytes(QByteArray(1, kWakeWord[index]))) {
        failStart(comError());
        return;
    }
    if (kWakeWord[index + 1] != '\0')
        after(kPauseBetweenLetters, [this, index] { sendWakeLetter(index + 1); });
}

void TLinkSession::failStart(const Message &message) {
    HeadTime.stop();
    setPhase(Phase::Finished);
    if (!m_reported) {
        m_reported = true;
        reportFailure(message, MsgBoxKind::Info);
    }
    // Unlike the original dialogs, OK stays usable: the user may plug the cable back in.
    setOkEnabled(true);
    endAttempt(false);
}

// A radio answers the wake-up only once the whole word is in, so a byte that comes while the
// word is still going out, and is the next one sent, is the line returning it. A radio's own
// answer that happens to match a byte of the word is taken for an echo at most once, and the
// answer after it is still seen; only the whole word coming back marks the line as echoing.
QByteArray TLinkSession::takeWakeEcho(const QByteArray &data) {
    QByteArray rest;
    for (const char byte : data) {
        if (m_wakeEchoed < m_wakeSent.size() && byte == m_wakeSent.at(m_wakeEchoed)) {
            ++m_wakeEchoed;
            continue;
        }
        rest.append(byte);
    }
    if (m_wakeEchoed == qsizetype(sizeof kWakeWord)) // the start byte and the word
        m_echo = true;
    return rest;
}

void TLinkSession::onReadyRead() {
    QByteArray data = m_port.readAll();
    if (data.isEmpty())
        return;
    if (m_phase == Phase::Transfer) {
        takeReplyBytes(data);
        return;
    }
    if (m_phase == Phase::AwaitWakeAck) {
        data = takeWakeEcho(data);
        if (data.isEmpty())
            return;
    }
    for (const char byte : data) {
        if (m_fill <= kLastFillPosition) {
            m_buffer[size_t(m_fill)] = quint8(byte);
            --m_outstanding;
            ++m_fill;
        }
    }
    if (m_outstanding > 0)
        return;
    m_fill = 0;
    switch (m_phase) {
    case Phase::Transfer:
        break;
    case Phase::AwaitWakeAck:
        // Some radios answer the wake-up with a stray byte before 0x06, so both positions count.
        if (m_buffer[0] == kAck || m_buffer[1] == kAck) {
            setPhase(Phase::AwaitIdent);
            // Through an echoing cable the request comes back before the identification.
            m_outstanding = kIdentSize + (m_echo ? 1 : 0);
            HeadTime.stop();
            after(kPauseBeforeIdentRequest, [this] {
                if (!sendBytes(QByteArray(1, char(kStx)))) {
                    failStart(comError());
                    return;
                }
                HeadTime.start();
            });
        }
        break;
    case Phase::AwaitIdent: {
        HeadTime.stop();
        TryTime.stop();
        const int at = m_echo ? 1 : 0;
        QString ident;
        for (int i = 0; i < kIdentSize; ++i)
            ident.append(QChar::fromLatin1(char(m_buffer[size_t(at + i)])));
        // An identification is "P" and a model code. Anything else is the line at fault (an
        // echo read as the answer, noise), never another model: telling the user to force a
        // write on it would be wrong.
        if ((m_echo && m_buffer[0] != kStx) || !ident.startsWith(QLatin1Char('P'))) {
            failWakeUp(
                QStringLiteral("the identification is no identification: %1")
                    .arg(QString::fromLatin1(
                        QByteArray(reinterpret_cast<const char *>(m_buffer.data()), kIdentSize + at)
                            .toHex(' '))));
            break;
        }
        identified(ident.mid(1, 4));
        break;
    }
    case Phase::Finished:
        break;
    }
}

// Bytes of a worker's reply. The reply is complete the moment its last byte is here: the
// time-out stops and the reply is copied now, so neither a late timer nor a stray byte arriving
// before the worker runs can undo or change it. Bytes nobody waits for are dropped.
void TLinkSession::takeReplyBytes(const QByteArray &data) {
    // m_outstanding counts the echo too; replyComplete takes it off.
    for (const char byte : data) {
        if (!m_awaitingReply || m_fill > kLastFillPosition)
            return;
        m_buffer[size_t(m_fill++)] = quint8(byte);
        if (--m_outstanding <= 0)
            replyComplete();
    }
}

void TLinkSession::replyComplete() {
    m_awaitingReply = false;
    TryTime.stop();
    m_fill = 0;
    ReceiveBuffer reply = m_buffer;
    if (!m_echoExpected.isEmpty()) {
        const qsizetype echoed = m_echoExpected.size();
        if (QByteArray(reinterpret_cast<const char *>(reply.data()), echoed) != m_echoExpected) {
            // The line changed the frame on its way: a fault like a reply that never came.
            noteFailure(QStringLiteral("the echo of a frame came back changed"));
            m_echoExpected.clear();
            releaseWorker(reply, true);
            return;
        }
        std::copy(reply.begin() + echoed, reply.end(), reply.begin());
        m_echoExpected.clear();
    }
    if (releasePause() > 0)
        after(releasePause(), [this, reply] { releaseWorker(reply, false); });
    else
        releaseWorker(reply, false);
}

void TLinkSession::onPortError(QSerialPort::SerialPortError error) {
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError)
        return;
    // A vanished device keeps signalling until the port is closed: close it once, act once.
    // Looking at the line may read the port, and that read's own errors are the look's answer.
    if (!m_port.isOpen() || m_lookingAtLine)
        return;
    m_lookingAtLine = true;
    const bool hungUp = LineHungUp(m_port);
    m_lookingAtLine = false;
    if (!hungUp) {
        // The port was woken for bytes that another path took first (the time-out's own look at
        // the port, or the input emptied before a request): its read found nothing and reported
        // that as an error. The line is fine; reading goes on.
        m_port.clearError();
        m_port.setReadBufferSize(m_port.readBufferSize()); // restarts reading if Qt stopped it
        return;
    }
    m_port.close();
    lineLost();
}

// Every line error ends the attempt it hits, whatever step is pending: a waiting worker fails
// and reports, otherwise the attempt ends here.
void TLinkSession::lineLost() {
    noteFailure(QStringLiteral("the line was lost: the cable or the port went away"));
    cancelPendingSteps();
    HeadTime.stop();
    TryTime.stop();
    m_awaitingReply = false;
    const bool workerRuns = workerRunning();
    wakeWorkerWithLineError();
    if (m_boxDepth > 0)
        return; // the open box speaks for this attempt, and its answer decides what follows
    if (restartsAfterLineError()) {
        m_reported = true; // silently
        setPhase(Phase::Finished);
        return;
    }
    if (workerRuns)
        return;
    setPhase(Phase::Finished);
    setOkEnabled(true);
    if (!m_failureShown)
        reportFailure(comError(), MsgBoxKind::Info);
    m_reported = true;
    if (m_attemptActive)
        endAttempt(false);
}

void TLinkSession::releaseWorker(const ReceiveBuffer &reply, bool lineError) {
    if (m_link)
        m_link->release(reply, lineError);
}

void TLinkSession::wakeWorkerWithLineError() {
    m_lineError = true;
    if (workerRunning())
        releaseWorker(m_buffer, true);
}

bool TLinkSession::beginTransfer(const QByteArray &frame, int expected, quint64 *releasesBefore) {
    // Whatever came since the last reply belongs to no request: it must not start this one.
    if (m_port.isOpen())
        m_port.clear(QSerialPort::Input);
    m_fill = 0;
    m_outstanding = expected;
    m_echoExpected.clear();
    if (m_echo && expected > 0) {
        m_outstanding += int(frame.size());
        m_echoExpected = frame;
    }
    m_lineError = false;
    *releasesBefore = m_link ? m_link->releaseCount() : 0;
    // From the first block on, the radio's memory is no longer what it was.
    if (!frame.isEmpty() && (quint8(frame.front()) == LinkProtocol::kWrite ||
                             quint8(frame.front()) == LinkProtocol::kWriteOption))
        m_radioTouched = true;
    if (!sendBytes(frame))
        return false;
    m_awaitingReply = true;
    TryTime.start();
    return true;
}

bool TLinkSession::sendEnd() {
    m_outstanding = 1;
    m_lineError = false;
    return sendBytes(QByteArray(1, char(kEnd)));
}

std::shared_ptr<WorkerLink> TLinkSession::newWorkerLink() {
    abandonWorker();
    m_link = std::make_shared<WorkerLink>();
    return m_link;
}

void TLinkSession::startWorker(std::unique_ptr<TLinkWorker> worker) {
    m_worker = std::move(worker);
    m_worker->start();
}

bool TLinkSession::workerRunning() const {
    return m_link && !m_link->isCancelled();
}

void TLinkSession::abandonWorker() {
    if (m_link)
        m_link->cancel();
    m_link.reset();
    if (m_worker)
        m_retired.push_back(std::move(m_worker));
    // Workers that have ended can go; the others are joined when the session goes.
    std::erase_if(m_retired, [](const auto &w) {
        if (!w->isFinished())
            return false;
        w->wait();
        return true;
    });
}

void TLinkSession::workerStarted() {
    setOkEnabled(false);
    m_reported = false;
}

void TLinkSession::workerFinished(bool ok, const QString &failure) {
    if (!failure.isEmpty())
        qCInfo(lcLink, "the exchange with %s ended: %s", qPrintable(m_port.portName()),
               qPrintable(failure));
    TryTime.stop();
    m_awaitingReply = false;
    if (!ok && m_lineFailure.isEmpty())
        noteFailure(!failure.isEmpty() ? failure
                    : m_lineError      ? QStringLiteral("the line was lost")
                                       : QStringLiteral("the radio's reply was not as expected"));
    if (!ok && !m_reported) {
        m_reported = true;
        reportFailure(comError(), MsgBoxKind::Info);
    }
    if (m_link)
        m_link->cancel(); // the worker has returned; nothing may come from it any more
    m_link.reset();
    setPhase(Phase::Finished);
    completed(ok);
}

void TLinkSession::onTryTime() {
    TryTime.stop();
    if (m_awaitingReply && m_port.isOpen()) {
        // The window thread can be held up past the time-out while the reply already lies in
        // the port: take it first. (This may also bring the line error of a vanished device.)
        m_port.waitForReadyRead(0);
        if (m_port.isOpen())
            m_port.clearError();
        if (!m_awaitingReply)
            return;
    }
    if (m_awaitingReply)
        noteFailure(QStringLiteral("no reply in time"));
    m_awaitingReply = false;
    if (m_reported) {
        // Already told: still, a worker waiting now would wait for ever.
        if (workerRunning() && m_phase == Phase::Transfer) {
            abandonWorker();
            setPhase(Phase::Finished);
            setOkEnabled(true);
            endAttempt(false);
        }
        return;
    }
    m_reported = true;
    setPhase(Phase::Finished);
    abandonWorker();
    setOkEnabled(true);
    if (reportFailure(comError(), MsgBoxKind::RetryCancel) == MsgBoxResult::Retry &&
        m_attemptActive) {
        after(kRetryDelay, [this] {
            setProgressPosition(0);
            startAttempt();
        });
    } else if (m_attemptActive) {
        endAttempt(false);
    }
}

void TLinkSession::onHeadTime() {
    failWakeUp(m_echo ? QStringLiteral("no answer to the wake-up: the line returns what is sent")
                      : QStringLiteral("no answer to the wake-up"));
}

void TLinkSession::failWakeUp(const QString &why) {
    HeadTime.stop();
    if (m_reported)
        return;
    noteFailure(why);
    m_reported = true;
    // A late answer must not carry this attempt on while the user is about to be asked.
    setPhase(Phase::Finished);
    after(kHeadTimeReportDelay, [this] {
        const int answer = reportFailure(comError(), MsgBoxKind::RetryCancel);
        if (!m_attemptActive)
            return; // a line error ended the attempt while the box was open
        setOkEnabled(true);
        if (answer == MsgBoxResult::Retry)
            pressOk();
        else
            endAttempt(false);
    });
}

void TLinkSession::onCloseTime() {
    CloseTime.stop();
    if (!m_lineError)
        emit closeRequested();
}
