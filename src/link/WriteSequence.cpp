#include "link/WriteSequence.h"

#include "app/MsgBox.h"
#include "radio/ChannelTable.h"
#include "radio/Maindb.h"

#include <chrono>
#include <stdexcept>
#include <thread>

using namespace LinkProtocol;

TWriteSession::TWriteSession(TfMaindb &db, const TChannelTable &channels, const QString &noneText,
                             QObject *parent)
    : TLinkSession(db, parent), m_channels(channels), m_noneText(noneText) {}

void TWriteSession::pressOk() {
    // The attempt begins with the pause: a line error during it must end it.
    beginAttempt();
    setOkEnabled(false);
    after(kWritePauseOnOk, [this] { startAttempt(); });
}

TWriteSession::ModelCheck TWriteSession::CheckModel(const QString &modelCode) const {
    const TMacType *found = m_db.MacList->FindModelByCode(modelCode);
    const TMacType *current = m_db.All->Model;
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
    setPhase(Phase::Finished);
    endAttempt(false);
}

void TWriteSession::proceed() {
    setPhase(Phase::Transfer);
    after(kPauseBeforeWorker, [this] {
        const TMacType *model = m_db.All->Model;
        const int channels = model ? model->ChannelCount : m_db.All->ChannelCount;
        const int spares = model ? model->SpareBlocks : 0;
        startWorker(
            std::make_unique<WriteSequence::TSendThread>(*this, newWorkerLink(), channels, spares));
    });
}

TEnMsg TWriteSession::message() const {
    return m_message ? *m_message : *m_db.EnMsg;
}

void TWriteSession::completed(bool ok) {
    if (ok) {
        showMessage({QStringLiteral("WriteOk"), m_db.Language->WriteOk}, MsgBoxKind::Info);
        setProgressPosition(0);
    }
    setOkEnabled(true);
    endAttempt(ok);
}

namespace WriteSequence {

TSendThread::TSendThread(TWriteSession &session, std::shared_ptr<WorkerLink> link, int channelCount,
                         int spareBlocks)
    : TLinkWorker(session, std::move(link)), m_writer(session), m_channelCount(channelCount),
      m_spareBlocks(spareBlocks) {}

void TSendThread::writeBlock(const Block &block, quint8 command) {
    for (int half = 0; half < 2; ++half) {
        m_address += kHalfSize;
        const QByteArray frame = WriteFrame(command, m_address, block.data() + half * kHalfSize);
        // The radio's answer byte is not examined: any value completes the half.
        const bool answered = transfer(frame, 1, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(kPauseAfterWriteReply));
        if (!answered)
            throw std::runtime_error("no reply");
    }
    advanceProgress();
}

bool TSendThread::runSequence() {
    onWindowThread([&] { session().workerStarted(); });
    if (!acknowledge())
        return false;

    const int channels = m_channelCount;
    setProgressMaximum(channels <= 16 ? channels + 6 : channels + 10);
    m_address = -8;

    Block block{};
    m_codec.FillBlock(block);
    writeBlock(block);

    TfMaindb &db = m_writer.db();
    onWindowThread([&] {
        db.All->ChannelUsedBits.clear();
        db.All->ScanAddBits.clear();
    });
    for (int channel = 1; channel <= channels; ++channel) {
        bool encoded = false;
        onWindowThread([&] {
            encoded = m_codec.EncodeChannelRow(block, m_writer.channels(), channel,
                                               m_writer.noneText(), *db.All);
        });
        if (!encoded)
            throw std::runtime_error("channel cannot be encoded");
        writeBlock(block);
    }
    m_address += kBlockSize * m_spareBlocks;

    TEnMsg msg;
    TFun fun;
    QString modelCode;
    quint8 bandCode = 0;
    onWindowThread([&] {
        msg = m_writer.message();
        fun = *db.Fun;
        modelCode = db.All->ModelCode;
        bandCode = db.FrqList->BandCodeOf(db.All->BandText);
    });
    for (const QString *line : {&msg.LineA, &msg.LineB}) {
        for (int half = 0; half < 2; ++half) {
            m_codec.EncodeMessage(block, MessageLinePart(*line, half));
            writeBlock(block);
        }
    }
    m_codec.EncodeBasicSettings(block, fun);
    writeBlock(block);
    m_codec.EncodeModelIdent(block, bandCode, modelCode);
    writeBlock(block);

    m_address = kOptionBlockAddress - kHalfSize;
    m_codec.EncodeOptionSettings(block, fun);
    writeBlock(block, kWriteOption);

    if (channels > 16) {
        QString used, scan;
        onWindowThread([&] {
            used = db.All->ChannelUsedBits;
            scan = db.All->ScanAddBits;
        });
        for (const QString *bits : {&used, &scan}) {
            for (int part = 0; part < 2; ++part) {
                m_codec.EncodeChannelMap(block, ChannelMapPart(*bits, part));
                writeBlock(block);
            }
        }
    }

    sendEnd();
    setProgress(channels <= 16 ? channels + 6 : channels + 10);
    return true;
}

} // namespace WriteSequence
