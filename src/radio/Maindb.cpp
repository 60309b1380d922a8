#include "radio/Maindb.h"

#include "app/Catalogue.h"
#include "app/Settings.h"
#include "lang/LocaleLanguage.h"
#include "radio/DataFile.h"

void TfMaindb::DataModuleCreate() {
    DataModuleCreate(RunningProgramFacts(), MessagesLocale());
}

void TfMaindb::DataModuleCreate(const ProgramFolderFacts &facts, const QString &localeName) {
    const ProgramFolders folders = PrepareProgramFolders(facts);
    // Only the file made now: a user who chose a language keeps it, whatever the locale.
    if (folders.settingsCreated)
        ChooseFirstStartLanguage(SettingsFilePath(folders.settings), folders.files, localeName);
    DataModuleCreate(folders);
}

void TfMaindb::DataModuleCreate(const QString &appPath) {
    DataModuleCreate(ProgramFolders{appPath, appPath});
}

void TfMaindb::DataModuleCreate(const ProgramFolders &folders) {
    // Later steps read what earlier ones wrote: the settings are read only once the catalogue
    // exists, the messages only once the settings have chosen the language.
    MacList = std::make_unique<TMacList>();
    All = std::make_unique<TALL>();
    TestFre = std::make_unique<TTestFre>();
    EnMsg = std::make_unique<TEnMsg>();
    Fun = std::make_unique<TFun>();
    FrqList = std::make_unique<TFrqList>();
    Language = std::make_unique<TLanguage>();
    Image = std::make_unique<MemoryImage>();
    All->AppPath = folders.files;
    All->SettingsPath = folders.settings;
    All->TestOnline = false;
    BuildBandList(*FrqList);
    BuildModelCatalogue(*MacList, *All);
    ResetRadioData();
    LoadSettings(*All);
    LoadLanguage(*All, *Language);
}

void TfMaindb::ResetRadioData() {
    Fun->LoadDefaults();
    EnMsg->Clear();
    *Image = MemoryImage();
}

RadioData TfMaindb::Data(TChannelTable &table, const ChannelTexts &texts) {
    return RadioData{table, *Fun, *EnMsg, *All, *MacList, *FrqList, texts, *Language, *Image};
}
