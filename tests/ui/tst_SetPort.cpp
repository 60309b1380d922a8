// The port dialog: which entry it selects and what OK stores.

#include "app/AppState.h"
#include "lang/Language.h"
#include "link/SerialPorts.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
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
    void portWithoutRightsIsMarkedAndExplained();
    void typedPathIsTakenAsTyped();
    void languageFileAppliesAtIndexZero();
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
    TLanguage texts;
    all.ComPort = comPort;
    TfSetPort dialog(all, texts);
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
    TLanguage texts;
    all.ComPort = "COM3";
    TfSetPort dialog(all, texts);
    dialog.FillPorts({"COM1"});
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    QCOMPARE(all.ComPort, QString("COM3"));
}

void tst_SetPort::portWithoutRightsIsMarkedAndExplained() {
    ScriptedPresenter boxes;
    TALL all;
    all.ComPort = "ttyUSB0";
    TLanguage texts;
    texts.Confirmation = "Note";
    texts.PortNoAccess = "Join dialout";
    TfSetPort dialog(all, texts);
    dialog.lNoAccess->setText("(locked)");
    dialog.FillPorts(QList<PortEntry>{{"ttyS0", false}, {"ttyUSB0", true}});
    QCOMPARE(dialog.cbCom->itemText(0), QString("ttyS0"));
    QCOMPARE(dialog.cbCom->itemText(1), QString("ttyUSB0 (locked)"));
    QCOMPARE(dialog.cbCom->currentIndex(), 1);
    QVERIFY(boxes.calls().isEmpty());

    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QCOMPARE(all.ComPort, QString("ttyUSB0")); // the name, not the mark
    QCOMPARE(boxes.calls().size(), 1);
    QCOMPARE(boxes.calls().first().caption, QString("Note"));
    QCOMPARE(boxes.calls().first().text, QString("Join dialout"));
    QCOMPARE(boxes.calls().first().kind, 1);

    // A port the user may open says nothing.
    boxes.clear();
    TfSetPort again(all, texts);
    again.FillPorts(QList<PortEntry>{{"ttyS0", false}, {"ttyUSB0", true}});
    again.cbCom->setCurrentIndex(0);
    QTest::mouseClick(again.btnOk, Qt::LeftButton);
    QCOMPARE(all.ComPort, QString("ttyS0"));
    QVERIFY(boxes.calls().isEmpty());
}

void tst_SetPort::typedPathIsTakenAsTyped() {
    TALL all;
    TLanguage texts;
    TfSetPort dialog(all, texts);
    dialog.FillPorts(QList<PortEntry>{{"ttyUSB0", true}});
    dialog.cbCom->setEditText(" /dev/pts/4 ");
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QCOMPARE(all.ComPort, QString("/dev/pts/4"));
}

void tst_SetPort::languageFileAppliesAtIndexZero() {
    TestFolder folder;
    folder.write("Chinese.Ini", "[fSetPort]\nfSetPort.Caption=Port window\nbtnOk.Caption=Take\n"
                                "lNoAccess.Caption=(barred)\n");
    TALL all;
    all.AppPath = folder.path();
    all.LangName = "Chinese";
    all.LangIndex = 0;
    TLanguage texts;
    TfSetPort dialog(all, texts);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("Port window"));
    QCOMPARE(dialog.btnOk->text(), QString("Take"));
    QCOMPARE(dialog.lNoAccess->text(), QString("(barred)"));
}

QTEST_MAIN(tst_SetPort)
#include "tst_SetPort.moc"
