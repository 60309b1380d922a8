/*
 * Tests drive the channel editor dialog TfBInfoEdit with keys and mouse clicks over the grid
 * window's channel table, and check what it writes there: each cell's shown text and stored code,
 * read-only marks and the Modified flag. Rig extends ChannelGridRig. Its open builds the dialog on
 * one channel with RowCount() - 2 as the highest channel number. cells snapshots the whole table,
 * and typeRxInGrid types the same frequency through the grid's own editor so both entry paths can
 * be compared. Message boxes land in the rig's boxes, so a test can assert which error keys were
 * raised, if any.
 */
#include "ChannelGridRig.h"
#include "DialogChecks.h"
#include "radio/ProgramData.h"
#include "ui/dialogs/BInfoEdit.h"
#include "ui/grid/ChInfo.h"
#include "ui/grid/ToneOption.h"
#include "ui/main/MainFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace {

// The loops below walk every column from kRx to kLast, so the channel's own columns are taken to
// lie between these two; ColChannel is checked apart.
constexpr int kRx = TChannelTable::ColRx;
constexpr int kTx = TChannelTable::ColTx;
constexpr int kDec = TChannelTable::ColDecode;
constexpr int kEnc = TChannelTable::ColEncode;
constexpr int kLast = TChannelTable::ColBusyLockout;

// The editor over the grid window's table, opened on a channel.
struct Rig : ChannelGridRig {
    // Assigning a new unique_ptr destroys any dialog an earlier open made, so a reference returned
    // before stays valid only until the next call.
    TfBInfoEdit &open(int channel) {
        dialog = std::make_unique<TfBInfoEdit>(db, table());
        dialog->SetChannels(channel, table().RowCount() - 2);
        showActive(dialog.get());
        return *dialog;
    }
    // Each entry joins a cell's shown text and its code with '|', so one list comparison catches a
    // change in either; empty cells count too.
    QStringList cells() {
        QStringList all;
        for (int row = 0; row < table().RowCount(); ++row)
            for (int column = 0; column < table().ColumnCount(); ++column)
                all << table().DisplayText(column, row) + '|' + table().CodeText(column, row);
        return all;
    }
    // Types an RX frequency into the channel grid, as a user would.
    bool typeRxInGrid(int channel, const QString &keys) {
        grid->show();
        grid->SelectCell(kRx, TChannelTable::RowOf(channel));
        auto *editor = qobject_cast<QLineEdit *>(grid->gvData->Editor());
        if (!editor)
            return false;
        QTest::keyClicks(editor, keys);
        grid->EndEditing();
        return true;
    }
    // Held by the rig so the dialog outlives open and is destroyed with the rig at the end of each
    // test.
    std::unique_ptr<TfBInfoEdit> dialog;
};

} // namespace

class tst_BInfoEdit : public QObject {
    Q_OBJECT
private slots:
    void emptyChannelShowsAnEmptyForm();
    void typingRxMakesANewChannel();
    void typedChannelNumberMovesIntoRange_data();
    void typedChannelNumberMovesIntoRange();
    void rxFollowsTheFrequencyRule_data();
    void rxFollowsTheFrequencyRule();
    void emptyingTxThenRx();
    void toneBoxesNormalise_data();
    void toneBoxesNormalise();
    void tonePickerFillsTheBox();
    void optionsStoreTheirIndex();
    void steppingChannelsWritesNothing();
    void pastedTextCannotReachTheTable();
    void closingKeepsWhatWasTyped_data();
    void closingKeepsWhatWasTyped();
    void commandOpensTheCurrentChannel();
    void bothLanguagesFit_data();
    void bothLanguagesFit();
};

