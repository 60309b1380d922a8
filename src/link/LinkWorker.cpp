/*
 * Runs one exchange attempt's sequence on a thread of its own while every send, window update and
 * data access happens on the window thread. WorkerLink keeps three guarded facts: a count of
 * releases, so a reply that arrives before the worker blocks is kept; the last finished call
 * ticket; and cancellation, which ends every wait. WindowCalls drains posted functions front
 * first. onWindowThread posts a call and blocks on its ticket, and transfer then waits for a
 * release newer than the count beginTransfer reported. Once the link is cancelled, every wait
 * throws WorkerAbandoned, and run returns without reporting.
 */
#include "link/LinkWorker.h"

#include "link/LinkSession.h"

#include <chrono>
#include <exception>
#include <stdexcept>

using namespace LinkProtocol;

// Only the latest reply is kept; the counter alone tells a waiting worker that a newer one has
// come.
void WorkerLink::release(const ReceiveBuffer &buffer, bool lineError) {
    {
        std::lock_guard lock(m_mutex);
        m_reply.buffer = buffer;
        m_reply.lineError = lineError;
        ++m_releases;
    }
    m_changed.notify_all();
}

void WorkerLink::cancel() {
    {
        std::lock_guard lock(m_mutex);
        m_cancelled = true;
    }
    m_changed.notify_all();
}

quint64 WorkerLink::releaseCount() const {
    std::lock_guard lock(m_mutex);
    return m_releases;
}

void WorkerLink::callDone(quint64 ticket) {
    {
        std::lock_guard lock(m_mutex);
        m_callsDone = ticket;
    }
    m_changed.notify_all();
}

bool WorkerLink::isCancelled() const {
    std::lock_guard lock(m_mutex);
    return m_cancelled;
}

// `after` is the count taken before the frame went out. With after = 3, the wait ends once
// m_releases reaches 4, even if that release ran before the worker got here. Cancellation wins
// over a pending release.
bool WorkerLink::waitRelease(quint64 after, Reply &reply) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_cancelled || m_releases > after; });
    if (m_cancelled)
        return false;
    reply = m_reply;
    return true;
}

// Tickets rise by one per call, so `>=` lets a call finished before the wait return at once.
bool WorkerLink::waitCall(quint64 ticket) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_cancelled || m_callsDone >= ticket; });
    return !m_cancelled;
}

void WindowCalls::post(std::function<void()> call) {
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    // One wake-up per call: a wake-up that finds the queue already emptied does nothing, and
    // none can be missed while an earlier call holds the window thread in a nested event loop.
    QMetaObject::invokeMethod(this, "runPending", Qt::QueuedConnection);
}

// The lock is dropped before each call, so a call that posts more calls, or opens a box whose
// nested event loop enters runPending again, does not block on m_mutex.
void WindowCalls::runPending() {
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard lock(m_mutex);
            if (m_calls.empty())
                return;
            call = std::move(m_calls.front());
            m_calls.pop_front();
        }
        call();
    }
}

TLinkWorker::TLinkWorker(TLinkSession &session, std::shared_ptr<WorkerLink> link)
    : m_session(session), m_link(std::move(link)), m_calls(session.windowCalls()) {}

// A worker still blocked in a wait keeps this join waiting until its link is cancelled.
TLinkWorker::~TLinkWorker() {
    wait();
}

void TLinkWorker::start() {
    m_thread = std::thread([this] {
        run();
        m_finished = true;
    });
}

void TLinkWorker::wait() {
    if (m_thread.joinable())
        m_thread.join();
}

// Any exception other than WorkerAbandoned ends the sequence as not completed, with its text as
// the failure.
void TLinkWorker::run() {
    bool completed = false;
    QString failure;
    try {
        completed = runSequence();
    } catch (const WorkerAbandoned &) {
        return;
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown exception");
    }
    if (m_link->isCancelled())
        return;
    // Not waited for: the session may cancel this worker while it handles the result.
    std::shared_ptr<WorkerLink> link = m_link;
    TLinkSession *session = &m_session;
    // The link is held by value, so the cancellation test still works after this worker object is
    // gone.
    m_calls->post([session, link, completed, failure] {
        if (!link->isCancelled())
            session->workerFinished(completed, failure);
    });
}

void TLinkWorker::onWindowThread(const std::function<void()> &fn) {
    if (m_link->isCancelled())
        throw WorkerAbandoned{};
    const quint64 ticket = m_link->nextTicket();
    std::shared_ptr<WorkerLink> link = m_link;
    // Taking fn by reference holds only because the worker stays blocked in waitCall until
    // callDone, and a cancelled call skips fn.
    m_calls->post([link, ticket, &fn] {
        // Cancellation happens on this thread too, so this test cannot race with it; a
        // cancelled worker's fn may refer to a stack that is unwinding.
        if (link->isCancelled())
            return;
        fn();
        link->callDone(ticket);
    });
    if (!m_link->waitCall(ticket))
        throw WorkerAbandoned{};
}

bool TLinkWorker::transfer(const QByteArray &frame, int expected, ReceiveBuffer *reply) {
    bool sent = false;
    quint64 releasesBefore = 0;
    // releasesBefore is read on the window thread before the frame is sent, so a reply that comes
    // back at once still counts as newer.
    onWindowThread([&] { sent = m_session.beginTransfer(frame, expected, &releasesBefore); });
    if (!sent)
        return false;
    WorkerLink::Reply received;
    if (!m_link->waitRelease(releasesBefore, received))
        throw WorkerAbandoned{};
    if (received.lineError)
        return false;
    if (reply)
        *reply = received.buffer;
    return true;
}

bool TLinkWorker::acknowledge() {
    ReceiveBuffer reply{};
    if (!transfer(QByteArray(1, char(kAck)), 1, &reply))
        return false;
    return reply[0] == kAck;
}

void TLinkWorker::sendEnd() {
    bool sent = false;
    onWindowThread([&] { sent = m_session.sendEnd(); });
    if (!sent)
        throw std::runtime_error("end command not sent");
    // After kEndPollLimit polls, kEndPollInterval ms apart, it returns with bytes still pending
    // and no error.
    for (int poll = 0; poll < kEndPollLimit; ++poll) {
        qint64 pending = 0;
        onWindowThread([&] { pending = m_session.bytesToWrite(); });
        if (pending <= 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(kEndPollInterval));
    }
}

void TLinkWorker::setProgressMaximum(int maximum) {
    onWindowThread([&] { m_session.setProgressRange(maximum, 0); });
}

void TLinkWorker::advanceProgress() {
    // Reading and setting the position in a single window-thread call keeps both steps in one turn
    // of that thread.
    onWindowThread([&] { m_session.setProgressPosition(m_session.progressPosition() + 1); });
}

void TLinkWorker::setProgress(int position) {
    onWindowThread([&] { m_session.setProgressPosition(position); });
}
