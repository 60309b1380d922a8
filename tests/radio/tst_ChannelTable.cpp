/*
 * Exercises the channel grid that the program edits. ResetChannels lays out a title row plus one
 * row per channel. FillNewChannel, LoadChannel and ClearChannel put defaults, a whole channel or
 * nothing into a row, and ReadChannel turns a row back into a Channel. Every slot builds its own
 * table from the built-in texts, so no state passes between slots. Cells keep a shown text and a
 * separate code text, and the checks cover both, along with read-only cells, language swaps,
 * copying from the staging table and the signals that batched updates hold back.
 */
#include "radio/ChannelTable.h"
#include "support/ChannelOf.h"

#include <QSignalSpy>
#include <QTest>

using Col = TChannelTable::Column;

// Shares one set of built-in texts with every slot; a slot that needs other texts copies it first.
class TestChannelTable : public QObject {
    Q_OBJECT

    const ChannelTexts texts = ChannelTexts::BuiltIn();

    // Collects the shown text of each column from the channel number through busy lockout, ten
    // cells in order, so a whole row is compared at once; entry 0 is the channel number, which
    // .mid(1) skips.
    static QStringList rowTexts(const TChannelTable &table, int row) {
        QStringList cells;
        for (int column = Col::ColChannel; column <= Col::ColBusyLockout; ++column)
            cells << table.DisplayText(column, row);
        return cells;
    }

    // Collects the code texts of the five option columns, power through busy lockout, in the same
    // order as the five-entry option lists handed to ChannelOf.
    static QStringList optionCodes(const TChannelTable &table, int row) {
        QStringList codes;
        for (int column = Col::ColPower; column <= Col::ColBusyLockout; ++column)
            codes << table.CodeText(column, row);
        return codes;
    }

private slots:
    // Sixteen channels give 18 rows: row 1 carries the column headings, and channel n sits at
    // RowOf(n), which is row n + 1 here, since row 2 shows "1".
    void resetBuildsEmptyRows() {
        TChannelTable table;
        table.ResetChannels(16, texts);
        QCOMPARE(table.RowCount(), 18);
        QCOMPARE(table.ColumnCount(), 11);
        QCOMPARE(table.DisplayText(Col::ColRx, 1), QStringLiteral("RX Frequency"));
        QCOMPARE(table.DisplayText(Col::ColBusyLockout, 1), QStringLiteral("Busy Lockout"));
        for (int n = 1; n <= 16; ++n) {
            const int row = TChannelTable::RowOf(n);
            QCOMPARE(table.DisplayText(Col::ColChannel, row), QString::number(n));
            // A fresh row holds no channel, and only its RX cell is editable, so a channel can
            // only be started from its receive frequency.
            QVERIFY(!table.HoldsChannel(row));
            QVERIFY(!table.IsReadOnly(Col::ColRx, row));
            QVERIFY(table.IsReadOnly(Col::ColTx, row));
            QVERIFY(table.IsReadOnly(Col::ColPower, row));
        }
        // Outside the table: reads empty, writes ignored.
        table.SetDisplayText(11, 2, QStringLiteral("x"));
        // Row 18 is one past the last row of an 18-row table, just as column 11 on the line before
        // is one past the last of 11 columns.
        table.SetDisplayText(1, 18, QStringLiteral("x"));
        QCOMPARE(table.DisplayText(11, 2), QString());
        QCOMPARE(table.DisplayText(1, 18), QString());
    }

