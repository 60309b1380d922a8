/*
 * Tests for the batch-edit dialog, which fills a range of channels in the grid's table from a
 * start receive and send frequency, a step and a direction. Most tests build a Rig, which creates
 * the dialog over the rig's channel table, shows it and gives helpers to type the start boxes,
 * pick the range and press Ok. The checks then read the table's texts and codes, the message boxes
 * the rig's scripted presenter recorded, and the program's Modified flag. Data-driven tests take
 * their cases from the matching _data rows. The last two tests open the dialog through the main
 * window's command and in both shipped languages.
 */
#include "ChannelGridRig.h"
#include "DialogChecks.h"
#include "radio/ProgramData.h"
#include "radio/ValueForms.h"
#include "ui/dialogs/BBatchEdit.h"
#include "ui/grid/ChInfo.h"
#include "ui/main/MainFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

namespace {

// Short names for the grid columns the checks read: receive, send, decode tone and encode tone.
constexpr int kRx = TChannelTable::ColRx;
constexpr int kTx = TChannelTable::ColTx;
constexpr int kDec = TChannelTable::ColDecode;
constexpr int kEnc = TChannelTable::ColEncode;

// The batch dialog over the grid window's table.
struct Rig : ChannelGridRig {
    // The channel count is set before the dialog is shown; startsAsDesigned expects seTo's maximum
    // to be that count, 16.
    Rig() {
        dialog = std::make_unique<TfBBatchEdit>(db, table());
        dialog->SetChannelCount(db.All->ChannelCount);
        showActive(dialog.get());
    }
    // "-" leaves a start box as it is.
    void start(const QString &rx, const QString &tx, const QString &step, bool descending) {
        // The "start left at 0" rows pass "-" so the boxes keep their start text, "0.00000" as
        // startsAsDesigned sees it.
        if (rx != QLatin1String("-"))
            retype(dialog->eReceive, rx);
        if (tx != QLatin1String("-"))
            retype(dialog->eSend, tx);
        // The step is picked by its shown text, so callers must pass it exactly as the list shows
        // it, such as "25.0", "12.5" or "5.00".
        dialog->cbStep->setCurrentIndex(dialog->cbStep->findText(step));
        click(descending ? dialog->rdesc : dialog->rasc);
    }
    // rOne is clicked first because the range boxes are enabled only while that choice is made.
    void range(int from, int to) {
        click(dialog->rOne);
        dialog->seFrom->setValue(from);
        dialog->seTo->setValue(to);
    }
    // A real mouse click, so Ok runs the same path a user's press does, checks and questions
    // included.
    void ok() { QTest::mouseClick(dialog->btnOk, Qt::LeftButton); }
    std::unique_ptr<TfBBatchEdit> dialog;
};

} // namespace

class tst_BBatchEdit : public QObject {
    Q_OBJECT
private slots:
    void startsAsDesigned();
    void writesEveryChannelInSteps_data();
    void writesEveryChannelInSteps();
    void goingBackWritesNothing();
    void rangeFieldsFollowTheChoice();
    void rangeIsCheckedBeforeWriting_data();
    void rangeIsCheckedBeforeWriting();
    void writesTonesAndOptions();
    void okTwiceThenCancel();
    void commandSetsTheChannelCount();
    void bothLanguagesFit_data();
    void bothLanguagesFit();
};

// The start state: a typed frequency is snapped to the channel raster without a message, while a
// text that is not a frequency is refused with ErrRange and the box keeps its old text.
void tst_BBatchEdit::startsAsDesigned() {
    Rig rig;
    Rig::retype(rig.dialog->eReceive, QStringLiteral("460.0073"));
    QCOMPARE(rig.dialog->eReceive->text(), QStringLiteral("460.00625")); // snapped, no check
    // Beyond the model's limits: refused, the box keeps its start.
    Rig::retype(rig.dialog->eSend, QStringLiteral("9x99"));
    QCOMPARE(rig.dialog->eSend->text(), QStringLiteral("0.00000"));
    QCOMPARE(rig.boxes.keys(), QStringList{"ErrRange"});
    // The refusal's box is cleared so that the later calls() check sees only what follows.
    rig.boxes.clear();
    QCOMPARE(rig.dialog->cbStep->currentText(), QStringLiteral("25.0"));
    QCOMPARE(rig.dialog->cbfsgl->currentText(), QStringLiteral("High")); // as a new channel
    QVERIFY(rig.dialog->rall->isChecked());
    QVERIFY(rig.dialog->rasc->isChecked());
    QCOMPARE(rig.dialog->seTo->maximum(), 16);
    QVERIFY(rig.dialog->width() >= 490);
    QVERIFY(rig.boxes.calls().isEmpty());
    QVERIFY(!rig.db.All->Modified);
}