// An unused channel shows an empty form: pMain stays disabled until RX is given, while RX and
// Close stay usable; the power box already shows High, the value a new channel will get, and
// nothing is marked modified.
void tst_BInfoEdit::emptyChannelShowsAnEmptyForm() {
    Rig rig;
    TfBInfoEdit &d = rig.open(3);
    QCOMPARE(d.sexd->value(), 3);
    QCOMPARE(d.sexd->maximum(), 16);
    QCOMPARE(d.eReceive->text(), QString());
    QCOMPARE(d.eSend->text(), QString());
    QCOMPARE(d.cbQT->currentText(), QStringLiteral("None"));
    QCOMPARE(d.cbDQT->currentText(), QStringLiteral("None"));
    QCOMPARE(d.cbkz->currentText(), QStringLiteral("Wide"));
    QCOMPARE(d.cbfsgl->currentText(), QStringLiteral("High")); // what the channel will get
    for (QCheckBox *box : {d.chsmtj, d.chpppy, d.chfm})
        QVERIFY(!box->isChecked());
    QVERIFY(!d.pMain->isEnabled());
    QVERIFY(d.eReceive->isEnabled());
    QVERIFY(d.btnClose->isEnabled());
    QVERIFY(!rig.db.All->Modified);
    QVERIFY(d.width() >= 353);
}

// RX typed into an empty channel also fills TX with the same frequency, enables pMain, writes
// power High and raises no message box.
void tst_BInfoEdit::typingRxMakesANewChannel() {
    Rig rig;
    TfBInfoEdit &d = rig.open(2);
    Rig::retype(d.eReceive, QStringLiteral("460.0125"));
    QCOMPARE(QApplication::focusWidget(), d.eSend); // Tab goes on to TX, not to Close
    QCOMPARE(d.eReceive->text(), QStringLiteral("460.01250"));
    QCOMPARE(d.eSend->text(), QStringLiteral("460.01250"));
    QVERIFY(d.pMain->isEnabled());
    QCOMPARE(rig.text(kRx, 2), QStringLiteral("460.01250"));
    QCOMPARE(rig.text(kTx, 2), QStringLiteral("460.01250"));
    QCOMPARE(d.cbfsgl->currentText(), QStringLiteral("High"));
    QCOMPARE(rig.text(TChannelTable::ColPower, 2), QStringLiteral("High"));
    // The same channel as the grid makes from the same frequency typed into an empty row.
    QVERIFY(rig.typeRxInGrid(3, QStringLiteral("460.0125")));
    QCOMPARE(rig.code(TChannelTable::ColChannel, 2), rig.code(TChannelTable::ColChannel, 3));
    for (int column = kRx; column <= kLast; ++column) {
        QCOMPARE(rig.text(column, 2), rig.text(column, 3));
        QCOMPARE(rig.code(column, 2), rig.code(column, 3));
        QCOMPARE(rig.table().IsReadOnly(column, TChannelTable::RowOf(2)),
                 rig.table().IsReadOnly(column, TChannelTable::RowOf(3)));
    }
    QVERIFY(!rig.table().IsReadOnly(kTx, TChannelTable::RowOf(2)));
    QVERIFY(rig.db.All->Modified);
    QVERIFY(rig.boxes.calls().isEmpty());

    // The row carries its used mark: a later RX typed in the grid keeps the options.
    d.cbkz->setCurrentIndex(1);
    d.close();
    QVERIFY(rig.typeRxInGrid(2, QStringLiteral("461")));
    QCOMPARE(rig.text(kRx, 2), QStringLiteral("461.00000"));
    QCOMPARE(rig.text(TChannelTable::ColBandwidth, 2), QStringLiteral("Narrow"));
    QCOMPARE(rig.text(TChannelTable::ColPower, 2), QStringLiteral("High"));
}

// Out-of-range numbers are clamped: 17 and 999 both become 16, the highest channel, and 0 becomes
// 1.
void tst_BInfoEdit::typedChannelNumberMovesIntoRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shown");
    QTest::newRow("inside") << "12" << 12;
    QTest::newRow("one past the last") << "17" << 16;
    QTest::newRow("far past the last") << "999" << 16;
    QTest::newRow("below the first") << "0" << 1;
}

