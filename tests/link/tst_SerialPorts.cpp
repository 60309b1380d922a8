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
};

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

QTEST_GUILESS_MAIN(tst_SerialPorts)
#include "tst_SerialPorts.moc"