void tst_BBatchEdit::writesEveryChannelInSteps_data() {
    QTest::addColumn<QString>("rx");
    QTest::addColumn<QString>("tx");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("rxWritten"); // channels 1, 2, 3 and 16
    QTest::addColumn<QStringList>("txWritten");
    // The question asked first: channels stuck at a limit or repeated, and outside the band
    // (450 - 470MHz); -1 when nothing is asked.
    QTest::addColumn<int>("stuck");
    QTest::addColumn<int>("outside");

    // Both starts stay inside the 450 - 470MHz band, so no question is asked and both counts are
    // -1.
    QTest::newRow("ascending") << "460.0125"
                               << "460.0125"
                               << "12.5" << false
                               << QStringList{"460.01250", "460.02500", "460.03750", "460.20000"}
                               << QStringList{"460.01250", "460.02500", "460.03750", "460.20000"}
                               << -1 << -1;
    QTest::newRow("descending") << "460.0125"
                                << "465"
                                << "12.5" << true
                                << QStringList{"460.01250", "460.00000", "459.98750", "459.82500"}
                                << QStringList{"465.00000", "464.98750", "464.97500", "464.81250"}
                                << -1 << -1;
    // The first channel is moved to the limit; the step goes on from there.
    QTest::newRow("start left at 0")
        << "-"
        << "-"
        << "25.0" << false << QStringList{"300.00000", "300.02500", "300.05000", "300.37500"}
        << QStringList{"300.00000", "300.02500", "300.05000", "300.37500"} << 1 << 16;
    QTest::newRow("start left at 0, descending")
        << "-"
        << "-"
        << "25.0" << true << QStringList{"300.00000", "300.00000", "300.00000", "300.00000"}
        << QStringList{"300.00000", "300.00000", "300.00000", "300.00000"} << 16 << 16;
    // Upwards from 649.95 in 25 kHz steps, channel 3 reaches 650 and every later channel stays at
    // that limit.
    QTest::newRow("carried past the top")
        << "649.95"
        << "650"
        << "25.0" << false << QStringList{"649.95000", "649.97500", "650.00000", "650.00000"}
        << QStringList{"650.00000", "650.00000", "650.00000", "650.00000"} << 15 << 16;
    QTest::newRow("carried past the bottom")
        << "300.0125"
        << "300.0"
        << "12.5" << true << QStringList{"300.01250", "300.00000", "300.00000", "300.00000"}
        << QStringList{"300.00000", "300.00000", "300.00000", "300.00000"} << 15 << 16;
    // A 5 kHz step from a 6.25 kHz frequency falls back onto the channel before it now and then.
    QTest::newRow("off the step's raster")
        << "460.00625"
        << "460.00625"
        << "5.00" << false << QStringList{"460.00625", "460.00625", "460.01250", "460.08125"}
        << QStringList{"460.00625", "460.00625", "460.01250", "460.08125"} << 3 << 0;
    // Channel n gets 469.9 + (n-1) × 0.025; channel 5 gives exactly 470.0, still inside, and
    // channels 6 to 16 lie above the band, so 11 are outside.
    QTest::newRow("leaving the band")
        << "469.9"
        << "469.9"
        << "25.0" << false << QStringList{"469.90000", "469.92500", "469.95000", "470.27500"}
        << QStringList{"469.90000", "469.92500", "469.95000", "470.27500"} << 0 << 11;
}

