// The main window's backups of every read, its list of recent files and dropped data files.

#include "lang/widgets/ApplyLanguage.h"
#include "link/LinkRig.h"
#include "radio/Backups.h"
#include "radio/DataFile.h"
#include "radio/ProgramData.h"
#include "support/ChannelOf.h"
#include "ui/FileDialogAnswers.h"
#include "ui/exchange/ExchangeDialog.h"
#include "ui/grid/ChInfo.h"
#include "ui/main/MainFrm.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {

// The main window over the link bench's data module, with its backups in a folder of the test.
struct Rig {
    // Checks the main window's file history over the link bench. A read through the read dialog
    // leaves a backup named after the model, and CmdOpenBackup opens backups from the backups
    // folder. Saved and opened files go to the top of a recent files list that is stored at exit;
    // a missing recent file is taken off the list. A single dropped data file opens, while other
    // drops are refused. The Rig loads a sample image into the bench's radio and builds and shows
    // the window over the bench's data module. It then points ComPort at the radio's port and
    // BackupFolder into the test folder. Message boxes go through the bench's presenter, which
    // records their texts and answers from a script; file dialogs are answered by
    // FileDialogAnswers while it is in scope.
    Rig() {
        link.radio->setImage(SampleImage("R451", 244));
        window = std::make_unique<TfMainFrm>(link.db);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("main window not exposed");
        link.db.All->ComPort = link.radio->portPath(); // the first show settles on a listed port
        window->BackupFolder = link.folder.file("backups");
    }
    // Reads the radio through the read dialog, pressing its OK once it is up.
    void read() {
        QTimer press;
        press.setInterval(10);
        QObject::connect(&press, &QTimer::timeout, [&press] {
            if (auto *dialog = qobject_cast<TExchangeDialog *>(QApplication::activeModalWidget())) {
                press.stop();
                dialog->btnOk->click();
            }
        });
        press.start();
        window->RunCommand(TfMainFrm::CmdRead);
    }
    // RowOf maps a channel number to its table row; DisplayText returns the cell as the grid shows
    // it, such as 450.05000.
    QString rx(int channel) const {
        return window->ChInfo()->Table().DisplayText(TChannelTable::ColRx,
                                                     TChannelTable::RowOf(channel));
    }
    // A data file with one channel, saved under name in the test's folder.
    QString saveSample(const QString &name) {
        // Every call stores the same channel 1 (RX 452.5, TX 457.5), so any saved file opens to RX
        // 452.50000; the returned name is the one the window kept after saving.
        TfChInfo &grid = *window->ChInfo();
        grid.Table().LoadChannel(TChannelTable::RowOf(1),
                                 ChannelOf(452.5, 457.5, QString(), QString(), {1, 0, 1, 1, 1}),
                                 grid.Texts());
        window->DataFileName = link.folder.file(name);
        window->RunCommand(TfMainFrm::CmdSave);
        return window->DataFileName;
    }
    // Walks tags from CmdRecentFile1 to CmdRecentFile8, so entries come in menu order; hidden
    // actions are not counted.
    QList<QAction *> recentEntries() const {
        QList<QAction *> entries;
        for (int tag = TfMainFrm::CmdRecentFile1; tag <= TfMainFrm::CmdRecentFile8; ++tag)
            for (QAction *action : window->findChildren<QAction *>())
                if (TagOf(action) == tag && action->isVisible())
                    entries << action;
        return entries;
    }

    // Declared before the window, the bench outlives it, as the window works on the bench's data
    // module.
    LinkRig link;
    std::unique_ptr<TfMainFrm> window;
};

void Drop(QWidget *target, const QList<QUrl> &urls) {
    QMimeData mime;
    mime.setUrls(urls);
    // Both events are delivered at the target's centre, straight to it, with no real drag.
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
}

} // namespace

class tst_FileHistory : public QObject {
    Q_OBJECT
private slots:
    void readLeavesABackupThatOpens();
    void readWhoseBackupFailsCompletesAndTellsOnce();
    void openBackupStartsInTheBackupsFolder();
    void openBackupShowsWholeColumns();
    void savedAndOpenedFilesAreListedMostRecentFirst();
    void recentFileAsksBeforeDiscardingAndOpens();
    void missingRecentFileIsTakenOffTheList();
    void droppedFiles_data();
    void droppedFiles();
};

void tst_FileHistory::readLeavesABackupThatOpens() {
    Rig rig;
    QVERIFY(rig.link.started);
    rig.read();
    // A single message, the read-done text, shows the backup raised no error.
    QCOMPARE(rig.link.presenter.texts(), QStringList{rig.link.db.Language->ReadOk});
    const QStringList backups = TBackups(rig.window->BackupFolder).List();
    QCOMPARE(backups.size(), 1);
    // The suffix comes from the model in the sample image, R451.
    QVERIFY2(backups.constFirst().endsWith("_R451.dat"), qPrintable(backups.constFirst()));
    // The read itself is unsaved: no file name, still modified.
    QVERIFY(rig.window->DataFileName.isEmpty());
    QVERIFY(rig.link.db.All->Modified);

    rig.link.presenter.script({MsgBoxResult::No}); // do not save before opening
    // Clearing the grid first makes the later RX 450.05000 come from the backup file, not from
    // what the read left.
    rig.window->ChInfo()->ResetChannels();
    QCOMPARE(rig.rx(1), QString());
    {
        // The file dialog is answered only while this block's FileDialogAnswers exists.
        const FileDialogAnswers choose({backups.constFirst()});
        rig.window->RunCommand(TfMainFrm::CmdOpenBackup);
    }
    QCOMPARE(rig.window->DataFileName, backups.constFirst());
    QCOMPARE(rig.rx(1), QString("450.05000"));
    QCOMPARE(rig.link.db.EnMsg->LineB, QString("LINE TWO"));
}

