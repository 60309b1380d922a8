/*
 * Tests for the serial-port helpers. They cover turning a port name into a device path,
 * upper-casing COM names, opening a link, listing and probing ports, settling the saved port
 * choice, building labels and tables, and the port watcher's change reports. Most slots are
 * data-driven: a _data function adds named rows that the slot of the same name fetches and checks.
 * FakePorts stands in for the system's port source, with the ports present and each port's probe
 * result, and it counts probes so the tests can see when ports were opened again. The last test
 * opens a real port through a pseudo-terminal pair.
 */
#include "QtRaceSuppressions.h"
#include "link/PortWatcher.h"
#include "link/SerialPorts.h"
#include "support/FakePorts.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace {

// Keeps only the names, in list order, so a comparison checks the order and membership of a list
// and ignores the other fields.
QStringList names(const QList<PortEntry> &ports) {
    QStringList list;
    for (const PortEntry &port : ports)
        list << port.name;
    return list;
}

} // namespace

class tst_SerialPorts : public QObject {
    Q_OBJECT
private slots:
    void devicePathOfAPortName_data();
    void devicePathOfAPortName();
    void upperCasingTouchesOnlyComNames_data();
    void upperCasingTouchesOnlyComNames();
    void openingANameThatIsNoDeviceFails();
    void listIsNullSafe();
    void listKeepsPortsTheUserMayNotOpen();
    void settledPort_data();
    void settledPort();
    void listFromASourceKeepsTheDetails();
    void portLabel_data();
    void portLabel();
    void portTableAlignsColumns();
    void watcherTellsOnlyChanges();
    void lowLatencyIsQuietlyRefusedOnAPseudoTerminal();
};

// Registering these types lets PortEntry values be test-data columns and lets them be taken out of
// the QVariant arguments that QSignalSpy records.
Q_DECLARE_METATYPE(PortEntry)
Q_DECLARE_METATYPE(QList<PortEntry>)

void tst_SerialPorts::devicePathOfAPortName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("device");
#ifdef Q_OS_WIN
    QTest::newRow("COM1") << "COM1"
                          << "COM1";
    QTest::newRow("lower case") << "com12"
                                << "COM12";
#else
    // Off Windows, COMn names /dev/ttyS(n-1) in any case, so COM1 gives /dev/ttyS0 and Com12 gives
    // /dev/ttyS11. A bare device name gains /dev/ and a full path is kept as it is.
    QTest::newRow("COM1 is the first serial device") << "COM1"
                                                     << "/dev/ttyS0";
    QTest::newRow("any case") << "Com12"
                              << "/dev/ttyS11";
    QTest::newRow("device name") << "ttyUSB0"
                                 << "/dev/ttyUSB0";
    QTest::newRow("full path kept") << "/dev/pts/7"
                                    << "/dev/pts/7";
#endif
    // On every platform, COM followed by no number, a non-integer or zero gives an empty path,
    // which stands for no device.
    QTest::newRow("number not an integer") << "COMx"
                                           << "";
    QTest::newRow("no number") << "COM"
                               << "";
    QTest::newRow("port zero") << "COM0"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_SerialPorts::devicePathOfAPortName() {
    QFETCH(QString, name);
    QTEST(PortDevicePath(name), "device");
}

void tst_SerialPorts::upperCasingTouchesOnlyComNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // Only names starting with COM, in any case, are upper-cased. Device names and paths keep
    // their case.
    QTest::newRow("com") << "Com1"
                         << "COM1";
    QTest::newRow("device") << "ttyUSB0"
                            << "ttyUSB0";
    QTest::newRow("path") << "/dev/pts/3"
                          << "/dev/pts/3";
}

void tst_SerialPorts::upperCasingTouchesOnlyComNames() {
    QFETCH(QString, name);
    QTEST(UpperCaseComPort(name), "shown");
}

