// The port dialog: which entry it selects and what OK stores.

#include "app/AppState.h"
#include "lang/Language.h"
#include "link/PortWatcher.h"
#include "link/SerialPorts.h"
#include "support/FakePorts.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
#include "ui/dialogs/SetPort.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Covers which port the dialog selects and stores, marks for ports without access, typed paths,
// language texts, port details, and lists that change while the dialog is open.
class tst_SetPort : public QObject {
    Q_OBJECT
private slots:
    void selection_data();
    void selection();
    void cancelKeepsThePort();
    void portWithoutRightsIsMarkedAndExplained();
    void typedPathIsTakenAsTyped();
    void languageFileAppliesAtIndexZero();
    void portsShowWhatTheyAre();
    void plugging_data();
    void plugging();
};

namespace {

// The user's own step in the dialog before an adapter comes or goes.
enum class UserStep { None, PickSecond, Type };

} // namespace
// Lets UserStep be a column type in plugging_data.
Q_DECLARE_METATYPE(UserStep)

void tst_SetPort::selection_data() {
    QTest::addColumn<QString>("comPort");
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QStringList>("noAccess"); // the ports this user may not open
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("kept");
    // Names are matched case-sensitively: "Com3" does not find "COM3" and falls back to the first
    // entry.
    const QStringList ports{"COM1", "COM3", "COM12"};
    QTest::newRow("exact match") << "COM3" << ports << QStringList{} << "COM3"
                                 << "COM3";
    QTest::newRow("case differs: first entry") << "Com3" << ports << QStringList{} << "COM1"
                                               << "COM1";
    QTest::newRow("absent port: first entry") << "COM7" << ports << QStringList{} << "COM1"
                                              << "COM1";
    // With no ports at all, the combo shows nothing and OK stores an empty name.
    QTest::newRow("no port at all") << "COM1" << QStringList{} << QStringList{} << ""
                                    << "";
    // A path that is in no entry stays as the edit text and is stored as typed.
    QTest::newRow("typed path stays") << "/dev/pts/7" << ports << QStringList{} << "/dev/pts/7"
                                      << "/dev/pts/7";
    // A port the user may not open is picked only by choice, or when there is no other.
    const QStringList linux{"ttyS0", "ttyUSB0"};
    QTest::newRow("no port yet: the first usable")
        << "" << linux << QStringList{"ttyS0"} << "ttyUSB0"
        << "ttyUSB0";
    QTest::newRow("absent port: the first usable")
        << "COM7" << linux << QStringList{"ttyS0"} << "ttyUSB0"
        << "ttyUSB0";
    // The saved port is selected even without access. It is shown with the mark but stored by its
    // bare name.
    QTest::newRow("chosen before: kept")
        << "ttyS0" << linux << QStringList{"ttyS0"} << "ttyS0 (no access)"
        << "ttyS0";
    QTest::newRow("none usable: the first") << "" << linux << linux << "ttyS0 (no access)"
                                            << "ttyS0";
}

// Plain names are filled through the overload that has no access flags. Only the rows with
// noAccess build PortEntry values, flagging each name that is listed.
void tst_SetPort::selection() {
    QFETCH(QString, comPort);
    QFETCH(QStringList, ports);
    QFETCH(QStringList, noAccess);
    QFETCH(QString, shown);
    QFETCH(QString, kept);
    ScriptedPresenter boxes; // OK on a port without access explains it
    AppState all;
    TLanguage texts;
    all.ComPort = comPort;
    TfSetPort dialog(all, texts);
    QCOMPARE(dialog.objectName(), QString("fSetPort"));
    QCOMPARE(dialog.windowTitle(), QString("Communication Port"));
    QCOMPARE(dialog.cbCom->property("Tag").toInt(), -2);
    if (noAccess.isEmpty()) {
        dialog.FillPorts(ports);
    } else {
        QList<PortEntry> entries;
        for (const QString &name : ports)
            entries << PortEntry{name, noAccess.contains(name)};
        dialog.FillPorts(entries);
    }
    QCOMPARE(dialog.cbCom->currentText(), shown);
    // OK stores the port's name without the access mark, which is what the kept column checks.
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QCOMPARE(all.ComPort, kept);
}

// Cancel leaves the saved port, even though it is not in the list.
void tst_SetPort::cancelKeepsThePort() {
    AppState all;
    TLanguage texts;
    all.ComPort = "COM3";
    TfSetPort dialog(all, texts);
    dialog.FillPorts({"COM1"});
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    QCOMPARE(all.ComPort, QString("COM3"));
}