void tst_BInfoEdit::typedChannelNumberMovesIntoRange() {
    QFETCH(QString, typed);
    QFETCH(int, shown);
    Rig rig;
    // A channel is loaded at the expected number, so the RX shown afterwards proves the dialog
    // moved to that channel and not only the spin box.
    rig.load(shown, 460.0, 460.0);
    TfBInfoEdit &d = rig.open(5);
    d.sexd->setFocus();
    d.sexd->selectAll();
    QTest::keyClicks(d.sexd, typed);
    QTest::keyClick(d.sexd, Qt::Key_Return);
    QCOMPARE(d.sexd->value(), shown);
    QCOMPARE(d.eReceive->text(), QStringLiteral("460.00000")); // that channel is shown
}

// The channel starts at RX 461 and TX 462. 700 and 200 are refused with ErrRange; 480 is kept but
// warned with OutRange; 460.0073 becomes 460.00625, the nearer of its neighbours 460.00625 and
// 460.0125; in 4a6b0.-5 the letters and minus drop out, leaving 460.5; malformed numbers are
// refused with OutRange.
void tst_BInfoEdit::rxFollowsTheFrequencyRule_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown"); // RX box and RX cell afterwards
    QTest::addColumn<QString>("message");

    // Refused: the channel keeps its frequency.
    QTest::newRow("above the limit") << "700"
                                     << "461.00000"
                                     << "ErrRange";
    QTest::newRow("below the limit") << "200"
                                     << "461.00000"
                                     << "ErrRange";
    QTest::newRow("outside the band") << "480"
                                      << "480.00000"
                                      << "OutRange";
    QTest::newRow("snapped") << "460.0073"
                             << "460.00625"
                             << "";
    QTest::newRow("letters dropped") << "4a6b0.-5"
                                     << "460.50000"
                                     << "";
    QTest::newRow("not a number") << "4.6.0"
                                  << "461.00000"
                                  << "OutRange";
    QTest::newRow("a lone point") << "."
                                  << "461.00000"
                                  << "OutRange";
}

// The check below fixes TX at 462 because only a new channel copies RX into TX.
void tst_BInfoEdit::rxFollowsTheFrequencyRule() {
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    Rig rig;
    rig.load(1, 461.0, 462.0);
    TfBInfoEdit &d = rig.open(1);
    Rig::retype(d.eReceive, keys, Qt::Key_Tab);
    QCOMPARE(d.eReceive->text(), shown);
    QCOMPARE(rig.text(kRx, 1), shown);
    QCOMPARE(rig.text(kTx, 1), QStringLiteral("462.00000")); // TX follows only a new channel
    const TLanguage &texts = *rig.db.Language;
    // Exactly one box per refused or warned entry, with the Caution caption and a text that begins
    // with the language's message.
    QCOMPARE(rig.boxes.keys(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(rig.boxes.calls().constFirst().caption, texts.Caution);
        QVERIFY(rig.boxes.texts().constFirst().startsWith(message == "ErrRange" ? texts.ErrRange
                                                                                : texts.OutRange));
    }
}

// Clearing TX removes the encode tone, since no TX means no encode, but leaves decode and RX
// alone.
void tst_BInfoEdit::emptyingTxThenRx() {
    Rig rig;
    rig.load(4, 460.0, 465.0, "88.5", "D023N", {0, 1, 0, 0, 0});
    TfBInfoEdit &d = rig.open(4);
    QCOMPARE(d.cbDQT->currentText(), QStringLiteral("D023N"));
    QVERIFY(d.chsmtj->isChecked());

    Rig::retype(d.eSend, QString(), Qt::Key_Return);
    QCOMPARE(rig.text(kTx, 4), QString());
    QCOMPARE(rig.text(kEnc, 4), QStringLiteral("None")); // no TX, no encode tone
    QCOMPARE(rig.text(kDec, 4), QStringLiteral("88.5"));
    QCOMPARE(rig.text(kRx, 4), QStringLiteral("460.00000"));
    QVERIFY(!rig.table().ReadChannel(TChannelTable::RowOf(4))->tx);

    // Clearing RX then empties the whole row, its codes and its channel code, locks TX again and
    // resets the form to the empty state.
    Rig::retype(d.eReceive, QString(), Qt::Key_Return);
    for (int column = kRx; column <= kLast; ++column) {
        QCOMPARE(rig.text(column, 4), QString());
        QCOMPARE(rig.code(column, 4), QString());
    }
    QCOMPARE(rig.code(TChannelTable::ColChannel, 4), QString());
    QVERIFY(rig.table().IsReadOnly(kTx, TChannelTable::RowOf(4)));
    QVERIFY(!d.pMain->isEnabled());
    QCOMPARE(d.cbQT->currentText(), QStringLiteral("None"));
    QVERIFY(!d.chsmtj->isChecked());
}

// Each row starts from tones 67.0 in both columns; a stored value of 67.0 means the entry was
// refused and ToneError raised. D023i is upper-cased, 88 gains .0, 88.6 is kept though off the
// list, x8z8.5 loses its letters, and emptying gives None.
void tst_BInfoEdit::toneBoxesNormalise_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("stored"); // "67.0", the tone the channel held: refused

    QTest::newRow("inverted dcs") << "cbDQT"
                                  << "D023i"
                                  << "D023I";
    QTest::newRow("whole tone") << "cbQT"
                                << "88"
                                << "88.0";
    QTest::newRow("short dcs") << "cbQT"
                               << "D23N"
                               << "67.0";
    QTest::newRow("octal code off the list") << "cbDQT"
                                             << "D777N"
                                             << "67.0";
    QTest::newRow("off the list, one decimal") << "cbQT"
                                               << "88.6"
                                               << "88.6";
    QTest::newRow("letters dropped") << "cbDQT"
                                     << "x8z8.5"
                                     << "88.5";
    QTest::newRow("too low") << "cbQT"
                             << "20"
                             << "67.0";
    QTest::newRow("emptied") << "cbDQT"
                             << ""
                             << "None";
}

