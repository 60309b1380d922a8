// The test frequency dialog: the entry rule of its cells, what OK and Cancel do with the
// record, and the reminder on closing after an edit.

#include "DialogTexts.h"

#include "app/Catalogue.h"
#include "radio/ProgramData.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
#include "ui/dialogs/TestFrequency.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The dialog's own column constants, used with both `CellText` and `gvData->item`.
constexpr int kRx = TfTestFrequency::ColRx;
constexpr int kTx = TfTestFrequency::ColTx;

// With the first known model and the 450 - 470 band selected, band warnings name "450 至 470" and
// model refusals "300 至 650", as `entryRule` checks.
struct Rig {
    Rig() {
        db.DataModuleCreate(folder.path());
        SelectModel(*db.All, *db.KnownModels->ModelAt(0)); // the UHF model, 300..650 MHz
        SelectBand(*db.All, QStringLiteral("450 - 470MHz"));
    }
    TestFolder folder;
    ProgramData db;
    ScriptedPresenter boxes;
};

// Opens the cell's editor, replaces its text with the keys and commits with Enter.
void typeInto(TfTestFrequency &dialog, int column, int channel, const QString &keys) {
    // Channels count from 1, so channel n is row n - 1.
    QTableWidgetItem *cell = dialog.gvData->item(channel - 1, column);
    dialog.gvData->setCurrentItem(cell);
    dialog.gvData->editItem(cell);
    QLineEdit *editor = dialog.gvData->Editor();
    // `QVERIFY` returns from this helper on failure, so no keys go to a null editor.
    QVERIFY(editor);
    // With the text selected, the keys replace it instead of appending; an empty `keys` deletes it
    // and leaves the cell blank.
    editor->selectAll();
    if (keys.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, keys);
    // Return commits the cell; the check and any message box may come only after that, which is
    // why the tests wait with `QTRY_`.
    QTest::keyClick(editor, Qt::Key_Return);
}

// The records index channels from 1 (`TxFreq[16]` is channel 16), so entry 0 is skipped and the
// list holds channels 1 to 16.
QStringList defaultRx() {
    const TestFrequencies defaults;
    return QStringList(defaults.RxFreq.begin() + 1, defaults.RxFreq.end());
}

QStringList rxOf(const TestFrequencies &fre) {
    return QStringList(fre.RxFreq.begin() + 1, fre.RxFreq.end());
}

} // namespace

class tst_TestFrequency : public QObject {
    Q_OBJECT
private slots:
    void showsTheRecord();
    void entryRule_data();
    void entryRule();
    void okCopiesTheCells();
    void okTakesTheCellStillBeingEdited();
    void closing_data();
    void closing();
    void bothLanguagesReplaceEveryText_data();
    void bothLanguagesReplaceEveryText();
};

void tst_TestFrequency::showsTheRecord() {
    Rig rig;
    rig.db.TestFre->TxFreq[16] = "455.12345";
    TfTestFrequency dialog(rig.db);
    dialog.show();
    QCOMPARE(dialog.objectName(), QString("fTestFrequency"));
    QCOMPARE(dialog.gvData->rowCount(), 16);
    QCOMPARE(dialog.gvData->horizontalHeaderItem(0)->text(), QString("信道"));
    QCOMPARE(dialog.gvData->item(15, 0)->text(), QString("16"));
    // The channel-number column is read-only; only the RX and TX columns take entries.
    QVERIFY(!(dialog.gvData->item(0, 0)->flags() & Qt::ItemIsEditable));
    QCOMPARE(dialog.CellText(kRx, 1), QString("460.05000"));
    QCOMPARE(dialog.CellText(kTx, 3), QString("479.90000"));
    // Channel 7 has no default RX, so its cell shows nothing.
    QCOMPARE(dialog.CellText(kRx, 7), QString());
    QCOMPARE(dialog.CellText(kTx, 16), QString("455.12345"));
    QVERIFY(!dialog.Changed());
    QVERIFY(!dialog.Label1->isVisible());
}

void tst_TestFrequency::entryRule_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("messages"); // the keys of the boxes shown
    QTest::addColumn<bool>("changed");
    const QStringList err{QStringLiteral("ErrRange")};
    const QStringList out{QStringLiteral("OutRange")};
    // Inside the band, any fifth-decimal value is kept as typed, with no box.
    QTest::newRow("in band, no raster") << "455.00123"
                                        << "455.00123" << QStringList{} << true;
    // 470.1 is outside the band but inside the model's 300..650, so it is stored, padded to
    // 470.10000, with an `OutRange` warning.
    QTest::newRow("outside the band") << "470.1"
                                      << "470.10000" << out << true;
    // Beyond the model, and what the cell editor lets through but is no number, keep the
    // previous value.
    QTest::newRow("above the model") << "700"
                                     << "460.05000" << err << false;
    QTest::newRow("below the model") << "100"
                                     << "460.05000" << err << false;
    // An empty cell and a lone point give the same `OutRange` key as a band warning, but the cell
    // is not changed.
    QTest::newRow("emptied") << ""
                             << "460.05000" << out << false;
    QTest::newRow("a point alone") << "."
                                   << "460.05000" << out << false;
    // Letters, signs and a sixth integer digit never reach the cell.
    QTest::newRow("keys outside the rule") << "-4x6y1+"
                                           << "461.00000" << QStringList{} << true;
    // The editor takes at most five decimals, so 460.1234567 arrives as 460.12345.
    QTest::newRow("sixth decimal") << "460.1234567"
                                   << "460.12345" << QStringList{} << true;
}

