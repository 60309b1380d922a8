#pragma once

#include "link/LinkProtocol.h"

#include <QByteArray>
#include <QThread>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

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

// Thrown inside a worker once it has been abandoned: it unwinds the sequence, and the worker
// ends without touching the session, the windows or the data again.
struct WorkerAbandoned {};

// The worker of one exchange attempt. The sequence runs on its own thread; every send, window
// update and data access it needs is carried out on the window thread, in order.
class TLinkWorker : public QThread {
public:
    TLinkWorker(TLinkSession &session, std::shared_ptr<WorkerLink> link);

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
    void run() override;

    TLinkSession &m_session;
    std::shared_ptr<WorkerLink> m_link;
};