// Setting the caption, the message and the mark before the dialog and fill shows that these texts
// are used: the label's text at fill time becomes the mark on the entry.
void tst_SetPort::portWithoutRightsIsMarkedAndExplained() {
    ScriptedPresenter boxes;
    AppState all;
    all.ComPort = "ttyUSB0";
    TLanguage texts;
    texts.Confirmation = "Note";
    texts.PortNoAccess = "Join dialout";
    TfSetPort dialog(all, texts);
    dialog.lNoAccess->setText("(locked)");
    dialog.FillPorts(QList<PortEntry>{{"ttyS0", false}, {"ttyUSB0", true}});
    QCOMPARE(dialog.cbCom->itemText(0), QString("ttyS0"));
    QCOMPARE(dialog.cbCom->itemText(1), QString("ttyUSB0 (locked)"));
    // The saved port is selected even without access, and no box is shown while filling.
    QCOMPARE(dialog.cbCom->currentIndex(), 1);
    QVERIFY(boxes.calls().isEmpty());

    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QCOMPARE(all.ComPort, QString("ttyUSB0")); // the name, not the mark
    // Confirming a port without access shows exactly one box, with the language's caption and
    // explanation.
    QCOMPARE(boxes.calls().size(), 1);
    QCOMPARE(boxes.calls().first().caption, QString("Note"));
    QCOMPARE(boxes.calls().first().text, QString("Join dialout"));
    QCOMPARE(boxes.calls().first().kind, 1);

    // A port the user may open says nothing.
    boxes.clear();
    // A second dialog on the same state, with the usable port picked by hand, stores it and shows
    // nothing.
    TfSetPort again(all, texts);
    again.FillPorts(QList<PortEntry>{{"ttyS0", false}, {"ttyUSB0", true}});
    again.cbCom->setCurrentIndex(0);
    QTest::mouseClick(again.btnOk, Qt::LeftButton);
    QCOMPARE(all.ComPort, QString("ttyS0"));
    QVERIFY(boxes.calls().isEmpty());
}

void tst_SetPort::typedPathIsTakenAsTyped() {
    AppState all;
    TLanguage texts;
    TfSetPort dialog(all, texts);
    dialog.FillPorts(QList<PortEntry>{{"ttyUSB0", true}});
    // Typed text wins over the selected entry and is stored without its surrounding spaces.
    dialog.cbCom->setEditText(" /dev/pts/4 ");
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QCOMPARE(all.ComPort, QString("/dev/pts/4"));
}

