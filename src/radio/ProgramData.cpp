#include "radio/ProgramData.h"

#include "app/Catalogue.h"
#include "app/Settings.h"
#include "lang/LocaleLanguage.h"
#include "radio/DataFile.h"

void ProgramData::DataModuleCreate() {
    DataModuleCreate(RunningProgramFacts(), MessagesLocale());
}

void ProgramData::DataModuleCreate(const ProgramFolderFacts &facts, const QString &localeName) {
    const ProgramFolders folders = PrepareProgramFolders(facts);
    // Only the file made now: a user who chose a language keeps it, whatever the locale.
    if (folders.settingsCreated)
        ChooseFirstStartLanguage(SettingsFilePath(folders.settings), folders.files, localeName);
    DataModuleCreate(folders);
}

void ProgramData::DataModuleCreate(const QString &appPath) {
    DataModuleCreate(ProgramFolders{appPath, appPath});
}

void ProgramData::DataModuleCreate(const ProgramFolders &folders) {
    // Later steps read what earlier ones wrote: the settings are read only once the catalogue
    // exists, the messages only once the settings have chosen the language.
    KnownModels = std::make_unique<RadioModelList>();
    All = std::make_unique<AppState>();
    TestFre = std::make_unique<TestFrequencies>();
    EnMsg = std::make_unique<EmbeddedMessage>();
    Fun = std::make_unique<FunctionSettings>();
    KnownBands = std::make_unique<BandList>();
    Language = std::make_unique<TLanguage>();
    Image = std::make_unique<MemoryImage>();
    All->AppPath = folders.files;
    All->SettingsPath = folders.settings;
    All->TestOnline = false;
    BuildBandList(*KnownBands);
    BuildModelCatalogue(*KnownModels, *All);
    ResetRadioData();
    LoadSettings(*All);
    LoadLanguage(*All, *Language);
}

void ProgramData::ResetRadioData() {
    Fun->LoadDefaults();
    EnMsg->Clear();
    *Image = MemoryImage();
}

RadioData ProgramData::Data(TChannelTable &table, const ChannelTexts &texts) {
    return RadioData{table,       *Fun,  *EnMsg,    *All,  *KnownModels,
                     *KnownBands, texts, *Language, *Image};
}
