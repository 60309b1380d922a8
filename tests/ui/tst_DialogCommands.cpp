// The main window's commands for the settings dialogs and its Window menu: each dialog is
// created by its command, shown modally and gone afterwards; the channel window, which closing
// only minimises, comes back through the Window menu.

#include "lang/widgets/ApplyLanguage.h"
#include "radio/ProgramData.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
#include "ui/dialogs/BFunSet.h"
#include "ui/dialogs/EmbeddedMessage.h"
#include "ui/dialogs/TestFrequency.h"
#include "ui/grid/ChInfo.h"
#include "ui/main/MainFrm.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Checks the main window's commands for the settings dialogs and its Window menu. Each test builds
// its own Rig: the data module is created in a temporary folder, then the main window is built
// over it and shown. Actions are found by object name and triggered. In the dialog test a timer
// polls for the active modal widget, because the modal loop keeps the trigger call from returning
// until the dialog closes. The presenter in the Rig records message boxes, so an empty call list
// means no box was raised.
struct Rig {
    // The data module is created first because the window is constructed over it; a window that
    // never gets exposed only logs a warning rather than failing the test here.
    Rig() {
        db.DataModuleCreate(folder.path());
        window = std::make_unique<TfMainFrm>(db);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("main window not exposed");
    }
    // Returns the first QAction child with that object name, or null if no action has it.
    QAction *action(const char *name) const {
        return window->findChild<QAction *>(QString::fromLatin1(name));
    }
    // Members are destroyed in reverse order, so the window goes before the presenter, the data
    // module and the folder that module uses.
    TestFolder folder;
    ProgramData db;
    ScriptedPresenter boxes;
    std::unique_ptr<TfMainFrm> window;
};

} // namespace

class tst_DialogCommands : public QObject {
    Q_OBJECT
private slots:
    void menuShowsTheEditableRecords();
    void commandOpensItsDialogModally_data();
    void commandOpensItsDialogModally();
    void windowMenuBringsTheChannelWindowBack_data();
    void windowMenuBringsTheChannelWindowBack();
    void arrangeIconsAndCloseAllKeepTheChannelWindow();
};

// E10 stays hidden while E11 and E12 show, yet the data rows below still reach E10's dialog
// through its command number, so hiding only affects the menu.
void tst_DialogCommands::menuShowsTheEditableRecords() {
    Rig rig;
    QVERIFY(rig.action("E12")->isVisible());
    QVERIFY(rig.action("E11")->isVisible());
    QVERIFY(!rig.action("E10")->isVisible());
    auto *windowMenu = rig.window->findChild<QMenu *>(QStringLiteral("mWindow"));
    QVERIFY(windowMenu);
    QVERIFY(windowMenu->menuAction()->isVisible());
    for (const char *name : {"nC", "nH", "nV", "npl", "nCloseAll"})
        QVERIFY2(rig.action(name)->isVisible() && rig.action(name)->isEnabled(), name);
}

// Each row pairs a command number with the object name of the dialog it must open and the menu
// entry that carries it; the test checks the entry's tag against the number before triggering it.
void tst_DialogCommands::commandOpensItsDialogModally_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<QString>("menuEntry");
    QTest::newRow("function settings") << int(TfMainFrm::CmdFunctionSetting) << "fBFunSet"
                                       << "E12";
    QTest::newRow("test frequency") << int(TfMainFrm::CmdTestFrequency) << "fTestFrequency"
                                    << "E10";
    QTest::newRow("embedded message") << int(TfMainFrm::CmdEmbeddedMessage) << "fEmbeddedMessage"
                                      << "E11";
}

void tst_DialogCommands::commandOpensItsDialogModally() {
    QFETCH(int, command);
    QFETCH(QString, dialogName);
    QFETCH(QString, menuEntry);
    Rig rig;
    QString seen;
    bool modal = false;
    QPointer<QDialog> opened;
    QTimer poll;
    poll.setInterval(10);
    // trigger() runs the dialog's modal loop and only returns once the dialog closes, so the
    // inspection and the Cancel click must come from this timer, which fires inside that loop
    // every 10 ms.
    connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // The opened guard limits the work to the first dialog found; later ticks return at once.
        if (!dialog || opened)
            return;
        opened = dialog;
        seen = dialog->objectName();
        // Counts as modal only when the dialog is modal and also parented to the main window.
        modal = dialog->isModal() && dialog->parentWidget() == rig.window.get();
        dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    poll.start();
    // From the menu entry (hidden entries run through the same command number).
    QAction *entry = rig.action(menuEntry.toLatin1().constData());
    QCOMPARE(TagOf(entry), command);
    entry->trigger();
    QCOMPARE(seen, dialogName);
    QVERIFY(modal);
    QVERIFY(opened.isNull()); // destroyed when it closed
    // No QDialog child remains under the window either, so none was kept hidden for reuse.
    QVERIFY(rig.window->findChildren<QDialog *>().isEmpty());
    QVERIFY(!rig.db.All->Modified);
    QVERIFY(rig.boxes.calls().isEmpty()); // no placeholder message any more
}

void tst_DialogCommands::windowMenuBringsTheChannelWindowBack_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("Cascade") << "nC";
    QTest::newRow("Tile Horizontally") << "nH";
    QTest::newRow("Tile Vertically") << "nV";
}

// The same ChInfo object survives the close; each arrange entry must restore it, overlapping the
// MDI viewport and larger than 100 by 100 pixels.
void tst_DialogCommands::windowMenuBringsTheChannelWindowBack() {
    QFETCH(QString, entry);
    Rig rig;
    TfChInfo *channels = rig.window->ChInfo();
    channels->close(); // only minimises
    // QTRY_VERIFY spins the event loop, since the minimise may only take effect after close()
    // returns.
    QTRY_VERIFY(channels->isMinimized());
    rig.action(entry.toLatin1().constData())->trigger();
    QTRY_VERIFY(!channels->isMinimized());
    QVERIFY(channels->isVisible());
    QVERIFY(rig.window->MdiArea->viewport()->rect().intersects(channels->geometry()));
    QVERIFY(channels->height() > 100 && channels->width() > 100);
}

// nCloseAll only minimises the channel window, so ChInfo() still returns the same pointer; npl
// must keep it visible and wholly inside the viewport, and nC then restores it.
void tst_DialogCommands::arrangeIconsAndCloseAllKeepTheChannelWindow() {
    Rig rig;
    TfChInfo *channels = rig.window->ChInfo();
    rig.action("nCloseAll")->trigger();
    QTRY_VERIFY(channels->isMinimized());
    QCOMPARE(rig.window->ChInfo(), channels);
    rig.action("npl")->trigger();
    QVERIFY(channels->isVisible());
    QVERIFY(rig.window->MdiArea->viewport()->rect().contains(channels->geometry()));
    rig.action("nC")->trigger();
    QTRY_VERIFY(!channels->isMinimized());
}

QTEST_MAIN(tst_DialogCommands)
#include "tst_DialogCommands.moc"
