/*
 * Drives a read from the window thread and on a worker. openForRead resets the per-dialog flags.
 * identified looks the reported model code up in the catalogue and, after a pause, starts a
 * ReadWorker for that model. The worker reads every region of the model's layout block by block,
 * fills the staging table as channels decode and gathers all other data into its own ReadStage. At
 * the end it hands that stage over with takeStage, and completed(true) applies it to the program's
 * data, so a read that stops part-way leaves that data as it was.
 */
#include "link/ReadSequence.h"

#include "app/Catalogue.h"
#include "app/MsgBox.h"
#include "radio/ChannelTable.h"
#include "radio/DataFile.h"
#include "radio/ProgramData.h"

#include <stdexcept>

using namespace LinkProtocol;

TReadSession::TReadSession(ProgramData &db, TChannelTable &staging, QObject *parent)
    : TLinkSession(db, parent), m_staging(staging) {
    ReTime.setObjectName(QStringLiteral("ReTime"));
    ReTime.setInterval(kReTime);
    ReTime.setTimerType(Qt::PreciseTimer);
    // Fired once: the timer stops itself and presses OK for the user, so the silent restart runs
    // exactly like a new attempt.
    connect(&ReTime, &QTimer::timeout, this, [this] {
        ReTime.stop();
        setOkEnabled(true);
        pressOk();
    });
}

bool TReadSession::openForRead() {
    // Reset on every opening, so each dialog gets its own single silent restart after a line
    // error.
    m_readCompleted = false;
    m_firstLineErrorPending = true;
    return open();
}

void TReadSession::pressOk() {
    startAttempt();
}

void TReadSession::identified(const QString &modelCode) {
    const RadioModel *model = m_db.KnownModels->FindModelByCode(modelCode);
    if (!model) {
        // The window shows the text of a file of an unknown model; the key tells the case.
        reportFailure({QStringLiteral("RadioModelUnknown"), m_db.Language->ModError, modelCode},
                      MsgBoxKind::Info);
        setPhase(Phase::Finished);
        endAttempt(false);
        return;
    }
    setPhase(Phase::Transfer);
    // The catalogue entry is passed by address, and the stage's function settings start as a copy
    // of the program's current ones.
    after(kPauseBeforeWorker, [this, model, modelCode] {
        startWorker(std::make_unique<ReadSequence::ReadWorker>(*this, newWorkerLink(), *model,
                                                               modelCode, *m_db.Fun));
    });
}

bool TReadSession::restartsAfterLineError() {
    if (!m_firstLineErrorPending)
        return false;
    // The first line error after the dialog opened restarts the read without a word.
    m_firstLineErrorPending = false;
    ReTime.start();
    return true;
}

void TReadSession::completed(bool ok) {
    if (!ok) {
        // While ReTime runs, a restart is already on its way, so the attempt is not ended here.
        if (!ReTime.isActive())
            endAttempt(false);
        return;
    }
    showMessage({QStringLiteral("ReadOk"), m_db.Language->ReadOk}, MsgBoxKind::Info);
    // The stage is applied before the data is marked modified and the read counted as complete.
    applyStage();
    m_db.All->Modified = true;
    m_readCompleted = true;
    CloseTime.start();
    endAttempt(true);
}

void TReadSession::applyStage() {
    AppState &all = *m_db.All;
    SelectModel(all, *m_stage.Model);
    // The ident block's code stands only when it names a catalogue model: any other code would
    // make every file saved from this read one that cannot be opened again.
    if (m_db.KnownModels->FindModelByCode(m_stage.ModelCode))
        all.ModelCode = m_stage.ModelCode;
    SelectBand(all, m_db.KnownBands->BandTextOf(m_stage.BandCode));
    *m_db.Fun = m_stage.Fun;
    // The function settings are checked only after the stage's copy has replaced the program's.
    CheckRadioData(*m_db.Fun);
    *m_db.EnMsg = m_stage.Msg;
    *m_db.Image = m_stage.Image;
}

