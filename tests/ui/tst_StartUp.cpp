// What the main window's first show leaves for after the window is up: the port list, taken on
// a worker thread, and the language file, read once by the data module for every window.

#include "app/AppState.h"
#include "link/PortWatcher.h"
#include "radio/ProgramData.h"
#include "support/FakePorts.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
#include "ui/dialogs/SetPort.h"
#include "ui/main/MainFrm.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(QList<PortEntry>)

namespace {

// The main window over a program folder of the test and a stand-in for the system's ports.
struct Program {
    explicit Program(const QByteArray &settings, const QList<PortEntry> &present = {}) {
        folder.write("SysInfo.Ini", settings);
        fake.present = present;
        db.DataModuleCreate(folder.path());
        window = std::make_unique<TfMainFrm>(db, nullptr, fake.source());
    }
    AppState &all() { return *db.All; }

    ScriptedPresenter boxes;
    TestFolder folder;
    FakePorts fake;
    ProgramData db;
    std::unique_ptr<TfMainFrm> window;
};

QStringList items(const QComboBox *box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

} // namespace

class tst_StartUp : public QObject {
    Q_OBJECT
private slots:
    void portIsSettledOnceTheListComes_data();
    void portIsSettledOnceTheListComes();
    void portSetBeforeTheListComesStands();
    void commandTakesTheListInFirst();
    void windowsTakeTheLanguageFileReadAtStartUp();
};

void tst_StartUp::portIsSettledOnceTheListComes_data() {
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QList<PortEntry>>("present");
    QTest::addColumn<QString>("beforeList");
    QTest::addColumn<QString>("settled");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("inDialog"); // the start of what the port dialog opens on
    // ttyS0 is there but not for this user (probed as such), as on a new Linux account.
    const PortEntry serial{QStringLiteral("ttyS0")};
    const QList<PortEntry> adapter{UsbPort("ttyUSB0")};
    QTest::newRow("built-in default gives way to a present port") << "Com1" << adapter << "COM1"
                                                                  << "ttyUSB0"
                                                                  << "ttyUSB0"
                                                                  << "ttyUSB0";
    QTest::newRow("a chosen port is kept") << "com9" << adapter << "COM9"
                                           << "COM9"
                                           << "COM9"
                                           << "ttyUSB0";
#ifndef Q_OS_WIN
    QTest::newRow("default passes over a port without access")
        << "Com1" << QList<PortEntry>{serial, UsbPort("ttyUSB0")} << "COM1"
        << "ttyUSB0"
        << "ttyUSB0"
        << "ttyUSB0";
    QTest::newRow("default without any usable port says so")
        << "Com1" << QList<PortEntry>{serial} << "COM1"
        << ""
        << "(none)"
        << "ttyS0 (no access)";
    QTest::newRow("default without any port says so") << "Com1" << QList<PortEntry>{} << "COM1"
                                                      << ""
                                                      << "(none)"
                                                      << "";
    QTest::newRow("a chosen port stays without any port")
        << "ttyUSB3" << QList<PortEntry>{} << "ttyUSB3"
        << "ttyUSB3"
        << "ttyUSB3"
        << "";
#endif
}

void tst_StartUp::portIsSettledOnceTheListComes() {
    QFETCH(QString, saved);
    QFETCH(QList<PortEntry>, present);
    QFETCH(QString, beforeList);
    QFETCH(QString, settled);
    QFETCH(QString, shown);
    QFETCH(QString, inDialog);
    Program program("[SysInfo]\nCom=" + saved.toUtf8() + "\n", present);
    // A port without access is probed as such.
    for (const PortEntry &port : present)
        if (port.name == QLatin1String("ttyS0"))
            program.fake.probes.insert(port.name, PortProbe::NoAccess);
    QSignalSpy listed(program.window->StartUpPorts(), &PortWatcher::portsChanged);
    program.window->show();
    // The first show lists nothing itself.
    QCOMPARE(program.fake.probed, 0);
    QCOMPARE(program.all().ComPort, beforeList);
    QVERIFY(listed.wait(10000));
    QCOMPARE(program.all().ComPort, settled);
    QCOMPARE(program.window->StatusPanelText(3), "Port: " + shown);
    QStringList names;
    for (const PortEntry &port : present)
        names << port.name;
    QCOMPARE(items(program.window->cbCom), names);

    // The port dialog opens on the settled port, or on the first one the user can open.
    TfSetPort dialog(program.all(), *program.db.Language, program.window.get(),
                     program.fake.source());
    dialog.show();
    const QString picked = dialog.cbCom->currentText();
    QVERIFY2(inDialog.isEmpty() ? picked.isEmpty() : picked.startsWith(inDialog),
             qPrintable(picked));
}

void tst_StartUp::portSetBeforeTheListComesStands() {
    Program program("[SysInfo]\nCom=Com1\n", {UsbPort("ttyUSB0")});
    QSignalSpy listed(program.window->StartUpPorts(), &PortWatcher::portsChanged);
    program.window->show();
    program.all().ComPort = QStringLiteral("/dev/pts/9");
    QVERIFY(listed.wait(10000));
    QCOMPARE(program.all().ComPort, QString("/dev/pts/9"));
}

void tst_StartUp::commandTakesTheListInFirst() {
    Program program("[SysInfo]\nCom=Com1\n", {UsbPort("ttyUSB0")});
    QSignalSpy listed(program.window->StartUpPorts(), &PortWatcher::portsChanged);
    program.window->show();
    // Nothing has handled the window's events yet: the command must not find COM1 and see it
    // change under it later.
    QVERIFY(listed.isEmpty());
    program.window->RunCommand(TfMainFrm::CmdCascade);
    QCOMPARE(program.all().ComPort, QString("ttyUSB0"));
    QCOMPARE(listed.size(), 1);
}

void tst_StartUp::windowsTakeTheLanguageFileReadAtStartUp() {
    Program program("[SysInfo]\nCom=COM3\n");
    program.folder.write("Chinese.Ini", "[fMainFrm]\nlCom.Caption=Before:\n");
    program.db.DataModuleCreate(program.folder.path());
    // Changed on disk after start-up: the windows keep to what the program read.
    program.folder.write("Chinese.Ini", "[fMainFrm]\nlCom.Caption=After:\n");
    program.window->show();
    QCOMPARE(program.window->StatusPanelText(3), QString("Before: COM3"));
    // A change of language reads the file again.
    program.window->LanguageChanged();
    QCOMPARE(program.window->StatusPanelText(3), QString("After: COM3"));
}

QTEST_MAIN(tst_StartUp)
#include "tst_StartUp.moc"
