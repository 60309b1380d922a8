#pragma once

#include "link/LinkSession.h"
#include "link/LinkWorker.h"
#include "radio/BlockCodec.h"
#include "radio/EmbeddedMessage.h"

#include <QString>

#include <optional>

class TChannelTable;
class RadioModel;

// The write exchange: wakes the radio, checks its model against the current one and writes the
// program's data into its memory. Used by the write dialog and by rvk48ctl write.
class TWriteSession : public TLinkSession {
    Q_OBJECT
public:
    enum class ModelCheck { Proceed, Ask, Refuse };

    TWriteSession(ProgramData &db, const TChannelTable &channels, QObject *parent = nullptr);

    void pressOk() override;
    // What the identified model code means for writing the current model's data.
    ModelCheck CheckModel(const QString &modelCode) const;

    const TChannelTable &channels() const { return m_channels; }
    ProgramData &db() { return m_db; }

    // Message lines that a write sends instead of the data's own, such as those of a numbered
    // radio; the data keep theirs. Cleared with nullopt.
    void setMessage(std::optional<EmbeddedMessage> message) { m_message = std::move(message); }
    // The lines the next write sends. On the window thread.
    EmbeddedMessage message() const;
    // The data file of what the next write sends, the message of setMessage() in it; rebuilds
    // the per-channel flag strings of the application state. Nothing when a channel cannot be
    // encoded. On the window thread.
    std::optional<QByteArray> encodeData() const;

protected:
    bool clearsBuffersOnOpen() const override { return false; }
    bool flushesOnAttempt() const override { return true; }
    int attemptPause() const override { return LinkProtocol::kWritePauseAfterFlush; }
    int releasePause() const override { return 0; }
    void identified(const QString &modelCode) override;
    void completed(bool ok) override;

private:
    void proceed();

    const TChannelTable &m_channels;
    std::optional<EmbeddedMessage> m_message;
};

namespace WriteSequence {

// The worker of one write attempt: the regions of the model's layout in the order the radio
// takes them, from one encoding of the data made before the first block goes out.
class WriteWorker : public TLinkWorker {
public:
    WriteWorker(TWriteSession &session, std::shared_ptr<WorkerLink> link, const RadioModel &model);

protected:
    bool runSequence() override;

private:
    void writeBlock(int address, const Block &block, quint8 command);

    TWriteSession &m_writer;
    const RadioModel &m_model; // catalogue entry, not owned
};

} // namespace WriteSequence
