// What the main window's first show leaves for after the window is up: the port list, taken on
// a worker thread, and the language file, read once by the data module for every window.

#include "app/AppState.h"
#include "link/PortWatcher.h"
#include "radio/Maindb.h"
#include "support/FakePorts.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
#include "ui/main/MainFrm.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// The main window over a program folder of the test and a stand-in for the system's ports.
struct Program {
    explicit Program(const QByteArray &settings, const QList<PortEntry> &present = {}) {
        folder.write("SysInfo.Ini", settings);
        fake.present = present;
        db.DataModuleCreate(folder.path());
        window = std::make_unique<TfMainFrm>(db, nullptr, fake.source());
    }
    TALL &all() { return *db.All; }

    ScriptedPresenter boxes;
    TestFolder folder;
    FakePorts fake;
    TfMaindb db;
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
    QTest::addColumn<QString>("beforeList");
    QTest::addColumn<QString>("settled");
    QTest::newRow("built-in default gives way to a present port") << "Com1"
                                                                  << "COM1"
                                                                  << "ttyUSB0";
    QTest::newRow("a chosen port is kept") << "com9"
                                           << "COM9"
                                           << "COM9";
}

void tst_StartUp::portIsSettledOnceTheListComes() {
    QFETCH(QString, saved);
    QFETCH(QString, beforeList);
    QFETCH(QString, settled);
    Program program("[SysInfo]\nCom=" + saved.toUtf8() + "\n", {UsbPort("ttyUSB0")});
    QSignalSpy listed(program.window->StartUpPorts(), &PortWatcher::portsChanged);
    program.window->show();
    // The first show lists nothing itself.
    QCOMPARE(program.fake.probed, 0);
    QCOMPARE(program.all().ComPort, beforeList);
    QVERIFY(listed.wait(10000));
    QCOMPARE(program.all().ComPort, settled);
    QCOMPARE(program.window->StatusPanelText(3), "Port: " + settled);
    QCOMPARE(items(program.window->cbCom), QStringList{"ttyUSB0"});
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
