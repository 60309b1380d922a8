/*
 * Drives the main window end to end through its commands, menus, keys, dialogs and reports. Each
 * test builds a fresh Rig: a temporary program folder, a data module that reads it, a shown and
 * active main window, and a scripted presenter that answers message boxes. Modal dialogs run their
 * own event loop inside RunCommand, so the helpers here poll the active modal widget on a 10 ms
 * timer to press, record or inspect them, and FileDialogAnswers hands file dialogs their answers
 * in turn. Results are read back through status panels, the channel table's display text, AppState
 * flags and files in the folder.
 */
#include "lang/widgets/ApplyLanguage.h"
#include "link/LinkRig.h"
#include "radio/ProgramData.h"
#include "support/ScriptedPresenter.h"
#include "support/ShownTexts.h"
#include "support/TempDir.h"
#include "support/WhenModal.h"
#include "ui/FileDialogAnswers.h"
#include "ui/dialogs/FrmAbout.h"
#include "ui/dialogs/Model.h"
#include "ui/dialogs/ReportPreview.h"
#include "ui/dialogs/SetLanguage.h"
#include "ui/exchange/ExchangeDialog.h"
#include "ui/exchange/ReadRadio.h"
#include "ui/exchange/WriteRadio.h"
#include "ui/grid/ChInfo.h"
#include "ui/grid/ChannelTableModel.h"
#include "ui/grid/Glyphs.h"
#include "ui/main/MainFrm.h"
#include <QPushButton>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace {

// Shorthand for the RX column, which the Rig helpers and most tests address.
constexpr int kRx = TChannelTable::ColRx;

// Presses OK in the next exchange dialog once it is shown, and closes it once the exchange
// has ended if it has not closed itself.
class PressOkWhenShown : public QObject {
public:
    // The timer only starts polling here; the dialog is found later, while RunCommand's modal loop
    // is processing events, so the object must exist before the command runs.
    PressOkWhenShown() {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // Message boxes and other modal widgets fail the cast and are skipped, so only the
            // read and write dialogs are pressed.
            auto *dialog = qobject_cast<TExchangeDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // A dialog already pressed is never pressed twice; it is only closed once its OK
            // button is enabled again.
            if (dialog == m_pressed) {
                // The write dialog stays open for another write once this one has ended.
                if (dialog->btnOk->isEnabled())
                    dialog->reject();
                return;
            }
            // Recorded before the click: if the click runs the exchange inside a nested event
            // loop, a tick during it then sees this dialog as already pressed.
            m_pressed = dialog;
            seen << dialog->objectName();
            dialog->btnOk->click();
        });
        m_timer.start();
    }
    // Object names of the pressed dialogs, in the order they were pressed.
    QStringList seen;

private:
    QTimer m_timer;
    // QPointer turns null when the dialog is deleted, so a later dialog that reuses the same
    // address is not taken for the pressed one.
    QPointer<TExchangeDialog> m_pressed;
};

// Records every modal dialog that opens (by object name) and closes it unanswered, and every
// file the program asks the desktop to open.
class ModalRecorder : public QObject {
    Q_OBJECT
public:
    // Polls every 10 ms for the whole life of the recorder, so each dialog a command opens is
    // noted and closed and the command can return.
    ModalRecorder() {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // Only QDialog subclasses are recorded; any other modal widget is left open.
            if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                dialogs << dialog->objectName();
                // Rejecting answers nothing, so a command that opens a dialog ends as if the user
                // had cancelled.
                dialog->reject();
            }
        });
        m_timer.start();
        // Desktop requests for "file" URLs reach openFile by slot name instead of opening
        // anything, which is why the class has Q_OBJECT and a public slots section.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openFile");
    }
    // Removes the handler so later tests do not send file URLs to a destroyed recorder.
    ~ModalRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList dialogs;
    QStringList files;

public slots:
    // Keeps only the file name, so a help file comes out as "Help_English.chm" whatever folder it
    // sits in.
    void openFile(const QUrl &url) { files << QFileInfo(url.toLocalFile()).fileName(); }

private:
    QTimer m_timer;
};

// Members are destroyed in reverse order: the window goes before the data it was built on, and the
// folder is removed last.
struct Rig {
    // prepare lays out the program folder before the data module reads it.
    explicit Rig(const std::function<void(const TestFolder &)> &prepare = {}) {
        // prepare runs after the folder member is built and before DataModuleCreate, so files
        // written here count as present at start-up.
        if (prepare)
            prepare(folder);
        // The data module reads its settings and language files from the temporary folder, never
        // from the user's own.
        db.DataModuleCreate(folder.path());
        window = std::make_unique<TfMainFrm>(db);
        window->show();
        // A window that is not exposed or not active only warns here; the tests that depend on it
        // fail on their own checks.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("main window not exposed");
        // Activated before any test sends keys, so shortcuts and typing reach this window.
        activate();
    }
    // Keys go to the focus widget of the active window, as a keyboard's do.
    void activate() {
        // Called again after a test has opened or shown another window, so the keyboard returns to
        // the main window.
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("main window not active");
    }
    TfChInfo *grid() { return window->ChInfo(); }
    // Sets the current cell and gives the grid view the focus, so a shortcut pressed next passes
    // through the grid as a user's keys would.
    void focusCell(int column, int channel) {
        grid()->gvData->setCurrentIndex(
            grid()->Model()->IndexOf(column, TChannelTable::RowOf(channel)));
        grid()->gvData->setFocus();
    }
    // A real mouse click at the cell's centre, so whatever the grid does on a click happens, such
    // as opening its editor or a selector.
    void clickCell(int column, int channel) {
        const QRect cell = grid()->gvData->visualRect(
            grid()->Model()->IndexOf(column, TChannelTable::RowOf(channel)));
        QTest::mouseClick(grid()->gvData->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // QVERIFY returns from this void function on failure, so no keys are sent when nothing has the
    // focus.
    static void press(const QKeySequence &keys) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keySequence(focus, keys);
    }
    TChannelTable &table() { return window->ChInfo()->Table(); }
    // The text the grid shows, not what was typed: "460" reads back as "460.00000".
    QString rx(int channel) { return table().DisplayText(kRx, TChannelTable::RowOf(channel)); }

    // Types a frequency into a channel's RX cell as the user would.
    void typeRx(int channel, const QString &keys) {
        TfChInfo *grid = window->ChInfo();
        grid->SelectCell(kRx, TChannelTable::RowOf(channel));
        QWidget *editor = grid->gvData->Editor();
        QVERIFY(editor);
        QTest::keyClicks(editor, keys);
        grid->EndEditing();
    }

    // Each Rig has its own folder, so files written by one test are never seen by another.
    TestFolder folder;
    ProgramData db;
    ScriptedPresenter boxes;
    std::unique_ptr<TfMainFrm> window;
};

} // namespace

// Each private slot is a test; a slot ending in _data supplies the rows for the test of the same
// name, which runs once per row.
class tst_MainFrm : public QObject {
    Q_OBJECT
private slots:
    void startUpState();
    void toolbarAndStatusBarToggle();
    void commandsWithoutActionOnlyEndEditing();
    void newCommand_data();
    void newCommand();
    void saveAndSaveAs();
    void saveAsNames_data();
    void saveAsNames();
    void openAfterYesAndCancelledDialogSavesOnly();
    void openLoadsTheFile();
    void closing_data();
    void closing();
    void languageChangeKeepsModified();
    void readAndWriteThroughTheDialogs();
    void windowsTakeTheLanguageFileAtEveryIndex();
    void savedPortThatIsNotPresentIsKept();
    void modelInformation_data();
    void modelInformation();
    void languageFileSetupSwitchesEveryText();
    void aboutShowsAndGoes();
    void commandTable_data();
    void commandTable();
    void menuOrder();
    void editingKeysActOnTheText_data();
    void editingKeysActOnTheText();
    void commandFromASelectorKeepsTheCurrentCell();
    void programIcon();
    void previewShowsTheCurrentReport();
    void exportPdfWritesTheReport();
    void previewOffersTheTableLayout();
    void printWithoutPrinterSaysSoAndWritesPdf();
    void defaultPdfIsInAFolderThatExists_data();
    void defaultPdfIsInAFolderThatExists();
    void longPortPathIsCutInTheMiddle_data();
    void longPortPathIsCutInTheMiddle();
};

