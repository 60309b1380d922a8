/*
 * Builds, for one channel count and spare-block count, the table of memory regions with each
 * region's radio address and data-file block. The read and write sequences, the file size and the
 * bit merging all derive from this one list. Region order in m_regions is file order, because the
 * constructor hands out file blocks as it appends. ModelledBits and KeepUnmodelledBits decide,
 * byte by byte, which bits the program owns and which go back to the radio unchanged.
 */
#include "radio/MemoryLayout.h"

#include "app/RadioModel.h"
#include "radio/FunctionSettings.h"

#include <algorithm>

namespace {

constexpr int kBlockSize = 16;
constexpr int kMessageBlocks = 4;
constexpr int kChannelMapBlocks = 4;
constexpr int kChannelsWithoutMap = 16;
// The option settings and the channel maps lie among the radio's spare blocks, at fixed places
// whatever the channel count.
constexpr int kOptionSettingsAddress = 0x02B0;
constexpr int kChannelMapAddress = 0x02C0;

Block filled(quint8 byte) {
    Block block;
    block.fill(byte);
    return block;
}

} // namespace

MemoryLayout::MemoryLayout(int channelCount, int spareBlocks)
    : m_channelCount(std::max(channelCount, 0)) {
    using Kind = MemoryRegionKind;
    // Negative counts are clamped to zero, so every region's block count is never negative.
    const int spares = std::max(spareBlocks, 0);
    // A data file has one spare block less than the radio: its header takes the place of the
    // radio's first block, and the option settings that of a spare.
    const int fileSpares = std::max(spares - 1, 0);
    // Running file position: each add takes the next blocks, so file blocks follow the call order
    // below.
    int fileBlock = 0;
    const auto add = [&](Kind kind, int blocks, int radioAddress) {
        m_regions.append({kind, blocks, radioAddress, fileBlock});
        fileBlock += blocks;
    };
    // Address just past block 0, the channels and all the radio's spares. With 16 channels and 4
    // spares this is (1+16+4)*16 = 336 (0x150). The messages then lie at 0x150, the basic settings
    // at 0x190 and the model ident at 0x1A0.
    const int afterSpares = (1 + m_channelCount + spares) * kBlockSize;
    // With 16 channels and 4 spares the file holds the header (block 0), channels 1 to 16, three
    // spares 17 to 19, the option settings 20, the messages 21 to 24, the basic settings 25 and
    // the ident 26: 27 blocks, 432 bytes.
    add(Kind::FileHeader, 1, -1);
    add(Kind::Channels, m_channelCount, kBlockSize);
    add(Kind::SpareBlocks, fileSpares, -1);
    add(Kind::OptionSettings, 1, kOptionSettingsAddress);
    add(Kind::MessageLines, kMessageBlocks, afterSpares);
    add(Kind::BasicSettings, 1, afterSpares + kMessageBlocks * kBlockSize);
    add(Kind::ModelIdent, 1, afterSpares + (kMessageBlocks + 1) * kBlockSize);
    if (hasChannelMap())
        add(Kind::ChannelMap, kChannelMapBlocks, kChannelMapAddress);
    // Has no file block, so inFile, fileSize and fileRegionOf all pass over it.
    m_regions.append({Kind::FirstBlock, 1, 0, -1});
}

MemoryLayout MemoryLayout::ForModel(const RadioModel &model) {
    return MemoryLayout(model.ChannelCount, model.SpareBlocks);
}

bool MemoryLayout::hasChannelMap() const {
    return m_channelCount > kChannelsWithoutMap;
}

MemoryRegion MemoryLayout::region(MemoryRegionKind kind) const {
    // The first region of the kind wins; a kind never added comes back with zero blocks, which
    // written drops.
    for (const MemoryRegion &region : m_regions)
        if (region.kind == kind)
            return region;
    return {kind, 0, -1, -1};
}

