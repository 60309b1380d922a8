/*
 * Drives one write to the radio. Pressing OK starts an attempt after a pause, and the identified
 * model code decides through CheckModel whether to go on, ask or refuse. On going on, proceed()
 * starts a WriteWorker, which runs off the window thread. The worker asks the session on the
 * window thread for one encoding of the data, then writes each region of the model's memory layout
 * block by block, each block in two halves. completed() reports the outcome and enables OK again.
 */
#include "link/WriteSequence.h"

#include "app/MsgBox.h"
#include "radio/ChannelTable.h"
#include "radio/DataFile.h"
#include "radio/MemoryLayout.h"
#include "radio/ProgramData.h"

#include <chrono>
#include <stdexcept>
#include <thread>

using namespace LinkProtocol;

TWriteSession::TWriteSession(ProgramData &db, const TChannelTable &channels, QObject *parent)
    : TLinkSession(db, parent), m_channels(channels) {}

void TWriteSession::pressOk() {
    // The attempt begins with the pause: a line error during it must end it.
    beginAttempt();
    // Disabled so that a second press cannot start another attempt; completed() enables it again.
    setOkEnabled(false);
    after(kWritePauseOnOk, [this] { startAttempt(); });
}

TWriteSession::ModelCheck TWriteSession::CheckModel(const QString &modelCode) const {
    const RadioModel *found = m_db.KnownModels->FindModelByCode(modelCode);
    const RadioModel *current = m_db.All->Model;
    // An unknown code asks and the current model's own code proceeds. A known other model with the
    // same channel count asks. A different count, or no current model at all, refuses.
    if (!found)
        return ModelCheck::Ask;
    if (current && modelCode == current->ModelCode)
        return ModelCheck::Proceed;
    if (current && found->ChannelCount == current->ChannelCount)
        return ModelCheck::Ask;
    return ModelCheck::Refuse;
}

void TWriteSession::identified(const QString &modelCode) {
    switch (CheckModel(modelCode)) {
    case ModelCheck::Proceed:
        proceed();
        return;
    case ModelCheck::Ask:
        // Only a Yes goes on; any other answer falls through to ending the attempt as failed.
        if (showMessage({QStringLiteral("Modforce"), m_db.Language->Modforce, modelCode},
                        MsgBoxKind::YesNo) == MsgBoxResult::Yes) {
            proceed();
            return;
        }
        break;
    case ModelCheck::Refuse:
        // The window shows the text of a file of an unknown model; the key tells the case.
        reportFailure({QStringLiteral("RadioModelMismatch"), m_db.Language->ModError, modelCode},
                      MsgBoxKind::Info);
        break;
    }
    // Both the declined and the refused paths end here, unsuccessful and without a worker.
    setPhase(Phase::Finished);
    endAttempt(false);
}

void TWriteSession::proceed() {
    setPhase(Phase::Transfer);
    after(kPauseBeforeWorker, [this] {
        const RadioModel *model = m_db.All->Model;
        if (!model) // the data name no model of the catalogue; nothing can be laid out
            model = m_db.KnownModels->FindModelByCode(m_db.All->ModelCode);
        startWorker(std::make_unique<WriteSequence::WriteWorker>(*this, newWorkerLink(), *model));
    });
}

EmbeddedMessage TWriteSession::message() const {
    // The message given to setMessage wins; otherwise the data module's EnMsg message is used.
    return m_message ? *m_message : *m_db.EnMsg;
}

std::optional<QByteArray> TWriteSession::encodeData() const {
    EmbeddedMessage msg = message();
    // Filled during encoding and dropped when this call returns.
    ChannelTexts texts;
    // Encoding only reads the channel table.
    RadioData data{const_cast<TChannelTable &>(m_channels),
                   *m_db.Fun,
                   msg,
                   *m_db.All,
                   *m_db.KnownModels,
                   *m_db.KnownBands,
                   texts,
                   *m_db.Language,
                   *m_db.Image};
    // The file's timestamp is fixed at the epoch, so it does not depend on when the write runs.
    return EncodeDataFile(data, QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
}

void TWriteSession::completed(bool ok) {
    if (ok) {
        showMessage({QStringLiteral("WriteOk"), m_db.Language->WriteOk}, MsgBoxKind::Info);
        // The progress bar is reset only after success; after a failure it keeps showing how far
        // the write got.
        setProgressPosition(0);
    }
    setOkEnabled(true);
    endAttempt(ok);
}

namespace WriteSequence {

WriteWorker::WriteWorker(TWriteSession &session, std::shared_ptr<WorkerLink> link,
                         const RadioModel &model)
    : TLinkWorker(session, std::move(link)), m_writer(session), m_model(model) {}

void WriteWorker::writeBlock(int address, const Block &block, quint8 command) {
    // Each block goes out as two frames, at address and at address + kHalfSize, each carrying its
    // half of the block's bytes.
    for (int half = 0; half < 2; ++half) {
        const QByteArray frame =
            WriteFrame(command, address + half * kHalfSize, block.data() + half * kHalfSize);
        // The radio's answer byte is not examined: any value completes the half.
        const bool answered = transfer(frame, 1, nullptr);
        // The pause follows every frame, answered or not, before the next frame or the throw.
        std::this_thread::sleep_for(std::chrono::milliseconds(kPauseAfterWriteReply));
        if (!answered)
            throw std::runtime_error("no reply");
    }
    // Progress counts whole blocks, matching the maximum set from BlockCount.
    advanceProgress();
}

bool WriteWorker::runSequence() {
    onWindowThread([&] { session().workerStarted(); });
    // A radio that does not acknowledge ends the sequence with false rather than an exception.
    if (!acknowledge())
        return false;

    std::optional<QByteArray> file;
    // Encoding reads window-side state, so it runs on the window thread; the result comes back
    // through the captured reference.
    onWindowThread([&] { file = m_writer.encodeData(); });
    if (!file)
        throw std::runtime_error("channel cannot be encoded");

    const MemoryLayout layout = MemoryLayout::ForModel(m_model);
    const QList<MemoryRegion> regions = layout.written();
    setProgressMaximum(MemoryLayout::BlockCount(regions));
    for (const MemoryRegion &region : regions) {
        // Option-settings regions use their own write command; every other region uses kWrite.
        const quint8 command =
            region.kind == MemoryRegionKind::OptionSettings ? kWriteOption : kWrite;
        for (int i = 0; i < region.blocks; ++i) {
            Block block;
            // A negative fileBlock marks a region with no counterpart in the file; its block is
            // sent as 0xFF bytes.
            if (region.fileBlock < 0)
                block.fill(0xFF); // the first block: nothing of it is kept
            else
                std::copy_n(file->constData() + (region.fileBlock + i) * kBlockSize, kBlockSize,
                            block.begin());
            writeBlock(region.radioAddress + i * kBlockSize, block, command);
        }
    }

    // The end command goes only after every block was written; a throw above skips it.
    sendEnd();
    return true;
}

} // namespace WriteSequence