// Start-up takes model 0 and its default band; no question is asked and no file name is set.
void tst_MainFrm::startUpState() {
    Rig rig;
    const AppState &all = *rig.db.All;
    const RadioModel &uhf = *rig.db.KnownModels->ModelAt(0);
    QCOMPARE(rig.window->windowTitle(), all.Title);
    QCOMPARE(rig.window->stModel->text(), uhf.ModelName);
    QCOMPARE(rig.window->stFreq->text(), uhf.DefaultBand);
    QCOMPARE(all.BandText, uhf.DefaultBand);
    QVERIFY(all.BandLow > 0 && all.BandHigh > all.BandLow);
    QVERIFY(rig.window->lMode->isVisible());
    QVERIFY(!rig.window->lCom->isVisible());
    QVERIFY(!rig.window->cbFreq->isVisible());
    QVERIFY(!rig.window->cbCom->isVisible());
    // Panel 0 starts empty, 1 holds today's date as yyyy/MM/dd, 2 holds eight characters, 3 the
    // port with its caption, and 4 starts empty.
    QCOMPARE(rig.window->StatusPanelText(0), QString());
    QCOMPARE(rig.window->StatusPanelText(1), QDate::currentDate().toString("yyyy/MM/dd"));
    QCOMPARE(rig.window->StatusPanelText(2).size(), 8);
    QCOMPARE(rig.window->StatusPanelText(3), QStringLiteral("Port: ") + all.ComPort);
    QCOMPARE(rig.window->StatusPanelText(4), QString());
    QVERIFY(rig.window->DataFileName.isEmpty());
    QVERIFY(!all.Modified);
    QVERIFY(rig.boxes.calls().isEmpty());

    TfChInfo *grid = rig.window->ChInfo();
    QVERIFY(grid && grid->isVisible());
    // Sixteen channel rows, all empty, and the TX cell of each empty channel cannot be edited.
    QCOMPARE(grid->Model()->rowCount(), 16);
    for (int channel = 1; channel <= 16; ++channel) {
        QVERIFY(rig.rx(channel).isEmpty());
        QVERIFY(rig.table().IsReadOnly(TChannelTable::ColTx, TChannelTable::RowOf(channel)));
    }
    for (const char *name : {"N1", "O1", "S2", "A1", "R1", "W2", "C2", "tbNew", "tbRead"})
        QVERIFY2(rig.window->findChild<QAction *>(name), name);
    // Write To Radio carries tag 21, the same tag commandTable expects of its toolbar button
    // tbWrite.
    QCOMPARE(TagOf(rig.window->findChild<QAction *>("W2")), 21);
    QVERIFY(!rig.window->findChild<QAction *>("T1")->isVisible());
}

// nCool shows and hides pBar, nBar shows and hides MainBar; each trigger flips the bar and its
// check mark, so two triggers restore the start.
void tst_MainFrm::toolbarAndStatusBarToggle() {
    Rig rig;
    rig.window->nCool->trigger();
    QVERIFY(!rig.window->pBar->isVisible());
    QVERIFY(!rig.window->nCool->isChecked());
    rig.window->nCool->trigger();
    QVERIFY(rig.window->pBar->isVisible());
    rig.window->nBar->trigger();
    QVERIFY(!rig.window->MainBar->isVisible());
    rig.window->nBar->trigger();
    QVERIFY(rig.window->MainBar->isVisible());
}

// An editor is left open with uncommitted text before commands that have no action of their own.
void tst_MainFrm::commandsWithoutActionOnlyEndEditing() {
    Rig rig;
    TfChInfo *grid = rig.window->ChInfo();
    grid->SelectCell(kRx, TChannelTable::RowOf(2));
    QTest::keyClicks(grid->gvData->Editor(), QStringLiteral("460.0127"));
    // Test Online and the numbers 0, 5, 23 and 28 start nothing; RunCommand still ends editing for
    // each of them.
    for (int command : {int(TfMainFrm::CmdTestOnline), 0, 5, 23, 28})
        rig.window->RunCommand(command);
    QVERIFY(!grid->gvData->Editor());
    // The committed value is not kept as typed: "460.0127" shows as "460.01250".
    QCOMPARE(rig.rx(2), QStringLiteral("460.01250"));
    QVERIFY(rig.db.All->Modified);
    QVERIFY(rig.boxes.calls().isEmpty());
}

void tst_MainFrm::newCommand_data() {
    // answer is the scripted reply to the SaveProgram question; it is never used when the data are
    // unmodified, since nothing is asked.
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("savePath"); // relative to the test folder; empty cancels
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("saved");

    QTest::newRow("unmodified") << false << 0 << "" << true << false;
    QTest::newRow("modified, no") << true << MsgBoxResult::No << "" << true << false;
    // Cancel (and Escape, which answers Cancel) keeps everything as it was.
    QTest::newRow("modified, cancel") << true << MsgBoxResult::Cancel << "" << false << false;
    QTest::newRow("modified, yes, saved")
        << true << MsgBoxResult::Yes << "kept.dat" << true << true;
    // Sound behaviour: the user asked to keep the data and they were not saved.
    QTest::newRow("modified, yes, dialog cancelled")
        << true << MsgBoxResult::Yes << "" << false << false;
}

// Example: "modified, yes, dialog cancelled" answers Yes, the save dialog gets an empty path, so
// nothing is written, channel 1 keeps its "460" and Modified stays true.
void tst_MainFrm::newCommand() {
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, savePath);
    QFETCH(bool, cleared);
    QFETCH(bool, saved);

    Rig rig;
    // typeRx gives channel 1 data so clearing can be seen; the next line then overrides the
    // Modified flag the edit set with the row's value.
    rig.typeRx(1, QStringLiteral("460"));
    rig.db.All->Modified = modified;
    rig.boxes.script({answer});
    // A single answer for the one save dialog New may open; an empty string cancels it.
    FileDialogAnswers dialogs({savePath.isEmpty() ? QString() : rig.folder.file(savePath)});
    rig.window->RunCommand(TfMainFrm::CmdNew);

    QCOMPARE(rig.boxes.texts(),
             modified ? QStringList{rig.db.Language->SaveProgram} : QStringList{});
    // The question must offer Yes, No and Cancel, since Cancel is a row of its own.
    if (modified)
        QCOMPARE(rig.boxes.calls().constFirst().kind, MsgBoxKind::YesNoCancel);
    QCOMPARE(rig.rx(1).isEmpty(), cleared);
    // Modified is false exactly when the channels were cleared, since New leaves a fresh,
    // unmodified table.
    QCOMPARE(rig.db.All->Modified, !cleared);
    QCOMPARE(QFile::exists(rig.folder.file(QStringLiteral("kept.dat"))), saved);
    if (cleared) {
        QVERIFY(rig.window->DataFileName.isEmpty());
        QCOMPARE(rig.window->windowTitle(), rig.db.All->Title);
    }
}

// Save asks for a name only while the window has none; Save As asks every time.
void tst_MainFrm::saveAndSaveAs() {
    Rig rig;
    rig.typeRx(1, QStringLiteral("460"));
    const QString first = rig.folder.file(QStringLiteral("first.dat"));
    {
        // Each FileDialogAnswers lives in its own block, so its answers and the dialogs it saw
        // belong only to the command run inside it.
        FileDialogAnswers dialogs({first});
        rig.window->RunCommand(TfMainFrm::CmdSave);
        QCOMPARE(dialogs.seen, QStringList{QStringLiteral("sdSave")});
    }
    QVERIFY(QFile::exists(first));
    QCOMPARE(rig.window->DataFileName, first);
    // A saved window's title is the program title followed by " [path]".
    QCOMPARE(rig.window->windowTitle(), rig.db.All->Title + QStringLiteral(" [%1]").arg(first));
    QVERIFY(!rig.db.All->Modified);

    // With a file name, Save writes without asking.
    rig.typeRx(2, QStringLiteral("461"));
    // The file keeps its size when one more channel is filled, so the size only shows that the
    // file was written, not what changed.
    const qint64 before = QFileInfo(first).size();
    {
        FileDialogAnswers dialogs({});
        rig.window->RunCommand(TfMainFrm::CmdSave);
        QVERIFY(dialogs.seen.isEmpty());
    }
    QVERIFY(!rig.db.All->Modified);
    QCOMPARE(QFileInfo(first).size(), before);

    // Save As always asks; a cancelled dialog leaves the window without a file name.
    {
        FileDialogAnswers dialogs({QString()});
        rig.window->RunCommand(TfMainFrm::CmdSaveAs);
        QCOMPARE(dialogs.seen, QStringList{QStringLiteral("sdSave")});
    }
    // A cancelled Save As also drops the name the window had, so the title falls back to the bare
    // program title.
    QVERIFY(rig.window->DataFileName.isEmpty());
    QCOMPARE(rig.window->windowTitle(), rig.db.All->Title);
    QVERIFY(rig.boxes.calls().isEmpty());
}

