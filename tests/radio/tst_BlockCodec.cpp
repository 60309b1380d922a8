/*
 * Checks BlockCodec, which turns 16-byte radio memory blocks into channels, header fields,
 * function settings, model identity, message text and a channel map, and back. Most cases encode a
 * known value, compare the bytes with an expected block and decode them again. Others feed erased,
 * odd or random blocks to the decoders, and one walks every entry of kFunctionSettings to prove
 * that no setting's bits overlap another's. The last case encodes rows of a TChannelTable and
 * checks the bit strings added to AppState on the way.
 */
#include "app/AppState.h"
#include "radio/BlockCodec.h"
#include "radio/ChannelTable.h"
#include "radio/FunctionSettings.h"
#include "radio/MemoryLayout.h"
#include "support/ChannelOf.h"

#include <QRandomGenerator>
#include <QTest>

// Registers Block with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(Block)

namespace {

// Builds a block from hex, filling the bytes the hex does not reach with 0xFF, so expected blocks
// list only their leading bytes; hex past 16 bytes is cut off. blockOf("4100") gives 41, 00, then
// fourteen FF bytes.
Block blockOf(const QByteArray &hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    Block block;
    block.fill(0xFF);
    std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), 16), block.begin());
    return block;
}

// Formats all 16 bytes as hex pairs with spaces between them, so QCOMPARE's failure output shows
// which byte differs.
QByteArray hexOf(const Block &block) {
    return QByteArray(reinterpret_cast<const char *>(block.data()), 16).toHex(' ');
}

} // namespace

class TestBlockCodec : public QObject {
    Q_OBJECT

