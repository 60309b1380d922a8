/*
 * Tests copying channel-table cells to tab-separated text, splitting pasted spreadsheet text into
 * rows and fields, and pasting those fields back through the channel rules into a TChannelTable.
 * Each test goes through the paste helper, which splits the text and hands the table, app state
 * and channel texts to PasteChannelCells. The catalogue, model and band are chosen once in
 * initTestCase, and init rebuilds the table before every test. Expected results are written as
 * "channel:column" strings, so channel numbers rather than table rows appear in the data.
 */
#include "app/AppState.h"
#include "app/Catalogue.h"
#include "app/RadioModel.h"
#include "radio/ChannelPaste.h"
#include "support/ChannelOf.h"

#include <QTest>

namespace {

using Cells = QList<QPair<int, int>>;

// Returns "?" for any value outside the five listed kinds, so an unexpected kind still prints.
const char *kindName(PasteNote::Kind kind) {
    switch (kind) {
    case PasteNote::Kind::Unreadable:
        return "unreadable";
    case PasteNote::Kind::BeyondLimits:
        return "beyond limits";
    case PasteNote::Kind::Unlisted:
        return "unlisted";
    case PasteNote::Kind::OutsideBand:
        return "outside band";
    case PasteNote::Kind::EmptyChannel:
        return "empty channel";
    }
    return "?";
}

// "channel:column kind", one per note, in the result's order.
QStringList describe(const QList<PasteNote> &notes) {
    QStringList out;
    // Subtracting one from the note's table row gives the channel number, so notes line up with
    // the channel numbers in the test data.
    for (const PasteNote &note : notes)
        out << QStringLiteral("%1:%2 %3")
                   .arg(note.Row - 1)
                   .arg(note.Column)
                   .arg(QLatin1String(kindName(note.What)));
    return out;
}

// Lists (column, row) pairs row by row, both ends inclusive. For example, rectangle(1, 2, 10, 6)
// yields 50 cells: ten columns on each of table rows 2 to 6.
Cells rectangle(int left, int top, int right, int bottom) {
    Cells cells;
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            cells << qMakePair(column, row);
    return cells;
}

} // namespace

class TestChannelPaste : public QObject {
    Q_OBJECT

    RadioModelList models;
    // Holds the catalogue's selection: the chosen model, the chosen band and ChannelCount.
    AppState all;
    const ChannelTexts texts = ChannelTexts::BuiltIn();
    TChannelTable table;

    // Pastes at the table row of the given channel, so callers pass channel numbers rather than
    // row indices.
    PasteResult paste(const QString &text, int column, int channel) {
        return PasteChannelCells(SplitPastedText(text), column, TChannelTable::RowOf(channel),
                                 table, all, texts);
    }
    QString cell(int column, int channel) const {
        return table.DisplayText(column, TChannelTable::RowOf(channel));
    }

private slots:
    void initTestCase() {
        // The R451 model and the 450 - 470MHz band fix the channel count and the band limits
        // behind the "outside band" note.
        BuildModelCatalogue(models, all);
        SelectModel(all, *models.FindModelByCode(QStringLiteral("R451")));
        SelectBand(all, QStringLiteral("450 - 470MHz"));
    }

    // Channel 1 holds 460.00000 with the new-channel options and encode tone 67.0; every other
    // channel is empty.
    void init() {
        // Clearing the rows first drops anything a previous test left behind, including cells
        // written by pasting past the last channel.
        table.SetRowCount(0);
        table.ResetChannels(all.ChannelCount, texts);
        table.LoadChannel(
            TChannelTable::RowOf(1),
            ChannelOf(460.0, 460.0, QString(), QStringLiteral("67.0"), {1, 0, 1, 1, 1}), texts);
    }