// A name without ".dat" gets it, whatever else it ends in; the file is then found by Open.
void tst_MainFrm::saveAsNames_data() {
    // typed is the name the save dialog returns; saved is the file the window must create and keep
    // as its file name.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("a tone-like name") << "88.6"
                                      << "88.6.dat";
    QTest::newRow("a version") << "plan v1.2"
                               << "plan v1.2.dat";
    QTest::newRow("no suffix") << "fleet"
                               << "fleet.dat";
    QTest::newRow("with .dat") << "fleet.dat"
                               << "fleet.dat";
    // The suffix test ignores case, so "FLEET.DAT" gets no second suffix.
    QTest::newRow("upper-case suffix") << "FLEET.DAT"
                                       << "FLEET.DAT";
}

// Save As takes the dialog's name, adds ".dat" unless it already ends in it, and writes only that
// file.
void tst_MainFrm::saveAsNames() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    Rig rig;
    rig.typeRx(1, QStringLiteral("460"));
    {
        // The typed path goes straight back from the dialog, so the window itself must add the
        // suffix.
        FileDialogAnswers dialogs({rig.folder.file(typed)});
        rig.window->RunCommand(TfMainFrm::CmdSaveAs);
    }
    QCOMPARE(rig.window->DataFileName, rig.folder.file(saved));
    QVERIFY(QFile::exists(rig.folder.file(saved)));
    // Only the name with ".dat" is written; the typed name never appears as a file of its own.
    if (typed != saved)
        QVERIFY(!QFile::exists(rig.folder.file(typed)));
    QVERIFY(rig.boxes.calls().isEmpty());

    // The name the dialog did not see is not replaced without asking. (A name without any
    // suffix gets ".dat" from the dialog itself, which asks on its own.)
    if (typed != saved && !QFileInfo(typed).suffix().isEmpty()) {
        rig.typeRx(2, QStringLiteral("461"));
        // An unreadable file gives an empty array, which would then differ from the contents read
        // before.
        const auto contents = [&] {
            QFile file(rig.folder.file(saved));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray before = contents();
        // Answering No to the FileExists question must leave the file as it was and the data still
        // unsaved.
        rig.boxes.script({MsgBoxResult::No});
        {
            FileDialogAnswers dialogs({rig.folder.file(typed)});
            rig.window->RunCommand(TfMainFrm::CmdSaveAs);
        }
        QCOMPARE(rig.boxes.keys(), QStringList{QStringLiteral("FileExists")});
        QCOMPARE(contents(), before);
        QVERIFY(rig.db.All->Modified);
    }
}

// Open on modified data asks to save; Yes runs the save dialog, then the open dialog, which is
// cancelled.
void tst_MainFrm::openAfterYesAndCancelledDialogSavesOnly() {
    Rig rig;
    rig.typeRx(3, QStringLiteral("462"));
    rig.boxes.script({MsgBoxResult::Yes});
    const QString path = rig.folder.file(QStringLiteral("before-open.dat"));
    // Answers are used in order: the path for sdSave, then an empty string that cancels odOpen.
    FileDialogAnswers dialogs({path, QString()});
    rig.window->RunCommand(TfMainFrm::CmdOpen);
    QCOMPARE(dialogs.seen, (QStringList{QStringLiteral("sdSave"), QStringLiteral("odOpen")}));
    QVERIFY(QFile::exists(path));
    // The open was cancelled after the save, so the table keeps channel 3 and the window now names
    // the file just saved.
    QCOMPARE(rig.rx(3), QStringLiteral("462.00000"));
    QCOMPARE(rig.window->DataFileName, path);
    QVERIFY(!rig.db.All->Modified);
}

// Saves channel 4, clears with New, then opens the file again to check the round trip.
void tst_MainFrm::openLoadsTheFile() {
    Rig rig;
    rig.typeRx(4, QStringLiteral("463.0125"));
    const QString path = rig.folder.file(QStringLiteral("four.dat"));
    {
        FileDialogAnswers dialogs({path});
        rig.window->RunCommand(TfMainFrm::CmdSave);
    }
    rig.window->RunCommand(TfMainFrm::CmdNew);
    QVERIFY(rig.rx(4).isEmpty());
    {
        FileDialogAnswers dialogs({path});
        rig.window->RunCommand(TfMainFrm::CmdOpen);
        QCOMPARE(dialogs.seen, QStringList{QStringLiteral("odOpen")});
    }
    QCOMPARE(rig.rx(4), QStringLiteral("463.01250"));
    // The power cell, which was never typed, comes back as "High" from the file.
    QCOMPARE(rig.table().DisplayText(TChannelTable::ColPower, TChannelTable::RowOf(4)),
             QStringLiteral("High"));
    QCOMPARE(rig.window->DataFileName, path);
    QCOMPARE(rig.window->windowTitle(), rig.db.All->Title + QStringLiteral(" [%1]").arg(path));
    QVERIFY(!rig.db.All->Modified);

    // A damaged file is refused and changes nothing, not even the file name.
    const QString damaged = rig.folder.file(QStringLiteral("damaged.dat"));
    // The damaged file is the first 500 bytes of the good one, too short to load.
    rig.folder.write(QStringLiteral("damaged.dat"),
                     rig.folder.read(QStringLiteral("four.dat")).left(500));
    rig.typeRx(5, QStringLiteral("464"));
    // No answers the SaveProgram question; the FileError message that follows needs no scripted
    // answer here.
    rig.boxes.script({MsgBoxResult::No});
    {
        FileDialogAnswers dialogs({damaged});
        rig.window->RunCommand(TfMainFrm::CmdOpen);
    }
    QCOMPARE(rig.boxes.texts(),
             (QStringList{rig.db.Language->SaveProgram, rig.db.Language->FileError}));
    QCOMPARE(rig.rx(5), QStringLiteral("464.00000"));
    // A failed load keeps the previous file name and the modified table, including channel 5 typed
    // before it.
    QCOMPARE(rig.window->DataFileName, path);
    QVERIFY(rig.db.All->Modified);
}

void tst_MainFrm::closing_data() {
    // answers holds the reply to ExitProgram first, then the reply to SaveProgram when that is
    // asked.
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("savePath");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");

    const int yes = MsgBoxResult::Yes, no = MsgBoxResult::No;
    QTest::newRow("no to exit") << false << QList<int>{no} << "" << false << false;
    QTest::newRow("yes, unmodified") << false << QList<int>{yes} << "" << true << false;
    QTest::newRow("yes, modified, no") << true << QList<int>{yes, no} << "" << true << false;
    QTest::newRow("yes, modified, cancel")
        << true << QList<int>{yes, int(MsgBoxResult::Cancel)} << "" << false << false;
    QTest::newRow("yes, modified, yes, saved")
        << true << QList<int>{yes, yes} << "exit.dat" << true << true;
    // Sound behaviour: the data the user wanted kept were not saved, so the program stays.
    QTest::newRow("yes, modified, yes, cancelled")
        << true << QList<int>{yes, yes} << "" << false << false;
}

// Example: "yes, modified, cancel" answers Yes to exit and Cancel to saving, so close() returns
// false and the window stays shown.
void tst_MainFrm::closing() {
    QFETCH(bool, modified);
    QFETCH(QList<int>, answers);
    QFETCH(QString, savePath);
    QFETCH(bool, closed);
    QFETCH(bool, saved);

    Rig rig;
    rig.typeRx(1, QStringLiteral("460"));
    rig.db.All->Modified = modified;
    rig.boxes.script(answers);
    FileDialogAnswers dialogs({savePath.isEmpty() ? QString() : rig.folder.file(savePath)});
    // close() returns false when the window refuses the close event.
    QCOMPARE(rig.window->close(), closed);

    QStringList expected{rig.db.Language->ExitProgram};
    if (modified)
        expected << rig.db.Language->SaveProgram;
    QCOMPARE(rig.boxes.texts(), expected);
    QCOMPARE(rig.window->isVisible(), !closed);
    QCOMPARE(QFile::exists(rig.folder.file(QStringLiteral("exit.dat"))), saved);
    // The settings are written when the window closes, and only then.
    QCOMPARE(QFile::exists(rig.folder.file(QStringLiteral("SysInfo.Ini"))), closed);
}

