// The main window's command table: every numbered menu entry and toolbar button reaches a
// handler through RunCommand, a number belongs to one menu entry, and no key starts two things.

#include "lang/widgets/ApplyLanguage.h"
#include "radio/ProgramData.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
#include "ui/main/CommandTable.h"
#include "ui/main/MainFrm.h"

#include <QAction>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QtTest>

namespace {

struct Rig {
    Rig() {
        db.DataModuleCreate(folder.path());
        window = std::make_unique<TfMainFrm>(db);
        window->show(); // the channel window and its own keys come with the first show
    }
    TestFolder folder;
    ProgramData db;
    ScriptedPresenter boxes;
    std::unique_ptr<TfMainFrm> window;
};

QString describe(const QAction *action) {
    return QStringLiteral("%1 (tag %2)").arg(action->objectName()).arg(TagOf(action));
}

} // namespace

class tst_CommandTable : public QObject {
    Q_OBJECT
private slots:
    void everyNumberedActionDispatchesToAHandler();
    void aNumberHasOneMenuEntry();
    void noKeyStartsTwoEntries();
};

// A button or entry whose number the table does not know would silently do nothing.
void tst_CommandTable::everyNumberedActionDispatchesToAHandler() {
    Rig rig;
    const TCommandTable &table = TfMainFrm::Commands();
    const QList<QAction *> menuActions = rig.window->menuBar()->findChildren<QAction *>();
    int seen = 0;
    for (const QAction *action : rig.window->findChildren<QAction *>()) {
        const int tag = TagOf(action);
        if (tag <= 0)
            continue;
        ++seen;
        const TCommandEntry *entry = table.find(tag);
        QVERIFY2(entry, qPrintable(describe(action)));
        // Test Online is a command that does nothing by design.
        if (tag != TfMainFrm::CmdTestOnline)
            QVERIFY2(entry->handler, qPrintable(describe(action)));
        if (menuActions.contains(action))
            QCOMPARE(QString::fromLatin1(entry->name), action->objectName());
    }
    QVERIFY(seen > 0);
    for (QAction *button : rig.window->tbar->actions())
        if (!button->isSeparator())
            QVERIFY2(table.find(TagOf(button)), qPrintable(describe(button)));
}

void tst_CommandTable::aNumberHasOneMenuEntry() {
    QSet<int> tags;
    QSet<QByteArray> names;
    for (const TCommandEntry &entry : TfMainFrm::Commands().entries) {
        if (entry.tag > 0) {
            QVERIFY2(!tags.contains(entry.tag), qPrintable(QString::number(entry.tag)));
            tags.insert(entry.tag);
        }
        // The language files find a caption by its entry's name.
        if (entry.name) {
            QVERIFY2(!names.contains(entry.name), entry.name);
            names.insert(entry.name);
        }
    }
}

// Qt runs neither of two actions that share a key.
void tst_CommandTable::noKeyStartsTwoEntries() {
    Rig rig;
    QHash<QKeySequence, QString> owners;
    for (const QAction *action : rig.window->findChildren<QAction *>())
        for (const QKeySequence &key : action->shortcuts()) {
            QVERIFY2(!owners.contains(key), qPrintable(key.toString() + ": " + owners.value(key) +
                                                       ", " + action->objectName()));
            owners.insert(key, action->objectName());
        }
    QVERIFY(owners.contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
}

QTEST_MAIN(tst_CommandTable)
#include "tst_CommandTable.moc"