void tst_BBatchEdit::writesEveryChannelInSteps() {
    QFETCH(QString, rx);
    QFETCH(QString, tx);
    QFETCH(QString, step);
    QFETCH(bool, descending);
    QFETCH(QStringList, rxWritten);
    QFETCH(QStringList, txWritten);
    QFETCH(int, stuck);
    QFETCH(int, outside);

    Rig rig;
    // Every question is answered Yes, so writing goes on after the check.
    rig.boxes.setDefaultAnswer(MsgBoxResult::Yes);
    rig.start(rx, tx, step, descending);
    rig.ok();
    const TLanguage &texts = *rig.db.Language;
    if (stuck < 0) {
        QVERIFY(rig.boxes.calls().isEmpty());
    } else {
        QCOMPARE(rig.boxes.calls().size(), 1);
        QCOMPARE(rig.boxes.calls().constFirst().kind, MsgBoxKind::YesNo);
        // The question's text is built from the channel count, the stuck and outside counts, and
        // the band text, in that order.
        QCOMPARE(rig.boxes.calls().constFirst().text,
                 texts.BatchCheck.arg(QStringLiteral("16"), QString::number(stuck),
                                      QString::number(outside), rig.db.All->BandText));
    }
    const int channels[] = {1, 2, 3, 16};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(rig.text(kRx, channels[i]), rxWritten[i]);
        QCOMPARE(rig.text(kTx, channels[i]), txWritten[i]);
    }
    for (int channel = 1; channel <= 16; ++channel) {
        // Every written channel gets the code "1" in its channel column.
        QCOMPARE(rig.code(TChannelTable::ColChannel, channel), QStringLiteral("1"));
        QVERIFY(!rig.table().IsReadOnly(kTx, TChannelTable::RowOf(channel)));
    }
    QVERIFY(rig.db.All->Modified);
    // Ok leaves the dialog open, so another batch can be written at once.
    QVERIFY(rig.dialog->isVisible());
}

void tst_BBatchEdit::goingBackWritesNothing() {
    Rig rig;
    rig.range(10, 16);
    rig.start(QStringLiteral("649.9"), QStringLiteral("649.9"), QStringLiteral("25.0"), false);
    // The first box gets No and the second gets Yes.
    rig.boxes.script({MsgBoxResult::No, MsgBoxResult::Yes});
    rig.ok();
    QCOMPARE(rig.boxes.calls().size(), 1);
    for (int channel = 1; channel <= 16; ++channel)
        QVERIFY(rig.empty(channel));
    QVERIFY(!rig.db.All->Modified);
    QVERIFY(rig.dialog->isVisible()); // back in the dialog to change the start or the step

    Rig::click(rig.dialog->rdesc);
    rig.ok(); // downwards from 649.9 nothing reaches a limit; the band is still left
    QCOMPARE(rig.boxes.calls().size(), 2);
    QCOMPARE(rig.text(kRx, 16), QStringLiteral("649.75000"));
}

void tst_BBatchEdit::rangeFieldsFollowTheChoice() {
    Rig rig;
    QVERIFY(!rig.dialog->pPd->isEnabled());
    Rig::click(rig.dialog->rOne);
    QVERIFY(rig.dialog->pPd->isEnabled());
    QVERIFY(rig.dialog->rasc->isChecked()); // the two choices do not interfere
    rig.dialog->seTo->setFocus();
    rig.dialog->seTo->selectAll();
    // Typed and left with Tab, so the spin box commits the text the way a user's edit does.
    QTest::keyClicks(rig.dialog->seTo, QStringLiteral("5"));
    QTest::keyClick(rig.dialog->seTo, Qt::Key_Tab);
    QCOMPARE(rig.dialog->seTo->value(), 5);
    // The range is now channels 3 to 5.
    rig.dialog->seFrom->setValue(3);

    rig.start(QStringLiteral("460"), QStringLiteral("460"), QStringLiteral("25.0"), false);
    rig.ok();
    // Channels 2 and 6 lie outside the range and stay empty; channel 5 is two steps above the
    // start, 460 + 2 × 0.025 = 460.05.
    QVERIFY(rig.empty(2));
    QCOMPARE(rig.text(kRx, 3), QStringLiteral("460.00000"));
    QCOMPARE(rig.text(kRx, 5), QStringLiteral("460.05000"));
    QVERIFY(rig.empty(6));
    // The whole TX column is open for typing, also outside the range.
    QVERIFY(!rig.table().IsReadOnly(kTx, TChannelTable::RowOf(1)));
    QVERIFY(!rig.table().IsReadOnly(kTx, TChannelTable::RowOf(16)));

    // Going back to all channels disables the range boxes again.
    Rig::click(rig.dialog->rall);
    QVERIFY(!rig.dialog->pPd->isEnabled());
}