// Lingo.Ini is written after start-up, so its texts can only come in through LanguageChanged.
void tst_MainFrm::languageChangeKeepsModified() {
    Rig rig;
    rig.folder.write(QStringLiteral("Lingo.Ini"), "[Language]\n"
                                                  "SaveProgram=Speichern?\n"
                                                  "[fMainFrm]\n"
                                                  "N1.Caption=&Neu\n"
                                                  "tbNew.Hint=Neue Daten\n"
                                                  "lCom.Caption=Anschluss: \n"
                                                  "[fChInfo]\n"
                                                  "BColText.0=Kanal\n"
                                                  "cbkz.0=Breit\n"
                                                  "cbQT.0=Kein\n");
    rig.typeRx(1, QStringLiteral("460"));
    QVERIFY(rig.db.All->Modified);
    // LangName and LangIndex are both set because the window reads them to pick the language file.
    rig.db.All->LangName = QStringLiteral("Lingo");
    rig.db.All->LangIndex = 1;
    rig.window->LanguageChanged();

    QCOMPARE(rig.window->findChild<QAction *>("N1")->text(), QStringLiteral("&Neu"));
    QCOMPARE(rig.window->findChild<QAction *>("tbNew")->toolTip(), QStringLiteral("Neue Daten"));
    // The file's value loses its blank; the port still stands apart from the caption.
    QCOMPARE(rig.window->StatusPanelText(3), QStringLiteral("Anschluss: ") + rig.db.All->ComPort);
    QCOMPARE(rig.db.Language->SaveProgram, QStringLiteral("Speichern?"));
    // The file's keys reach the grid too: column titles from BColText, and selector texts from
    // cbkz and cbQT for the bandwidth and decode columns.
    QCOMPARE(rig.table().DisplayText(TChannelTable::ColChannel, TChannelTable::kTitleRow),
             QStringLiteral("Kanal"));
    QCOMPARE(rig.table().DisplayText(TChannelTable::ColBandwidth, TChannelTable::RowOf(1)),
             QStringLiteral("Breit"));
    QCOMPARE(rig.table().DisplayText(TChannelTable::ColDecode, TChannelTable::RowOf(1)),
             QStringLiteral("Kein"));
    // Switching language leaves the unsaved edit marked as unsaved.
    QVERIFY(rig.db.All->Modified);
}

// Uses a LinkRig, whose simulated radio holds a sample image for model 0 and its default band and
// whose presenter records the messages.
void tst_MainFrm::readAndWriteThroughTheDialogs() {
    LinkRig link;
    QVERIFY(link.started);
    ProgramData &db = link.db;
    const RadioModel &uhf = *db.KnownModels->ModelAt(0);
    link.radio->setImage(SampleImage(uhf.ModelCode, db.KnownBands->BandCodeOf(uhf.DefaultBand)));
    TfMainFrm window(db);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    db.All->ComPort = link.radio->portPath(); // the first show settles on a listed port
    // A file name is set beforehand so that the read is seen to drop it.
    window.DataFileName = QStringLiteral("/somewhere/old.dat");

    {
        PressOkWhenShown press;
        // The command returns only after PressOkWhenShown has pressed OK and the read dialog has
        // gone.
        window.RunCommand(TfMainFrm::CmdRead);
        QCOMPARE(press.seen, QStringList{QStringLiteral("fReadRadio")});
    }
    QCOMPARE(link.presenter.texts(), QStringList{db.Language->ReadOk});
    const TChannelTable &table = window.ChInfo()->Table();
    const auto cell = [&](int column, int channel) {
        return table.DisplayText(column, TChannelTable::RowOf(channel));
    };
    // The expected cells are what the sample image holds: channel 1 with RX, TX and tones, channel
    // 3 with an RX only, channel 2 empty.
    QCOMPARE(cell(TChannelTable::ColRx, 1), QStringLiteral("450.05000"));
    QCOMPARE(cell(TChannelTable::ColTx, 1), QStringLiteral("455.05000"));
    QCOMPARE(cell(TChannelTable::ColDecode, 1), QStringLiteral("67.0"));
    QCOMPARE(cell(TChannelTable::ColEncode, 1), QStringLiteral("D023N"));
    QCOMPARE(cell(TChannelTable::ColTx, 3), QString());
    QCOMPARE(cell(TChannelTable::ColDecode, 3), QStringLiteral("None"));
    QCOMPARE(cell(TChannelTable::ColRx, 2), QString());
    // A channel that has an RX gets an editable TX cell.
    QVERIFY(!table.IsReadOnly(TChannelTable::ColTx, TChannelTable::RowOf(1)));
    QVERIFY(db.All->Modified);
    QVERIFY(window.DataFileName.isEmpty());
    // Read data have no file yet, so the title carries the leading "*" of unsaved data.
    QCOMPARE(window.windowTitle(), QStringLiteral("*") + db.All->Title); // not saved yet

    // The edited table goes back to the radio.
    window.ChInfo()->Table().SetDisplayText(TChannelTable::ColRx, TChannelTable::RowOf(1),
                                            QStringLiteral("451.00000"));
    // Cleared so that only the message of the write is compared.
    link.presenter.clear();
    {
        PressOkWhenShown press;
        window.RunCommand(TfMainFrm::CmdWrite);
        QCOMPARE(press.seen, QStringList{QStringLiteral("fWriteRadio")});
    }
    QCOMPARE(link.presenter.texts(), QStringList{db.Language->WriteOk});
    // The image is read only after the radio reports the end of the exchange.
    QVERIFY(WaitForEndFrame(*link.radio, 2));
    const QByteArray image = link.radio->image();
    // Sixteen bytes of the written image are decoded with the channel codec; their RX must be the
    // 451.00000 set in channel 1.
    Block block{};
    std::copy_n(image.constData() + 0x0010, 16, reinterpret_cast<char *>(block.data()));
    const std::optional<Channel> channel = BlockCodec().DecodeChannel(block);
    QVERIFY(channel);
    QCOMPARE(channel->rx, Frequency(45100000));
}

// The language file is written by prepare, so it is in place when the data module starts with
// index 0.
void tst_MainFrm::windowsTakeTheLanguageFileAtEveryIndex() {
    // Entry 0 of the default list is Chinese: its file speaks for the windows as it does for
    // the message boxes.
    Rig rig([](const TestFolder &folder) {
        folder.write("Chinese.Ini", "[fMainFrm]\nN1.Caption=新建(&N)\nlCom.Caption=端口：\n");
    });
    QCOMPARE(rig.db.All->LangIndex, 0);
    QCOMPARE(rig.window->findChild<QAction *>("N1")->text(), QStringLiteral("新建(&N)"));
    QCOMPARE(rig.window->StatusPanelText(3), QStringLiteral("端口：") + rig.db.All->ComPort);
}

// The port named in SysInfo.Ini is kept and shown even though no such device exists on this
// machine.
void tst_MainFrm::savedPortThatIsNotPresentIsKept() {
    const QString cable = QStringLiteral("/dev/serial/by-id/usb-rvk48-cable-if00-port0");
    Rig rig([&](const TestFolder &folder) {
        folder.write("SysInfo.Ini", "[SysInfo]\nCom=" + cable.toUtf8() + "\n");
    });
    QCOMPARE(rig.db.All->ComPort, cable);
    QCOMPARE(rig.window->StatusPanelText(3), QStringLiteral("Port: ") + cable);
}

void tst_MainFrm::modelInformation_data() {
    // accept picks OK or Cancel in the model dialog; switched says whether model, band and data
    // change.
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("savePath"); // empty cancels the save dialog
    // questions is how many of the two prompts are expected, taken from the front of the list
    // ClearData, SaveProgram.
    QTest::addColumn<int>("questions");    // ClearData, then SaveProgram
    QTest::addColumn<bool>("switched");
    QTest::addColumn<bool>("sameChoice"); // OK with the current model and band left as they are

    const int yes = MsgBoxResult::Yes;
    const int no = MsgBoxResult::No;
    QTest::newRow("cancelled") << false << true << QList<int>{} << "" << 0 << false << false;
    QTest::newRow("unmodified") << true << false << QList<int>{} << "" << 0 << true << false;
    QTest::newRow("keep the data") << true << true << QList<int>{no} << "" << 1 << false << false;
    QTest::newRow("clear, do not save")
        << true << true << QList<int>{yes, no} << "" << 2 << true << false;
    // The only row with a save path, so only it reopens the file afterwards.
    QTest::newRow("clear, save") << true << true << QList<int>{yes, yes} << "old.dat" << 2 << true
                                 << false;
    // The user wanted the data saved and they were not: nothing may be discarded.
    QTest::newRow("clear, save cancelled")
        << true << true << QList<int>{yes, yes} << "" << 2 << false << false;
    // Nothing chosen differs from what is: no question, and the data stay.
    QTest::newRow("same choice, modified")
        << true << true << QList<int>{} << "" << 0 << false << true;
    QTest::newRow("same choice, unmodified")
        << true << false << QList<int>{} << "" << 0 << false << true;
}

