#pragma once

#include "radio/BlockCodec.h"

#include <QByteArray>
#include <QList>

#include <optional>

class MemoryLayout;

// The bytes the current data were read from a radio or loaded from a file, in data file order.
// A block is known when the source had it: a read leaves the file header and the spare blocks
// unknown, a new file knows none. Encoding lays the known blocks' bits that the program does not
// model over what it encodes, so a radio gets back every bit it held that no window shows.
class MemoryImage {
public:
    MemoryImage() = default;
    // A source of fileSize bytes of which no block is known yet.
    explicit MemoryImage(qsizetype fileSize);
    // The bytes of a data file, every block known.
    static MemoryImage OfDataFile(const QByteArray &bytes);

    bool isEmpty() const { return m_bytes.isEmpty(); }
    qsizetype size() const { return m_bytes.size(); }
    void setBlock(int fileBlock, const Block &block);
    std::optional<Block> block(int fileBlock) const;

    // encoded is a data file of layout: where this image is of the same size, each of its
    // known blocks gives encoded every bit that the layout does not model.
    void keepUnmodelledBits(QByteArray &encoded, const MemoryLayout &layout) const;

    bool operator==(const MemoryImage &other) const = default;

private:
    QByteArray m_bytes;
    QList<bool> m_known; // one a block
};