    void copiedRowsPasteBackAsTheSameChannels() {
        const auto load = [&](int channel, double rx, double tx, const char *decode,
                              const char *encode, std::array<int, 5> options) {
            table.LoadChannel(TChannelTable::RowOf(channel),
                              ChannelOf(rx, tx, QString::fromLatin1(decode),
                                        QString::fromLatin1(encode), options),
                              texts);
        };
        load(2, 461.00625, 466.00625, "88.5", "D023I", {0, 1, 0, 1, 0});
        // A TX of -1.0 loads the channel with no TX frequency.
        load(3, 462.5, -1.0, "D754N", "", {1, 0, 0, 0, 1}); // no TX; channel 4 stays empty
        load(5, 451.0, 469.99375, "", "250.3", {0, 0, 1, 0, 0});

        // Copies channels 1 to 5 across columns 1 to 10. Every line ends with a line feed, so five
        // rows give five line feeds.
        const QString text = CopyChannelCells(table, rectangle(1, 2, 10, 6));
        QCOMPARE(text.count(u'\n'), 5);
        QVERIFY(text.startsWith(QStringLiteral("1\t460.00000\t460.00000\tNone\t67.0\tHigh\t")));

        // Over other channels, so that every cell, the empty row included, is written.
        for (int channel = 9; channel <= 13; ++channel)
            table.LoadChannel(
                TChannelTable::RowOf(channel),
                ChannelOf(470.0, 470.0, QString(), QStringLiteral("67.0"), {0, 1, 0, 1, 0}), texts);
        // Pasting at the channel column lines the copied channel numbers up with column 1. The
        // next check shows that the destination keeps its own number and does not take the pasted
        // one.
        const PasteResult result = paste(text, TChannelTable::ColChannel, 9);
        QVERIFY2(result.Notes.isEmpty(), qPrintable(describe(result.Notes).join(u',')));
        QVERIFY(result.Changed);
        for (int i = 0; i < 5; ++i) {
            const int from = TChannelTable::RowOf(1 + i);
            const int to = TChannelTable::RowOf(9 + i);
            QCOMPARE(table.DisplayText(TChannelTable::ColChannel, to), QString::number(9 + i));
            for (int column = TChannelTable::ColRx; column <= TChannelTable::ColBusyLockout;
                 ++column) {
                QCOMPARE(table.DisplayText(column, to), table.DisplayText(column, from));
                QCOMPARE(table.CodeText(column, to), table.CodeText(column, from));
            }
            QCOMPARE(table.CodeText(TChannelTable::ColChannel, to),
                     table.CodeText(TChannelTable::ColChannel, from));
            // Copies the read-only state of TX, so channel 3, which has no TX, lands as channel 11
            // with the same TX lock.
            QCOMPARE(table.IsReadOnly(TChannelTable::ColTx, to),
                     table.IsReadOnly(TChannelTable::ColTx, from));
        }
        // Pasting the same text again writes only the values that are already there, so nothing is
        // reported as changed.
        QVERIFY(!paste(text, TChannelTable::ColChannel, 9).Changed);
    }

    void copyLeavesUnselectedCellsEmpty() {
        const Cells cells = {{TChannelTable::ColRx, 2}, {TChannelTable::ColPower, 3}};
        // The copy covers the bounding box of the selection: columns RX to power (five fields,
        // four tabs) on two rows. Cells that were not selected come out as empty fields.
        QCOMPARE(CopyChannelCells(table, cells), QStringLiteral("460.00000\t\t\t\t\n\t\t\t\t\n"));
        QCOMPARE(CopyChannelCells(table, {}), QString());
    }