QList<MemoryRegion> MemoryLayout::written() const {
    using Kind = MemoryRegionKind;
    QList<MemoryRegion> regions;
    // Memory order up to the model ident; the option settings and the maps follow, as the
    // radio takes them last.
    for (Kind kind : {Kind::FirstBlock, Kind::Channels, Kind::MessageLines, Kind::BasicSettings,
                      Kind::ModelIdent, Kind::OptionSettings, Kind::ChannelMap}) {
        const MemoryRegion found = region(kind);
        if (found.blocks > 0)
            regions.append(found);
    }
    return regions;
}

QList<MemoryRegion> MemoryLayout::read() const {
    QList<MemoryRegion> regions = written();
    regions.removeIf(
        [](const MemoryRegion &region) { return region.kind == MemoryRegionKind::ChannelMap; });
    return regions;
}

QList<MemoryRegion> MemoryLayout::inFile() const {
    QList<MemoryRegion> regions;
    for (const MemoryRegion &region : m_regions)
        if (region.fileBlock >= 0)
            regions.append(region);
    return regions;
}

int MemoryLayout::BlockCount(const QList<MemoryRegion> &regions) {
    int count = 0;
    for (const MemoryRegion &region : regions)
        count += region.blocks;
    return count;
}

qsizetype MemoryLayout::fileSize() const {
    return qsizetype(BlockCount(inFile())) * kBlockSize;
}

MemoryRegionKind MemoryLayout::fileRegionOf(int fileBlock) const {
    // Only regions present in files are searched, so the radio's block 0 is never matched.
    for (const MemoryRegion &region : m_regions)
        if (region.fileBlock >= 0 && fileBlock >= region.fileBlock &&
            fileBlock < region.fileBlock + region.blocks)
            return region.kind;
    // Any block outside every region counts as spare, whose mask is all zeros, so the source block
    // is kept whole.
    return MemoryRegionKind::SpareBlocks;
}

Block MemoryLayout::KeepUnmodelledBits(const Block &encoded, const Block &source,
                                       MemoryRegionKind kind) {
    const Block modelled = ModelledBits(kind);
    Block kept;
    // Takes modelled bits from encoded and the rest from source. For example, with mask 0x1F,
    // encoded 0x05 and source 0xE3 the result is 0x05 | 0xE0 = 0xE5.
    for (std::size_t i = 0; i < kept.size(); ++i)
        kept[i] = quint8((encoded[i] & modelled[i]) | (source[i] & ~modelled[i]));
    return kept;
}

Block MemoryLayout::ModelledBits(MemoryRegionKind kind) {
    using Kind = MemoryRegionKind;
    Block bits = filled(0x00);
    switch (kind) {
    case Kind::FileHeader:
    case Kind::MessageLines:
    case Kind::ChannelMap:
        return filled(0xFF);
    case Kind::FirstBlock:
    case Kind::SpareBlocks:
        return bits;
    // Bytes 0 to 11 are fully modelled; byte 12 only in its low five bits; bytes 13 to 15 stay the
    // radio's.
    case Kind::Channels:
        // Frequencies and tones; of the flag byte the five option bits.
        std::fill_n(bits.begin(), 12, quint8(0xFF));
        bits[12] = 0x1F;
        return bits;
    case Kind::OptionSettings:
    case Kind::BasicSettings: {
        const SettingBlock block =
            kind == Kind::BasicSettings ? SettingBlock::Basic : SettingBlock::Option;
        // Each setting of the block contributes its mask shifted to its bit position, ORed into
        // its byte, so settings sharing a byte combine.
        for (const FunctionSetting &setting : kFunctionSettings)
            if (setting.block == block)
                bits[setting.byte] |= quint8(setting.mask << setting.shift);
        return bits;
    }
    // Only the first eight bytes are modelled; the other eight return as the radio held them.
    case Kind::ModelIdent:
        std::fill_n(bits.begin(), 8, quint8(0xFF));
        return bits;
    }
    return bits;
}
