#pragma once

#include "link/SerialPorts.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QThread;

// Keeps a port list up to date while USB adapters come and go. It looks at the present ports
// once a second; only when they changed are the ports probed again (opening a port can reset
// the device behind it, so that is not done on every look). Listing the ports walks the
// system's device tree with thousands of file opens, so the timer's looks run on a worker
// thread; what they find is told on the watcher's own thread.
class PortWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 1000;

    explicit PortWatcher(PortSource source = PortSource::System(), QObject *parent = nullptr);
    // Waits for a look under way, which may still be calling the source.
    ~PortWatcher() override;

    // The first time: lists and probes the ports now, without telling. Then looks again every
    // kPollMs in the background until stopped.
    void start();
    void stop();

    // The list of the last look that found a change.
    QList<PortEntry> ports() const { return m_ports; }

    // One look on this thread, now: when the present ports differ from the last look, they are
    // probed again and portsChanged tells the new list. True when that happened.
    bool poll();

    // The same look on a worker thread; portsChanged comes later, on this object's thread,
    // and always after the first look, even one that found no port. Does nothing while a look
    // is under way.
    void lookInBackground();
    // Waits for the look under way, if any, and takes in what it found now, so that a caller
    // about to use the ports knows them.
    void finishLook();

signals:
    void portsChanged(const QList<PortEntry> &ports);

private:
    struct Found;

    void take(const QList<PortEntry> &present);

    PortSource m_source;
    QTimer m_timer;
    QList<PortEntry> m_present;
    QList<PortEntry> m_ports;
    bool m_listed = false; // m_ports holds a list taken from the source
    std::unique_ptr<QThread> m_look;
    std::shared_ptr<Found> m_found;
    quint64 m_looks = 0;
};
