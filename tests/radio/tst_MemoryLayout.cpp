/*
 * Checks MemoryLayout against fixed tables for a 16-channel, 39-spare layout and a 32-channel,
 * 23-spare layout. The tests cover three things. First, where each region kind sits in the radio's
 * address space and in the data file. Second, that the file walk, the write walk and the read walk
 * agree with the file size. Third, how KeepUnmodelledBits and MemoryImage merge newly encoded
 * blocks with source bytes. Blocks are 16 bytes throughout, and the two helpers turn a Block to
 * and from hex so that every expectation reads as a 32-digit hex string.
 */
#include "radio/MemoryImage.h"
#include "radio/MemoryLayout.h"

#include <QTest>

Q_DECLARE_METATYPE(MemoryRegionKind)

namespace {

using Kind = MemoryRegionKind;

// Reads exactly 16 bytes from data() and gives 32 lowercase hex digits.
QByteArray hexOf(const Block &block) {
    return QByteArray(reinterpret_cast<const char *>(block.data()), 16).toHex();
}

// Bytes the hex does not supply stay zero because the block is value-initialised, and bytes past
// 16 are dropped; "ab" gives 0xab followed by fifteen zero bytes.
Block blockOfHex(const char *hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    Block block{};
    std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), 16), block.begin());
    return block;
}

} // namespace

class TestMemoryLayout : public QObject {
    Q_OBJECT

private slots:
    // Where each region lies, for the two models of the catalogue (16 channels, 39 spare
    // blocks) and for a larger one that also has channel maps.
    void regions_data() {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("spares");
        QTest::addColumn<MemoryRegionKind>("kind");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<int>("radioAddress");
        QTest::addColumn<int>("fileBlock");
        // A -1 radio address marks a region that is never sent to the radio, and a -1 file block
        // marks one the file does not hold. The file positions add up: 1 header + 16 channels + 38
        // spares = 55, so option is block 55, the four message blocks are 56-59, basic is 60 and
        // ident is 61.
        QTest::newRow("16: header") << 16 << 39 << Kind::FileHeader << 1 << -1 << 0;
        // The first block is block 0 of the radio, so the channels begin one block later, at
        // 0x010.
        QTest::newRow("16: first block") << 16 << 39 << Kind::FirstBlock << 1 << 0x000 << -1;
        QTest::newRow("16: channels") << 16 << 39 << Kind::Channels << 16 << 0x010 << 1;
        QTest::newRow("16: spares") << 16 << 39 << Kind::SpareBlocks << 38 << -1 << 17;
        QTest::newRow("16: option") << 16 << 39 << Kind::OptionSettings << 1 << 0x2B0 << 55;
        QTest::newRow("16: messages") << 16 << 39 << Kind::MessageLines << 4 << 0x380 << 56;
        QTest::newRow("16: basic") << 16 << 39 << Kind::BasicSettings << 1 << 0x3C0 << 60;
        QTest::newRow("16: ident") << 16 << 39 << Kind::ModelIdent << 1 << 0x3D0 << 61;
        // A layout without maps still answers for the map kind, with zero blocks and both
        // positions -1.
        QTest::newRow("16: no map") << 16 << 39 << Kind::ChannelMap << 0 << -1 << -1;
        // With 32 channels at 0x010 the channels run up to 0x210. The other regions keep their
        // addresses, and the map takes 0x2C0 in the radio and file blocks 62-65.
        QTest::newRow("32: channels") << 32 << 23 << Kind::Channels << 32 << 0x010 << 1;
        QTest::newRow("32: messages") << 32 << 23 << Kind::MessageLines << 4 << 0x380 << 56;
        QTest::newRow("32: map") << 32 << 23 << Kind::ChannelMap << 4 << 0x2C0 << 62;
    }
    void regions() {
        QFETCH(int, channels);
        QFETCH(int, spares);
        QFETCH(MemoryRegionKind, kind);
        // Each row builds a fresh layout from its two counts, so rows share nothing.
        const MemoryRegion region = MemoryLayout(channels, spares).region(kind);
        QTEST(region.blocks, "blocks");
        QTEST(region.radioAddress, "radioAddress");
        QTEST(region.fileBlock, "fileBlock");
    }

