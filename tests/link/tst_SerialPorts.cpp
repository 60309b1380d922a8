#include "QtRaceSuppressions.h"
#include "link/SerialPorts.h"

#include <QSerialPort>
#include <QTest>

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
};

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
    QTest::newRow("COM1 is the first serial device") << "COM1"
                                                     << "/dev/ttyS0";
    QTest::newRow("any case") << "Com12"
                              << "/dev/ttyS11";
    QTest::newRow("device name") << "ttyUSB0"
                                 << "/dev/ttyUSB0";
    QTest::newRow("full path kept") << "/dev/pts/7"
                                    << "/dev/pts/7";
#endif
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
    QCOMPARE(OpenLink(port, QStringLiteral("COMx"), true), OpenFailure::BadName);
    QVERIFY(!port.isOpen());
    QCOMPARE(OpenLink(port, QStringLiteral("/dev/rvk48-no-such-port"), false),
             OpenFailure::OpenFailed);
    QVERIFY(!port.isOpen());
}

void tst_SerialPorts::listIsNullSafe() {
    ListComPorts(nullptr);
    QStringList ports{QStringLiteral("kept")};
    ListComPorts(&ports);
    QCOMPARE(ports.first(), QStringLiteral("kept"));
}

void tst_SerialPorts::listKeepsPortsTheUserMayNotOpen() {
    const QList<PortEntry> ports = PortListFrom({
        {QStringLiteral("ttyUSB0"), PortProbe::NoAccess},
        {QStringLiteral("ttyS10"), PortProbe::Free},
        {QStringLiteral("ttyS1"), PortProbe::Busy},
        {QStringLiteral("ttyS2"), PortProbe::Free},
        {QStringLiteral("ttyS2"), PortProbe::Free},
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
    const QList<PortEntry> present{{"COM3", true}, {"COM4", false}, {"ttyUSB0", false}};
    QTest::newRow("present, upper-cased") << "com4" << present << "COM4";
    QTest::newRow("saved port not plugged in is kept") << "COM7" << present << "COM7";
    QTest::newRow("typed device path is kept")
        << "/dev/serial/by-id/usb-cable-if00" << present << "/dev/serial/by-id/usb-cable-if00";
    QTest::newRow("device name not present is kept") << "ttyACM0" << present << "ttyACM0";
    QTest::newRow("built-in default takes the first usable port") << "Com1" << present << "COM4";
    QTest::newRow("saved COM1 is kept") << "COM1" << present << "COM1";
    QTest::newRow("no port takes the first usable port") << "" << present << "COM4";
    QTest::newRow("nothing present") << "Com1" << QList<PortEntry>{} << "COM1";
    QTest::newRow("only ports without rights")
        << "Com1" << QList<PortEntry>{{"COM3", true}} << "COM1";
}

void tst_SerialPorts::settledPort() {
    QFETCH(QString, saved);
    QFETCH(QList<PortEntry>, ports);
    QTEST(SettleComPort(saved, ports), "settled");
}

QTEST_GUILESS_MAIN(tst_SerialPorts)
#include "tst_SerialPorts.moc"
