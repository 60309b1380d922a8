/*
 * Tests that ChannelTableModel shows a TChannelTable to Qt views and follows it as the table is
 * reset, resized and edited, while QAbstractItemModelTester checks the signals the model sends.
 * Other cases check how view positions map to table cells, that the horizontal header reads and
 * writes the table's title row, and that only an edit that changes a text emits cellEdited.
 */
#include "radio/ChannelTable.h"
#include "radio/ChannelTexts.h"
#include "support/ChannelOf.h"
#include "ui/grid/ChannelTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

class tst_ChannelTableModel : public QObject {
    Q_OBJECT
private slots:
    void modelStaysConsistentThroughTableOperations();
    void viewCellsMapToTableCells();
    void headerIsTheTitleRow();
    void onlyChangedTextsReportAnEdit();
};

void tst_ChannelTableModel::modelStaysConsistentThroughTableOperations() {
    const ChannelTexts texts = ChannelTexts::BuiltIn();
    TChannelTable table;
    ChannelTableModel model(table);
    // The tester is attached before the table changes, so every reset and resize below is checked
    // as it happens.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    table.ResetChannels(16, texts);
    QCOMPARE(model.rowCount(), 16);
    QCOMPARE(model.columnCount(), 10);
    table.SetDisplayText(TChannelTable::ColRx, TChannelTable::RowOf(3),
                         QStringLiteral("460.00000"));
    table.FillNewChannel(TChannelTable::RowOf(3), texts);
    table.LoadChannel(TChannelTable::RowOf(5),
                      ChannelOf(461.0, -1.0, QString(), QStringLiteral("D023N"), {1, 0, 1, 1, 1}),
                      texts);
    table.ClearChannel(TChannelTable::RowOf(3));
    table.ResetChannels(8, texts); // rebuilt with another row count
    QCOMPARE(model.rowCount(), 8);
    table.ResetChannels(8, texts); // same size: cleared in place
    table.SetColumnCount(6);
    // The model shows one column fewer than the table is set to: 6 table columns give 5 view
    // columns.
    QCOMPARE(model.columnCount(), 5);
    table.SetRowCount(0);
    QCOMPARE(model.rowCount(), 0);
}

void tst_ChannelTableModel::viewCellsMapToTableCells() {
    const ChannelTexts texts = ChannelTexts::BuiltIn();
    TChannelTable table;
    table.ResetChannels(16, texts);
    ChannelTableModel model(table);
    const int row = TChannelTable::RowOf(4);
    table.LoadChannel(
        row, ChannelOf(460.0125, 465.0, QString(), QStringLiteral("88.5"), {1, 1, 0, 1, 1}), texts);

    // View rows count from zero and channels from one, so view row 3 is TChannelTable::RowOf(4),
    // and view column 1 is ColRx.
    const QModelIndex rx = model.index(3, 1);
    QCOMPARE(rx, model.IndexOf(TChannelTable::ColRx, row));
    // The RX value 460.0125 is shown with five decimals, as "460.01250".
    QCOMPARE(model.data(rx).toString(), QStringLiteral("460.01250"));
    QCOMPARE(model.data(model.index(3, 0)).toString(), QStringLiteral("4"));
    QCOMPARE(model.data(model.index(3, 0), ChannelTableModel::CodeRole).toString(),
             QStringLiteral("1"));
    QCOMPARE(model.data(model.index(3, 6)).toString(), QStringLiteral("Narrow"));
    QCOMPARE(model.data(model.index(3, 6), ChannelTableModel::CodeRole).toString(),
             QStringLiteral("1"));

    // Editable exactly where the table allows typing: RX always, TX once the row holds a channel.
    QVERIFY(model.flags(rx) & Qt::ItemIsEditable);
    QVERIFY(model.flags(model.index(3, 2)) & Qt::ItemIsEditable);
    // View row 4 is channel 5, which holds no channel, so its TX cell stays read-only.
    QVERIFY(!(model.flags(model.index(4, 2)) & Qt::ItemIsEditable));
    // The decode column stays read-only even on a row that holds a channel.
    QVERIFY(!(model.flags(model.index(3, 3)) & Qt::ItemIsEditable));
    QVERIFY(!(model.flags(model.index(3, 0)) & Qt::ItemIsEditable));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The edit goes to the table directly, not through the model, and the model still reports
    // exactly one changed cell at view (3, 3).
    table.SetDisplayText(TChannelTable::ColDecode, row, QStringLiteral("D754I"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(3, 3));
}

void tst_ChannelTableModel::headerIsTheTitleRow() {
    TChannelTable table;
    table.ResetChannels(16, ChannelTexts::BuiltIn());
    ChannelTableModel model(table);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("RX Frequency"));

    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
    // Setting a horizontal header writes into the table's kTitleRow and emits headerDataChanged
    // once.
    QVERIFY(model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Empfang")));
    QCOMPARE(table.DisplayText(TChannelTable::ColRx, TChannelTable::kTitleRow),
             QStringLiteral("Empfang"));
    QCOMPARE(header.count(), 1);
    // With 10 columns, section 10 is out of range, and vertical headers are rejected too.
    QVERIFY(!model.setHeaderData(10, Qt::Horizontal, QStringLiteral("none")));
    QVERIFY(!model.setHeaderData(0, Qt::Vertical, QStringLiteral("none")));
}

void tst_ChannelTableModel::onlyChangedTextsReportAnEdit() {
    TChannelTable table;
    table.ResetChannels(16, ChannelTexts::BuiltIn());
    ChannelTableModel model(table);
    QSignalSpy edited(&model, &ChannelTableModel::cellEdited);
    const QModelIndex rx = model.index(0, 1);
    QVERIFY(model.setData(rx, QStringLiteral("460")));
    // The repeated value still returns true, but it emits no second cellEdited.
    QVERIFY(model.setData(rx, QStringLiteral("460"))); // left as it was
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).toInt(), int(TChannelTable::ColRx));
    // cellEdited carries the table's column and row, not the view's: view row 0 arrives as
    // RowOf(1).
    QCOMPARE(edited.at(0).at(1).toInt(), TChannelTable::RowOf(1));
}

QTEST_MAIN(tst_ChannelTableModel)
#include "tst_ChannelTableModel.moc"
