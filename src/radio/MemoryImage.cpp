#include "radio/MemoryImage.h"

#include "radio/MemoryLayout.h"

#include <cstring>

namespace {

constexpr int kBlockSize = 16;

} // namespace

MemoryImage::MemoryImage(qsizetype fileSize)
    : m_bytes(fileSize / kBlockSize * kBlockSize, char(0xFF)),
      m_known(fileSize / kBlockSize, false) {}

MemoryImage MemoryImage::OfDataFile(const QByteArray &bytes) {
    MemoryImage image(bytes.size());
    std::memcpy(image.m_bytes.data(), bytes.constData(), image.m_bytes.size());
    image.m_known.fill(true);
    return image;
}

void MemoryImage::setBlock(int fileBlock, const Block &block) {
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
        if (!m_known.at(index))
            continue;
        const Block modelled = MemoryLayout::ModelledBits(layout.fileRegionOf(index));
        const qsizetype at = qsizetype(index) * kBlockSize;
        for (int i = 0; i < kBlockSize; ++i) {
            const auto ours = quint8(encoded.at(at + i));
            const auto theirs = quint8(m_bytes.at(at + i));
            encoded[at + i] = char((ours & modelled[i]) | (theirs & ~modelled[i]));
        }
    }
}
