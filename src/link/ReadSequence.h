#pragma once

#include "link/LinkSession.h"
#include "link/LinkWorker.h"
#include "radio/BlockCodec.h"
#include "radio/EmbeddedMessage.h"
#include "radio/FunctionSettings.h"
#include "radio/MemoryImage.h"
#include "radio/MemoryLayout.h"

#include <QString>

class TChannelTable;
class RadioModel;

// What a read has taken from the radio besides the channels. It is applied to the program's
// data only when the read completes, so a failed or cancelled read changes nothing.
struct ReadStage {
    const RadioModel *Model = nullptr;
    QString ModelCode;
    int BandCode = 0;
    FunctionSettings Fun;
    EmbeddedMessage Msg;
    MemoryImage Image; // the blocks read, in data file order
};

// The read exchange: wakes the radio, identifies it and reads its memory into the staging
// table and a stage of the other data. Used by the read dialog and by rvk48ctl read.
class TReadSession : public TLinkSession {
    Q_OBJECT
public:
    TReadSession(ProgramData &db, TChannelTable &staging, QObject *parent = nullptr);

    // The dialog is shown.
    bool openForRead();
    void pressOk() override;
    bool ReadCompleted() const { return m_readCompleted; }

    // The finished worker hands over what it read (window thread).
    void takeStage(const ReadStage &stage) { m_stage = stage; }
    TChannelTable &staging() { return m_staging; }

    QTimer ReTime;

protected:
    bool clearsBuffersOnOpen() const override { return true; }
    bool flushesOnAttempt() const override { return false; }
    int attemptPause() const override { return LinkProtocol::kPauseBeforeWake; }
    int releasePause() const override { return LinkProtocol::kPauseBeforeReadRelease; }
    void identified(const QString &modelCode) override;
    bool restartsAfterLineError() override;
    void completed(bool ok) override;
    void attemptStarting() override { m_readCompleted = false; }
    void stopOwnTimers() override { ReTime.stop(); }

private:
    void applyStage();

    TChannelTable &m_staging;
    ReadStage m_stage;
    bool m_readCompleted = false;
    bool m_firstLineErrorPending = true;
};

namespace ReadSequence {

// The worker of one read attempt: the regions of the model's layout in the order the radio
// gives them.
class ReadWorker : public TLinkWorker {
public:
    ReadWorker(TReadSession &session, std::shared_ptr<WorkerLink> link, const RadioModel &model,
               const QString &modelCode, const FunctionSettings &startFun);

protected:
    bool runSequence() override;

private:
    Block readBlock(int address);
    void stageChannel(int channel, const Block &block);
    void stageBlock(const MemoryRegion &region, int index, const Block &block);

    TReadSession &m_reader;
    const RadioModel &m_model; // catalogue entry, not owned
    BlockCodec m_codec;
    QString m_modelCode;
    ReadStage m_stage;
};

} // namespace ReadSequence
