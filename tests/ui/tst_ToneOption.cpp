/*
 * Tests for the tone picker dialog. It has three tables (CTCSS, normal DCS and inverted DCS) and a
 * value list, and a radio button per table sets which table is visible and the title of the group
 * box around it. A double-click on a tone cell closes the dialog, and `PickedTone` returns what
 * was picked. Captions come from a language file while the tone data stay the same. Each test
 * builds its own `Rig`, which shows a fresh picker over a data module in a temporary folder.
 */
#include "radio/ProgramData.h"
#include "support/TempDir.h"
#include "ui/grid/ToneOption.h"

#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace {

// `picker` is declared after `db` and built in the constructor body once `DataModuleCreate` has
// run, so it is destroyed first, before the data module it was built over.
struct Rig {
    Rig() {
        db.DataModuleCreate(folder.path());
        picker = std::make_unique<TfToneOption>(db);
        picker->show();
    }
    // Double-clicks a cell of a table as the user would; true when the dialog closed.
    bool doubleClick(QTableWidget *grid, int row, int column) {
        // `visualItemRect` is in viewport coordinates, so the clicks go to `viewport()` and not to
        // the table widget itself.
        const QPoint centre = grid->visualItemRect(grid->item(row, column)).center();
        // A single click comes first so that the cell is current before the double-click, as with
        // a real mouse.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
        // Closing is judged by visibility only; `doubleClickPicks` checks `result()` separately
        // when the dialog closed.
        return !picker->isVisible();
    }
    TestFolder folder;
    ProgramData db;
    std::unique_ptr<TfToneOption> picker;
};

} // namespace

class tst_ToneOption : public QObject {
    Q_OBJECT
private slots:
    void tablesHoldEveryEntry();
    void doubleClickPicks_data();
    void doubleClickPicks();
    void framesFollowTheChosenTable();
    void languageFileReplacesCaptions();
};

void tst_ToneOption::tablesHoldEveryEntry() {
    Rig rig;
    // 133 entries: item 44 is blank between the two runs, and the DCS run starts at item 45 with
    // number 1, so item 129 holds the 85th (129 - 45 + 1 = 85).
    QCOMPARE(rig.picker->lbValue->count(), 133);
    QCOMPARE(rig.picker->lbValue->item(44)->text(), QString());
    QCOMPARE(rig.picker->lbValue->item(45)->text(), QStringLiteral("1-D023"));
    QCOMPARE(rig.picker->lbValue->item(129)->text(), QStringLiteral("85-D754"));
    // Fixed width but only a minimum height; every table must fit inside `gbList`'s contents,
    // whichever one is shown.
    QCOMPARE(rig.picker->width(), 585);
    QVERIFY(rig.picker->height() >= 308);
    for (QTableWidget *grid : {rig.picker->gvCtcss, rig.picker->gvDcsN, rig.picker->gvDcsI})
        QVERIFY(rig.picker->gbList->contentsRect().height() >= grid->height());

    QTableWidget *ctcss = rig.picker->gvCtcss;
    // The CTCSS grid runs in triples of columns (number, tone, code): row 8 of the first triple
    // holds entry 09.
    QCOMPARE(ctcss->item(8, 0)->text(), QStringLiteral("09"));
    QCOMPARE(ctcss->item(8, 1)->text(), QStringLiteral("88.5"));
    QCOMPARE(ctcss->item(8, 2)->text(), QStringLiteral("YB"));
    // Column 13 is a tone column, where the last CTCSS tone sits in row 5, and the cell below it
    // stays empty.
    QCOMPARE(ctcss->item(5, 13)->text(), QStringLiteral("254.1"));
    QCOMPARE(ctcss->item(6, 13)->text(), QString());
    // Only tone cells are bold; number and code columns each have their own background colour.
    QVERIFY(ctcss->item(0, 1)->font().bold());
    QVERIFY(!ctcss->item(0, 0)->font().bold());
    QCOMPARE(ctcss->item(0, 0)->background().color(), QColor(249, 141, 227));
    QCOMPARE(ctcss->item(0, 2)->background().color(), QColor(225, 249, 112));
    QCOMPARE(ctcss->columnWidth(1), 43);

    // The DCS grids run in pairs of columns (number, code), so with 16 columns every odd column is
    // a tone column, as the loop below checks.
    QCOMPARE(rig.picker->gvDcsN->item(0, 1)->text(), QStringLiteral("D023N"));
    QCOMPARE(rig.picker->gvDcsI->item(0, 1)->text(), QStringLiteral("D023I"));
    QCOMPARE(rig.picker->gvDcsN->item(7, 15)->text(), QStringLiteral("D754N"));
    QCOMPARE(rig.picker->gvDcsN->item(8, 15)->text(), QString());
    QCOMPARE(rig.picker->gvDcsI->item(0, 0)->background().color(), QColor(47, 231, 220));
    for (int column = 0; column < 16; ++column)
        QCOMPARE(TfToneOption::IsToneColumn(rig.picker->gvDcsN, column), column % 2 == 1);
}