void tst_SerialPorts::openingANameThatIsNoDeviceFails() {
    QSerialPort port;
    // A name with no device path fails as BadName. A well-formed path with nothing behind it fails
    // as OpenFailed. In both cases the port is left closed.
    QCOMPARE(OpenLink(port, QStringLiteral("COMx"), true), OpenFailure::BadName);
    QVERIFY(!port.isOpen());
    QCOMPARE(OpenLink(port, QStringLiteral("/dev/rvk48-no-such-port"), false),
             OpenFailure::OpenFailed);
    QVERIFY(!port.isOpen());
}

void tst_SerialPorts::listIsNullSafe() {
    // A null list must be accepted. With a list, the entry already in it must still be first
    // afterwards.
    ListComPorts(nullptr);
    QStringList ports{QStringLiteral("kept")};
    ListComPorts(&ports);
    QCOMPARE(ports.first(), QStringLiteral("kept"));
}

void tst_SerialPorts::listKeepsPortsTheUserMayNotOpen() {
    // Of five probes, the Busy port is dropped and the duplicate ttyS2 appears once. The NoAccess
    // port stays, marked. The order puts ttyS2 before ttyS10, so numbers compare by value, not
    // character by character.
    const QList<PortEntry> ports = PortListFrom({
        {{QStringLiteral("ttyUSB0")}, PortProbe::NoAccess},
        {{QStringLiteral("ttyS10")}, PortProbe::Free},
        {{QStringLiteral("ttyS1")}, PortProbe::Busy},
        {{QStringLiteral("ttyS2")}, PortProbe::Free},
        {{QStringLiteral("ttyS2")}, PortProbe::Free},
    });
    // Without rights the port is shown, marked; a port in use elsewhere is not.
    const QList<PortEntry> expected{
        {QStringLiteral("ttyS2"), false},
        {QStringLiteral("ttyS10"), false},
        {QStringLiteral("ttyUSB0"), true},
    };
    QCOMPARE(ports, expected);
}

void tst_SerialPorts::settledPort_data() {
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QList<PortEntry>>("ports");
    QTest::addColumn<QString>("settled");
    // The second field marks a port without rights, so COM3 here cannot be used and COM4 is the
    // first usable port.
    const QList<PortEntry> present{{"COM3", true}, {"COM4", false}, {"ttyUSB0", false}};
    QTest::newRow("present, upper-cased") << "com4" << present << "COM4";
    QTest::newRow("saved port not plugged in is kept") << "COM7" << present << "COM7";
    QTest::newRow("typed device path is kept")
        << "/dev/serial/by-id/usb-cable-if00" << present << "/dev/serial/by-id/usb-cable-if00";
    QTest::newRow("device name not present is kept") << "ttyACM0" << present << "ttyACM0";
    // The rows treat Com1 as the built-in default, which gives way to the first usable port. A
    // saved COM1 in upper case is kept.
    QTest::newRow("built-in default takes the first usable port") << "Com1" << present << "COM4";
    QTest::newRow("saved COM1 is kept") << "COM1" << present << "COM1";
    QTest::newRow("no port takes the first usable port") << "" << present << "COM4";
    QTest::newRow("a chosen port without rights is kept")
        << "COM3" << QList<PortEntry>{{"COM3", true}, {"COM4", false}} << "COM3";
#ifdef Q_OS_WIN
    QTest::newRow("nothing present") << "Com1" << QList<PortEntry>{} << "COM1";
    QTest::newRow("only ports without rights")
        << "Com1" << QList<PortEntry>{{"COM3", true}} << "COM1";
#else
    // The default names /dev/ttyS0, which the list calls by its own name.
    const QList<PortEntry> serial{{"ttyACM0", false}, {"ttyS0", false}, {"ttyUSB0", false}};
    QTest::newRow("default takes its own device") << "Com1" << serial << "ttyS0";
    QTest::newRow("default passes over its device without rights")
        << "Com1" << QList<PortEntry>{{"ttyS0", true}, {"ttyUSB0", false}} << "ttyUSB0";
    QTest::newRow("default with its device absent")
        << "Com1" << QList<PortEntry>{{"ttyUSB1", false}} << "ttyUSB1";
    QTest::newRow("nothing present: no port") << "Com1" << QList<PortEntry>{} << "";
    QTest::newRow("only ports without rights: no port")
        << "Com1" << QList<PortEntry>{{"ttyS0", true}, {"ttyUSB0", true}} << "";
    QTest::newRow("a chosen COM1 is kept although absent")
        << "COM1" << QList<PortEntry>{{"ttyUSB0", false}} << "COM1";
#endif
}

