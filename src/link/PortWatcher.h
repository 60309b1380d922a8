#pragma once

#include "link/SerialPorts.h"

#include <QObject>
#include <QTimer>

// Keeps the port list of an open dialog up to date while USB adapters come and go. It looks at
// the present ports once a second; only when they changed are the ports probed again (opening a
// port can reset the device behind it, so that is not done on every look).
class PortWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 1000;

    explicit PortWatcher(PortSource source = PortSource::System(), QObject *parent = nullptr);

    // The first time: lists and probes the ports now, without telling. Then looks again every
    // kPollMs until stopped.
    void start();
    void stop();

    // The list of the last look that found a change.
    QList<PortEntry> ports() const { return m_ports; }

    // One look, as the timer takes it: when the present ports differ from the last look, they
    // are probed again and portsChanged tells the new list. True when that happened.
    bool poll();

signals:
    void portsChanged(const QList<PortEntry> &ports);

private:
    void take(const QList<PortEntry> &present);

    PortSource m_source;
    QTimer m_timer;
    QList<PortEntry> m_present;
    QList<PortEntry> m_ports;
    bool m_listed = false;
};