// Only tone columns close the dialog; a number or code cell leaves it open with nothing picked,
// while an empty tone cell still closes it and picks an empty string.
void tst_ToneOption::doubleClickPicks_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("picked");

    QTest::newRow("ctcss tone") << "rCTCSS" << 8 << 1 << true << "88.5";
    QTest::newRow("ctcss number") << "rCTCSS" << 8 << 0 << false << "";
    QTest::newRow("ctcss code") << "rCTCSS" << 8 << 2 << false << "";
    QTest::newRow("ctcss only here") << "rCTCSS" << 5 << 13 << true << "254.1";
    QTest::newRow("ctcss empty tone cell") << "rCTCSS" << 7 << 13 << true << "";
    QTest::newRow("dcs normal") << "rDCSN" << 0 << 1 << true << "D023N";
    QTest::newRow("dcs inverted") << "rDCSI" << 0 << 1 << true << "D023I";
    QTest::newRow("dcs number") << "rDCSI" << 0 << 0 << false << "";
}

void tst_ToneOption::doubleClickPicks() {
    QFETCH(QString, table);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, closes);
    QFETCH(QString, picked);

    Rig rig;
    // The `table` column holds the radio button's `objectName`; the click at x = 5 lands on the
    // button's indicator end.
    auto *radio = rig.picker->findChild<QRadioButton *>(table);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, radio->height() / 2));
    QTableWidget *grid = table == "rCTCSS"  ? rig.picker->gvCtcss
                         : table == "rDCSN" ? rig.picker->gvDcsN
                                            : rig.picker->gvDcsI;
    QVERIFY(grid->isVisible());
    QCOMPARE(rig.doubleClick(grid, row, column), closes);
    // `PickedTone` is empty whenever the double-click did not close the dialog.
    QCOMPARE(rig.picker->PickedTone(), picked);
    if (closes)
        QCOMPARE(rig.picker->result(), int(QDialog::Accepted));
}

// The steps go through every radio button and end on CTCSS, where the dialog started, so each
// table is shown and hidden at least once.
void tst_ToneOption::framesFollowTheChosenTable() {
    Rig rig;
    QCOMPARE(rig.picker->gbList->title(), QStringLiteral("CTCSS"));
    QVERIFY(rig.picker->gvCtcss->isVisible());
    const QList<QPair<QRadioButton *, QString>> steps = {
        {rig.picker->rDCSI, "DCS-I"}, {rig.picker->rDCSN, "DCS-N"}, {rig.picker->rCTCSS, "CTCSS"}};
    for (const auto &[radio, caption] : steps) {
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, radio->height() / 2));
        QCOMPARE(rig.picker->gbList->title(), caption);
        QCOMPARE(rig.picker->gvCtcss->isVisible(), radio == rig.picker->rCTCSS);
        QCOMPARE(rig.picker->gvDcsN->isVisible(), radio == rig.picker->rDCSN);
        QCOMPARE(rig.picker->gvDcsI->isVisible(), radio == rig.picker->rDCSI);
        QVERIFY(rig.picker->gbList->isEnabled());
    }

    // Closed by the window's close box: nothing picked.
    rig.picker->close();
    QCOMPARE(rig.picker->PickedTone(), QString());
}

// `LangName` names the file `Lingo.Ini` in the program folder; the dialog reads it when it is
// built, so both fields are set before the constructor.
void tst_ToneOption::languageFileReplacesCaptions() {
    TestFolder folder;
    folder.write("Lingo.Ini", "[fToneOption]\n"
                              "fToneOption.Caption=Tonwahl\n"
                              "lbSel.1=DCS normal\n"
                              "rDCSN.Caption=DCS normal\n"
                              "lbValue.0=99-99.9-QQ\n");
    ProgramData db;
    db.DataModuleCreate(folder.path());
    db.All->LangName = "Lingo";
    db.All->LangIndex = 1;
    TfToneOption picker(db);
    picker.show();
    QCOMPARE(picker.windowTitle(), QStringLiteral("Tonwahl"));
    QCOMPARE(picker.rDCSN->text(), QStringLiteral("DCS normal"));
    // After the click the group box title reads "DCS normal", the text the file gives for this
    // table.
    QTest::mouseClick(picker.rDCSN, Qt::LeftButton, {}, QPoint(5, picker.rDCSN->height() / 2));
    QCOMPARE(picker.gbList->title(), QStringLiteral("DCS normal"));
    // The file's `lbValue` line does not reach the CTCSS grid: the tone cells keep their built-in
    // values.
    QCOMPARE(picker.gvCtcss->item(0, 1)->text(), QStringLiteral("67.0")); // tone data stay
}

QTEST_MAIN(tst_ToneOption)
#include "tst_ToneOption.moc"