// With index 0, the dialog takes its captions from the [fSetPort] section of the named language
// file in AppPath, the no-access mark included.
void tst_SetPort::languageFileAppliesAtIndexZero() {
    TestFolder folder;
    folder.write("Chinese.Ini", "[fSetPort]\nfSetPort.Caption=Port window\nbtnOk.Caption=Take\n"
                                "lNoAccess.Caption=(barred)\n");
    AppState all;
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

// The entry text is PortLabel of the port without its serial number. The serial shows only in the
// tooltip, after the lSerialNumber text. A plain port's tooltip is just its name.
void tst_SetPort::portsShowWhatTheyAre() {
    ScriptedPresenter boxes;
    AppState all;
    all.ComPort = "ttyUSB0";
    TLanguage texts;
    TfSetPort dialog(all, texts);
    dialog.lSerialNumber->setText("S/N");
    PortEntry locked = UsbPort("ttyUSB1");
    locked.noAccess = true;
    dialog.FillPorts(QList<PortEntry>{{"ttyS0"}, UsbPort("ttyUSB0", "A9XK"), locked});
    QCOMPARE(dialog.cbCom->currentText(), PortLabel(UsbPort("ttyUSB0"), QString()));
    QCOMPARE(dialog.cbCom->itemText(2), PortLabel(locked, dialog.lNoAccess->text()));
    QCOMPARE(dialog.cbCom->itemData(1, Qt::ToolTipRole).toString(),
             QString("/dev/ttyUSB0\nS/N: A9XK"));
    QCOMPARE(dialog.cbCom->itemData(0, Qt::ToolTipRole).toString(), QString("ttyS0"));
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QCOMPARE(all.ComPort, QString("ttyUSB0")); // the bare name is what is kept
}

// Each row gives the saved port, the user's step, the ports before and after the change, the text
// shown after it, and the port that OK stores.
void tst_SetPort::plugging_data() {
    QTest::addColumn<QString>("comPort");
    QTest::addColumn<UserStep>("step");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("kept");
    const QString usb0 = PortLabel(UsbPort("ttyUSB0"), QString());
    QTest::newRow("saved port plugged in is selected")
        << "ttyUSB0" << UserStep::None << QStringList{"ttyS0"} << QStringList{"ttyS0", "ttyUSB0"}
        << usb0 << "ttyUSB0";
    QTest::newRow("the user's pick stays when another port comes")
        << "ttyUSB0" << UserStep::PickSecond << QStringList{"ttyS0", "ttyS1"}
        << QStringList{"ttyS0", "ttyS1", "ttyUSB0"} << "ttyS1"
        << "ttyS1";
    // The user picks ttyUSB0 and it is then pulled out. Its name stays in the edit text and is
    // stored.
    QTest::newRow("a picked port that goes away stays as its name")
        << "ttyS0" << UserStep::PickSecond << QStringList{"ttyS0", "ttyUSB0"}
        << QStringList{"ttyS0"} << "ttyUSB0"
        << "ttyUSB0";
    QTest::newRow("typed text stays") << "ttyS0" << UserStep::Type << QStringList{"ttyS0"}
                                      << QStringList{"ttyUSB0"} << "/dev/pts/4"
                                      << "/dev/pts/4";
    // "Com1" matches nothing and the list starts empty. The first port to appear becomes the
    // selection.
    QTest::newRow("the first port that comes into an empty list is selected")
        << "Com1" << UserStep::None << QStringList{} << QStringList{"ttyUSB0"} << usb0 << "ttyUSB0";
    // The user types ttyUSB0 before it exists. When it appears, its entry with details is
    // selected.
    QTest::newRow("a typed name that comes shows its details")
        << "ttyS0" << UserStep::Type << QStringList{"ttyS0"} << QStringList{"ttyS0", "ttyUSB0"}
        << usb0 << "ttyUSB0";
    // Pulling out the saved port leaves its name shown and stored.
    QTest::newRow("the saved port pulled out is kept")
        << "ttyUSB0" << UserStep::None << QStringList{"ttyUSB0"} << QStringList{} << "ttyUSB0"
        << "ttyUSB0";
}

void tst_SetPort::plugging() {
    QFETCH(QString, comPort);
    QFETCH(UserStep, step);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QString, kept);
    // Typed: a path, or the name of an adapter that is about to come.
    const QString typing = kept.startsWith("/") ? kept : QStringLiteral("ttyUSB0");
    // Names starting with ttyUSB become USB entries with details; others become plain entries.
    const auto portsOf = [](const QStringList &names) {
        QList<PortEntry> ports;
        for (const QString &name : names)
            ports << (name.startsWith("ttyUSB") ? UsbPort(name) : PortEntry{name});
        return ports;
    };
    FakePorts fake;
    fake.present = portsOf(before);
    AppState all;
    all.ComPort = comPort;
    TLanguage texts;
    // The dialog lists ports through the fake source, so changing fake.present and polling stands
    // in for plugging an adapter in or out.
    TfSetPort dialog(all, texts, nullptr, fake.source());
    dialog.show();
    QCOMPARE(dialog.cbCom->count(), before.size());
    if (step == UserStep::PickSecond) {
        dialog.cbCom->setFocus();
        // Down moves from entry 0 to entry 1. In both PickSecond rows, entry 0 is selected before
        // the change.
        QTest::keyClick(dialog.cbCom, Qt::Key_Down);
        QCOMPARE(dialog.cbCom->currentIndex(), 1);
    } else if (step == UserStep::Type) {
        dialog.cbCom->lineEdit()->clear();
        QTest::keyClicks(dialog.cbCom->lineEdit(), typing);
        // The cursor is set to 5 so the test can check that a refresh leaving no entry selected
        // keeps the editing position.
        dialog.cbCom->lineEdit()->setCursorPosition(5);
    }

    fake.present = portsOf(after);
    // poll reports a change when the set of ports differs from the last one seen.
    QVERIFY(dialog.portWatcher()->poll()); // the timer's tick
    QCOMPARE(dialog.cbCom->count(), after.size());
    QTEST(dialog.cbCom->currentText(), "shown");
    // The cursor is checked only when the typed text still matches no entry.
    if (step == UserStep::Type && dialog.cbCom->currentIndex() < 0)
        QCOMPARE(dialog.cbCom->lineEdit()->cursorPosition(), 5);
    // Nothing more changes while the ports stay as they are.
    QVERIFY(!dialog.portWatcher()->poll());
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QCOMPARE(all.ComPort, kept);
}

QTEST_MAIN(tst_SetPort)
#include "tst_SetPort.moc"