void tst_BInfoEdit::toneBoxesNormalise() {
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, stored);

    Rig rig;
    rig.load(1, 460.0, 460.0, "67.0", "67.0");
    TfBInfoEdit &d = rig.open(1);
    auto *combo = d.findChild<QComboBox *>(box);
    // Left with Tab: the value counts when the box is left, not only on Enter.
    Rig::retype(combo->lineEdit(), keys, Qt::Key_Tab);
    QCOMPARE(combo->currentText(), stored);
    // cbQT writes the decode column and cbDQT the encode column; the other column must keep 67.0.
    QCOMPARE(rig.text(box == "cbQT" ? kDec : kEnc, 1), stored);
    QCOMPARE(rig.text(box == "cbQT" ? kEnc : kDec, 1), QStringLiteral("67.0"));
    // Refusal is read from the stored text, so no row may expect 67.0 as an accepted result.
    const bool refused = stored == QLatin1String("67.0");
    QCOMPARE(rig.db.All->Modified, !refused);
    QCOMPARE(rig.boxes.keys(), refused ? QStringList{"ToneError"} : QStringList());
}

// The picker opens modally from the double-click, so the clicks are queued with singleShot(0) to
// run inside its event loop.
void tst_BInfoEdit::tonePickerFillsTheBox() {
    Rig rig;
    rig.load(1, 460.0, 460.0);
    TfBInfoEdit &d = rig.open(1);
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
        auto *picker = qobject_cast<TfToneOption *>(QApplication::activeModalWidget());
        seen = picker != nullptr;
        if (!picker)
            return;
        QTableWidget *grid = picker->gvCtcss;
        const QPoint centre = grid->visualItemRect(grid->item(5, 13)).center(); // 254.1
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
        // If the double-click did not close the picker, rejecting it lets the modal call return so
        // the test cannot hang.
        if (picker->isVisible())
            picker->reject();
    });
    QTest::mouseDClick(d.cbDQT->lineEdit(), Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(d.cbDQT->currentText(), QStringLiteral("254.1"));
    QCOMPARE(rig.text(kEnc, 1), QStringLiteral("254.1")); // not in the list, stored as picked
}