// Example: "clear, save cancelled" answers Yes twice but the save dialog is cancelled, so two
// questions are seen, the model stays uhf, and channel 1 and squelch 7 remain.
void tst_MainFrm::modelInformation() {
    QFETCH(bool, accept);
    QFETCH(bool, modified);
    QFETCH(QList<int>, answers);
    QFETCH(QString, savePath);
    QFETCH(int, questions);
    QFETCH(bool, switched);
    QFETCH(bool, sameChoice);

    Rig rig;
    const RadioModel &uhf = *rig.db.KnownModels->ModelAt(0);
    const RadioModel &vhf = *rig.db.KnownModels->ModelAt(1);
    rig.typeRx(1, QStringLiteral("460"));
    // Squelch 7 stands in for the settings: it must go with the channels on a switch and be kept
    // otherwise.
    rig.db.Fun->SquelchLevel = 7;
    rig.db.All->Modified = modified;
    rig.boxes.script(answers);
    // Held by a pointer so it can be destroyed before the Open further down gets its own answers.
    auto files = std::make_unique<FileDialogAnswers>(
        QStringList{savePath.isEmpty() ? QString() : rig.folder.file(savePath)});
    // Unless the row keeps the current choice, the dialog is set to model 1 and the 136 - 150MHz
    // band before OK or Cancel is clicked.
    WhenModal<TfModel> dialog([&](TfModel *d) {
        if (!sameChoice) {
            d->cbCopmut->setCurrentText(vhf.ModelName);
            d->cbPd->setCurrentText(QStringLiteral("136 - 150MHz"));
        }
        (accept ? d->btnOk : d->btnCancel)->click();
    });
    rig.window->RunCommand(TfMainFrm::CmdModelInformation);

    QCOMPARE(dialog.seen, 1);
    const QStringList asked{rig.db.Language->ClearData, rig.db.Language->SaveProgram};
    // mid(0, questions) gives none, ClearData alone, or both prompts in the order asked.
    QCOMPARE(rig.boxes.texts(), asked.mid(0, questions));
    const AppState &all = *rig.db.All;
    QCOMPARE(all.ModelName, switched ? vhf.ModelName : uhf.ModelName);
    QCOMPARE(all.BandText, switched ? QStringLiteral("136 - 150MHz") : uhf.DefaultBand);
    QCOMPARE(rig.window->stModel->text(), all.ModelName);
    QCOMPARE(rig.window->stFreq->text(), all.BandText);
    // The data go only after every question was answered for it.
    QCOMPARE(rig.rx(1).isEmpty(), switched);
    // SquelchLevel stays 7 exactly when the model did not switch.
    QCOMPARE(rig.db.Fun->SquelchLevel == 7, !switched);
    if (switched)
        QVERIFY(!all.Modified);
    if (sameChoice)
        QCOMPARE(all.Modified, modified);
    // Rows without a save path end here; only "clear, save" wrote a file.
    if (savePath.isEmpty())
        return;
    // What was saved is what the user had: the old model, its channel and its settings.
    files.reset();
    FileDialogAnswers open({rig.folder.file(savePath)});
    rig.window->RunCommand(TfMainFrm::CmdOpen);
    QCOMPARE(all.ModelCode, uhf.ModelCode);
    QCOMPARE(rig.rx(1), QStringLiteral("460.00000"));
    QCOMPARE(rig.db.Fun->SquelchLevel, 7);
}

// Starts with the shipped language files, with entry 0 selected.
void tst_MainFrm::languageFileSetupSwitchesEveryText() {
    Rig rig([](const TestFolder &folder) { CopyShippedLanguageFiles(folder); });
    // Collects the visible menu entries that carry a positive tag, leaving out the toolbar actions
    // whose names start with "tb", plus the titles of the named menus.
    const auto menuTexts = [&] {
        QStringList texts;
        for (const QAction *action : rig.window->findChildren<QAction *>())
            if (TagOf(action) > 0 && action->isVisible() && !action->objectName().startsWith("tb"))
                texts << action->text();
        for (const QMenu *menu : rig.window->menuBar()->findChildren<QMenu *>())
            if (!menu->objectName().isEmpty())
                texts << menu->title();
        return texts;
    };
    // The SaveProgram message and the port panel are added, so messages and the status bar are
    // checked along with the menus.
    const auto speaks = [&](bool chinese) {
        return TextInOtherLanguage(
            menuTexts() << rig.db.Language->SaveProgram << rig.window->StatusPanelText(3), chinese);
    };
    // The test expects an empty result from TextInOtherLanguage for every text at start-up, in the
    // Chinese language.
    QCOMPARE(speaks(true), QString());

    // Picks an entry in the language dialog and presses OK; the dialog must appear exactly once.
    const auto choose = [&](int index) {
        WhenModal<TfSetLanguage> dialog([&](TfSetLanguage *d) {
            d->cbLanguage->setCurrentIndex(index);
            d->btnOk->click();
        });
        rig.window->RunCommand(TfMainFrm::CmdLanguage);
        QCOMPARE(dialog.seen, 1);
    };
    choose(1);
    QCOMPARE(rig.db.All->LangName, QStringLiteral("English"));
    QCOMPARE(rig.db.All->LangIndex, 1);
    QCOMPARE(speaks(false), QString());
    // The file's "Port:" loses its blank as every value does; the port must not stick to it.
    QCOMPARE(rig.window->StatusPanelText(3), QStringLiteral("Port: ") + rig.db.All->ComPort);
    choose(0);
    QCOMPARE(rig.db.All->LangName, QStringLiteral("Chinese"));
    QCOMPARE(speaks(true), QString());
    QVERIFY(rig.boxes.calls().isEmpty());
}

// With the shipped files and entry 0, the about dialog's first label holds Han characters; closing
// it must delete it.
void tst_MainFrm::aboutShowsAndGoes() {
    Rig rig([](const TestFolder &folder) { CopyShippedLanguageFiles(folder); });
    QString firstLine;
    WhenModal<TfFrmAbout> about([&](TfFrmAbout *d) {
        firstLine = d->Label1->text();
        d->close();
    });
    rig.window->RunCommand(TfMainFrm::CmdAbout);
    QCOMPARE(about.seen, 1);
    QVERIFY(HasHan(firstLine));
    QVERIFY(rig.window->findChildren<TfFrmAbout *>().isEmpty()); // destroyed once closed
}

void tst_MainFrm::commandTable_data() {
    // tag is checked only when positive, so nExit with tag 0 is not checked; caption is the menu
    // text, or the tooltip for toolbar buttons.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("caption"); // menu caption, or toolbar hint
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("visible");
    // What running it shows: "dialog:NAME" (a modal dialog; "*" any), "box:KEY" (a message),
    // "help", "cleared" (the channels), a window arrangement, or "" for nothing.
    QTest::addColumn<QString>("effect");

    // The row name is also the action's object name, which commandTable looks up.
    const auto row = [](const char *name, int tag, const char *caption, const char *shortcut,
                        bool visible, const char *effect) {
        QTest::newRow(name) << name << tag << caption << shortcut << visible << effect;
    };
    row("N1", 1, "&New", "Ctrl+N", true, "cleared");
    row("O1", 2, "&Open", "Ctrl+O", true, "dialog:odOpen");
    row("S2", 3, "&Save", "Ctrl+S", true, "dialog:sdSave");
    row("A1", 4, "Save &As", "Ctrl+A", true, "dialog:sdSave");
    row("P2", 7, "&Print", "Ctrl+P", true, "dialog:*");
    row("V2", 8, "Print Pre&view", "Ctrl+V", true, "dialog:*");
    row("nExportPdf", 40, "Export P&DF...", "", true, "dialog:*");
    row("nExportCsv", 45, "E&xport CSV...", "", true, "dialog:sdExportCsv");
    row("nImportCsv", 46, "&Import CSV...", "", true, "dialog:odImportCsv");
    row("nCopy", 43, "C&opy", "Ctrl+C", true, "");
    row("nPaste", 44, "&Paste", "Shift+Insert", true, "");
    row("nExit", 0, "&Exit", "Ctrl+X", true, "box:ExitProgram");
    row("E1", 10, "&Channel Edit", "F11", true, "dialog:fBInfoEdit");
    row("E2", 36, "&Batch Channel Edit", "F10", true, "dialog:fBBatchEdit");
    row("E12", 37, "Function &Settings", "", true, "dialog:fBFunSet");
    row("E10", 18, "&Test Frequency", "", false, "dialog:fTestFrequency");
    row("E11", 19, "Embedded &Message", "", true, "dialog:fEmbeddedMessage");
    row("R1", 20, "&Read From Radio", "Ctrl+R", true, "dialog:fReadRadio");
    row("W2", 21, "&Write To Radio", "Ctrl+W", true, "dialog:fWriteRadio");
    row("T1", 22, "&Test Online", "", false, "");
    row("N4", 9, "&Model Information", "", true, "dialog:fModel");
    row("C2", 24, "&Communication Port", "", true, "dialog:fSetPort");
    row("nLanguage", 25, "Language File Setup", "", true, "dialog:fSetLanguage");
    row("nC", 29, "&Cascade", "", true, "cascaded");
    row("nH", 30, "Tile Windows &Horizontally", "", true, "stacked");
    row("nV", 31, "Tile Windows &Vertically", "", true, "side by side");
    row("npl", 32, "&Arrange Icons", "", true, "icons at the bottom");
    row("nCloseAll", 33, "Close All &Windows", "", true, "all closed");
    row("nHelpTopics", 34, "&Help Topics", "F1", true, "help");
    row("nAbout", 35, "About...", "", true, "dialog:fFrmAbout");
    // Toolbar buttons carry the same tags as their menu entries, so New, Open and the others run
    // the same command.
    row("tbNew", 1, "New", "", true, "cleared");
    row("tbOpen", 2, "Open", "", true, "dialog:odOpen");
    row("tbSave", 3, "Save", "", true, "dialog:sdSave");
    row("ToolButton3", 10, "Channel Edit", "", true, "dialog:fBInfoEdit");
    row("tbPrint", 7, "Print", "", true, "dialog:*");
    row("tbRead", 20, "Read", "", true, "dialog:fReadRadio");
    row("tbWrite", 21, "Write", "", true, "dialog:fWriteRadio");
    row("tbHelp", 34, "Help", "", true, "help");
}