// A plain file named taken, where the backups folder should be, makes the backup fail; the read
// still loads the channels and leaves the data modified, and exactly two boxes show: the read-done
// text, then the backup error, a newline and details.
void tst_FileHistory::readWhoseBackupFailsCompletesAndTellsOnce() {
    Rig rig;
    QVERIFY(rig.link.started);
    rig.link.folder.write("taken", "a file where the backups folder would be");
    rig.window->BackupFolder = rig.link.folder.file("taken");
    rig.read();
    const TLanguage &texts = *rig.link.db.Language;
    const QStringList shown = rig.link.presenter.texts();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.constFirst(), texts.ReadOk);
    QVERIFY2(shown.constLast().startsWith(texts.BackupError + '\n'), qPrintable(shown.last()));
    QCOMPARE(rig.rx(1), QString("450.05000"));
    QVERIFY(rig.link.db.All->Modified);
}

void tst_FileHistory::openBackupStartsInTheBackupsFolder() {
    Rig rig;
    QString shownFolder;
    {
        // Besides answering, the object records in folders the folder each dialog opened in.
        const FileDialogAnswers look({QString()}); // looks, then cancels
        rig.window->RunCommand(TfMainFrm::CmdOpenBackup);
        shownFolder = look.folders.value(0);
    }
    QCOMPARE(shownFolder, QDir(rig.window->BackupFolder).absolutePath());
    // Cancelling opens nothing.
    QVERIFY(rig.window->DataFileName.isEmpty());
}

// The file dialog's details (size, type, date) are not cut short once the folder is read, and
// the dialog is wide enough for them, as far as the screen allows.
void tst_FileHistory::openBackupShowsWholeColumns() {
    Rig rig;
    QVERIFY(QDir().mkpath(rig.window->BackupFolder));
    // One file in the folder gives the view a row, which the timer waits for before measuring.
    rig.link.folder.write("backups/2026-12-12_201533_R451.dat", QByteArray(992, '\xff'));
    QStringList cut;
    bool fits = false;
    bool looked = false;
    // Bounds every wait: after 10 s the dialog is rejected whatever state it reached, and the
    // checks report what was last seen.
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Through its base, where the size a column's texts want is public.
        QAbstractItemView *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        // Without the tree view or a row yet, the timer keeps waiting until the 10 s bound rejects
        // the dialog.
        if (!details || details->model()->rowCount(details->rootIndex()) == 0) {
            if (waited.elapsed() > 10000)
                dialog->reject();
            return;
        }
        looked = true;
        QHeaderView *header = static_cast<QTreeView *>(details)->header();
        cut.clear();
        int columns = 0;
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            columns += header->sectionSize(column);
            // A column is cut when its section is narrower than sizeHintForColumn, the width its
            // contents want; each entry reads "column: size of wanted".
            if (header->sectionSize(column) < details->sizeHintForColumn(column))
                cut << QStringLiteral("%1: %2 of %3")
                           .arg(column)
                           .arg(header->sectionSize(column))
                           .arg(details->sizeHintForColumn(column));
        }
        const int available = dialog->screen()->availableGeometry().width();
        // fits holds when the visible columns' total width fits in the viewport, or when the
        // dialog already spans the screen's available width and cannot widen further.
        fits =
            details->viewport()->width() >= columns || dialog->frameGeometry().width() >= available;
        // The folder is read on a thread of its own: wait until its columns have been fitted.
        if ((cut.isEmpty() && fits) || waited.elapsed() > 10000)
            dialog->reject();
    });
    poll.start();
    rig.window->RunCommand(TfMainFrm::CmdOpenBackup);
    // looked stays false if no row ever showed, so an empty view fails the test.
    QVERIFY(looked);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
    QVERIFY(fits);
}