    void splitsSpreadsheetText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rows"); // rows joined by "|", fields by ","
        QTest::newRow("LF") << "a\tb\nc\td\n"
                            << "a,b|c,d";
        QTest::newRow("CRLF, no final line end") << "a\tb\r\nc\td"
                                                 << "a,b|c,d";
        QTest::newRow("CR") << "a\rb\r"
                            << "a|b";
        // A trailing tab that ends every line is dropped as one empty column, but when only one
        // line has a trailing tab, that empty field is kept.
        QTest::newRow("trailing tab on every line") << "a\tb\t\r\nc\t\t\r\n"
                                                    << "a,b|c,";
        QTest::newRow("trailing tab on one line only") << "a\t\nb\tc\n"
                                                       << "a,|b,c";
        QTest::newRow("blank line kept") << "a\n\nb\n"
                                         << "a||b";
        // A quoted field may hold tabs, and a doubled quote inside it stands for a single quote
        // character.
        QTest::newRow("quoted") << "\"a\tb\"\t\"say \"\"hi\"\"\"\n"
                                << "a\tb,say \"hi\"";
        QTest::newRow("quote inside a field") << "4\"6\tx\n"
                                              << "4\"6,x";
        // An unclosed quote runs to the end of the text, and the tab inside it stays part of the
        // field.
        QTest::newRow("unclosed quote") << "\"abc\tdef"
                                        << "abc\tdef";
        QTest::newRow("empty") << ""
                               << "";
    }
    void splitsSpreadsheetText() {
        QFETCH(QString, text);
        QFETCH(QString, rows);
        QStringList got;
        for (const QStringList &row : SplitPastedText(text))
            got << row.join(u',');
        QCOMPARE(got.join(u'|'), rows);
    }

    // What each pasted cell does, and the notes of the cells that were not taken as they stood.
    void pastesThroughTheChannelRules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QStringList>("expected"); // "channel:column=display"
        QTest::addColumn<QStringList>("notes");

        // 460.0127 becomes 460.01250, the nearest channel step. The empty TX field is pasted as
        // empty. 88 is kept as 88.0 with an "unlisted" note, the code and power text are
        // normalised, and the columns that were not pasted show defaults.
        QTest::newRow("new channel gets defaults, then the pasted cells")
            << "460.0127\t\t88\tD023i\tlow\r\n"
            << 2 << 3 << QStringList{"3:2=460.01250", "3:3=",   "3:4=88.0", "3:5=D023I", "3:6=Low",
                                     "3:7=Wide",      "3:8=No", "3:9=No",   "3:10=No"}
            << QStringList{"3:4 unlisted"};
        // 460.0075 is 0.00125 above 460.00625 and 0.005 below 460.01250, so it goes down to
        // 460.00625. A new channel then copies that value into TX.
        QTest::newRow("RX alone makes TX the same")
            << "460.0075" << 2 << 4 << QStringList{"4:2=460.00625", "4:3=460.00625", "4:4=None"}
            << QStringList{};
        // The pasted 99 in the channel column is ignored without a note. The trailing tab is
        // dropped because it ends the only line, so the width keeps Wide.
        QTest::newRow("bad cells left unchanged and listed")
            << "99\tabc\t700\tD089N\t8.8.8\tMaybe\t\n"
            << 1 << 1 << QStringList{"1:1=1",    "1:2=460.00000", "1:3=460.00000", "1:4=None",
                                     "1:5=67.0", "1:6=High",      "1:7=Wide"}
            << QStringList{"1:2 unreadable", "1:3 beyond limits", "1:4 unreadable",
                           "1:5 unreadable", "1:6 unreadable"};
        QTest::newRow("decimal comma is not a frequency")
            << "460,0125\n"
            << 2 << 5 << QStringList{"5:2="} << QStringList{"5:2 unreadable"};
        QTest::newRow("outside the band kept with a note")
            << "480" << 3 << 1 << QStringList{"1:3=480.00000"} << QStringList{"1:3 outside band"};
        // Tones pasted onto an empty channel are rejected with notes. The empty decode field on
        // channel 3 adds no note.
        QTest::newRow("values for an empty row")
            << "88.5\tD023N\n\tD023N\n"
            << 4 << 2 << QStringList{"2:4=", "3:5="}
            << QStringList{"2:4 empty channel", "2:5 empty channel", "3:5 empty channel"};
        QTest::newRow("empty RX empties the channel")
            << "\n"
            << 2 << 1 << QStringList{"1:2=", "1:3=", "1:6="} << QStringList{};
        // An empty encode field shows None, and an empty power field leaves High showing.
        QTest::newRow("empty TX, none text, empty tone, empty option")
            << "\tNone\t\t\tNarrow" << 3 << 1
            << QStringList{"1:3=", "1:4=None", "1:5=None", "1:6=High", "1:7=Narrow"}
            << QStringList{};
        QTest::newRow("option texts in any case")
            << "HIGH\tnarrow\tYes\tno\tyes" << 6 << 1
            << QStringList{"1:6=High", "1:7=Narrow", "1:8=Yes", "1:9=No", "1:10=Yes"}
            << QStringList{};
    }
    void pastesThroughTheChannelRules() {
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(int, channel);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, notes);
        const PasteResult result = paste(text, column, channel);
        QCOMPARE(describe(result.Notes), notes);
        for (const QString &entry : expected) {
            const QStringList parts = entry.split(u'=');
            const QStringList at = parts.at(0).split(u':');
            QCOMPARE(cell(at.at(1).toInt(), at.at(0).toInt()), parts.at(1));
        }
        // Invariant: a row holds a channel exactly when it has the used mark and options.
        for (int n = 1; n <= all.ChannelCount; ++n) {
            const int row = TChannelTable::RowOf(n);
            const bool holds = table.HoldsChannel(row);
            QCOMPARE(table.CodeText(TChannelTable::ColChannel, row) == QLatin1String("1"), holds);
            QCOMPARE(table.IsReadOnly(TChannelTable::ColTx, row), !holds);
            for (int option = TChannelTable::ColPower; option <= TChannelTable::ColBusyLockout;
                 ++option)
                QCOMPARE(table.CodeText(option, row).isEmpty(), !holds);
        }
    }

    void pastePastTheLastChannelAndColumn() {
        // Channel 16 is the last channel, so 463 and 464 fall past it. They are counted in
        // RowsBeyond, and the row count shows that the table did not grow.
        const PasteResult rows = paste(QStringLiteral("461\n462\n463\n464\n"), 2, 15);
        QCOMPARE(cell(2, 15), QStringLiteral("461.00000"));
        QCOMPARE(cell(2, 16), QStringLiteral("462.00000"));
        QCOMPARE(rows.RowsBeyond, 2);
        QCOMPARE(table.RowCount(), all.ChannelCount + 2);

        // Column 10 is the last one, so x and y are counted in ColumnsBeyond and add no notes.
        const PasteResult columns = paste(QStringLiteral("Yes\tx\ty\n"), 10, 1);
        QCOMPARE(cell(10, 1), QStringLiteral("Yes"));
        QCOMPARE(columns.ColumnsBeyond, 2);
        QVERIFY(columns.Notes.isEmpty());

        // A start outside the channel rows takes nothing.
        QVERIFY(!paste(QStringLiteral("450"), 2, 17).Changed);
        // Channel 0 and channel 17 both lie outside the channel rows.
        QVERIFY(!paste(QStringLiteral("450"), 2, 0).Changed);
    }
};

// No application object is created, so these tests must not depend on an event loop or on widgets.
QTEST_APPLESS_MAIN(TestChannelPaste)
#include "tst_ChannelPaste.moc"