// Lists store their item index as the code: Narrow is 1 and Low is 0.
void tst_BInfoEdit::optionsStoreTheirIndex() {
    Rig rig;
    rig.load(1, 460.0, 460.0);
    TfBInfoEdit &d = rig.open(1);
    d.cbkz->setFocus();
    QTest::keyClick(d.cbkz, Qt::Key_Down);
    QCOMPARE(rig.text(TChannelTable::ColBandwidth, 1), QStringLiteral("Narrow"));
    QCOMPARE(rig.code(TChannelTable::ColBandwidth, 1), QStringLiteral("1"));
    d.cbfsgl->setFocus();
    QTest::keyClick(d.cbfsgl, Qt::Key_Up);
    QCOMPARE(rig.text(TChannelTable::ColPower, 1), QStringLiteral("Low"));
    QCOMPARE(rig.code(TChannelTable::ColPower, 1), QStringLiteral("0"));

    // The check boxes store the inverse: checked writes Yes with code 0, unchecked writes No with
    // code 1.
    const QList<QPair<QCheckBox *, int>> boxes = {{d.chsmtj, TChannelTable::ColScanAdd},
                                                  {d.chpppy, TChannelTable::ColBeatShift},
                                                  {d.chfm, TChannelTable::ColBusyLockout}};
    for (const auto &[box, column] : boxes) {
        Rig::click(box);
        QVERIFY(box->isChecked());
        QCOMPARE(rig.text(column, 1), QStringLiteral("Yes"));
        QCOMPARE(rig.code(column, 1), QStringLiteral("0"));
        Rig::click(box);
        QCOMPARE(rig.text(column, 1), QStringLiteral("No"));
        QCOMPARE(rig.code(column, 1), QStringLiteral("1"));
    }
}

// Stepping through channels only loads each into the form; the snapshot taken before must equal
// the one after and Modified stays clear.
void tst_BInfoEdit::steppingChannelsWritesNothing() {
    Rig rig;
    rig.load(1, 460.0, 461.0, "88.5", QString(), {1, 1, 0, 1, 1});
    rig.load(2, 462.5, 463.0, QString(), "D754I", {0, 0, 1, 0, 1});
    const QStringList before = rig.cells();
    TfBInfoEdit &d = rig.open(1);
    d.sexd->setFocus();
    QTest::keyClick(d.sexd, Qt::Key_Up);
    QCOMPARE(d.sexd->value(), 2);
    QCOMPARE(d.eReceive->text(), QStringLiteral("462.50000"));
    QCOMPARE(d.cbQT->currentText(), QStringLiteral("None"));
    QCOMPARE(d.cbDQT->currentText(), QStringLiteral("D754I"));
    QCOMPARE(d.cbfsgl->currentText(), QStringLiteral("Low"));
    QVERIFY(!d.chsmtj->isChecked());
    QVERIFY(d.chpppy->isChecked());
    // Channel 3 was never loaded, so the form empties and power falls back to High for a new
    // channel.
    QTest::keyClick(d.sexd, Qt::Key_Up); // an empty channel
    QVERIFY(!d.pMain->isEnabled());
    QCOMPARE(d.cbfsgl->currentText(), QStringLiteral("High")); // what a new channel gets
    QTest::keyClick(d.sexd, Qt::Key_Down);
    QTest::keyClick(d.sexd, Qt::Key_Down);
    QCOMPARE(d.cbQT->currentText(), QStringLiteral("88.5"));
    d.close();
    QCOMPARE(rig.cells(), before);
    QVERIFY(!rig.db.All->Modified);
}

// Pasting skips keystroke filtering, and Tab commits each box; none of these texts is accepted, so
// every cell keeps what the channel held.
void tst_BInfoEdit::pastedTextCannotReachTheTable() {
    Rig rig;
    rig.load(1, 460.0, 460.0, "67.0", "67.0");
    TfBInfoEdit &d = rig.open(1);
    const auto paste = [](QLineEdit *edit, const QString &text) {
        QApplication::clipboard()->setText(text);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Tab);
    };
    paste(d.eReceive, QStringLiteral("1e300"));
    paste(d.eSend, QStringLiteral("abc"));
    paste(d.cbQT->lineEdit(), QStringLiteral("88.5 Hz\nD023N"));
    paste(d.cbDQT->lineEdit(), QStringLiteral("Dx23N"));
    // Nothing of it fits: every field keeps what the channel held.
    QCOMPARE(rig.text(kRx, 1), QStringLiteral("460.00000"));
    QCOMPARE(rig.text(kTx, 1), QStringLiteral("460.00000"));
    QCOMPARE(rig.text(kDec, 1), QStringLiteral("67.0"));
    QCOMPARE(rig.text(kEnc, 1), QStringLiteral("67.0"));
}