void tst_SerialPorts::settledPort() {
    QFETCH(QString, saved);
    QFETCH(QList<PortEntry>, ports);
    QTEST(SettleComPort(saved, ports), "settled");
}

void tst_SerialPorts::listFromASourceKeepsTheDetails() {
    FakePorts fake;
    // Four ports in mixed order, one without rights and one busy. The listing drops ttyS1, sorts
    // the rest and keeps the USB details such as the serial A9XK.
    fake.present = {UsbPort("ttyUSB1", "A9XK"),
                    {QStringLiteral("ttyS0")},
                    UsbPort("ttyUSB0"),
                    {QStringLiteral("ttyS1")}};
    fake.probes = {{"ttyUSB0", PortProbe::NoAccess}, {"ttyS1", PortProbe::Busy}};
    const QList<PortEntry> ports = ListSerialPorts(fake.source());
    QCOMPARE(names(ports), (QStringList{"ttyS0", "ttyUSB0", "ttyUSB1"}));
    PortEntry marked = UsbPort("ttyUSB0");
    marked.noAccess = true;
    QCOMPARE(ports.at(1), marked);
    QCOMPARE(ports.at(2), UsbPort("ttyUSB1", "A9XK"));
}

void tst_SerialPorts::portLabel_data() {
    QTest::addColumn<PortEntry>("port");
    QTest::addColumn<QString>("label");
    // A label is the name, the given mark when the port lacks rights, a dash, then the description
    // and the manufacturer with vendor:product ids in four-digit lower-case hex. Rows below show
    // 0x67b padded to 067b and a hex manufacturer or one equal to the description not repeated.
    QTest::newRow("USB adapter") << UsbPort("ttyUSB0")
                                 << QString("ttyUSB0 \u2014 USB Serial (QinHeng, 1a86:7523)");
    QTest::newRow("built-in port: the name alone") << PortEntry{"ttyS0"} << "ttyS0";
    PortEntry marked = UsbPort("ttyUSB0");
    marked.noAccess = true;
    QTest::newRow("mark beside the name")
        << marked << QString("ttyUSB0 (locked) \u2014 USB Serial (QinHeng, 1a86:7523)");
    PortEntry hexMaker = UsbPort("ttyUSB2");
    hexMaker.manufacturer = "1A86";
    QTest::newRow("vendor id as the manufacturer is not repeated")
        << hexMaker << QString("ttyUSB2 \u2014 USB Serial (1a86:7523)");
    PortEntry sameName = UsbPort("ttyACM0");
    sameName.description = sameName.manufacturer = "Prolific";
    sameName.vendorId = 0x67b;
    sameName.productId = 0x2303;
    QTest::newRow("one name once, ids padded")
        << sameName << QString("ttyACM0 \u2014 Prolific (067b:2303)");
    PortEntry noDescription = UsbPort("ttyUSB3");
    noDescription.description.clear();
    QTest::newRow("no description")
        << noDescription << QString("ttyUSB3 \u2014 (QinHeng, 1a86:7523)");
    PortEntry described{"COM3"};
    described.description = "Communications Port";
    QTest::newRow("description only") << described << QString("COM3 \u2014 Communications Port");
}

void tst_SerialPorts::portLabel() {
    QFETCH(PortEntry, port);
    QTEST(PortLabel(port, "(locked)"), "label");
}

