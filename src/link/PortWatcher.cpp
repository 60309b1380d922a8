#include "link/PortWatcher.h"

#include <QThread>

#include <mutex>
#include <utility>

namespace {

QList<PortEntry> probedList(const QList<PortEntry> &present, const PortSource &source) {
    return ListSerialPorts(PortSource{[&] { return present; }, source.probe});
}

} // namespace

// What a look on the worker thread found. The window thread reads it only once the worker has
// ended; the mutex makes that order visible to a thread checker, which cannot see Qt's own.
struct PortWatcher::Found {
    std::mutex mutex;
    QList<PortEntry> present;
    QList<PortEntry> ports;
    bool changed = false;
};

PortWatcher::PortWatcher(PortSource source, QObject *parent)
    : QObject(parent), m_source(std::move(source)) {
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &PortWatcher::lookInBackground);
}

PortWatcher::~PortWatcher() {
    if (m_look)
        m_look->wait();
}

void PortWatcher::start() {
    // Started again after a pause, the next poll tells what changed meanwhile.
    if (!m_listed)
        take(m_source.present());
    m_timer.start();
}

void PortWatcher::stop() {
    m_timer.stop();
}

bool PortWatcher::poll() {
    // Two probes of one port at a time would each find it held by the other.
    finishLook();
    const QList<PortEntry> present = m_source.present();
    if (present == m_present)
        return false;
    take(present);
    emit portsChanged(m_ports);
    return true;
}

void PortWatcher::lookInBackground() {
    if (m_look)
        return;
    auto found = std::make_shared<Found>();
    m_found = found;
    // The first list is told even when it is empty: no port at all is news to the owner too.
    m_look.reset(QThread::create([source = m_source, known = m_present, first = !m_listed, found] {
        const QList<PortEntry> present = source.present();
        const bool changed = first || present != known;
        const QList<PortEntry> ports = changed ? probedList(present, source) : QList<PortEntry>();
        const std::lock_guard lock(found->mutex);
        found->present = present;
        found->changed = changed;
        found->ports = ports;
    }));
    // A look already taken in by finishLook() must not take in a later one unasked.
    connect(m_look.get(), &QThread::finished, this, [this, look = ++m_looks] {
        if (look == m_looks)
            finishLook();
    });
    m_look->start(QThread::LowPriority);
}

void PortWatcher::finishLook() {
    if (!m_look)
        return;
    m_look->wait();
    m_look.reset();
    const std::shared_ptr<Found> found = std::move(m_found);
    {
        const std::lock_guard lock(found->mutex);
        // A look on this thread may have taken the same change meanwhile.
        if (!found->changed || (m_listed && found->present == m_present))
            return;
        m_present = found->present;
        m_ports = found->ports;
        m_listed = true;
    }
    emit portsChanged(m_ports);
}

void PortWatcher::take(const QList<PortEntry> &present) {
    m_present = present;
    m_ports = probedList(present, m_source);
    m_listed = true;
}