void tst_BInfoEdit::closingKeepsWhatWasTyped_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << "button";
    QTest::newRow("window close box") << "window";
    QTest::newRow("escape") << "escape";
}

// Escape, the Close button and the window's close box all keep the typed RX, since the text is
// taken when the dialog closes; TX stays because the channel is not new.
void tst_BInfoEdit::closingKeepsWhatWasTyped() {
    QFETCH(QString, how);
    Rig rig;
    rig.load(1, 460.0, 460.0);
    TfBInfoEdit &d = rig.open(1);
    d.eReceive->setFocus();
    d.eReceive->selectAll();
    QTest::keyClicks(d.eReceive, QStringLiteral("461"));
    if (how == "button")
        QTest::mouseClick(d.btnClose, Qt::LeftButton);
    else if (how == "window")
        QVERIFY(d.close());
    else
        QTest::keyClick(d.eReceive, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QCOMPARE(rig.text(kRx, 1), QStringLiteral("461.00000"));
    QCOMPARE(rig.text(kTx, 1), QStringLiteral("460.00000"));
}

// Builds its own window rather than a Rig because the command must open the dialog itself;
// selecting the power column of row 5 still opens channel 5.
void tst_BInfoEdit::commandOpensTheCurrentChannel() {
    TestFolder folder;
    ProgramData db;
    ScriptedPresenter boxes;
    db.DataModuleCreate(folder.path());
    TfMainFrm window(db);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.ChInfo()->SelectCell(TChannelTable::ColPower, TChannelTable::RowOf(5));
    int shownChannel = 0;
    int maximum = 0;
    // The dialog is modal inside RunCommand, so the queued lambda does the typing and closes it;
    // if no dialog is found the checks below fail on the zero values.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfBInfoEdit *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shownChannel = dialog->sexd->value();
        maximum = dialog->sexd->maximum();
        Rig::retype(dialog->eReceive, QStringLiteral("455"), Qt::Key_Return);
        dialog->close();
    });
    window.RunCommand(TfMainFrm::CmdChannelEdit);
    QCOMPARE(shownChannel, 5);
    QCOMPARE(maximum, 16);
    QCOMPARE(window.ChInfo()->Table().DisplayText(TChannelTable::ColRx, TChannelTable::RowOf(5)),
             QStringLiteral("455.00000"));
    QVERIFY(db.All->Modified);
    QVERIFY(boxes.calls().isEmpty());
}

void tst_BInfoEdit::bothLanguagesFit_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "English";
    QTest::newRow("Chinese") << "Chinese";
}

// For each language, no text may be left in the other language and the layout must report no
// faults.
void tst_BInfoEdit::bothLanguagesFit() {
    QFETCH(QString, language);
    Rig rig;
    DialogChecks::UseLanguage(rig.folder, *rig.db.All, language);
    // Without this, the grid cells would keep the texts they had before the language change.
    rig.grid->RefreshChannelTexts(); // the grid speaks the language the dialog speaks
    rig.load(1, 460.0, 460.0);
    TfBInfoEdit &d = rig.open(1);
    QCOMPARE(DialogChecks::ForeignTexts(&d, language == "Chinese"), QStringList());
    QCOMPARE(DialogChecks::LayoutFaults(&d), QStringList());
    // The cell shows the option in that language; the value stays an index.
    Rig::click(d.chfm);
    QCOMPARE(rig.text(TChannelTable::ColBusyLockout, 1), d.cbfm->itemText(0));
    QCOMPARE(rig.code(TChannelTable::ColBusyLockout, 1), QStringLiteral("0"));
}

QTEST_MAIN(tst_BInfoEdit)
#include "tst_BInfoEdit.moc"