// Every entry as the user starts it: by its shortcut with the focus in the channel grid, or
// else by a click on the entry.
void tst_MainFrm::commandTable() {
    QFETCH(QString, name);
    QFETCH(int, tag);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, visible);
    QFETCH(QString, effect);

    Rig rig;
    auto *action = rig.window->findChild<QAction *>(name);
    QVERIFY(action);
    if (tag > 0)
        QCOMPARE(TagOf(action), tag);
    // Toolbar actions, named "tb..." or ToolButton3, are compared by tooltip, all others by text.
    QCOMPARE(name.startsWith("tb") || name == "ToolButton3" ? action->toolTip() : action->text(),
             caption);
    // An empty shortcut string makes an empty key sequence, so entries without a shortcut must
    // have none.
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    QCOMPARE(action->isVisible(), visible);

    // A channel, unmodified, and a second child window to arrange.
    rig.typeRx(1, QStringLiteral("460"));
    // Cleared so that New and Exit ask nothing about saving, which keeps their effect unique to
    // each entry.
    rig.db.All->Modified = false;
    QMdiArea *area = rig.window->MdiArea;
    // A second child window, so the arrangement commands visibly move two windows.
    auto *probe = area->addSubWindow(new QWidget);
    probe->setObjectName(QStringLiteral("probe"));
    probe->show();
    TfChInfo *grid = rig.grid();
    // Known starting places: cascade is recognised by both windows having left them.
    grid->setGeometry(30, 40, 300, 200);
    probe->setGeometry(50, 20, 200, 150);
    // For Arrange Icons the probe is minimised and moved to the top, so only arranging brings it
    // to the bottom edge.
    if (effect == QLatin1String("icons at the bottom")) {
        probe->showMinimized();
        probe->move(90, 10);
    }
    // Activated again because showing the probe may have moved the active window.
    rig.activate();
    rig.focusCell(kRx, 2);

    // Started right before the command so that only dialogs it opens are recorded.
    ModalRecorder recorder;
    if (!shortcut.isEmpty())
        Rig::press(QKeySequence(shortcut));
    else
        action->trigger();

    // The checks run in order and the first match wins: a dialog, a message, a file opened through
    // the desktop, cleared channels, then the window arrangements.
    QString seen;
    const QRect view = area->viewport()->rect();
    if (!recorder.dialogs.isEmpty()) {
        seen = QStringLiteral("dialog:") + recorder.dialogs.join(',');
    } else if (!rig.boxes.calls().isEmpty()) {
        const QString text = rig.boxes.texts().constFirst();
        // A HelpMissing message counts as help, since no help file exists in the test folder.
        seen = text == rig.db.Language->ExitProgram ? QStringLiteral("box:ExitProgram")
               : rig.boxes.keys().constFirst() == QLatin1String("HelpMissing")
                   ? QStringLiteral("help") // no help here
                   : QStringLiteral("box:") + text;
    } else if (!recorder.files.isEmpty()) {
        const AppState &all = *rig.db.All;
        // The help file is named from HelpName and LangName joined by an underscore, with ".chm"
        // added.
        if (recorder.files == QStringList{all.HelpName + '_' + all.LangName + ".chm"})
            seen = QStringLiteral("help");
    } else if (rig.rx(1).isEmpty()) {
        seen = QStringLiteral("cleared");
    } else if (grid->isMinimized() && !probe->isVisible()) {
        seen = QStringLiteral("all closed");
    } else if (probe->isMinimized() && probe->geometry().bottom() == view.bottom()) {
        seen = QStringLiteral("icons at the bottom");
    } else if (grid->width() == view.width() && probe->width() == view.width()) {
        seen = QStringLiteral("stacked");
    } else if (grid->height() == view.height() && probe->height() == view.height()) {
        seen = QStringLiteral("side by side");
    } else if (grid->pos() != QPoint(30, 40) && probe->pos() != QPoint(50, 20) &&
               grid->x() != probe->x() && grid->y() != probe->y()) {
        seen = QStringLiteral("cascaded");
    }
    // "dialog:*" accepts any dialog, as the print dialogs differ by platform.
    const bool anyDialog = effect == QLatin1String("dialog:*") && seen.startsWith("dialog:");
    QVERIFY2(seen == effect || anyDialog, qPrintable(seen));
    // The grid's editing ended first, and the channels are where they were.
    QVERIFY(!grid->gvData->Editor());
    if (effect != QLatin1String("cleared"))
        QCOMPARE(rig.rx(1), QStringLiteral("460.00000"));
}

// namesOf turns a submenu into its menu's object name and an unnamed action into "-", the
// separators.
void tst_MainFrm::menuOrder() {
    Rig rig;
    const auto namesOf = [](const QList<QAction *> &actions) {
        QStringList names;
        for (QAction *a : actions)
            names << (a->menu()                   ? a->menu()->objectName()
                      : a->objectName().isEmpty() ? QStringLiteral("-")
                                                  : a->objectName());
        return names;
    };
    QCOMPARE(namesOf(rig.window->menuBar()->actions()),
             QString("mFile mEdit mProgram mSetup mView mWindow mHelp").split(' '));
    const QList<QPair<const char *, QString>> menus = {
        {"mFile", "N1 O1 nOpenBackup S2 A1 - P2 V2 nExportPdf nExportCsv nImportCsv "
                  "nProgrammingLog - nRecent1 nRecent2 nRecent3 nRecent4 nRecent5 nRecent6 "
                  "nRecent7 nRecent8 - nExit"},
        {"mEdit", "nUndo nRedo - nCopy nPaste - E1 E2 - E12 - E10 E11"},
        {"mProgram", "R1 W2 nCompare nCompareFile - T1"},
        {"mSetup", "N4 N9 C2 nLanguage"},
        {"mView", "T4 - nCool nBar"},
        {"mWindow", "nC nH nV npl - nCloseAll"},
        {"mHelp", "nHelpTopics - nAbout"},
    };
    for (const auto &[menu, names] : menus) {
        auto *m = rig.window->findChild<QMenu *>(menu);
        QVERIFY2(m, menu);
        QCOMPARE(namesOf(m->actions()), names.split(' '));
    }
    QCOMPARE(namesOf(rig.window->tbar->actions()),
             QString("tbNew tbOpen tbSave - ToolButton3 - tbPrint - tbRead - tbWrite - tbHelp")
                 .split(' '));
    // Hidden: Tree View and the separators before hidden entries. The Window menu is shown: it is
    // how a minimised channel window comes back.
    QVERIFY(rig.window->findChild<QMenu *>("mWindow")->menuAction()->isVisible());
    QVERIFY(!rig.window->findChild<QAction *>("T4")->isVisible());
    const QList<QAction *> edit = rig.window->findChild<QMenu *>("mEdit")->actions();
    // The separator right before E10 is hidden, along with E10.
    QVERIFY(!edit.at(edit.indexOf(rig.window->findChild<QAction *>("E10")) - 1)->isVisible());
    // Index 1 in the View menu is the separator after the hidden T4.
    QVERIFY(!rig.window->findChild<QMenu *>("mView")->actions().at(1)->isVisible());
    // Both bars start shown, and their entries checked.
    QVERIFY(rig.window->nCool->isChecked() && rig.window->nBar->isChecked());
}

