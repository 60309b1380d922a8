// The port watcher's looks on a worker thread: what they find is told on the watcher's thread,
// and a caller that must know the ports can take a look in at once.

#include "QtRaceSuppressions.h"
#include "link/PortWatcher.h"
#include "link/SerialPorts.h"
#include "support/FakePorts.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

Q_DECLARE_METATYPE(QList<PortEntry>)

class tst_PortWatcher : public QObject {
    Q_OBJECT
private slots:
    void backgroundLookTellsOnTheWatchersThread();
    void finishLookTakesTheLookInAtOnce();
    void pollWaitsForALookUnderWay();
};

void tst_PortWatcher::backgroundLookTellsOnTheWatchersThread() {
    FakePorts fake;
    fake.present = {UsbPort("ttyUSB0"), {QStringLiteral("ttyS0")}};
    PortWatcher watcher(fake.source());
    QThread *toldOn = nullptr;
    connect(&watcher, &PortWatcher::portsChanged, this, [&] { toldOn = QThread::currentThread(); });
    QSignalSpy changed(&watcher, &PortWatcher::portsChanged);
    watcher.lookInBackground();
    QVERIFY(changed.wait(10000));
    QCOMPARE(toldOn, QThread::currentThread());
    const auto told = changed.first().first().value<QList<PortEntry>>();
    QCOMPARE(told, (QList<PortEntry>{{QStringLiteral("ttyS0")}, UsbPort("ttyUSB0")}));
    QCOMPARE(watcher.ports(), told);

    // Nothing changed: the next look probes nothing and tells nothing.
    const int probed = fake.probed;
    watcher.lookInBackground();
    watcher.finishLook();
    QCOMPARE(fake.probed, probed);
    QCOMPARE(changed.size(), 1);
}

void tst_PortWatcher::finishLookTakesTheLookInAtOnce() {
    FakePorts fake;
    fake.present = {{QStringLiteral("ttyS0")}};
    fake.probes = {{"ttyS0", PortProbe::NoAccess}};
    PortWatcher watcher(fake.source());
    QSignalSpy changed(&watcher, &PortWatcher::portsChanged);
    watcher.finishLook(); // no look under way: nothing to wait for
    QVERIFY(changed.isEmpty());
    watcher.lookInBackground();
    watcher.lookInBackground(); // one look at a time
    watcher.finishLook();
    QCOMPARE(changed.size(), 1);
    QVERIFY(watcher.ports().first().noAccess);
    // The thread's own notice, still queued, must not tell the list a second time.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(fake.probed, 1);
}

void tst_PortWatcher::pollWaitsForALookUnderWay() {
    FakePorts fake;
    fake.present = {{QStringLiteral("ttyS0")}};
    PortWatcher watcher(fake.source());
    QSignalSpy changed(&watcher, &PortWatcher::portsChanged);
    watcher.lookInBackground();
    // The look under way is taken in first, so the poll finds nothing new and probes nothing.
    QVERIFY(!watcher.poll());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(fake.probed, 1);
}

QTEST_GUILESS_MAIN(tst_PortWatcher)
#include "tst_PortWatcher.moc"