void tst_SerialPorts::portTableAlignsColumns() {
    // Each column is padded to its widest cell plus two spaces. PORT is 4 letters and ttyUSB10 is
    // 8, so the column is 10 wide. Missing fields show "-" and ACCESS follows noAccess.
    QVERIFY(PortTable({}).isEmpty());
    PortEntry marked = UsbPort("ttyUSB10", "A9XK");
    marked.noAccess = true;
    const QStringList expected{
        "PORT      USB-ID     MANUFACTURER  DESCRIPTION  SERIAL  ACCESS",
        "ttyS0     -          -             -            -       yes",
        "ttyUSB10  1a86:7523  QinHeng       USB Serial   A9XK    no",
    };
    QCOMPARE(PortTable({PortEntry{"ttyS0"}, marked}), expected);
}

void tst_SerialPorts::watcherTellsOnlyChanges() {
    FakePorts fake;
    fake.present = {{QStringLiteral("ttyS0")}};
    PortWatcher watcher(fake.source());
    QSignalSpy changed(&watcher, &PortWatcher::portsChanged);
    // start takes the first look at once and fills ports() without emitting portsChanged. After
    // that, poll returns true and emits only when the list differs.
    watcher.start();
    QCOMPARE(names(watcher.ports()), QStringList{"ttyS0"});
    QVERIFY(changed.isEmpty());
    const int probedAtStart = fake.probed;

    // Nothing plugged: the ports are not opened again.
    QVERIFY(!watcher.poll());
    QCOMPARE(fake.probed, probedAtStart);
    QVERIFY(changed.isEmpty());

    fake.present.append(UsbPort("ttyUSB0"));
    QVERIFY(watcher.poll());
    QCOMPARE(changed.size(), 1);
    const auto told = changed.takeFirst().first().value<QList<PortEntry>>();
    QCOMPARE(told, (QList<PortEntry>{{QStringLiteral("ttyS0")}, UsbPort("ttyUSB0")}));
    QCOMPARE(watcher.ports(), told);

    // Another adapter under the same name counts as a change.
    fake.present.last() = UsbPort("ttyUSB0", "B7");
    QVERIFY(watcher.poll());
    // Pulled out while the watcher was stopped: told at the first look after the restart.
    watcher.stop();
    fake.present.removeLast();
    watcher.start();
    // The assertion needs the removal made while stopped to be reported as a change by the first
    // poll after start.
    QVERIFY(watcher.poll());
    QCOMPARE(names(changed.last().first().value<QList<PortEntry>>()), QStringList{"ttyS0"});
}

void tst_SerialPorts::lowLatencyIsQuietlyRefusedOnAPseudoTerminal() {
    int master = -1, slave = -1;
    // The slave end is opened as the serial port, and the master end reads what the port writes.
    QVERIFY(::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0);
    const QString path = QString::fromLocal8Bit(::ttyname(slave));
    // Any warning now fails the test, so the refused low-latency request must stay silent.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QSerialPort port;
    // Opening goes through the low-latency request as well, and must not fail because of it.
    QCOMPARE(OpenLink(port, path, true), OpenFailure::None);
    QVERIFY(port.isOpen());
    // A pseudo-terminal refuses low latency: SetLowLatency returns false and the port stays open.
    QVERIFY(!SetLowLatency(port));
    QVERIFY(port.isOpen());
    // Still a working port.
    QCOMPARE(port.write("\x06", 1), 1);
    QVERIFY(port.flush());
    pollfd ready{master, POLLIN, 0};
    QCOMPARE(::poll(&ready, 1, 10000), 1);
    char byte = 0;
    QCOMPARE(::read(master, &byte, 1), ssize_t(1));
    QCOMPARE(byte, '\x06');
    port.close();
    // Once closed, the port has no handle, so the request returns false.
    QVERIFY(!SetLowLatency(port)); // a closed port has no handle to ask
    ::close(slave);
    ::close(master);
}

QTEST_GUILESS_MAIN(tst_SerialPorts)
#include "tst_SerialPorts.moc"
