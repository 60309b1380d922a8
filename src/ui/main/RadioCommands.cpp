// Reading from and writing to the radio.

#include "ui/main/MainFrm.h"

#include "link/WriteSequence.h"
#include "radio/ProgramData.h"
#include "radio/ProgrammingLog.h"
#include "ui/exchange/ReadRadio.h"
#include "ui/exchange/WriteRadio.h"
#include "ui/grid/ChInfo.h"

void TfMainFrm::ReadCommand() {
    // A completed read replaces the channels: unsaved edits are offered a save first.
    if (!SaveBeforeDiscard(QStringLiteral("ReadOverEdits")))
        return;
    bool completed = false;
    // The read fills the records and the model as it goes, so the step starts before it.
    ChangeRecord(QStringLiteral("UndoRead"), [&] {
        std::optional<LogRecord> record;
        {
            TfReadRadio dialog(m_db, tvData, this);
            dialog.exec();
            completed = dialog.ReadCompleted();
            record = ExchangeRecord(dialog, QStringLiteral("read"));
        }
        if (!completed) {
            if (record)
                AppendToProgrammingLog(*record, *m_db.Language);
            return; // the channel table is left as it was
        }
        m_chInfo->TransferReadChannels(tvData);
        m_db.All->Modified = true;
        // Saving the backup rebuilds the channel flags, so it belongs to the read's step.
        const ChannelTexts texts = m_chInfo->Texts();
        RadioData data = CurrentData(texts);
        if (record) {
            record->model = m_db.All->ModelCode;
            record->hash = DataHash(data);
            AppendToProgrammingLog(*record, *m_db.Language);
        }
        BackupRead(data);
    });
    if (!completed)
        return;
    DataFileName.clear();
    RefreshStatus();
}

void TfMainFrm::WriteCommand() {
    const ChannelTexts texts = m_chInfo->Texts();
    bool verify = false;
    std::optional<EmbeddedMessage> written;
    {
        TfWriteRadio dialog(m_db, m_chInfo->Table(), texts, this);
        dialog.DataFileName = DataFileName;
        dialog.HashOf = [this, &texts](const EmbeddedMessage &lines) {
            const RadioData data = CurrentData(texts);
            EmbeddedMessage sent = lines;
            return DataHash({data.table, data.fun, sent, data.all, data.models, data.bands,
                             data.texts, data.language, data.image});
        };
        dialog.SetNumbering(m_numbering);
        dialog.exec();
        m_numbering = dialog.Numbering();
        verify = dialog.VerifyRequested();
        if (verify)
            written = dialog.session().message();
    }
    if (verify)
        CompareWithRadio(true, written);
}

std::optional<LogRecord> TfMainFrm::ExchangeRecord(const TExchangeDialog &dialog,
                                                   const QString &operation) const {
    // A dialog closed before OK never reached the radio: nothing to keep.
    if (dialog.LastAttempt() == TExchangeDialog::AttemptResult::None)
        return std::nullopt;
    LogRecord record;
    record.operation = operation;
    record.port = m_db.All->ComPort;
    record.result = AttemptResultName(dialog.LastAttempt());
    if (dialog.LastAttempt() == TExchangeDialog::AttemptResult::Failed)
        record.detail = dialog.LastFailure();
    record.durationMs = dialog.LastAttemptMs();
    return record;
}