void tst_TestFrequency::entryRule() {
    QFETCH(QString, keys);
    QFETCH(QString, cell);
    QFETCH(QStringList, messages);
    QFETCH(bool, changed);
    Rig rig;
    TfTestFrequency dialog(rig.db);
    dialog.show();
    typeInto(dialog, kRx, 1, keys);
    // Each row changes the cell or shows a message, so both have settled once both match.
    QTRY_COMPARE(rig.boxes.keys(), messages);
    QTRY_COMPARE(dialog.CellText(kRx, 1), cell);
    // Checked again after the cell has settled, so no late box slipped in after the first match.
    QCOMPARE(rig.boxes.keys(), messages);
    QCOMPARE(dialog.Changed(), changed);
    for (const auto &call : rig.boxes.calls()) {
        QCOMPARE(call.caption, QStringLiteral("注意"));
        // A refusal names the model's limits, a warning the band.
        QVERIFY2(call.text.contains(changed ? QStringLiteral("450 至 470")
                                            : QStringLiteral("300 至 650")),
                 qPrintable(call.text));
    }
}

// Channel 7 starts empty in both columns; 451.5 and 452.25 come back padded to five decimals.
void tst_TestFrequency::okCopiesTheCells() {
    Rig rig;
    TfTestFrequency dialog(rig.db);
    dialog.show();
    typeInto(dialog, kRx, 7, "451.5");
    typeInto(dialog, kTx, 7, "452.25");
    QTRY_COMPARE(dialog.CellText(kTx, 7), QString("452.25000"));
    // Boxes from typing are cleared, so the one left after OK is the reminder alone.
    rig.boxes.clear();
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(rig.db.TestFre->RxFreq[7], QString("451.50000"));
    QCOMPARE(rig.db.TestFre->TxFreq[7], QString("452.25000"));
    QCOMPARE(rig.db.TestFre->RxFreq[1], QString("460.05000"));
    QCOMPARE(rig.db.TestFre->RxFreq[8], QString());
    QVERIFY(!rig.db.All->Modified);        // kept only in memory
    QCOMPARE(rig.boxes.calls().size(), 1); // the reminder
}

// The editor still holds 700 when OK is clicked: OK commits it first, so it is refused and row 1
// (channel 2) keeps its default 440.05000.
void tst_TestFrequency::okTakesTheCellStillBeingEdited() {
    Rig rig;
    TfTestFrequency dialog(rig.db);
    dialog.show();
    QTableWidgetItem *cell = dialog.gvData->item(1, kRx);
    dialog.gvData->setCurrentItem(cell);
    dialog.gvData->editItem(cell);
    QLineEdit *editor = dialog.gvData->Editor();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "700");
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QCOMPARE(rig.db.TestFre->RxFreq[2], QString("440.05000")); // refused, kept
    // Only the first box is checked; more may follow once the refusal is shown.
    QCOMPARE(rig.boxes.keys().first(), QStringLiteral("ErrRange"));
}

void tst_TestFrequency::closing_data() {
    QTest::addColumn<int>("edits");
    QTest::addColumn<bool>("closeButton");
    QTest::newRow("Cancel after an edit") << 1 << false;
    QTest::newRow("close button after an edit") << 1 << true;
    QTest::newRow("Cancel without an edit") << 0 << false;
    QTest::newRow("close button without an edit") << 0 << true;
}

// Cancel and the close box both reject and leave the record as it was; only an edit brings the
// reminder.
void tst_TestFrequency::closing() {
    QFETCH(int, edits);
    QFETCH(bool, closeButton);
    Rig rig;
    TfTestFrequency dialog(rig.db);
    dialog.show();
    if (edits > 0) {
        typeInto(dialog, kRx, 1, "461");
        // The commit may settle after the keys, so the test waits until the dialog counts as
        // changed before closing it.
        QTRY_VERIFY(dialog.Changed());
    }
    if (closeButton)
        dialog.close();
    else
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Edits in the grid never reached the record without OK, so channels 1 to 16 still hold the
    // defaults.
    QCOMPARE(rxOf(*rig.db.TestFre), defaultRx());
    if (edits == 0) {
        QVERIFY(rig.boxes.calls().isEmpty());
        return;
    }
    QCOMPARE(rig.boxes.calls().size(), 1);
    const auto reminder = rig.boxes.calls().constFirst();
    QCOMPARE(reminder.caption, QStringLiteral("提示"));
    // The reminder is the only box of kind 1 these tests look at; its caption differs from the
    // "注意" of entry messages.
    QCOMPARE(reminder.kind, 1);
    QCOMPARE(reminder.text, QStringLiteral("The test frequencies do not match the radio.\nRead "
                                           "data from the radio or write to the radio."));
}

void tst_TestFrequency::bothLanguagesReplaceEveryText_data() {
    AddShippedLanguageRows();
}

// The frequency text is checked in each shipped language, as no language file may change the data
// shown.
void tst_TestFrequency::bothLanguagesReplaceEveryText() {
    QFETCH(QString, language);
    ShowInShippedLanguage<TfTestFrequency>(language, {}, [](TfTestFrequency &dialog) {
        QCOMPARE(dialog.CellText(kRx, 1), QString("460.05000"));
    });
}

QTEST_MAIN(tst_TestFrequency)
#include "tst_TestFrequency.moc"
