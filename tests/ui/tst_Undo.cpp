// Undo and redo in the main window: every kind of change comes back exactly (cells, code texts,
// records, model and bits), Modified and the caption's "*" follow the saved state, and a new
// change drops what could have been redone.

#include "app/Catalogue.h"
#include "link/LinkRig.h"
#include "radio/ProgramData.h"
#include "support/ScriptedPresenter.h"
#include "support/ShownTexts.h"
#include "support/TempDir.h"
#include "support/WhenModal.h"
#include "ui/dialogs/BBatchEdit.h"
#include "ui/dialogs/BFunSet.h"
#include "ui/dialogs/BInfoEdit.h"
#include "ui/dialogs/EmbeddedMessage.h"
#include "ui/dialogs/TestFrequency.h"
#include "ui/exchange/ExchangeDialog.h"
#include "ui/grid/ChInfo.h"
#include "ui/grid/ChannelTableModel.h"
#include "ui/main/MainFrm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <functional>

// The kinds of change the table of cases drives.
enum class Change {
    NewChannelInGrid,
    DeleteChannelInGrid,
    OptionSelector,
    ChannelEditor,
    BatchEdit,
    FunctionSetting,
    EmbeddedMessage,
    TestFrequency,
    New,
};
Q_DECLARE_METATYPE(Change)