    // A reset to the same channel count must still wipe the rows rather than keep them: a filled
    // row returns to nine empty cells after its number, no code on its channel cell and a locked
    // TX cell.
    void resetOfSameSizeEmptiesEveryRow() {
        TChannelTable table;
        table.ResetChannels(16, texts);
        table.SetDisplayText(Col::ColRx, 3, QStringLiteral("460.01250"));
        table.FillNewChannel(3, texts);
        table.ResetChannels(16, texts);
        QCOMPARE(rowTexts(table, 3).mid(1), QStringList(9, QString()));
        // The channel column's code text marks a row as holding a channel: "1" after
        // FillNewChannel or LoadChannel, empty after a reset or ClearChannel.
        QCOMPARE(table.CodeText(Col::ColChannel, 3), QString());
        QCOMPARE(table.DisplayText(Col::ColChannel, 3), QStringLiteral("2"));
        QVERIFY(table.IsReadOnly(Col::ColTx, 3));
        // A smaller model drops the rows beyond its channels.
        table.ResetChannels(4, texts);
        // Four channels give six rows, two fixed rows plus one per channel.
        QCOMPARE(table.RowCount(), 6);
    }

    // FillNewChannel turns a row whose RX has just been typed into a channel: TX copies RX and
    // both tones show the None text. The options take the codes 1, 0, 1, 1, 1, shown as High,
    // Wide, No, No, No; each code indexes the column's item list.
    void newChannelGetsDefaults() {
        TChannelTable table;
        table.ResetChannels(16, texts);
        table.SetDisplayText(Col::ColRx, 2, QStringLiteral("460.01250"));
        table.FillNewChannel(2, texts);
        QCOMPARE(rowTexts(table, 2), QStringList({"1", "460.01250", "460.01250", "None", "None",
                                                  "High", "Wide", "No", "No", "No"}));
        QCOMPARE(optionCodes(table, 2), QStringList({"1", "0", "1", "1", "1"}));
        QCOMPARE(table.CodeText(Col::ColChannel, 2), QStringLiteral("1"));
        QVERIFY(!table.IsReadOnly(Col::ColTx, 2));
        // An existing TX text is kept.
        table.SetDisplayText(Col::ColRx, 3, QStringLiteral("460.00000"));
        table.SetDisplayText(Col::ColTx, 3, QStringLiteral("465.00000"));
        table.FillNewChannel(3, texts);
        QCOMPARE(table.DisplayText(Col::ColTx, 3), QStringLiteral("465.00000"));

        // ClearChannel undoes the fill: texts and option codes go empty, the channel code goes
        // empty and TX is locked again.
        table.ClearChannel(2);
        QCOMPARE(rowTexts(table, 2).mid(1), QStringList(9, QString()));
        QCOMPARE(optionCodes(table, 2), QStringList(5, QString()));
        QCOMPARE(table.CodeText(Col::ColChannel, 2), QString());
        QVERIFY(table.IsReadOnly(Col::ColTx, 2));
    }

    // Three rows cover the TX and tone cases. A tx of -1.0 means no transmit frequency and shows
    // as an empty TX cell. An empty tone shows the None text, and CTCSS and DCS tones of both
    // polarities pass unchanged; txText is the five-decimal form the TX cell must show.
    void loadThenReadGivesTheChannelBack_data() {
        QTest::addColumn<double>("rx");
        QTest::addColumn<double>("tx");
        QTest::addColumn<QString>("decode");
        QTest::addColumn<QString>("encode");
        QTest::addColumn<QString>("txText");
        QTest::newRow("no tx, no tones") << 460.05 << -1.0 << ""
                                         << ""
                                         << "";
        QTest::newRow("ctcss and dcs") << 136.0125 << 140.5 << "67.0"
                                       << "D754I"
                                       << "140.50000";
        QTest::newRow("dcs both") << 460.00625 << 460.00625 << "D023N"
                                  << "D023I"
                                  << "460.00625";
    }
    // Loads a channel into row 5 and reads it back: the cells must show what was given, and
    // ReadChannel must rebuild an equal Channel with the same tone texts, so the two stay
    // inverses.
    void loadThenReadGivesTheChannelBack() {
        QFETCH(double, rx);
        QFETCH(double, tx);
        QFETCH(QString, decode);
        QFETCH(QString, encode);
        QFETCH(QString, txText);
        TChannelTable table;
        table.ResetChannels(16, texts);
        table.LoadChannel(5, ChannelOf(rx, tx, decode, encode, {0, 1, 0, 1, 0}), texts);
        QCOMPARE(table.CodeText(Col::ColChannel, 5), QStringLiteral("1"));
        QVERIFY(!table.IsReadOnly(Col::ColTx, 5));
        QCOMPARE(table.DisplayText(Col::ColTx, 5), txText);
        QCOMPARE(table.DisplayText(Col::ColDecode, 5), decode.isEmpty() ? texts.NoneText : decode);
        // Options 0, 1, 0, 1, 0 show as Low, Narrow, Yes, No, Yes: code 0 is Low in the power
        // column, 1 is Narrow, and 0 reads Yes in the three yes/no columns.
        QCOMPARE(rowTexts(table, 5).mid(5), QStringList({"Low", "Narrow", "Yes", "No", "Yes"}));

        const std::optional<Channel> row = table.ReadChannel(5);
        QVERIFY(row);
        QVERIFY(*row == ChannelOf(rx, tx, decode, encode, {0, 1, 0, 1, 0}));
        QCOMPARE(row->decode.Text(), decode);
        QCOMPARE(row->encode.Text(), encode);
    }