    // A data file is its regions end to end; the exchanges skip the file's own blocks, and a
    // read every block a write sends but the maps, which are rebuilt from the channels.
    void walksAgreeWithTheFile_data() {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("spares");
        QTest::addColumn<qsizetype>("fileSize");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("read");
        // File size is 62 blocks × 16 = 992. The write walk is 1 first + 16 channels + 1 option +
        // 4 messages + 1 basic + 1 ident = 24 blocks. With maps the write walk is 32 + 8 + 4 map
        // blocks = 44, and the read walk drops the 4 map blocks to leave 40.
        QTest::newRow("catalogue models") << 16 << 39 << qsizetype(992) << 24 << 24;
        QTest::newRow("with maps") << 32 << 23 << qsizetype(1056) << 44 << 40;
    }
    void walksAgreeWithTheFile() {
        QFETCH(int, channels);
        QFETCH(int, spares);
        const MemoryLayout layout(channels, spares);
        QTEST(layout.fileSize(), "fileSize");
        QTEST(MemoryLayout::BlockCount(layout.written()), "written");
        QTEST(MemoryLayout::BlockCount(layout.read()), "read");

        // next counts file blocks, so each region must start where the previous one ended;
        // fileRegionOf must map every block inside a region back to that region's kind.
        int next = 0;
        for (const MemoryRegion &region : layout.inFile()) {
            QCOMPARE(region.fileBlock, next);
            for (int block = 0; block < region.blocks; ++block)
                QCOMPARE(layout.fileRegionOf(region.fileBlock + block), region.kind);
            next += region.blocks;
        }
        // The regions cover the whole file, with no gap and no tail.
        QCOMPARE(qsizetype(next) * 16, layout.fileSize());
        QCOMPARE(layout.written().first().kind, Kind::FirstBlock);
        for (const MemoryRegion &region : layout.written()) {
            // Every region sent to the radio needs a real address on a block boundary.
            QVERIFY(region.radioAddress >= 0);
            QCOMPARE(region.radioAddress % 16, 0);
        }
    }

    // The bits a window shows are encoded; every other bit comes from the source.
    void keepsTheBitsTheProgramDoesNotShow_data() {
        QTest::addColumn<MemoryRegionKind>("kind");
        QTest::addColumn<QByteArray>("expected");
        // The encoded block is all 0x11 and the source is all 0xa5. For a channel, byte 12 takes
        // bits 5-7 from the source (0xa5 & 0xe0 = 0xa0) and bits 0-4 from the encoded byte (0x11 &
        // 0x1f = 0x11), giving 0xb1. Bytes 13-15 come whole from the source.
        QTest::newRow("channel: bytes 13-15, flag bits 5-7")
            << Kind::Channels << QByteArray("111111111111111111111111b1a5a5a5");
        QTest::newRow("option: bytes 10-15")
            << Kind::OptionSettings << QByteArray("11111111111111111111a5a5a5a5a5a5");
        // Byte 0 combines source bits 2-7 (0xa4) with encoded bits 0-1 (0x01), which happens to
        // give 0xa5 again.
        QTest::newRow("basic: byte 0 bits 2-7, bytes 4-15")
            << Kind::BasicSettings << QByteArray("a5111111a5a5a5a5a5a5a5a5a5a5a5a5");
        QTest::newRow("ident: bytes 8-15")
            << Kind::ModelIdent << QByteArray("1111111111111111a5a5a5a5a5a5a5a5");
        QTest::newRow("message: all modelled")
            << Kind::MessageLines << QByteArray("11111111111111111111111111111111");
        QTest::newRow("spare: none modelled")
            << Kind::SpareBlocks << QByteArray("a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5");
    }
    void keepsTheBitsTheProgramDoesNotShow() {
        QFETCH(MemoryRegionKind, kind);
        // Two different fill patterns make the origin of each byte readable in the result.
        const Block encoded = blockOfHex("11111111111111111111111111111111");
        const Block source = blockOfHex("a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5");
        QTEST(hexOf(MemoryLayout::KeepUnmodelledBits(encoded, source, kind)), "expected");
    }

    // Only known blocks lend their bits, and an image of another size lends none.
    void imageLendsOnlyItsKnownBlocks() {
        const MemoryLayout layout(16, 39);
        MemoryImage image(layout.fileSize());
        const int channel = layout.region(Kind::Channels).fileBlock;
        const int basic = layout.region(Kind::BasicSettings).fileBlock;
        // The image holds only this one channel block; the basic block stays unknown.
        image.setBlock(channel, blockOfHex("00000000000000000000000000e0abcd"));

        QByteArray encoded(layout.fileSize(), char(0x00));
        // The encoded buffer is all zero, and the set block's nonzero bytes (13-15) are bytes a
        // channel keeps from its source. So the channel block comes back exactly as set, while the
        // unknown basic block lends nothing.
        image.keepUnmodelledBits(encoded, layout);
        QCOMPARE(encoded.mid(channel * 16, 16).toHex(),
                 QByteArray("00000000000000000000000000e0abcd"));
        QCOMPARE(encoded.mid(basic * 16, 16), QByteArray(16, char(0x00)));

        // A buffer one block short of the layout's file size is left untouched.
        QByteArray shorter(layout.fileSize() - 16, char(0x00));
        image.keepUnmodelledBits(shorter, layout);
        QCOMPARE(shorter, QByteArray(layout.fileSize() - 16, char(0x00)));

        // An image made from a whole data file counts its blocks as known, while a fresh image of
        // the same size knows none.
        const MemoryImage file = MemoryImage::OfDataFile(QByteArray(layout.fileSize(), char(0x77)));
        QVERIFY(file.block(basic).has_value());
        QVERIFY(!MemoryImage(layout.fileSize()).block(basic).has_value());
    }
};

QTEST_GUILESS_MAIN(TestMemoryLayout)
#include "tst_MemoryLayout.moc"
