// Program -> Compare With Radio, and the read-back that verifies a write.

#include "ui/main/MainFrm.h"

#include "app/MsgBox.h"
#include "lang/Language.h"
#include "radio/DataCompare.h"
#include "radio/FunSetTexts.h"
#include "radio/Maindb.h"
#include "radio/ProgrammingLog.h"
#include "ui/dialogs/Compare.h"
#include "ui/exchange/ReadRadio.h"
#include "ui/grid/ChInfo.h"

void TfMainFrm::CompareCommand() {
    CompareWithRadio(false);
}

void TfMainFrm::CompareWithRadio(bool startAtOnce, const std::optional<TEnMsg> &written) {
    const TALL &all = *m_db.All;
    const QString languageFile = LanguageFilePath(all.AppPath, all.LangName);
    CompareTexts compareTexts = CompareTexts::BuiltIn();
    compareTexts.ApplyLanguageFile(languageFile);
    compareTexts.OnText = m_db.Language->Open;
    compareTexts.OffText = m_db.Language->Close;

    const ChannelTexts texts = m_chInfo->Texts();
    QString error;
    const RadioData current = CurrentData(texts);
    // A numbered radio holds its own lines, not the counters of the data.
    TEnMsg lines = written.value_or(current.msg);
    const std::optional<DecodedDataFile> sent =
        SentData({current.table, current.fun, lines, current.all, current.models, current.bands,
                  current.texts, current.language},
                 &error);
    if (!sent) {
        ShowMsgBox({QStringLiteral("CannotCompare")}, m_db.Language->Caution,
                   compareTexts.CannotCompare.arg(error), MsgBoxKind::Info);
        return;
    }

    // The read fills a copy: whatever it brings, the program's data and Modified stay.
    TfMaindb scratch;
    MakeScratchCopy(m_db, scratch);
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    std::optional<LogRecord> record;
    {
        TfReadRadio dialog(scratch, staging, this);
        dialog.StartsAtOnce = startAtOnce;
        dialog.exec();
        record = ExchangeRecord(dialog, startAtOnce ? QStringLiteral("verify")
                                                    : QStringLiteral("compare"));
        if (record)
            record->file = DataFileName;
        if (!dialog.ReadCompleted()) {
            if (record)
                AppendToProgrammingLog(*record, *m_db.Language);
            return; // the read has said why
        }
    }
    TChannelTable read;
    read.TransferReadChannels(staging, scratch.All->ChannelCount, texts);
    RadioData radioData = scratch.Data(read, texts);
    const std::optional<DecodedDataFile> held = SentData(radioData, &error);
    if (!held) {
        ShowMsgBox({QStringLiteral("CannotCompare")}, m_db.Language->Caution,
                   compareTexts.CannotCompare.arg(error), MsgBoxKind::Info);
        return;
    }
    // What the radio held before anything is done about the differences is worth keeping too.
    BackupRead(radioData);

    TFunSetTexts funSetTexts = TFunSetTexts::BuiltIn();
    funSetTexts.ApplyLanguageFile(languageFile);
    const QStringList differences =
        CompareRadioData(*sent, *held, {texts, funSetTexts, compareTexts});
    if (record) {
        record->model = scratch.All->ModelCode;
        record->hash = DataHash(radioData);
        record->result =
            differences.isEmpty() ? QStringLiteral("same") : QStringLiteral("different");
        if (!differences.isEmpty())
            record->detail = QStringLiteral("%1 differences").arg(differences.size());
        AppendToProgrammingLog(*record, *m_db.Language);
    }
    TfCompare dialog(all, CompareSummary(differences, compareTexts), differences, this);
    dialog.exec();
}