    // ReadChannel gives nothing for a row never filled and for one whose RX is only blanks, even
    // when TX holds a frequency; such a row does not count as holding a channel either.
    void readOfEmptyOrBlankRowIsEmpty() {
        TChannelTable table;
        table.ResetChannels(16, texts);
        QVERIFY(!table.ReadChannel(2));
        table.SetDisplayText(Col::ColRx, 2, QStringLiteral("   "));
        table.SetDisplayText(Col::ColTx, 2, QStringLiteral("460.00000"));
        QVERIFY(!table.ReadChannel(2));
        QVERIFY(!table.HoldsChannel(2));
    }

    // TransferReadChannels rebuilds the main table from a staging table of read data. Rows filled
    // in staging become channels, and a channel the main table held that staging lacks is dropped.
    // Views learn of it through tableReset alone.
    void transferCopiesOnlyStagedChannels() {
        // Staging tables have one column more than the main table, 12 against 11.
        TChannelTable staging(TChannelTable::kStagingColumnCount);
        staging.ResetStagingTable(16);
        QCOMPARE(staging.RowCount(), 18);
        QCOMPARE(staging.ColumnCount(), 12);
        staging.SetDisplayText(Col::ColRx, 4, QStringLiteral("460.01250"));
        staging.SetDisplayText(Col::ColTx, 4, QStringLiteral("465.01250"));
        // An empty decode text in staging arrives as the None text, as the row check below shows.
        staging.SetDisplayText(Col::ColDecode, 4, QString());
        staging.SetDisplayText(Col::ColEncode, 4, QStringLiteral("D023N"));
        const QStringList codes = {"0", "1", "1", "0", "1"};
        for (int i = 0; i < 5; ++i)
            staging.SetCodeText(Col::ColPower + i, 4, codes[i]);

        TChannelTable table;
        table.ResetChannels(16, texts);
        table.LoadChannel(2, ChannelOf(150.0, -1.0, QString(), QString(), {}),
                          texts); // dropped by transfer
        QSignalSpy resets(&table, &TChannelTable::tableReset);
        QSignalSpy cells(&table, &TChannelTable::cellChanged);
        table.TransferReadChannels(staging, 16, texts);
        // No cellChanged may reach listeners during the transfer; at least one tableReset tells
        // views to reload everything.
        QCOMPARE(cells.count(), 0);
        QVERIFY(resets.count() >= 1);
        QVERIFY(!table.HoldsChannel(2));
        QCOMPARE(rowTexts(table, 4), QStringList({"3", "460.01250", "465.01250", "None", "D023N",
                                                  "Low", "Narrow", "No", "Yes", "No"}));
        QCOMPARE(optionCodes(table, 4), codes);
        QCOMPARE(table.CodeText(Col::ColChannel, 4), QStringLiteral("1"));
        QVERIFY(!table.IsReadOnly(Col::ColTx, 4));
        // Row 3 was never staged, so it holds no channel and its TX stays locked.
        QVERIFY(table.IsReadOnly(Col::ColTx, 3));
    }

