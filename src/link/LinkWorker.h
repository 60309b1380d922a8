#pragma once

#include "link/LinkProtocol.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TLinkSession;

// The hand-off between the session (window thread) and one worker. A release is counted, so one
// that arrives before the worker blocks is not lost; cancellation wakes every wait for good.
class WorkerLink {
public:
    struct Reply {
        bool lineError = false;
        LinkProtocol::ReceiveBuffer buffer{};
    };

    // Window thread.
    void release(const LinkProtocol::ReceiveBuffer &buffer, bool lineError);
    void cancel();
    quint64 releaseCount() const;
    void callDone(quint64 ticket);
    bool isCancelled() const;

    // Worker. Both return false when the worker has been cancelled.
    bool waitRelease(quint64 after, Reply &reply);
    bool waitCall(quint64 ticket);
    quint64 nextTicket() { return ++m_ticketsIssued; } // the worker's own counter

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    quint64 m_releases = 0;
    quint64 m_callsDone = 0;
    quint64 m_ticketsIssued = 0;
    bool m_cancelled = false;
    Reply m_reply;
};

// Calls a worker hands to the window thread, in order. The queue is guarded by a mutex of ours
// and each post wakes the window thread with a queued call that carries nothing itself, so every
// hand-off of memory between the threads is one the thread sanitizer can follow. Lives on the
// window thread and is destroyed there, once no worker can reach it any more.
class WindowCalls : public QObject {
    Q_OBJECT
public:
    void post(std::function<void()> call); // any thread

private:
    // Window thread. One call at a time from the front: a call that opens a box runs a nested
    // event loop, and the calls posted meanwhile still run in the order they came.
    Q_INVOKABLE void runPending();

    std::mutex m_mutex;
    std::deque<std::function<void()>> m_calls;
};

// Thrown inside a worker once it has been abandoned: it unwinds the sequence, and the worker
// ends without touching the session, the windows or the data again.
struct WorkerAbandoned {};

// The worker of one exchange attempt. The sequence runs on a thread of its own; every send,
// window update and data access it needs is carried out on the window thread, in order.
// (A plain std::thread: its start and join are visible to ThreadSanitizer, QThread's are not.)
class TLinkWorker {
public:
    TLinkWorker(TLinkSession &session, std::shared_ptr<WorkerLink> link);
    virtual ~TLinkWorker();
    TLinkWorker(const TLinkWorker &) = delete;
    TLinkWorker &operator=(const TLinkWorker &) = delete;

    void start();
    // Joins the thread; the worker must have been cancelled or have ended.
    void wait();
    bool isFinished() const { return m_finished; }

protected:
    // The block sequence: true when it completed.
    virtual bool runSequence() = 0;

    // Runs fn on the window thread and waits until it has run.
    void onWindowThread(const std::function<void()> &fn);
    // Sends a frame and waits for the reply of `expected` bytes. False after a line error or
    // when the port is gone; the reply's bytes land in `reply`.
    bool transfer(const QByteArray &frame, int expected, LinkProtocol::ReceiveBuffer *reply);
    // Sends 0x06 and expects 0x06 back.
    bool acknowledge();
    // Sends 0x45 and waits until the port has sent everything (or about 5 s have passed).
    void sendEnd();
    void setProgressMaximum(int maximum);
    void advanceProgress();
    void setProgress(int position);

    TLinkSession &session() const { return m_session; }

private:
    void run();

    TLinkSession &m_session;
    std::shared_ptr<WorkerLink> m_link;
    std::shared_ptr<WindowCalls> m_calls;
    std::thread m_thread;
    std::atomic<bool> m_finished{false};
};