// The name of the first message box expected, or empty when none should be shown.
void tst_BBatchEdit::rangeIsCheckedBeforeWriting_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("rx");
    QTest::addColumn<QString>("tx");
    QTest::addColumn<QString>("message"); // empty: silent

    QTest::newRow("reversed range") << 5 << 3 << "460"
                                    << "460"
                                    << "FChBigT";
    QTest::newRow("rx above the limit") << 1 << 3 << "651"
                                        << "460"
                                        << "ErrRange";
    QTest::newRow("tx below the limit") << 1 << 3 << "460"
                                        << "299.99"
                                        << "ErrRange";
    QTest::newRow("rx not a number") << 1 << 3 << "4.6.0"
                                     << "460"
                                     << "OutRange";
    QTest::newRow("tx emptied") << 1 << 3 << "460"
                                << ""
                                << "ErrRange";
    // A from of 0 leaves the choice at all channels instead of a range.
    QTest::newRow("all channels, rx emptied") << 0 << 0 << ""
                                              << "460"
                                              << "ErrRange";
}

void tst_BBatchEdit::rangeIsCheckedBeforeWriting() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, rx);
    QFETCH(QString, tx);
    QFETCH(QString, message);

    Rig rig;
    // Only a positive from selects a range.
    if (from > 0)
        rig.range(from, to);
    rig.start(rx, tx, QStringLiteral("25.0"), false);
    rig.ok();
    for (int channel = 1; channel <= 16; ++channel)
        QVERIFY(rig.empty(channel));
    QVERIFY(!rig.db.All->Modified);
    const TLanguage &texts = *rig.db.Language;
    if (message.isEmpty()) {
        QVERIFY(rig.boxes.calls().isEmpty());
        return;
    }
    // The first word is the one that matters: a refused start is told when its box is left,
    // and the start that stays (the one before) is judged again at Ok.
    const ScriptedPresenter::Call call = rig.boxes.calls().constFirst();
    // The key name is compared first; the text is then checked against the language's own string.
    QCOMPARE(call.key.name, message);
    if (message == "FChBigT")
        QCOMPARE(call.text, texts.FChBigT);
    else
        QVERIFY(call.text.startsWith(message == "ErrRange" ? texts.ErrRange : texts.OutRange));
    QCOMPARE(call.caption, message == "FChBigT" ? texts.Confirmation : texts.Caution);
}

