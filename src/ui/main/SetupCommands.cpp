// The Setup menu of the main window: the model and band, the port and the language.

#include "ui/main/MainFrm.h"

#include "app/Catalogue.h"
#include "app/MsgBox.h"
#include "lang/Language.h"
#include "lang/QtTranslation.h"
#include "lang/widgets/ApplyLanguage.h"
#include "radio/ProgramData.h"
#include "ui/dialogs/Model.h"
#include "ui/dialogs/SetLanguage.h"
#include "ui/dialogs/SetPort.h"
#include "ui/grid/ChInfo.h"
#include "ui/main/HelpWindow.h"

void TfMainFrm::ModelCommand() {
    TfModel::ModelChoice choice;
    {
        TfModel dialog(*m_db.All, *m_db.KnownModels, this);
        dialog.exec();
        if (!dialog.Accepted)
            return;
        choice = dialog.Choice();
    }
    // Confirming what is already chosen changes nothing, so there is nothing to clear.
    if (choice.modelName == m_db.All->ModelName && choice.bandText == m_db.All->BandText)
        return;
    ApplyModelChoice(choice.modelName, choice.bandText);
}

bool TfMainFrm::ApplyModelChoice(const QString &modelName, const QString &bandText) {
    AppState &all = *m_db.All;
    const TLanguage &texts = *m_db.Language;
    if (all.Modified && ShowMsgBox({QStringLiteral("ClearData")}, texts.Confirmation,
                                   texts.ClearData, MsgBoxKind::YesNo) != MsgBoxResult::Yes)
        return false;
    // Ask about saving before anything changes, so a save that does not happen keeps it all.
    if (!SaveBeforeDiscard())
        return false;
    const RadioModel *model = m_db.KnownModels->FindModelByName(modelName);
    if (!model)
        return false;
    ChangeRecord(QStringLiteral("UndoModel"), [&] {
        SelectModel(all, *model);
        SelectBand(all, bandText);
        m_db.ResetRadioData();
        all.Modified = false; // already asked; New must not ask a second time
        NewCommand();
    });
    MarkClean();
    return true;
}

void TfMainFrm::PortCommand() {
    {
        TfSetPort dialog(*m_db.All, *m_db.Language, this);
        dialog.exec();
    }
    RefreshStatus();
}

void TfMainFrm::LanguageCommand() {
    bool changed = false;
    {
        TfSetLanguage dialog(*m_db.All, this);
        dialog.exec();
        changed = dialog.Changed;
    }
    if (changed)
        LanguageChanged();
}

void TfMainFrm::LanguageChanged() {
    AppState &all = *m_db.All;
    LoadLanguage(all, *m_db.Language);
    InstallQtTranslation(all.AppPath, all.LangName, *all.LanguageFile);
    ApplyLanguage(this, *all.LanguageFile, true);
    m_undoTexts.Load(all.LanguageFile);
    RefreshUndoActions();
    RefreshStatus();
    if (m_chInfo)
        m_chInfo->RefreshChannelTexts();
    if (m_help)
        m_help->ShowPages();
}