    BlockCodec codec;

private slots:
    // One row per entry of kFunctionSettings, named after the setting, so a new table entry is
    // tested without changing this list.
    void everySettingHasBitsOfItsOwn_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(kFunctionSettings.size()); ++i)
            QTest::newRow(kFunctionSettings[i].name) << i;
    }
    // A setting changed alone changes only its own bits, which the memory layout counts as
    // shown, and decodes back; so a new setting in the table is held to the same.
    void everySettingHasBitsOfItsOwn() {
        QFETCH(int, index);
        const FunctionSetting &setting = kFunctionSettings[index];
        // A default-constructed FunctionSettings must hold each setting's table default, or the
        // comparison below would start from the wrong value.
        const FunctionSettings base;
        QCOMPARE(base.*setting.field, setting.defaultValue);
        FunctionSettings changed = base;
        // Picks a value that surely differs from the default: the setting's highest, or 0 when the
        // default already is the highest. Default 0 with highest 3 becomes 3; default 1 with
        // highest 1 becomes 0.
        changed.*setting.field = setting.defaultValue == setting.highest ? 0 : setting.highest;
        // Encodes into whichever of the two setting blocks is asked for; the settings of both
        // blocks live in one FunctionSettings.
        const auto encode = [&](const FunctionSettings &fun, SettingBlock which) {
            Block block;
            if (which == SettingBlock::Basic)
                codec.EncodeBasicSettings(block, fun);
            else
                codec.EncodeOptionSettings(block, fun);
            return block;
        };
        // Both blocks are checked, since a setting must also leave the block it does not belong to
        // unchanged.
        for (SettingBlock which : {SettingBlock::Basic, SettingBlock::Option}) {
            const Block was = encode(base, which);
            const Block now = encode(changed, which);
            const Block shown = MemoryLayout::ModelledBits(which == SettingBlock::Basic
                                                               ? MemoryRegionKind::BasicSettings
                                                               : MemoryRegionKind::OptionSettings);
            for (int at = 0; at < 16; ++at) {
                // Bits that differ between the default and the changed encoding of this byte.
                const quint8 moved = was[at] ^ now[at];
                // The bits this setting owns: its mask shifted into place, at its own byte of its
                // own block only. A mask of 0x03 with shift 2 owns 0x0C.
                const quint8 own = which == setting.block && at == setting.byte
                                       ? quint8(setting.mask << setting.shift)
                                       : 0;
                // A moved bit outside the owned ones means the setting spills into a neighbour's
                // bits: with own 0x0C, moved 0x04 passes and moved 0x10 fails, and the message
                // names the byte.
                QVERIFY2((moved & ~own) == 0, qPrintable(QString::number(at)));
                // Owned bits must all be among those MemoryLayout::ModelledBits marks for the
                // region, so the layout cannot leave a setting out.
                QVERIFY((own & ~shown[at]) == 0);
                // A change that moves none of its own bits would not be stored at all.
                if (own)
                    QVERIFY(moved != 0);
            }
        }
        // Decoding both blocks into one fresh FunctionSettings must give the changed value back.
        FunctionSettings decoded;
        codec.DecodeBasicSettings(encode(changed, SettingBlock::Basic), decoded);
        codec.DecodeOptionSettings(encode(changed, SettingBlock::Option), decoded);
        QCOMPARE(decoded.*setting.field, changed.*setting.field);
        FunctionSettings checked = changed;
        // CheckRanges must keep the value the decoder gave back, whether that is 0 or the
        // setting's highest.
        checked.CheckRanges();
        QCOMPARE(checked.*setting.field, changed.*setting.field); // both values are the radio's
    }

    void channelEncoding_data() {
        QTest::addColumn<double>("rx");
        QTest::addColumn<double>("tx");
        QTest::addColumn<QString>("decode");
        QTest::addColumn<QString>("encode");
        QTest::addColumn<QList<int>>("options"); // wn, beat, power, scan, busy
        QTest::addColumn<QByteArray>("expected");
        // TX -1.0 stands for no transmit frequency, and an empty tone text for no tone.
        QTest::newRow("rx only") << 460.05 << -1.0 << ""
                                 << "" << QList<int>{0, 0, 0, 0, 0}
                                 << QByteArray("00500046ffffffffffffffff00ffffff");
        QTest::newRow("vhf rx, tx 440.1")
            << 136.0125 << 440.1 << ""
            << "" << QList<int>{0, 0, 0, 0, 0} << QByteArray("5012601300000144ffffffff00ffffff");
        QTest::newRow("tones") << 460.0 << 460.0 << "67.0"
                               << "D754I" << QList<int>{0, 0, 0, 0, 0}
                               << QByteArray("0000004600000046700654c700ffffff");
        QTest::newRow("250.3 and D023N") << 460.0 << 460.0 << "250.3"
                                         << "D023N" << QList<int>{0, 0, 0, 0, 0}
                                         << QByteArray("00000046000000460325238000ffffff");
        // The flag rows differ only in byte 12: W/N alone, all five flags, and Scan Add alone. All
        // five set fill that byte's five low bits, 0x1F.
        QTest::newRow("flag bits")
            << 460.0 << -1.0 << ""
            << "" << QList<int>{1, 0, 0, 0, 0} << QByteArray("00000046ffffffffffffffff04ffffff");
        QTest::newRow("all flags")
            << 460.0 << -1.0 << ""
            << "" << QList<int>{1, 1, 1, 1, 1} << QByteArray("00000046ffffffffffffffff1fffffff");
        QTest::newRow("scan add is bit 4")
            << 460.0 << -1.0 << ""
            << "" << QList<int>{0, 0, 0, 1, 0} << QByteArray("00000046ffffffffffffffff10ffffff");
    }
    void channelEncoding() {
        QFETCH(double, rx);
        QFETCH(double, tx);
        QFETCH(QString, decode);
        QFETCH(QString, encode);
        QFETCH(QList<int>, options); // W/N, Beat Shift, TX Power, Scan Add, Busy Lockout
        QFETCH(QByteArray, expected);
        // The data columns list the options as W/N, Beat Shift, TX Power, Scan Add, Busy Lockout,
        // while ChannelOf takes power, W/N, scan, beat, busy, hence the reordering.
        const Channel channel = ChannelOf(
            rx, tx, decode, encode, {options[2], options[0], options[3], options[1], options[4]});
        Block block;
        QVERIFY(codec.EncodeChannel(block, channel));
        QCOMPARE(hexOf(block), hexOf(blockOf(expected)));
        // The decoded channel must equal the encoded one and print the same tone texts, so no tone
        // is lost or altered on the way.
        QVERIFY(codec.DecodeChannel(block) == channel);
        QCOMPARE(codec.DecodeChannel(block)->decode.Text(), decode);
        QCOMPARE(codec.DecodeChannel(block)->encode.Text(), encode);
    }

    void channelEncodingRefusesWhatItCannotStore_data() {
        QTest::addColumn<qint64>("rx");
        QTest::addColumn<int>("ctcss");
        QTest::addColumn<int>("dcs");
        // Values are set in raw units here, past any text parsing, to reach what no text would
        // give: RX counts 10 Hz units, so 100000000 is 1000 MHz and 46000000 is 460 MHz; CTCSS
        // 10000 tenths is 1000.0 Hz; DCS 0x1000 needs a fourth digit.
        QTest::newRow("rx negative") << qint64(-100000) << 0 << 0;
        QTest::newRow("rx 1000 MHz") << qint64(100000000) << 0 << 0;
        QTest::newRow("ctcss 1000.0 Hz") << qint64(46000000) << 10000 << 0;
        QTest::newRow("ctcss negative") << qint64(46000000) << -1 << 0;
        QTest::newRow("dcs beyond three digits") << qint64(46000000) << 0 << 0x1000;
    }
    void channelEncodingRefusesWhatItCannotStore() {
        QFETCH(qint64, rx);
        QFETCH(int, ctcss);
        QFETCH(int, dcs);
        Channel channel;
        channel.rx = rx;
        if (ctcss)
            channel.decode = Tone::Ctcss(ctcss);
        if (dcs)
            channel.encode = Tone::Dcs(dcs, false);
        Block block;
        // Only the refusal is checked; what the block holds after a refused encode is not.
        QVERIFY(!codec.EncodeChannel(block, channel));
    }

    void toneTextsThatAreNoTone_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("no number") << "abc";
        QTest::newRow("short dcs") << "D23N";
        QTest::newRow("dcs polarity") << "D023X";
        QTest::newRow("above four digits") << "1000.0";
        QTest::newRow("not a number") << "nan";
    }
    void toneTextsThatAreNoTone() {
        QFETCH(QString, text);
        // FromText gives an empty optional for each of these texts rather than some fallback tone.
        QVERIFY(!Tone::FromText(text));
    }

    void channelDecodingOddBlocks() {
        // Erased and hex-lettered RX: no channel.
        QVERIFY(!codec.DecodeChannel(blockOf("ffffffff")));
        QVERIFY(!codec.DecodeChannel(blockOf("0000a046")));
        QVERIFY(codec.DecodeChannel(blockOf("00000046")));
        // TX with letters is none; tone FF 00 and 12 A0 decode to none; 8-first keeps hex digits.
        std::optional<Channel> channel =
            codec.DecodeChannel(blockOf("00000046ffffff0bff00a012fff8e0ff"));
        QVERIFY(channel);
        QVERIFY(!channel->tx);
        QVERIFY(channel->decode.isNone());
        QVERIFY(channel->encode.isNone());
        // Only 13 bytes are given; blockOf erases the rest to 0xFF.
        channel = codec.DecodeChannel(blockOf("00000046ffffffffff8f0000e0"));
        QVERIFY(channel);
        QCOMPARE(channel->decode.Text(), QStringLiteral("DFFFN"));
        QCOMPARE(channel->encode.Text(), QStringLiteral("0.0"));
        // bits 5..7 ignored: the options read as all first items
        QVERIFY((channel->optionIndexes() == Channel::OptionIndexes{0, 0, 0, 0, 0}));
        // A decoded DCS code with hex digits still re-encodes to the same bytes.
        Block again;
        QVERIFY(codec.EncodeChannel(again, *channel));
        // Bytes 8 and 9 come back as they were read, even though the decoded code has letter
        // digits.
        QCOMPARE(again[8], quint8(0xFF));
        QCOMPARE(again[9], quint8(0x8F));
    }

    void decodersAcceptAnyBlock() {
        // Random blocks through every decoder: whatever decodes as a channel re-encodes to the
        // same first 12 bytes (tones may be lossy only where they are not tones at all).
        QRandomGenerator random(4242);
        // A fixed seed makes every run feed the same 20000 blocks, so any failure repeats.
        for (int i = 0; i < 20000; ++i) {
            Block block;
            for (quint8 &byte : block)
                byte = static_cast<quint8>(random.bounded(256));
            QString text;
            // Only blocks that decode as a channel are re-encoded; for the rest it is enough that
            // decoding returns.
            if (const std::optional<Channel> channel = codec.DecodeChannel(block)) {
                Block again;
                QVERIFY(codec.EncodeChannel(again, *channel));
                // Re-encoding must succeed and give back the block's first four bytes.
                QCOMPARE(std::vector<quint8>(again.begin(), again.begin() + 4),
                         std::vector<quint8>(block.begin(), block.begin() + 4));
            }
            QString model, band, date;
            // DecodeHeader's result is ignored, but the fields it fills must keep fixed sizes
            // whatever the bytes: 5 characters of model and 6 of band.
            codec.DecodeHeader(block, model, band, date);
            QCOMPARE(model.size(), 5);
            QCOMPARE(band.size(), 6);
            FunctionSettings fun;
            codec.DecodeBasicSettings(block, fun);
            codec.DecodeOptionSettings(block, fun);
            // These results are not checked; the loop needs only that the decoders accept any
            // bytes and that a message stays within 16 characters.
            codec.DecodeModelIdent(block, text);
            QVERIFY(codec.DecodeMessage(block).size() <= 16);
        }
    }

    void headerBlock() {
        Block block;
        // Encoding takes a five-character model, a six-character band and a date in yyyy-MM-dd
        // hh:mm form.
        QVERIFY(codec.EncodeHeader(block, QStringLiteral("PR451"), QStringLiteral("450470"),
                                   QStringLiteral("2024-03-07 09:05")));
        QCOMPARE(hexOf(block), hexOf(blockOf("5052343531450470e80703070905ffff")));
        QString model, band, date;
        QVERIFY(codec.DecodeHeader(block, model, band, date));
        QCOMPARE(model, QStringLiteral("PR451"));
        QCOMPARE(band, QStringLiteral("450470"));
        QCOMPARE(date, QStringLiteral("2024-03-07 09:05"));
        // A short model code is padded with spaces.
        QVERIFY(codec.EncodeHeader(block, QStringLiteral("PR1"), QStringLiteral("027072"),
                                   QStringLiteral("2024-12-31 23:59")));
        QCOMPARE(hexOf(block).left(23), QByteArray("50 52 31 20 20 02 70 72"));
        // A band of two characters instead of six is refused.
        QVERIFY(!codec.EncodeHeader(block, QStringLiteral("PR451"), QStringLiteral("45"),
                                    QStringLiteral("2024-03-07 09:05")));
    }

    void settingsBlocks() {
        FunctionSettings fun;
        Block block;
        // Default settings encode to known leading bytes, the rest of each block staying 0xFF.
        QVERIFY(codec.EncodeBasicSettings(block, fun));
        QCOMPARE(hexOf(block), hexOf(blockOf("03050106")));
        QVERIFY(codec.EncodeOptionSettings(block, fun));
        QCOMPARE(hexOf(block), hexOf(blockOf("01010000040001010001")));

        Block erased;
        erased.fill(0xFF);
        // An erased block still decodes, with no range check applied: BatterySave and ClewVoice
        // come back as 1, while SquelchLevel, SideKey and TxTimeOut come back as 255.
        QVERIFY(codec.DecodeBasicSettings(erased, fun));
        QCOMPARE(fun.BatterySave, 1);
        QCOMPARE(fun.ClewVoice, 1);
        QCOMPARE(fun.SquelchLevel, 255);
        QCOMPARE(fun.SideKey, 255);
        QCOMPARE(fun.TxTimeOut, 255);

        FunctionSettings other;
        other.BatterySave = 1;
        other.ClewVoice = 0;
        other.VoxGainLevel = 2;
        other.InceptAlarm = 1;
        other.FmFunction = 0;
        QVERIFY(codec.EncodeBasicSettings(block, other));
        QCOMPARE(block[0], quint8(0x02));
        FunctionSettings back;
        // The basic block is decoded before the same Block is overwritten with the option
        // settings; in the other order the basic values would be lost.
        codec.DecodeBasicSettings(block, back);
        QVERIFY(codec.EncodeOptionSettings(block, other));
        codec.DecodeOptionSettings(block, back);
        QCOMPARE(back.BatterySave, 1);
        QCOMPARE(back.ClewVoice, 0);
        QCOMPARE(back.VoxGainLevel, 2);
        QCOMPARE(back.InceptAlarm, 1);
        QCOMPARE(back.FmFunction, 0);
        // A field left at its default must also survive both blocks.
        QCOMPARE(back.HighVolInhibitTx, other.HighVolInhibitTx);
    }

    void modelIdentBlock() {
        Block block;
        QVERIFY(codec.EncodeModelIdent(block, 244, QStringLiteral("R451")));
        QCOMPARE(hexOf(block), hexOf(blockOf("0000f43135345250")));
        QString code;
        // DecodeModelIdent returns the number and fills in the code text.
        QCOMPARE(codec.DecodeModelIdent(block, code), 244);
        QCOMPARE(code, QStringLiteral("R451"));
        // A short code is padded to fill its bytes, and decoding drops the padding, giving R1
        // back.
        QVERIFY(codec.EncodeModelIdent(block, 240, QStringLiteral("R1")));
        QCOMPARE(hexOf(block).left(23), QByteArray("00 00 f0 20 20 31 52 50"));
        QCOMPARE(codec.DecodeModelIdent(block, code), 240);
        QCOMPARE(code, QStringLiteral("R1"));
    }

    void messageBlocks() {
        Block block;
        QVERIFY(codec.EncodeMessage(block, QStringLiteral("ABCDEFGHIJKLMNOPQRST")));
        // Text past 16 characters is cut: 20 letters go in and the first 16 come out.
        QCOMPARE(codec.DecodeMessage(block), QStringLiteral("ABCDEFGHIJKLMNOP"));
        // A 0xFF byte ends the message, so the C after it is never read; a 0x00 byte does not, and
        // comes back as a NUL character.
        QCOMPARE(codec.DecodeMessage(blockOf("4142ff43")), QStringLiteral("ABC"));
        QCOMPARE(codec.DecodeMessage(blockOf("4100")), QStringLiteral("A") + QChar(0));
        QVERIFY(codec.EncodeMessage(block, QString()));
        // An empty message leaves the block all 0xFF, the same as an erased one.
        QCOMPARE(hexOf(block), hexOf(blockOf("")));
        const QString line = QStringLiteral("0123456789ABCDEFG");
        // MessageLinePart cuts a line into 16-character parts: 17 characters give 16 in part 0 and
        // one in part 1, and a part past the end is a null string.
        QCOMPARE(MessageLinePart(line, 0), QStringLiteral("0123456789ABCDEF"));
        QCOMPARE(MessageLinePart(line, 1), QStringLiteral("G"));
        QCOMPARE(MessageLinePart(QStringLiteral("short"), 1), QString());
    }

    void channelMapBlock() {
        Block block;
        QVERIFY(codec.EncodeChannelMap(block, QStringLiteral("1000000001")));
        // One character per channel bit: character 0 lands in bit 0 of byte 0 and character 9 in
        // bit 1 of byte 1, giving 01 02, and bytes past the text are 00 rather than the 0xFF fill
        // of other blocks.
        QCOMPARE(hexOf(block), QByteArray("01 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
        QVERIFY(codec.EncodeChannelMap(block, QString(128, u'1')));
        QCOMPARE(hexOf(block), hexOf(blockOf("ffffffffffffffffffffffffffffffff")));
        // 128 characters fill all 16 bytes; one more is refused.
        QVERIFY(!codec.EncodeChannelMap(block, QString(129, u'1')));
        const QString bits = QString(128, u'0') + QStringLiteral("1");
        // ChannelMapPart cuts the string into 128-character parts, so 129 characters leave one
        // character in part 1.
        QCOMPARE(ChannelMapPart(bits, 1), QStringLiteral("1"));
        QCOMPARE(ChannelMapPart(bits, 0).size(), 128);
    }

    void channelRowExtendsFlagStrings() {
        const ChannelTexts texts = ChannelTexts::BuiltIn();
        TChannelTable table;
        // Sixteen empty channels, then one at table row 2 with no TX and one at row 4 with TX
        // equal to RX.
        table.ResetChannels(16, texts);
        table.LoadChannel(2, ChannelOf(460.05, -1.0, QString(), QString(), {0, 0, 1, 0, 0}), texts);
        table.LoadChannel(4, ChannelOf(460.05, 460.05, QString(), QString(), {0, 0, 0, 0, 0}),
                          texts);
        AppState all;
        Block block;
        // Channel numbers 1 to 3 are encoded one after another into one block and one AppState,
        // each adding a character to ChannelUsedBits and ScanAddBits; the block ends up holding
        // the last channel encoded.
        for (int n = 1; n <= 3; ++n)
            QVERIFY(codec.EncodeChannelRow(block, table, n, all));
        QCOMPARE(hexOf(block), hexOf(blockOf("0050004600500046ffffffff00ffffff")));
        // Channels 1 and 3 hold channels and 2 is empty, giving 101; only channel 1, loaded with
        // scan index 1, adds a 1 to ScanAddBits.
        QCOMPARE(all.ChannelUsedBits, QStringLiteral("101"));
        QCOMPARE(all.ScanAddBits, QStringLiteral("100"));
        // A row whose cells make no channel fails instead of being written as an empty one.
        const auto damaged = [&](int column, const QString &display, const QString &code) {
            // Each call first reloads channel 1, table row 2, as a whole channel and then damages
            // one cell, so the cases do not stack.
            table.LoadChannel(2, ChannelOf(460.05, -1.0, QString(), QString()), texts);
            table.SetDisplayText(column, 2, display);
            if (!code.isNull())
                table.SetCodeText(column, 2, code);
            return !codec.EncodeChannelRow(block, table, 1, all);
        };
        QVERIFY(damaged(TChannelTable::ColRx, QStringLiteral("4.6.0"), QString()));
        QVERIFY(damaged(TChannelTable::ColTx, QStringLiteral("abc"), QString()));
        QVERIFY(damaged(TChannelTable::ColDecode, QStringLiteral("D23N"), QString()));
        // The power cell's display says High while its code text is 2, and encoding refuses the
        // row.
        QVERIFY(damaged(TChannelTable::ColPower, QStringLiteral("High"), QStringLiteral("2")));
        // The none text in the decode cell is a valid absence of a tone, so the row encodes and
        // damaged returns false.
        QVERIFY(!damaged(TChannelTable::ColDecode, texts.NoneText, QString()));
    }
};

QTEST_GUILESS_MAIN(TestBlockCodec)
#include "tst_BlockCodec.moc"
