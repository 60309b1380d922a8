/*
 * Keeps a copy of the bytes a radio or data file supplied, as 16-byte blocks, with one flag for
 * each block saying whether the source supplied it. A read fills blocks one at a time through
 * setBlock, while OfDataFile marks a whole file known at once. block hands back only known blocks.
 * keepUnmodelledBits lays each known block over a freshly encoded data file, using MemoryLayout's
 * masks for the region the block belongs to.
 */
#include "radio/MemoryImage.h"

#include "radio/MemoryLayout.h"

#include <cstring>

namespace {

constexpr int kBlockSize = 16;

} // namespace

// Sizes round down to whole blocks: 100 bytes give six blocks, that is 96 bytes of 0xFF, all
// unknown.
MemoryImage::MemoryImage(qsizetype fileSize)
    : m_bytes(fileSize / kBlockSize * kBlockSize, char(0xFF)),
      m_known(fileSize / kBlockSize, false) {}

MemoryImage MemoryImage::OfDataFile(const QByteArray &bytes) {
    MemoryImage image(bytes.size());
    // Copies only the rounded size, so a partial last block of the file is dropped.
    std::memcpy(image.m_bytes.data(), bytes.constData(), image.m_bytes.size());
    image.m_known.fill(true);
    return image;
}

void MemoryImage::setBlock(int fileBlock, const Block &block) {
    // An index outside the image is ignored and leaves every flag as it was.
    if (fileBlock < 0 || fileBlock >= m_known.size())
        return;
    std::memcpy(m_bytes.data() + qsizetype(fileBlock) * kBlockSize, block.data(), kBlockSize);
    m_known[fileBlock] = true;
}

std::optional<Block> MemoryImage::block(int fileBlock) const {
    if (fileBlock < 0 || fileBlock >= m_known.size() || !m_known.at(fileBlock))
        return std::nullopt;
    Block block;
    std::memcpy(block.data(), m_bytes.constData() + qsizetype(fileBlock) * kBlockSize, kBlockSize);
    return block;
}

void MemoryImage::keepUnmodelledBits(QByteArray &encoded, const MemoryLayout &layout) const {
    // An image of another layout (the model changed since) says nothing about these blocks.
    if (encoded.size() != m_bytes.size())
        return;
    for (int index = 0; index < m_known.size(); ++index) {
        const std::optional<Block> source = block(index);
        // An unknown block leaves encoded's bytes there untouched.
        if (!source)
            continue;
        const qsizetype at = qsizetype(index) * kBlockSize;
        Block ours;
        std::memcpy(ours.data(), encoded.constData() + at, kBlockSize);
        const Block kept =
            MemoryLayout::KeepUnmodelledBits(ours, *source, layout.fileRegionOf(index));
        std::memcpy(encoded.data() + at, kept.data(), kBlockSize);
    }
}
