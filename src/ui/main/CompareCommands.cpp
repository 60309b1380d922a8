// Program -> Compare With Radio and Compare With File, and the read-back that verifies a write.

#include "ui/main/MainFrm.h"

#include "app/MsgBox.h"
#include "lang/Language.h"
#include "radio/DataCompare.h"
#include "radio/DataFile.h"
#include "radio/FunSetTexts.h"
#include "radio/ProgramData.h"
#include "radio/ProgrammingLog.h"
#include "ui/dialogs/Compare.h"
#include "ui/exchange/ReadRadio.h"
#include "ui/grid/ChInfo.h"

namespace {

// The comparison's words in the current language, for the radio or for a file.
CompareTexts CurrentCompareTexts(const ProgramData &db, bool forFiles) {
    const QString languageFile = LanguageFilePath(db.All->AppPath, db.All->LangName);
    CompareTexts texts = forFiles ? CompareTexts::BuiltInForFiles() : CompareTexts::BuiltIn();
    if (forFiles)
        texts.ApplyLanguageFileForFiles(languageFile);
    else
        texts.ApplyLanguageFile(languageFile);
    texts.OnText = db.Language->Open;
    texts.OffText = db.Language->Close;
    return texts;
}

TFunSetTexts CurrentFunSetTexts(const AppState &all) {
    TFunSetTexts texts = TFunSetTexts::BuiltIn();
    texts.ApplyLanguageFile(LanguageFilePath(all.AppPath, all.LangName));
    return texts;
}

// The data as a write would send them; nothing, with the reason told, when they cannot be.
std::optional<DecodedDataFile> ComparableData(const RadioData &data, const CompareTexts &texts,
                                              const TLanguage &language,
                                              const QString &subject = QString()) {
    QString error;
    std::optional<DecodedDataFile> sent = SentData(data, &error);
    if (!sent)
        ShowMsgBox({QStringLiteral("CannotCompare"), subject}, language.Caution,
                   texts.CannotCompare.arg(error), MsgBoxKind::Info);
    return sent;
}

} // namespace

void TfMainFrm::CompareCommand() {
    CompareWithRadio(false);
}

void TfMainFrm::CompareFileCommand() {
    const CompareTexts compareTexts = CurrentCompareTexts(m_db, true);
    const ChannelTexts texts = m_chInfo->Texts();
    const std::optional<DecodedDataFile> first =
        ComparableData(CurrentData(texts), compareTexts, *m_db.Language);
    if (!first)
        return;
    const QString path = ChooseFile(CmdCompareFile);
    if (path.isEmpty())
        return;

    // The file is opened in a copy: the program's data, file name and Modified stay.
    ProgramData scratch;
    MakeScratchCopy(m_db, scratch);
    TChannelTable table;
    RadioData fileData = scratch.Data(table, texts);
    if (::LoadDataFile(fileData, path) != DataFileResult::Ok)
        return; // the file has said why
    const std::optional<DecodedDataFile> second =
        ComparableData(fileData, compareTexts, *m_db.Language, path);
    if (!second)
        return;

    const TFunSetTexts funSetTexts = CurrentFunSetTexts(*m_db.All);
    const QStringList differences =
        CompareDataFiles(*first, *second, {texts, funSetTexts, compareTexts});
    // The first side is what the window holds, which may differ from its file by now.
    const QString firstName =
        compareTexts.ProgramData
            .arg(DataFileName.isEmpty() ? QString() : QStringLiteral("(%1)").arg(DataFileName))
            .trimmed();
    const QString summary = CompareSummary(differences, compareTexts) + QLatin1Char('\n') +
                            compareTexts.FileNames.arg(firstName, path);
    TfCompare dialog(*m_db.All, summary, differences, this, CommandTitle(CmdCompareFile));
    dialog.exec();
}

void TfMainFrm::CompareWithRadio(bool startAtOnce, const std::optional<EmbeddedMessage> &written) {
    const AppState &all = *m_db.All;
    const CompareTexts compareTexts = CurrentCompareTexts(m_db, false);

    const ChannelTexts texts = m_chInfo->Texts();
    const RadioData current = CurrentData(texts);
    // A numbered radio holds its own lines, not the counters of the data.
    EmbeddedMessage lines = written.value_or(current.msg);
    const std::optional<DecodedDataFile> sent =
        ComparableData({current.table, current.fun, lines, current.all, current.models,
                        current.bands, current.texts, current.language, current.image},
                       compareTexts, *m_db.Language);
    if (!sent)
        return;

    // The read fills a copy: whatever it brings, the program's data and Modified stay.
    ProgramData scratch;
    MakeScratchCopy(m_db, scratch);
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    std::optional<LogRecord> record;
    {
        TfReadRadio dialog(scratch, staging, this, TfReadRadio::Purpose::Compare);
        dialog.StartsAtOnce = startAtOnce;
        dialog.exec();
        record = ExchangeRecord(dialog,
                                startAtOnce ? QStringLiteral("verify") : QStringLiteral("compare"));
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
    const std::optional<DecodedDataFile> held =
        ComparableData(radioData, compareTexts, *m_db.Language);
    if (!held)
        return;
    // What the radio held before anything is done about the differences is worth keeping too.
    BackupRead(radioData);

    const TFunSetTexts funSetTexts = CurrentFunSetTexts(all);
    const QStringList differences =
        CompareRadioData(*sent, *held, {texts, funSetTexts, compareTexts});
    if (record) {
        record->model = scratch.All->ModelCode;
        record->hash = DataHash(radioData);
        record->result =
            differences.isEmpty() ? QStringLiteral("same") : QStringLiteral("different");
        if (!differences.isEmpty())
            record->detail = DifferencesDetail(differences.size());
        AppendToProgrammingLog(*record, *m_db.Language);
    }
    TfCompare dialog(all, CompareSummary(differences, compareTexts), differences, this);
    dialog.exec();
}