namespace ReadSequence {

ReadWorker::ReadWorker(TReadSession &session, std::shared_ptr<WorkerLink> link,
                       const RadioModel &model, const QString &modelCode,
                       const FunctionSettings &startFun)
    : TLinkWorker(session, std::move(link)), m_reader(session), m_model(model),
      m_modelCode(modelCode) {
    // This code may be replaced later by the one the ident block carries; applyStage decides
    // whether that one stands.
    m_stage.Model = &model;
    m_stage.ModelCode = model.ModelCode;
    m_stage.Fun = startFun;
}

Block ReadWorker::readBlock(int address) {
    Block block{};
    for (int half = 0; half < 2; ++half) {
        // Each block comes in two halves: for a block at address A, half 0 is read at A and half 1
        // at A + kHalfSize. The data starts at kReplyDataOffset in each reply. A missing reply or
        // acknowledge throws out of the whole sequence.
        ReceiveBuffer reply{};
        if (!transfer(ReadFrame(address + half * kHalfSize), kReadReplySize, &reply))
            throw std::runtime_error("no reply");
        std::copy_n(reply.begin() + kReplyDataOffset, kHalfSize, block.begin() + half * kHalfSize);
        if (!acknowledge())
            throw std::runtime_error("no acknowledge");
    }
    // Advanced once per whole block, which matches the maximum set from BlockCount.
    advanceProgress();
    return block;
}

void ReadWorker::stageChannel(int channel, const Block &block) {
    const std::optional<Channel> held = m_codec.DecodeChannel(block);
    // A block that decodes to no channel leaves its row as ResetStagingTable left it.
    if (!held)
        return;
    const int row = TChannelTable::RowOf(channel);
    // The staging table is touched only on the window thread.
    onWindowThread([&] {
        TChannelTable &table = m_reader.staging();
        table.SetDisplayText(TChannelTable::ColRx, row, FrequencyText(held->rx));
        if (held->tx)
            table.SetDisplayText(TChannelTable::ColTx, row, FrequencyText(*held->tx));
        table.SetDisplayText(TChannelTable::ColDecode, row, held->decode.Text());
        table.SetDisplayText(TChannelTable::ColEncode, row, held->encode.Text());
        const Channel::OptionIndexes options = held->optionIndexes();
        // The five option columns start at ColPower and hold each option's index as a number.
        for (int i = 0; i < 5; ++i)
            table.SetCodeText(TChannelTable::ColPower + i, row, QString::number(options[i]));
    });
}

void ReadWorker::stageBlock(const MemoryRegion &region, int index, const Block &block) {
    if (region.kind == MemoryRegionKind::Channels)
        stageChannel(index + 1, block);
    else // the first block carries nothing the program keeps
        DecodeRecordBlock(region.kind, index, block,
                          {m_stage.Fun, m_stage.Msg, m_stage.ModelCode, m_stage.BandCode});
}

bool ReadWorker::runSequence() {
    onWindowThread([&] { session().workerStarted(); });
    if (!acknowledge())
        return false;

    const MemoryLayout layout = MemoryLayout::ForModel(m_model);
    const QList<MemoryRegion> regions = layout.read();
    // The table is sized to the layout's channel count before any row is written to it.
    onWindowThread([&] { m_reader.staging().ResetStagingTable(layout.channelCount()); });
    setProgressMaximum(MemoryLayout::BlockCount(regions));
    m_stage.Msg = EmbeddedMessage();
    m_stage.Image = MemoryImage(layout.fileSize());

    for (const MemoryRegion &region : regions) {
        for (int i = 0; i < region.blocks; ++i) {
            const Block block = readBlock(region.radioAddress + i * kBlockSize);
            // Example: a region with fileBlock 4 sends its third block (i = 2) to file block 6,
            // read from radioAddress + 2 * kBlockSize. A region with no file block passes -1.
            m_stage.Image.setBlock(region.fileBlock < 0 ? -1 : region.fileBlock + i, block);
            stageBlock(region, i, block);
        }
    }

    sendEnd();
    // The stage reaches the session only after the end frame has been sent.
    onWindowThread([&] { m_reader.takeStage(m_stage); });
    return true;
}

} // namespace ReadSequence