void tst_BBatchEdit::writesTonesAndOptions() {
    Rig rig;
    // A typed tone is shown in the list's form, 88 as 88.0.
    Rig::retype(rig.dialog->cbQT->lineEdit(), QStringLiteral("88"));
    QCOMPARE(rig.dialog->cbQT->currentText(), QStringLiteral("88.0"));
    Rig::retype(rig.dialog->cbDQT->lineEdit(), QStringLiteral("D754N"));
    // The second tone is refused with ToneError and the list keeps the first.
    Rig::retype(rig.dialog->cbDQT->lineEdit(), QStringLiteral("D23N"));
    QCOMPARE(rig.dialog->cbDQT->currentText(), QStringLiteral("D754N")); // refused, kept
    QCOMPARE(rig.boxes.keys(), QStringList{"ToneError"});
    rig.boxes.clear();
    // The options are set by index so that the written codes can be checked against them below.
    rig.dialog->cbkz->setCurrentIndex(1);
    rig.dialog->cbfsgl->setCurrentIndex(1);
    Rig::click(rig.dialog->chpppy);
    rig.range(2, 2);
    rig.start(QStringLiteral("455"), QStringLiteral("456"), QStringLiteral("25.0"), false);
    // A tone typed and not yet left is settled by "&Ok" itself.
    rig.dialog->cbQT->lineEdit()->setFocus();
    rig.dialog->cbQT->lineEdit()->selectAll();
    QTest::keyClicks(rig.dialog->cbQT->lineEdit(), QStringLiteral("D023i"));
    // Alt+O presses the button by its accelerator while the tone is still being typed.
    // QTRY_COMPARE keeps trying until the row is written or the time runs out.
    QTest::keyClick(rig.dialog->cbQT->lineEdit(), Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(rig.text(kRx, 2), QStringLiteral("455.00000"));
    // The decode tone is the typed D023i, written in capitals; the encode tone keeps D754N.
    QCOMPARE(rig.text(kDec, 2), QStringLiteral("D023I"));
    QCOMPARE(rig.text(kEnc, 2), QStringLiteral("D754N"));
    // Five columns from ColPower onwards, each with the text shown and the code stored.
    const QStringList texts = {"High", "Narrow", "No", "Yes", "No"};
    const QStringList codes = {"1", "1", "1", "0", "1"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(rig.text(TChannelTable::ColPower + i, 2), texts[i]);
        QCOMPARE(rig.code(TChannelTable::ColPower + i, 2), codes[i]);
    }

    // The none text written is the grid's, the one the table compares tones with.
    rig.dialog->cbQT->setCurrentIndex(0);
    rig.ok();
    QCOMPARE(rig.text(kDec, 2), rig.grid->NoneText());
}

void tst_BBatchEdit::okTwiceThenCancel() {
    Rig rig;
    rig.range(4, 4);
    rig.start(QStringLiteral("460"), QStringLiteral("460"), QStringLiteral("25.0"), false);
    rig.ok();
    // A hand edit between two Oks; the second Ok writes 460 over it again.
    rig.table().SetDisplayText(kRx, TChannelTable::RowOf(4), QStringLiteral("470.00000"));
    rig.ok();
    QCOMPARE(rig.text(kRx, 4), QStringLiteral("460.00000"));
    QVERIFY(rig.dialog->isVisible());

    // Modified is reset so that the check below sees only what closing does.
    rig.db.All->Modified = false;
    Rig::retype(rig.dialog->eReceive, QStringLiteral("461"));
    QVERIFY(rig.dialog->close()); // the window's close box: nothing more is written
    QCOMPARE(rig.text(kRx, 4), QStringLiteral("460.00000"));
    QVERIFY(!rig.db.All->Modified);
}

// The main window's command builds the dialog, so the test takes the channel count from that path
// and not from the Rig.
void tst_BBatchEdit::commandSetsTheChannelCount() {
    TestFolder folder;
    ProgramData db;
    ScriptedPresenter boxes;
    // With the start left at 0, the single question about channels below the band is answered Yes.
    boxes.script({MsgBoxResult::Yes}); // the start is left at 0: every channel below the band
    db.DataModuleCreate(folder.path());
    TfMainFrm window(db);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int maximum = 0;
    // The command runs the dialog modally and does not return until it is closed, so the test acts
    // from a zero timer that fires inside the dialog's loop. If no batch dialog is found, maximum
    // stays 0 and the compare below fails.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfBBatchEdit *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        maximum = dialog->seFrom->maximum();
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
        QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    });
    window.RunCommand(TfMainFrm::CmdBatchEdit);
    QCOMPARE(maximum, 16);
    const TChannelTable &table = window.ChInfo()->Table();
    // With the default 25 kHz step, channel 1 gets the lower limit and channel 16 gets the limit
    // plus 15 × 0.025.
    QCOMPARE(table.DisplayText(TChannelTable::ColRx, TChannelTable::RowOf(1)),
             FormatFrequency(db.All->LimitLow));
    QCOMPARE(table.DisplayText(TChannelTable::ColRx, TChannelTable::RowOf(16)),
             FormatFrequency(db.All->LimitLow + 15 * 0.025));
    QVERIFY(db.All->Modified);
}

void tst_BBatchEdit::bothLanguagesFit_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "English";
    QTest::newRow("Chinese") << "Chinese";
}

// Built without a main window, over a fresh table of 16 built-in channels, after the language file
// has been made current.
void tst_BBatchEdit::bothLanguagesFit() {
    QFETCH(QString, language);
    TestFolder folder;
    ProgramData db;
    db.DataModuleCreate(folder.path());
    DialogChecks::UseLanguage(folder, *db.All, language);
    TChannelTable table;
    table.ResetChannels(16, ChannelTexts::BuiltIn());
    TfBBatchEdit dialog(db, table);
    dialog.show();
    // The flag is true for Chinese, where Latin words are the foreign ones.
    QCOMPARE(DialogChecks::ForeignTexts(&dialog, language == "Chinese"), QStringList());
    QCOMPARE(DialogChecks::LayoutFaults(&dialog), QStringList());
    // Step values read the same in every language, so the fourth item stays "5.00".
    QCOMPARE(dialog.cbStep->itemText(3), QStringLiteral("5.00")); // steps are never translated
}

QTEST_MAIN(tst_BBatchEdit)
#include "tst_BBatchEdit.moc"