namespace {

// Column constants of the channel table, so the cases follow any change in its layout.
constexpr int kRx = TChannelTable::ColRx;
constexpr int kTx = TChannelTable::ColTx;

// Select-all makes the text replace the field, and Return commits it as a user would.
void Retype(QLineEdit *edit, const QString &text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The snapshot covers the grid's table and texts, function settings, embedded message, test
// frequencies, `All` and `Image`, so `==` between snapshots only holds if undo restores all of
// them.
TDataSnapshot TakeData(ProgramData &db, TfMainFrm &window) {
    const ChannelTexts texts = window.ChInfo()->Texts();
    return TDataSnapshot::Take(
        {window.ChInfo()->Table(), texts, *db.Fun, *db.EnMsg, *db.TestFre, *db.All, *db.Image});
}

// The language files and `SysInfo.Ini` must be in the folder before `DataModuleCreate` reads them;
// the window is then shown, exposed and made active, so `setFocus` and key clicks reach its
// widgets.
struct Rig {
    Rig() {
        // English, so the menu texts can be read here.
        CopyShippedLanguageFiles(folder);
        folder.write(QStringLiteral("SysInfo.Ini"),
                     "[SysInfo]\nCom=Com1\nDefaultLanguage=1\nHelp=QZ\nPicID=0\n"
                     "Language=Chinese|English\n");
        db.DataModuleCreate(folder.path());
        window = std::make_unique<TfMainFrm>(db);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("main window not exposed");
        QApplication::setActiveWindow(window.get());
    }
    TfChInfo *grid() { return window->ChInfo(); }
    TChannelTable &table() { return grid()->Table(); }
    QString cell(int column, int channel) {
        // Channels map to table rows through `RowOf`; row `RowOf(0)` holds column titles, as
        // `undoAfterALanguageChangeShowsTheNewLanguage` checks.
        return table().DisplayText(column, TChannelTable::RowOf(channel));
    }
    QUndoStack *stack() { return window->UndoStack(); }
    TDataSnapshot data() { return TakeData(db, *window); }
    // The caption begins with "*" while there are unsaved changes.
    bool starred() { return window->windowTitle().startsWith(QLatin1Char('*')); }

    // Types into a channel's RX cell as the user would.
    void typeRx(int channel, const QString &keys) {
        // `SelectCell` opens the cell's editor, and `EndEditing` commits the typed keys as one
        // step.
        grid()->SelectCell(kRx, TChannelTable::RowOf(channel));
        QWidget *editor = grid()->gvData->Editor();
        QVERIFY(editor);
        QTest::keyClicks(editor, keys);
        grid()->EndEditing();
    }
    // Some data that count as saved, for the steps that change existing data.
    void prepareSaved() {
        typeRx(2, QStringLiteral("446.00625"));
        db.EnMsg->LineA = QStringLiteral("HELLO");
        stack()->setClean();
    }
    void undo() { window->RunCommand(TfMainFrm::CmdUndo); }
    void redo() { window->RunCommand(TfMainFrm::CmdRedo); }

    TestFolder folder;
    ProgramData db;
    ScriptedPresenter boxes;
    std::unique_ptr<TfMainFrm> window;
};

// Each case makes exactly one change and checks that it landed, so the caller can count one new
// step.
void MakeChange(Rig &rig, Change change) {
    switch (change) {
    case Change::NewChannelInGrid:
        // Typing into empty channel 5 creates the channel: it takes its defaults, and TX copies
        // RX, so 450.0125 becomes 450.01250 in both.
        rig.typeRx(5, QStringLiteral("450.0125"));
        QCOMPARE(rig.table().CodeText(TChannelTable::ColChannel, TChannelTable::RowOf(5)),
                 QStringLiteral("1")); // the new channel's defaults came with it
        QCOMPARE(rig.cell(kTx, 5), QStringLiteral("450.01250"));
        break;
    case Change::DeleteChannelInGrid:
        // `EndEditing` closes the editor without a change, so the Delete key reaches the grid and
        // empties channel 2.
        rig.grid()->SelectCell(kRx, TChannelTable::RowOf(2));
        rig.grid()->EndEditing();
        rig.grid()->gvData->setFocus();
        QTest::keyClick(rig.grid()->gvData, Qt::Key_Delete);
        QCOMPARE(rig.cell(kRx, 2), QString());
        break;
    case Change::OptionSelector: {
        rig.grid()->SelectCell(TChannelTable::ColPower, TChannelTable::RowOf(2));
        QComboBox *box = rig.grid()->cbfsgl;
        QTRY_VERIFY(box->isVisible());
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        // The test then checks that the stack grew by one, not three.
        QTest::keyClick(box, Qt::Key_Down); // three changes while shown: one step
        rig.grid()->EndEditing();
        break;
    }
    case Change::ChannelEditor: {
        rig.grid()->SelectCell(kRx, TChannelTable::RowOf(3));
        rig.grid()->EndEditing();
        // `WhenModal` runs the lambda once the dialog is shown modally, and `seen` counts those
        // runs. The fields are applied as they are typed, so `reject` closes the session with the
        // change kept as one "Channel Edit" step.
        WhenModal<TfBInfoEdit> editor([](TfBInfoEdit *d) {
            Retype(d->eReceive, QStringLiteral("460.0125"));
            Retype(d->eSend, QStringLiteral("461"));
            d->reject();
        });
        rig.window->RunCommand(TfMainFrm::CmdChannelEdit);
        QCOMPARE(editor.seen, 1);
        QCOMPARE(rig.cell(kTx, 3), QStringLiteral("461.00000"));
        break;
    }
    case Change::BatchEdit: {
        WhenModal<TfBBatchEdit> batch([](TfBBatchEdit *d) {
            // Inside the band: nothing to ask before writing.
            Retype(d->eReceive, QStringLiteral("455"));
            Retype(d->eSend, QStringLiteral("456"));
            // OK applies the batch, and `reject` then closes the still-open dialog.
            d->btnOk->click();
            d->reject();
        });
        rig.window->RunCommand(TfMainFrm::CmdBatchEdit);
        QCOMPARE(batch.seen, 1);
        QCOMPARE(rig.cell(kRx, 16).left(3), QStringLiteral("455"));
        break;
    }
    case Change::FunctionSetting: {
        WhenModal<TfBFunSet> settings([](TfBFunSet *d) {
            // Three entries on, wrapping at the end so that the index stays in range.
            d->cbSQvelch->setCurrentIndex((d->cbSQvelch->currentIndex() + 3) %
                                          d->cbSQvelch->count());
            d->btnOk->click();
        });
        rig.window->RunCommand(TfMainFrm::CmdFunctionSetting);
        QCOMPARE(settings.seen, 1);
        break;
    }
    case Change::EmbeddedMessage: {
        WhenModal<TfEmbeddedMessage> message([](TfEmbeddedMessage *d) {
            d->edEMA->setText(QStringLiteral("GOODBYE"));
            d->edEMB->setText(QStringLiteral("LINE TWO"));
            d->btnOk->click();
        });
        rig.window->RunCommand(TfMainFrm::CmdEmbeddedMessage);
        QCOMPARE(message.seen, 1);
        QCOMPARE(rig.db.EnMsg->LineB, QStringLiteral("LINE TWO"));
        break;
    }
    case Change::TestFrequency: {
        // What the dialog stores is its own business; the session is what makes the step.
        WhenModal<TfTestFrequency> test([&rig](TfTestFrequency *d) {
            // The record is changed behind the dialog's back, yet the step is still recorded
            // although the dialog is rejected.
            rig.db.TestFre->RxFreq[4] = QStringLiteral("455.50000");
            d->reject();
        });
        rig.window->RunCommand(TfMainFrm::CmdTestFrequency);
        QCOMPARE(test.seen, 1);
        break;
    }
    case Change::New:
        // The answer to the "save first" question is No; New then empties the grid and the
        // embedded message.
        rig.boxes.setDefaultAnswer(int(MsgBoxResult::No)); // do not save first
        rig.window->RunCommand(TfMainFrm::CmdNew);
        QCOMPARE(rig.cell(kRx, 2), QString());
        QVERIFY(rig.db.EnMsg->LineA.isEmpty());
        break;
    }
}

} // namespace

class tst_Undo : public QObject {
    Q_OBJECT
private slots:
    void startsWithNothingToUndo();
    void everyChangeComesBackExactly_data();
    void everyChangeComesBackExactly();
    void readThatChangesTheModelComesBack();
    void undoToTheSavedStateClearsModified();
    void newChangeDropsTheRedoBranch();
    void changeThatChangesNothingLeavesNoStep();
    void escapeInASelectorLeavesNoStep();
    void openForgetsTheSteps();
    void undoAfterALanguageChangeShowsTheNewLanguage();
    void languageSwitchChangesNoSavedByte_data();
    void languageSwitchChangesNoSavedByte();
};

void tst_Undo::startsWithNothingToUndo() {
    Rig rig;
    QAction *undo = rig.window->UndoAction();
    QAction *redo = rig.window->RedoAction();
    QCOMPARE(undo->objectName(), QStringLiteral("nUndo"));
    QCOMPARE(redo->objectName(), QStringLiteral("nRedo"));
    // Both actions start disabled; `Rig` chose English, so the plain English texts and shortcuts
    // can be compared.
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    QCOMPARE(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QVERIFY(redo->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
    QVERIFY(redo->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
    QVERIFY(!rig.db.All->Modified);
    QVERIFY(!rig.starred());
    // Undo on an empty stack is a no-op and must not mark the data changed.
    rig.undo(); // nothing to undo: nothing happens
    QVERIFY(!rig.db.All->Modified);
}

void tst_Undo::everyChangeComesBackExactly_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("stepName");
    // Step names are the English undo texts, as `Rig` loads English.
    QTest::newRow("new channel typed in the grid") << Change::NewChannelInGrid << "Cell Edit";
    QTest::newRow("channel deleted in the grid") << Change::DeleteChannelInGrid << "Cell Edit";
    QTest::newRow("option selector") << Change::OptionSelector << "Cell Edit";
    QTest::newRow("channel editor session") << Change::ChannelEditor << "Channel Edit";
    QTest::newRow("batch edit") << Change::BatchEdit << "Batch Channel Edit";
    QTest::newRow("function settings") << Change::FunctionSetting << "Function Settings";
    QTest::newRow("embedded message") << Change::EmbeddedMessage << "Embedded Message";
    QTest::newRow("test frequencies") << Change::TestFrequency << "Test Frequency";
    QTest::newRow("new") << Change::New << "New";
}

void tst_Undo::everyChangeComesBackExactly() {
    QFETCH(Change, change);
    QFETCH(QString, stepName);
    Rig rig;
    // From a clean state, so `Modified` and the "*" show whether each step counts as saved.
    rig.prepareSaved();
    const TDataSnapshot before = rig.data();
    const int steps = rig.stack()->count();

    MakeChange(rig, change);
    const TDataSnapshot after = rig.data();
    QVERIFY(!(after == before));
    QCOMPARE(rig.stack()->count(), steps + 1);
    QCOMPARE(rig.window->UndoAction()->text(), QStringLiteral("&Undo ") + stepName);
    QVERIFY(rig.window->UndoAction()->isEnabled());
    // New leaves empty data that need no saving; every other change must be saved.
    const bool savedAfter = change == Change::New;
    QCOMPARE(rig.db.All->Modified, !savedAfter);
    QCOMPARE(rig.starred(), !savedAfter);

    rig.undo();
    // Undo to the snapshot taken from the clean state also clears `Modified`, except after New,
    // where the undo makes the data unsaved again.
    QVERIFY(rig.data() == before);
    QCOMPARE(rig.db.All->Modified, savedAfter);
    QCOMPARE(rig.starred(), savedAfter);
    QVERIFY(!rig.window->RedoAction()->text().isEmpty());
    QCOMPARE(rig.window->RedoAction()->text(), QStringLiteral("&Redo ") + stepName);
    QVERIFY(rig.window->RedoAction()->isEnabled());
    // The grid shows the restored cells, not what it showed before.
    const QModelIndex rx2 = rig.grid()->Model()->IndexOf(kRx, TChannelTable::RowOf(2));
    QCOMPARE(rx2.data().toString(), rig.cell(kRx, 2));

    // Redo returns exactly the after-state, and being at the top of the stack, redo is disabled
    // again.
    rig.redo();
    QVERIFY(rig.data() == after);
    QCOMPARE(rig.db.All->Modified, !savedAfter);
    QVERIFY(!rig.window->RedoAction()->isEnabled());
}

// This window is not built by `Rig`, so it uses the default language: the undo text is the Chinese
// one.
void tst_Undo::readThatChangesTheModelComesBack() {
    // The program stands on the UHF model; the radio is the VHF one.
    RadioSimulator::Options options;
    options.modelCode = QStringLiteral("R151");
    LinkRig link(options);
    QVERIFY(link.started);
    ProgramData &db = link.db;
    const RadioModel &vhf = *db.KnownModels->FindModelByCode(QStringLiteral("R151"));
    // The simulated radio holds an image for the VHF model's default band, so the read must switch
    // the model.
    link.radio->setImage(SampleImage(vhf.ModelCode, db.KnownBands->BandCodeOf(vhf.DefaultBand)));
    TfMainFrm window(db);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(db.All->ModelCode != vhf.ModelCode);
    db.All->ComPort = link.radio->portPath();
    const TDataSnapshot before = TakeData(db, window);

    // The exchange dialog is confirmed with OK; the whole read is one undo step.
    WhenModal<TExchangeDialog> press([](TExchangeDialog *d) { d->btnOk->click(); });
    window.RunCommand(TfMainFrm::CmdRead);
    QCOMPARE(press.seen, 1);
    QCOMPARE(db.All->ModelCode, vhf.ModelCode);
    const TDataSnapshot after = TakeData(db, window);
    QCOMPARE(window.UndoAction()->text(), QStringLiteral("撤销 从电台读取(&U)"));
    QVERIFY(window.windowTitle().startsWith(QLatin1Char('*')));

    window.RunCommand(TfMainFrm::CmdUndo);
    QVERIFY(TakeData(db, window) == before);
    QVERIFY(db.All->ModelCode != vhf.ModelCode);
    QCOMPARE(window.stModel->text(), db.All->ModelName); // the read-outs follow
    // Before the read the data were unchanged, so undo also clears `Modified`.
    QVERIFY(!db.All->Modified);
    window.RunCommand(TfMainFrm::CmdRedo);
    QVERIFY(TakeData(db, window) == after);
    QCOMPARE(window.stModel->text(), vhf.ModelName);
    QVERIFY(db.All->Modified);
    // Reset so closing the window at the end of scope does not ask to save.
    db.All->Modified = false; // closing must not ask
}

// Save marks the stack clean; undo back to that point clears `Modified`, one step further sets it
// again, and redo returns to the saved state.
void tst_Undo::undoToTheSavedStateClearsModified() {
    Rig rig;
    rig.typeRx(1, QStringLiteral("446"));
    rig.window->DataFileName = rig.folder.file(QStringLiteral("saved.dat"));
    rig.window->RunCommand(TfMainFrm::CmdSave);
    QVERIFY(!rig.db.All->Modified);
    QVERIFY(!rig.starred());
    rig.typeRx(2, QStringLiteral("447"));
    QVERIFY(rig.db.All->Modified);
    QVERIFY(rig.starred());

    rig.undo(); // back to what was saved
    QVERIFY(!rig.db.All->Modified);
    QVERIFY(!rig.starred());
    rig.undo(); // beyond it: unsaved again
    QVERIFY(rig.db.All->Modified);
    QVERIFY(rig.starred());
    QCOMPARE(rig.cell(kRx, 1), QString());
    rig.redo();
    QVERIFY(!rig.db.All->Modified);
    QCOMPARE(rig.cell(kRx, 1), QStringLiteral("446.00000"));
}

void tst_Undo::newChangeDropsTheRedoBranch() {
    Rig rig;
    rig.typeRx(1, QStringLiteral("446"));
    rig.typeRx(2, QStringLiteral("447"));
    rig.undo();
    QVERIFY(rig.window->RedoAction()->isEnabled());
    rig.typeRx(3, QStringLiteral("448"));
    QVERIFY(!rig.window->RedoAction()->isEnabled());
    // The redo step for channel 2 was dropped: only the steps for channels 1 and 3 remain.
    QCOMPARE(rig.stack()->count(), 2);
    rig.redo(); // nothing to redo: channel 2 stays empty
    QCOMPARE(rig.cell(kRx, 2), QString());
    rig.undo();
    rig.undo();
    QCOMPARE(rig.cell(kRx, 1), QString());
    QCOMPARE(rig.cell(kRx, 3), QString());
    // Two undos reach the empty start, which counted as unchanged.
    QVERIFY(!rig.db.All->Modified);
}

void tst_Undo::changeThatChangesNothingLeavesNoStep() {
    Rig rig;
    // A record change whose action changes nothing adds no step.
    rig.window->ChangeRecord(QStringLiteral("UndoNew"), [] {});
    // The function settings closed with OK and nothing changed.
    WhenModal<TfBFunSet> settings([](TfBFunSet *d) { d->btnOk->click(); });
    rig.window->RunCommand(TfMainFrm::CmdFunctionSetting);
    QCOMPARE(settings.seen, 1);
    // A frequency typed again as it stands.
    rig.typeRx(1, QStringLiteral("446"));
    rig.stack()->setClean();
    // 446 was stored as 446.00000, so typing that text changes nothing. The only step is the first
    // 446, and the state stays clean.
    rig.typeRx(1, QStringLiteral("446.00000"));
    QCOMPARE(rig.stack()->count(), 1);
    QVERIFY(!rig.db.All->Modified);
    QVERIFY(!rig.starred());
}

void tst_Undo::escapeInASelectorLeavesNoStep() {
    Rig rig;
    rig.prepareSaved();
    const TDataSnapshot before = rig.data();
    const int steps = rig.stack()->count();
    rig.grid()->SelectCell(TChannelTable::ColBandwidth, TChannelTable::RowOf(2));
    QComboBox *box = rig.grid()->cbkz;
    QTRY_VERIFY(box->isVisible());
    QTest::keyClick(box, Qt::Key_Down);
    // The selector applies its value while shown, so the data count as changed at once.
    QVERIFY(rig.db.All->Modified);
    // Escape puts the old value back, leaving neither a step nor `Modified`.
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(rig.data() == before);
    QCOMPARE(rig.stack()->count(), steps);
    QVERIFY(!rig.db.All->Modified);
    QVERIFY(!rig.starred());
}

void tst_Undo::openForgetsTheSteps() {
    Rig rig;
    rig.typeRx(1, QStringLiteral("446"));
    const QString path = rig.folder.file(QStringLiteral("one.dat"));
    rig.window->DataFileName = path;
    rig.window->RunCommand(TfMainFrm::CmdSave);
    rig.typeRx(2, QStringLiteral("447"));
    rig.window->DataFileName = path;
    // Loading a file clears the stack and counts the data as saved.
    QVERIFY(rig.window->LoadDataFile());
    QCOMPARE(rig.stack()->count(), 0);
    QVERIFY(!rig.window->UndoAction()->isEnabled());
    QVERIFY(!rig.db.All->Modified);
    QVERIFY(!rig.starred());
}

void tst_Undo::undoAfterALanguageChangeShowsTheNewLanguage() {
    Rig rig;
    rig.typeRx(1, QStringLiteral("446"));
    QVERIFY(!HasHan(rig.cell(TChannelTable::ColPower, 1)));
    rig.typeRx(2, QStringLiteral("447"));
    rig.db.All->LangName = QStringLiteral("Chinese");
    rig.window->LanguageChanged();
    // After the switch, the power cell shows in Chinese.
    const QString low = rig.cell(TChannelTable::ColPower, 1);
    QVERIFY(HasHan(low));
    QVERIFY(HasHan(rig.window->UndoAction()->text()));
    rig.undo();
    rig.undo();
    // The undone and redone steps bring back data, but the cells keep the current language's
    // texts.
    rig.redo();
    QCOMPARE(rig.cell(TChannelTable::ColPower, 1), low);
    QCOMPARE(rig.cell(TChannelTable::ColChannel, 0), rig.grid()->Texts().ColumnLayout.at(0));
}

void tst_Undo::languageSwitchChangesNoSavedByte_data() {
    QTest::addColumn<int>("switchAt"); // -1: never; else after that many of the steps below
    QTest::newRow("without a switch") << -1;
    QTest::newRow("switch after the edits") << 2;
    QTest::newRow("switch after the undo") << 3;
}

// Words on screen follow the language; the data do not. The same edits and undo give the same
// file whether or not the language changed on the way, and the switch is no step of its own.
void tst_Undo::languageSwitchChangesNoSavedByte() {
    QFETCH(int, switchAt);
    Rig rig;
    const QString path = rig.folder.file(QStringLiteral("data.dat"));
    QVERIFY(QFile::copy(QStringLiteral(RVK48_FIXTURES "/channels-R451.dat"), path));
    rig.window->DataFileName = path;
    QVERIFY(rig.window->LoadDataFile());
    const std::function<void()> steps[] = {
        [&] { rig.typeRx(1, QStringLiteral("451")); },
        [&] { rig.typeRx(3, QStringLiteral("452.5")); },
        [&] { rig.undo(); },
    };
    // The switch happens before the step whose index equals `switchAt`. With 3 the loop never
    // reaches it, so the switch is made after the loop; with -1 there is no switch at all.
    int done = 0;
    for (const std::function<void()> &step : steps) {
        if (done++ == switchAt) {
            const int before = rig.stack()->count();
            const TDataSnapshot data = rig.data();
            rig.db.All->LangName = QStringLiteral("Chinese");
            rig.window->LanguageChanged();
            QVERIFY(HasHan(rig.cell(TChannelTable::ColPower, 1)));
            QCOMPARE(rig.stack()->count(), before);
            // Neither the step count nor the data snapshot may change with the language.
            QVERIFY(rig.data() == data); // the language is only how the data are shown
        }
        step();
    }
    if (done == switchAt) {
        rig.db.All->LangName = QStringLiteral("Chinese");
        rig.window->LanguageChanged();
    }
    const QString saved = rig.folder.file(QStringLiteral("saved.dat"));
    rig.window->DataFileName = saved;
    rig.window->RunCommand(TfMainFrm::CmdSave);
    // Saving must show no box at all.
    QVERIFY(rig.boxes.calls().isEmpty());
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // The saved file is 992 bytes; six bytes from offset 8 hold the time of saving and are zeroed
    // in both files.
    QCOMPARE(bytes.size(), 992);
    bytes.replace(8, 6, QByteArray(6, '\0')); // the time of saving
    // Channel 1 as typed (451.00000), channel 3 never added: the rest as the file had it.
    QFile fixture(QStringLiteral(RVK48_FIXTURES "/channels-R451.dat"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray expected = fixture.readAll();
    expected.replace(8, 6, QByteArray(6, '\0'));
    // Apart from that time, only the four bytes from offset 16 differ from the fixture: channel
    // 1's step stays and channel 3's undone step leaves nothing.
    expected.replace(16, 4, QByteArray::fromHex("00001045"));
    QCOMPARE(bytes.toHex(), expected.toHex());
}

QTEST_MAIN(tst_Undo)
#include "tst_Undo.moc"
