// The whole-data snapshot behind undo: it takes every cell, record, model and bit, and puts
// back only the parts a step changed, in the language shown now.

#include "app/AppState.h"
#include "app/Catalogue.h"
#include "radio/ChannelTable.h"
#include "radio/DataSnapshot.h"
#include "radio/ProgramData.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Shorthand for the RX column, the column addChannel writes.
constexpr int kRx = TChannelTable::ColRx;

// Program data in a temporary folder, with the first catalogue model and its default band selected
// and the table sized to that model's channel count.
struct Data {
    Data() {
        db.DataModuleCreate(folder.path());
        SelectModel(*db.All, *db.KnownModels->ModelAt(0));
        SelectBand(*db.All, db.All->Model->DefaultBand);
        table.ResetChannels(db.All->ChannelCount, texts);
    }
    // Bundles references to every part a snapshot takes and restores, so take and
    // RestoreWhereDiffers always see the same objects.
    EditableData editable() {
        return {table, texts, *db.Fun, *db.EnMsg, *db.TestFre, *db.All, *db.Image};
    }
    TDataSnapshot take() { return TDataSnapshot::Take(editable()); }
    // Types the RX text into the channel's row, then lets FillNewChannel fill the rest of the row
    // as for a new channel.
    void addChannel(int channel, const QString &rx) {
        table.SetDisplayText(kRx, TChannelTable::RowOf(channel), rx);
        table.FillNewChannel(TChannelTable::RowOf(channel), texts);
    }

    TestFolder folder;
    ProgramData db;
    ChannelTexts texts = ChannelTexts::BuiltIn();
    TChannelTable table;
};

} // namespace

class tst_DataSnapshot : public QObject {
    Q_OBJECT
private slots:
    void everyPartComesBack();
    void partsTheStepLeftAloneStayAsTheyAreNow();
    void channelsComeBackInTheCurrentLanguage();
};

void tst_DataSnapshot::everyPartComesBack() {
    Data d;
    d.addChannel(1, QStringLiteral("446.00000"));
    const TDataSnapshot before = d.take();

    // Every kind of thing a step can change, at once.
    d.addChannel(2, QStringLiteral("447.00000"));
    d.table.SetCodeText(TChannelTable::ColPower, TChannelTable::RowOf(1), QStringLiteral("1"));
    d.table.SetReadOnly(TChannelTable::ColTx, TChannelTable::RowOf(3), false);
    d.db.Fun->SquelchLevel = 9;
    d.db.EnMsg->LineB = QStringLiteral("B");
    d.db.TestFre->TxFreq[16] = QStringLiteral("1.00000");
    d.db.All->ChannelUsedBits = QStringLiteral("1100");
    d.db.All->ScanAddBits = QStringLiteral("0100");
    SelectModel(*d.db.All, *d.db.KnownModels->ModelAt(1));
    SelectBand(*d.db.All, d.db.All->Model->DefaultBand);
    // This row count differs from before's, so the restore has to change the table's shape as well
    // as its cells.
    d.table.ResetChannels(d.db.All->ChannelCount + 2, d.texts); // another row count
    const TDataSnapshot after = d.take();
    QVERIFY(!(after == before));

    QSignalSpy resets(&d.table, &TChannelTable::tableReset);
    // Writes before's values onto the live data wherever before and after differ; the reverse call
    // below must undo that just as completely.
    before.RestoreWhereDiffers(after, d.editable());
    QVERIFY(d.take() == before);
    QCOMPARE(resets.count(), 1); // views redraw once, not per cell
    QCOMPARE(d.db.All->Model, d.db.KnownModels->ModelAt(0));
    after.RestoreWhereDiffers(before, d.editable());
    QVERIFY(d.take() == after);
}

void tst_DataSnapshot::partsTheStepLeftAloneStayAsTheyAreNow() {
    Data d;
    const TDataSnapshot before = d.take();
    d.addChannel(1, QStringLiteral("446.00000"));
    const TDataSnapshot after = d.take();
    // Changed since, outside any step: a band chosen in the band box.
    const QString band = d.db.All->Model->Bands.constLast();
    QVERIFY(band != d.db.All->BandText);
    SelectBand(*d.db.All, band);

    before.RestoreWhereDiffers(after, d.editable());
    // Channel 1 existed only in after, so restoring before empties its RX cell.
    QCOMPARE(d.table.DisplayText(kRx, TChannelTable::RowOf(1)), QString());
    QCOMPARE(d.db.All->BandText, band);
}

void tst_DataSnapshot::channelsComeBackInTheCurrentLanguage() {
    Data d;
    d.addChannel(1, QStringLiteral("446.00000"));
    const TDataSnapshot before = d.take();
    d.addChannel(2, QStringLiteral("447.00000"));
    const TDataSnapshot after = d.take();

    ChannelTexts other = d.texts;
    other.NoneText = QStringLiteral("Kein");
    other.PowerItems = {QStringLiteral("Niedrig"), QStringLiteral("Hoch")};
    other.ColumnLayout[0] = QStringLiteral("Kanal");
    // Switches the table's texts after both snapshots were taken.
    d.table.RefreshChannelTexts(other);
    d.texts = other;

    // Restored rows are written with the texts now in use: the decode cell shows the new NoneText,
    // the power cell shows the new item for its stored code, and the title row shows the new
    // heading.
    before.RestoreWhereDiffers(after, d.editable());
    const int row = TChannelTable::RowOf(1);
    QCOMPARE(d.table.DisplayText(TChannelTable::ColDecode, row), QStringLiteral("Kein"));
    QCOMPARE(d.table.DisplayText(TChannelTable::ColPower, row),
             other.PowerItems.at(d.table.CodeText(TChannelTable::ColPower, row).toInt()));
    QCOMPARE(d.table.DisplayText(TChannelTable::ColChannel, TChannelTable::kTitleRow),
             QStringLiteral("Kanal"));
    // Channel 2 is removed again, whatever the language.
    QCOMPARE(d.table.DisplayText(kRx, TChannelTable::RowOf(2)), QString());
}

QTEST_MAIN(tst_DataSnapshot)
#include "tst_DataSnapshot.moc"
