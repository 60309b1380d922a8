#pragma once

#include "radio/BlockCodec.h"

#include <QList>
#include <QtGlobal>

class RadioModel;

// The parts of a model's memory, each a run of 16-byte blocks.
enum class MemoryRegionKind {
    FileHeader,     // data files only: model, band edges and the time of saving
    FirstBlock,     // the radio's block 0: exchanged, but nothing in it is kept
    Channels,       // one block a channel
    SpareBlocks,    // data files keep them for their size; the radio's are never exchanged
    OptionSettings, // the radio takes it with its own write command
    MessageLines,   // two lines of two halves
    BasicSettings,
    ModelIdent,
    ChannelMap, // models with more than 16 channels: the used and the scan add bits
};

struct MemoryRegion {
    MemoryRegionKind kind;
    int blocks = 0;
    int radioAddress = -1; // -1: not in the radio's memory
    int fileBlock = -1;    // -1: not in data files
};

// Where each part of a model's memory lies, in the radio and in a data file. The read and write
// sequences, the data file and the virtual radio all walk this one table, so an address is
// named in one place only.
class MemoryLayout {
public:
    MemoryLayout(int channelCount, int spareBlocks);
    static MemoryLayout ForModel(const RadioModel &model);

    // The regions a write sends, in the order it sends them.
    QList<MemoryRegion> written() const;
    // The regions a read fetches, in its order: the channel maps are rebuilt from the channels
    // and never read.
    QList<MemoryRegion> read() const;
    // The regions of a data file, in file order.
    QList<MemoryRegion> inFile() const;

    MemoryRegion region(MemoryRegionKind kind) const;
    int channelCount() const { return m_channelCount; }
    bool hasChannelMap() const;
    qsizetype fileSize() const;
    static int BlockCount(const QList<MemoryRegion> &regions);

    // The bits of a block of the region that the program shows and sets; every other bit is
    // the radio's own and goes back as it came.
    static Block ModelledBits(MemoryRegionKind kind);
    // encoded, with every bit that the region does not model taken from source.
    static Block KeepUnmodelledBits(const Block &encoded, const Block &source,
                                    MemoryRegionKind kind);
    // The region that holds block `fileBlock` of a data file.
    MemoryRegionKind fileRegionOf(int fileBlock) const;

private:
    QList<MemoryRegion> m_regions; // every region, in file order, then the radio-only ones
    int m_channelCount = 0;
};