    // RefreshChannelTexts swaps the language of the shown texts only. StoredText and CodeText of
    // every channel row must not change, while shown tone, option and heading texts take the new
    // language.
    void languageChangeKeepsValues() {
        TChannelTable table;
        table.ResetChannels(16, texts);
        table.LoadChannel(
            2, ChannelOf(460.0, 460.0, QString(), QStringLiteral("67.0"), {1, 0, 0, 1, 1}), texts);
        ChannelTexts german = texts;
        german.NoneText = QStringLiteral("Keiner");
        german.PowerItems = QStringList({"Niedrig", "Hoch"});
        german.YesNoItems = QStringList({"Ja", "Nein"});
        // Replacing entry 1 of ColumnLayout changes the RX heading in the title row, as checked
        // below.
        german.ColumnLayout[1] = QStringLiteral("Empfang");
        const auto keptCells = [&table] {
            QStringList cells;
            // Pairs the stored and code text of every cell below the title row; equal lists before
            // and after prove the refresh rewrote only the shown texts.
            for (int row = TChannelTable::kTitleRow + 1; row < table.RowCount(); ++row)
                for (int column = 0; column < table.ColumnCount(); ++column)
                    cells << table.StoredText(column, row) << table.CodeText(column, row);
            return cells;
        };
        const QStringList before = keptCells();
        table.RefreshChannelTexts(german);
        QCOMPARE(keptCells(), before); // a language is only how the cells are shown
        QCOMPARE(rowTexts(table, 2), QStringList({"1", "460.00000", "460.00000", "Keiner", "67.0",
                                                  "Hoch", "Wide", "Ja", "Nein", "Nein"}));
        QCOMPARE(optionCodes(table, 2), QStringList({"1", "0", "0", "1", "1"}));
        QCOMPARE(table.DisplayText(Col::ColRx, 1), QStringLiteral("Empfang"));
        // The decode cell now shows Keiner, yet ReadChannel still finds no tone, so reading goes
        // by the stored value and not by the shown text.
        QVERIFY(table.ReadChannel(2)->decode.isNone());
        QCOMPARE(table.ReadChannel(2)->encode.Text(), QStringLiteral("67.0"));
        // Empty rows are left alone.
        QCOMPARE(table.DisplayText(Col::ColDecode, 3), QString());
    }

    // Checks signal rules: a write that changes nothing emits nothing, and one cellChanged follows
    // each real change. Nested BeginUpdate and EndUpdate pairs hold back cell signals, and the
    // outermost end emits one tableReset instead.
    void signalsFollowUpdates() {
        TChannelTable table;
        table.ResetChannels(16, texts);
        QSignalSpy cells(&table, &TChannelTable::cellChanged);
        QSignalSpy resets(&table, &TChannelTable::tableReset);
        table.SetDisplayText(Col::ColRx, 2, QStringLiteral("1"));
        table.SetDisplayText(Col::ColRx, 2, QStringLiteral("1")); // no change, no signal
        QCOMPARE(cells.count(), 1);
        // The one recorded signal carries two arguments, both 2, for the RX cell of row 2.
        QCOMPARE(cells.at(0), QVariantList({2, 2}));
        table.BeginUpdate();
        table.BeginUpdate();
        table.SetDisplayText(Col::ColRx, 3, QStringLiteral("1"));
        table.EndUpdate();
        // The inner EndUpdate still leaves one level open, so nothing is reset yet.
        QCOMPARE(resets.count(), 0);
        table.EndUpdate();
        table.EndUpdate(); // unbalanced end is ignored
        QCOMPARE(cells.count(), 1);
        // Only the outermost EndUpdate reset the table, once; the write made inside the batch gave
        // no cellChanged.
        QCOMPARE(resets.count(), 1);
        table.ResetChannels(8, texts);
        // ResetChannels signals a reset of its own, outside any batch.
        QCOMPARE(resets.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestChannelTable)
#include "tst_ChannelTable.moc"