// The second name holds an ampersand, which the menu text must double so it shows as a character
// and not as an access-key marker.
void tst_FileHistory::savedAndOpenedFilesAreListedMostRecentFirst() {
    Rig rig;
    QVERIFY(rig.recentEntries().isEmpty());
    const QString first = rig.saveSample("first.dat");
    const QString second = rig.saveSample("second & more.dat");
    QCOMPARE(rig.window->RecentFiles().Files(), (QStringList{second, first}));
    const QList<QAction *> entries = rig.recentEntries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0)->text(), "&1 " + QDir::toNativeSeparators(second).replace("&", "&&"));
    QCOMPARE(entries.at(1)->text(), "&2 " + QDir::toNativeSeparators(first));

    // Opening the older one puts it first; the list outlives the run in SysInfo.Ini.
    rig.window->RunCommand(TfMainFrm::CmdRecentFile1 + 1);
    QCOMPARE(rig.window->DataFileName, first);
    QCOMPARE(rig.window->RecentFiles().Files(), (QStringList{first, second}));
    // Yes answers the exit prompt that close() raises; close() returning true means the window
    // accepted closing.
    rig.link.presenter.setDefaultAnswer(MsgBoxResult::Yes); // exit, yes
    QVERIFY(rig.window->close());
    // A fresh TRecentFiles reading SysInfo.Ini in the test folder shows the order was stored, not
    // just held in memory.
    TRecentFiles stored;
    stored.Load(rig.link.folder.file("SysInfo.Ini"));
    QCOMPARE(stored.Files(), (QStringList{first, second}));
}

// After CmdNew, Modified is forced on so that opening must ask SaveProgram; answering No discards,
// the file opens, and Modified ends false.
void tst_FileHistory::recentFileAsksBeforeDiscardingAndOpens() {
    Rig rig;
    const QString saved = rig.saveSample("kept.dat");
    rig.window->RunCommand(TfMainFrm::CmdNew);
    QCOMPARE(rig.rx(1), QString());
    rig.link.db.All->Modified = true;
    rig.link.presenter.clear();
    rig.link.presenter.script({MsgBoxResult::No});
    rig.window->RunCommand(TfMainFrm::CmdRecentFile1);
    QCOMPARE(rig.link.presenter.texts(), QStringList{rig.link.db.Language->SaveProgram});
    QCOMPARE(rig.window->DataFileName, saved);
    QCOMPARE(rig.rx(1), QString("452.50000"));
    QVERIFY(!rig.link.db.All->Modified);
}

// The last save is first on the list, so CmdRecentFile1 picks gone.dat after its file is removed;
// the box shows FileMissing, a newline and the native path, and only kept.dat stays listed.
void tst_FileHistory::missingRecentFileIsTakenOffTheList() {
    Rig rig;
    const QString kept = rig.saveSample("kept.dat");
    const QString gone = rig.saveSample("gone.dat");
    QVERIFY(QFile::remove(gone));
    rig.link.presenter.clear();
    rig.window->RunCommand(TfMainFrm::CmdRecentFile1);
    QCOMPARE(rig.link.presenter.texts(), QStringList{rig.link.db.Language->FileMissing + '\n' +
                                                     QDir::toNativeSeparators(gone)});
    QCOMPARE(rig.window->RecentFiles().Files(), QStringList{kept});
    QCOMPARE(rig.recentEntries().size(), 1);
    QCOMPARE(rig.window->DataFileName, gone); // nothing was opened
}

// Only a single file whose suffix is dat, in either case, opens; another suffix or two files at
// once, even two data files, are refused.
void tst_FileHistory::droppedFiles_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("opens");
    QTest::newRow("data file") << QStringList{"radio.dat"} << true;
    QTest::newRow("upper-case suffix") << QStringList{"RADIO.DAT"} << true;
    QTest::newRow("other file") << QStringList{"radio.txt"} << false;
    QTest::newRow("two data files") << QStringList{"radio.dat", "RADIO.DAT"} << false;
}

void tst_FileHistory::droppedFiles() {
    QFETCH(QStringList, names);
    QFETCH(bool, opens);
    Rig rig;
    const QString sample = rig.saveSample("sample.dat");
    QList<QUrl> urls;
    // Each name is a copy of the saved sample, so a drop that opens shows channel 1 at 452.50000.
    for (const QString &name : names) {
        QVERIFY(QFile::copy(sample, rig.link.folder.file(name)));
        urls << QUrl::fromLocalFile(rig.link.folder.file(name));
    }
    rig.window->RunCommand(TfMainFrm::CmdNew);
    rig.link.db.All->Modified = true;
    rig.link.presenter.clear();
    rig.link.presenter.script({MsgBoxResult::No});

    Drop(rig.window.get(), urls);
    // Handling may finish after the drop event is sent, so the test waits up to 10 s for the first
    // message box.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.link.presenter.texts().isEmpty(), 10000);
    // Opening first asks SaveProgram because the data was marked modified; a refused drop shows
    // only DropRefused and leaves the unsaved data as it was.
    if (opens) {
        QCOMPARE(rig.link.presenter.texts(), QStringList{rig.link.db.Language->SaveProgram});
        QTRY_COMPARE_WITH_TIMEOUT(rig.window->DataFileName, rig.link.folder.file(names.first()),
                                  10000);
        QCOMPARE(rig.rx(1), QString("452.50000"));
        QVERIFY(!rig.link.db.All->Modified);
    } else {
        QCOMPARE(rig.link.presenter.texts(), QStringList{rig.link.db.Language->DropRefused});
        QVERIFY(rig.window->DataFileName.isEmpty());
        QVERIFY(rig.link.db.All->Modified);
    }
}

QTEST_MAIN(tst_FileHistory)
#include "tst_FileHistory.moc"
