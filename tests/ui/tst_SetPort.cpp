// The port dialog: which entry it selects and what OK stores.

#include "app/AppState.h"
#include "ui/SetPort.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class tst_SetPort : public QObject {
    Q_OBJECT
private slots:
    void selection_data();
    void selection();
    void cancelKeepsThePort();
};

void tst_SetPort::selection_data() {
    QTest::addColumn<QString>("comPort");
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QString>("shown");
    const QStringList ports{"COM1", "COM3", "COM12"};
    QTest::newRow("exact match") << "COM3" << ports << "COM3";
    QTest::newRow("case differs: first entry") << "Com3" << ports << "COM1";
    QTest::newRow("absent port: first entry") << "COM7" << ports << "COM1";
    QTest::newRow("no port at all") << "COM1" << QStringList{} << "";
    QTest::newRow("typed path stays") << "/dev/pts/7" << ports << "/dev/pts/7";
}

void tst_SetPort::selection() {
    QFETCH(QString, comPort);
    QFETCH(QStringList, ports);
    QFETCH(QString, shown);
    TALL all;
    all.ComPort = comPort;
    TfSetPort dialog(all);
    QCOMPARE(dialog.objectName(), QString("fSetPort"));
    QCOMPARE(dialog.windowTitle(), QString("Communication Port"));
    QCOMPARE(dialog.cbCom->property("Tag").toInt(), -2);
    dialog.FillPorts(ports);
    QCOMPARE(dialog.cbCom->currentText(), shown);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QCOMPARE(all.ComPort, shown);
}

void tst_SetPort::cancelKeepsThePort() {
    TALL all;
    all.ComPort = "COM3";
    TfSetPort dialog(all);
    dialog.FillPorts({"COM1"});
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    QCOMPARE(all.ComPort, QString("COM3"));
}

QTEST_MAIN(tst_SetPort)
#include "tst_SetPort.moc"