void tst_MainFrm::editingKeysActOnTheText_data() {
    QTest::addColumn<int>("column");
    // text is set straight into the field, and sequence is pressed key by key.
    QTest::addColumn<QString>("text");     // in the field before the keys
    QTest::addColumn<QString>("sequence"); // key sequences, separated by blanks
    // The clipboard is set to this before the keys and must hold it afterwards, so copy and cut of
    // "460.5" leave it as it was.
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("result"); // the field's text afterwards

    const int rx = kRx, dec = TChannelTable::ColDecode;
    QTest::newRow("cell: select all, copy") << rx << "460.5"
                                            << "Ctrl+A Ctrl+C"
                                            << "460.5"
                                            << "460.5";
    QTest::newRow("cell: select all, cut") << rx << "460.5"
                                           << "Ctrl+A Ctrl+X"
                                           << "460.5"
                                           << "";
    QTest::newRow("cell: paste") << rx << ""
                                 << "Ctrl+V"
                                 << "461.25"
                                 << "461.25";
    QTest::newRow("tone: select all, copy") << dec << "88.5"
                                            << "Ctrl+A Ctrl+C"
                                            << "88.5"
                                            << "88.5";
    QTest::newRow("tone: select all, cut") << dec << "88.5"
                                           << "Ctrl+A Ctrl+X"
                                           << "88.5"
                                           << "";
    QTest::newRow("tone: paste") << dec << ""
                                 << "Ctrl+V"
                                 << "D023I"
                                 << "D023I";
}

// Inside a cell editor or a tone text the desktop's editing keys act on the text and start no
// command (Save As, Exit, Print Preview).
void tst_MainFrm::editingKeysActOnTheText() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, sequence);
    QFETCH(QString, clipboard);
    QFETCH(QString, result);

    Rig rig;
    // Gives channel 1 an RX before its cells are clicked.
    rig.typeRx(1, QStringLiteral("460"));
    QGuiApplication::clipboard()->setText(clipboard);
    rig.clickCell(column, 1);
    // The RX column opens the grid's editor; the decode column shows the cbQT selector, whose line
    // edit takes the keys.
    QLineEdit *field = column == kRx ? qobject_cast<QLineEdit *>(rig.grid()->gvData->Editor())
                                     : rig.grid()->cbQT->lineEdit();
    QVERIFY(field && field->isVisible());
    field->setText(text);
    // Started after the click so that only dialogs the editing keys might open are recorded.
    ModalRecorder recorder;
    for (const QString &keys : sequence.split(' '))
        Rig::press(QKeySequence(keys));
    QCOMPARE(field->text(), result);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QVERIFY(recorder.dialogs.isEmpty());
    QVERIFY(rig.boxes.calls().isEmpty());
    // Still shown, so Ctrl+X did not run Exit.
    QVERIFY(rig.window->isVisible());
}

// A command started while a selector has the focus commits the selector's choice, closes it and
// returns the focus to the same cell.
void tst_MainFrm::commandFromASelectorKeepsTheCurrentCell() {
    Rig rig;
    rig.typeRx(3, QStringLiteral("460"));
    // With a file name set, Ctrl+S saves without a dialog, as saveAndSaveAs shows.
    rig.window->DataFileName = rig.folder.file(QStringLiteral("kept.dat"));
    const int busy = TChannelTable::ColBusyLockout;
    rig.clickCell(busy, 3);
    // A click on the busy lockout cell opens the cbHave selector with the focus in it.
    QVERIFY(rig.grid()->cbHave->hasFocus());
    // Down moves the selector to "Yes", which the table must hold after the save.
    Rig::press(QKeySequence(Qt::Key_Down));
    Rig::press(QKeySequence(QStringLiteral("Ctrl+S")));
    QVERIFY(QFile::exists(rig.window->DataFileName));
    QVERIFY(!rig.grid()->cbHave->isVisible());
    QCOMPARE(QApplication::focusWidget(), rig.grid()->gvData);
    const QModelIndex current = rig.grid()->gvData->currentIndex();
    QCOMPARE(ChannelTableModel::TableColumn(current), busy);
    QCOMPARE(ChannelTableModel::TableRow(current), TChannelTable::RowOf(3));
    QCOMPARE(rig.table().DisplayText(busy, TChannelTable::RowOf(3)), QStringLiteral("Yes"));
}

// The main window and the channel window show the very same icon, as equal cache keys show.
void tst_MainFrm::programIcon() {
    Rig rig;
    QCOMPARE(rig.window->windowIcon().cacheKey(), ProgramIcon().cacheKey());
    QCOMPARE(rig.grid()->windowIcon().cacheKey(), ProgramIcon().cacheKey());
}

// QTEST_MAIN builds the application and runs every slot; the moc include after it supplies the
// meta-object code for the Q_OBJECT classes in this file.
QTEST_MAIN(tst_MainFrm)
#include "tst_MainFrm.moc"

namespace {

// Runs a command whose modal dialog of type D is looked at by `inspect` and then closed by it.
template <typename D>
void whileDialogOpen(TfMainFrm &window, int command, const std::function<void(D *)> &inspect) {
    // The timer stops before inspect runs, so inspect is called once, and inspect must close the
    // dialog or RunCommand never returns.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget())) {
            poll.stop();
            inspect(dialog);
        }
    });
    poll.start();
    // The timer, on the stack, lives until RunCommand has returned, so its lambda's references
    // stay valid through the modal loop.
    window.RunCommand(command);
}

} // namespace

void tst_MainFrm::previewShowsTheCurrentReport() {
    Rig rig;
    // Written after start-up and loaded by LanguageChanged further down; the first preview is
    // still in the start-up language.
    rig.folder.write(QStringLiteral("Lingo.Ini"), "[Language]\n"
                                                  "Open=An\nClose=Aus\nChannelInfo=Kanalinfo\n"
                                                  "[fMainFrm]\n"
                                                  "lMode.Caption=Modell:\n"
                                                  "[fBFunSet]\n"
                                                  "cbBattSave.Caption=Sparen\n"
                                                  "[fChInfo]\n"
                                                  "BColText.1=Empfang\n");
    rig.typeRx(2, QStringLiteral("460.0125"));
    bool full = false, canExport = false, notesNoPrinter = false;
    int pages = 0;
    // Records zoom, pages, the export action and the no-printer label, then closes the preview so
    // the command returns.
    const auto look = [&](TfReportPreview *preview) {
        auto *widget = preview->findChild<QPrintPreviewWidget *>();
        full = widget && qFuzzyCompare(widget->zoomFactor(), 1.0);
        pages = widget ? widget->pageCount() : 0;
        canExport = preview->findChild<QAction *>(QStringLiteral("nPreviewExportPdf"));
        notesNoPrinter = preview->findChild<QLabel *>(QStringLiteral("lNoPrinter"));
        preview->reject();
    };
    whileDialogOpen<TfReportPreview>(*rig.window, TfMainFrm::CmdPrintPreview, look);
    QVERIFY(full);
    QVERIFY(canExport);
    // The no-printer label is present exactly when the system lists no printer.
    QCOMPARE(notesNoPrinter, QPrinterInfo::availablePrinterNames().isEmpty());
    QCOMPARE(pages, 2);
    const QList<TReportLine> first = rig.window->LastReport().BodyLines;
    // With only channel 2 filled the body has 22 lines: 15 before the channel section, a heading
    // at index 15, and channel 2 from index 16.
    QCOMPARE(first.size(), 15 + 1 + 6);
    QCOMPARE(first[16].AField, QStringLiteral("Channel No.2"));

    // After a language change the next report is in the new language, and only one report;
    // entry 0 of the list speaks through its file like every other entry.
    rig.db.All->LangName = QStringLiteral("Lingo");
    // Index 0 with a different LangName: entry 0 must also read its texts from the named file.
    rig.db.All->LangIndex = 0;
    rig.window->LanguageChanged();
    whileDialogOpen<TfReportPreview>(*rig.window, TfMainFrm::CmdPrintPreview, look);
    const TReportData &report = rig.window->LastReport();
    QCOMPARE(report.HeaderRecords.size(), 1);
    QCOMPARE(report.HeaderRecords.first().AField, QStringLiteral("Modell:"));
    QCOMPARE(report.BodyLines.size(), first.size());
    // The first body line takes its caption from the fBFunSet section and its value from the Open
    // text of the file.
    QCOMPARE(report.BodyLines[0].AField, QStringLiteral("Sparen"));
    QCOMPARE(report.BodyLines[0].AValue, QStringLiteral("An"));
    QCOMPARE(report.BodyLines[15].TypeName, QStringLiteral("Kanalinfo"));
    QCOMPARE(report.BodyLines[17].AField, QStringLiteral("Empfang"));
    QVERIFY(rig.boxes.calls().isEmpty()); // the preview notes a missing printer in its tool bar
}

