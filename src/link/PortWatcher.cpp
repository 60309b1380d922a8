#include "link/PortWatcher.h"

#include <utility>

PortWatcher::PortWatcher(PortSource source, QObject *parent)
    : QObject(parent), m_source(std::move(source)) {
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &PortWatcher::poll);
}

void PortWatcher::start() {
    // Started again after a pause, the next poll tells what changed meanwhile.
    if (!m_listed)
        take(m_source.present());
    m_listed = true;
    m_timer.start();
}

void PortWatcher::stop() {
    m_timer.stop();
}

bool PortWatcher::poll() {
    const QList<PortEntry> present = m_source.present();
    if (present == m_present)
        return false;
    take(present);
    emit portsChanged(m_ports);
    return true;
}

void PortWatcher::take(const QList<PortEntry> &present) {
    m_present = present;
    m_ports = ListSerialPorts(PortSource{[&] { return present; }, m_source.probe});
}