// Export asks for a path with sdExportPdf and writes there a file that starts with the PDF header.
void tst_MainFrm::exportPdfWritesTheReport() {
    Rig rig;
    rig.typeRx(1, QStringLiteral("460.0125"));
    const QString path = rig.folder.file(QStringLiteral("report.pdf"));
    {
        FileDialogAnswers answers({path});
        rig.window->RunCommand(TfMainFrm::CmdExportPdf);
        QCOMPARE(answers.seen, QStringList{QStringLiteral("sdExportPdf")});
    }
    QVERIFY(rig.folder.read(QStringLiteral("report.pdf")).startsWith("%PDF"));
    QCOMPARE(rig.window->LastReport().BodyLines.size(), 15 + 1 + 6);
    QVERIFY(rig.boxes.calls().isEmpty());
    QVERIFY(rig.window->findChild<QAction *>("nExportPdf"));
}

void tst_MainFrm::previewOffersTheTableLayout() {
    Rig rig;
    rig.folder.write(QStringLiteral("Lingo.Ini"), "[Language]\n"
                                                  "ReportLayoutReport=Bericht\n"
                                                  "ReportLayoutTable=Kanaltabelle\n"
                                                  "ReportMessage=Nachricht\n");
    // Only LangName is set here; the report's texts still come from Lingo.Ini.
    rig.db.All->LangName = QStringLiteral("Lingo");
    rig.window->LanguageChanged();
    // All sixteen channels are filled, giving the longer report layout its five pages.
    for (int channel = 1; channel <= 16; ++channel)
        rig.typeRx(channel, QStringLiteral("460.0125"));
    rig.db.EnMsg->LineA = QStringLiteral("FLEET 7");
    const QString path = rig.folder.file(QStringLiteral("table.pdf"));
    QStringList names;
    QList<int> pages;
    // Answers the save dialog opened by the preview's own export action.
    FileDialogAnswers answers({path});
    const auto look = [&](TfReportPreview *preview) {
        auto *widget = preview->findChild<QPrintPreviewWidget *>();
        names << preview->cbLayout->itemText(0) << preview->cbLayout->itemText(1);
        pages << widget->pageCount();
        // Switching to the table layout changes the page count recorded right after.
        preview->cbLayout->setCurrentIndex(1);
        pages << widget->pageCount();
        // The export from the preview writes the layout shown.
        preview->findChild<QAction *>(QStringLiteral("nPreviewExportPdf"))->trigger();
        preview->reject();
    };
    whileDialogOpen<TfReportPreview>(*rig.window, TfMainFrm::CmdPrintPreview, look);
    QCOMPARE(names, QStringList({"Bericht", "Kanaltabelle"}));
    QCOMPARE(pages, QList<int>({5, 1}));
    QCOMPARE(answers.seen, QStringList{QStringLiteral("sdExportPdf")});
    QVERIFY(rig.folder.read(QStringLiteral("table.pdf")).startsWith("%PDF"));
    QCOMPARE(rig.window->LastReport().MessageHeading, QStringLiteral("Nachricht"));
    QCOMPARE(rig.window->LastReport().MessageLines.value(0), QStringLiteral("FLEET 7"));
    // One grid row beyond the sixteen channels.
    QCOMPARE(rig.window->LastReport().GridRows.size(), 1 + 16);
    QVERIFY(rig.boxes.calls().isEmpty());
}

void tst_MainFrm::defaultPdfIsInAFolderThatExists_data() {
    QTest::addColumn<bool>("documents");
    QTest::newRow("new account without a documents folder") << false;
    QTest::newRow("documents folder") << true;
}

// A new account has a home folder but maybe no documents folder yet: the PDF of a report that
// has no data file goes where it can be written.
void tst_MainFrm::defaultPdfIsInAFolderThatExists() {
    QFETCH(bool, documents);
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed here");
    TestFolder home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // HOME is swapped for a temporary folder before the Rig is built, so the window finds its
    // default folder there.
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME"); // the documents folder is then $HOME/Documents
    // Restores HOME and XDG_CONFIG_HOME even when a check fails; a variable that was unset before
    // is unset again.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    // The expected folder is Documents when that row creates it, or else the home folder itself.
    const QString folder =
        QDir::cleanPath(documents ? home.file(QStringLiteral("Documents")) : home.path());
    QVERIFY(QDir().mkpath(folder));
    Rig rig;

    QString printTo;
    // Reads the output file the print dialog was given, then accepts it, so the report is written
    // there.
    whileDialogOpen<QPrintDialog>(*rig.window, TfMainFrm::CmdPrint, [&](QPrintDialog *dialog) {
        printTo = dialog->printer()->outputFileName();
        dialog->accept();
    });
    // The default PDF takes a fixed file name in that folder.
    QCOMPARE(QDir::cleanPath(printTo), folder + QStringLiteral("/RVK-48.pdf"));
    QVERIFY(QFile(printTo).size() > 0);

    // The export dialog is cancelled, but the folder it was opened in is recorded and must be the
    // same one.
    FileDialogAnswers answers({QString()}); // looks, then cancels
    rig.window->RunCommand(TfMainFrm::CmdExportPdf);
    QCOMPARE(answers.folders, QStringList{folder});
}

void tst_MainFrm::longPortPathIsCutInTheMiddle_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("cut");
    QTest::newRow("device name") << "ttyUSB0" << false;
    QTest::newRow("path of a cable by its id")
        << "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A9XK2JQ1-if00-port0" << true;
}

// The status bar keeps both ends of a long device path, which tell one cable from another, and
// shows the whole of it as a tooltip; the panel does not push the others out of the bar.
void tst_MainFrm::longPortPathIsCutInTheMiddle() {
    QFETCH(QString, port);
    QFETCH(bool, cut);
    Rig rig;
    // Cascade is run first so that the port is set after start-up has settled it.
    rig.window->RunCommand(TfMainFrm::CmdCascade); // the start-up port list has come
    rig.db.All->ComPort = port;
    rig.window->RefreshStatus();
    // Posted layout events are handled here, so the panel's width is final before its text is
    // read.
    QCoreApplication::sendPostedEvents(); // the status bar lays out its panels
    auto *panel = rig.window->findChild<TElidedLabel *>(QStringLiteral("MainBarPanel3"));
    QVERIFY(panel);
    QCOMPARE(rig.window->StatusPanelText(3), "Port: " + port); // what a screen reader reads
    const QString shown = panel->ShownText();
    QCOMPARE(panel->IsElided(), cut);
    QCOMPARE(panel->toolTip(), cut ? port : QString());
    if (cut) {
        // U+2026 is the ellipsis character that stands in for the cut middle of the path.
        QVERIFY2(shown.startsWith("Port: /dev/") && shown.endsWith("-port0") &&
                     shown.contains(QChar(0x2026)),
                 qPrintable(shown));
    } else {
        QCOMPARE(shown, "Port: " + port);
    }
    // The text shown fits inside the panel's contents.
    QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width());
    // The date and time still have their room.
    for (int other : {1, 2})
        QVERIFY(rig.window->findChild<QLabel *>(QStringLiteral("MainBarPanel%1").arg(other))
                    ->isVisible());
    QVERIFY(panel->geometry().right() <= rig.window->statusBar()->width());
}

// Without a printer, Print reports NoPrinter and still writes the report to a PDF named after the
// data file, here radio.pdf beside radio.dat.
void tst_MainFrm::printWithoutPrinterSaysSoAndWritesPdf() {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed here");
    Rig rig;
    rig.window->DataFileName = rig.folder.file(QStringLiteral("radio.dat"));
    whileDialogOpen<QPrintDialog>(*rig.window, TfMainFrm::CmdPrint,
                                  [](QPrintDialog *dialog) { dialog->accept(); });
    QCOMPARE(rig.boxes.texts(), QStringList{rig.db.Language->NoPrinter});
    QVERIFY(rig.folder.read(QStringLiteral("radio.pdf")).startsWith("%PDF"));
}
