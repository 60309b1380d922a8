#pragma once

#include "app/AppState.h"
#include "app/BandList.h"
#include "app/ProgramFolders.h"
#include "app/RadioModel.h"
#include "lang/Language.h"
#include "radio/EmbeddedMessage.h"
#include "radio/FunctionSettings.h"
#include "radio/MemoryImage.h"
#include "radio/TestFrequencies.h"

#include <QString>

#include <memory>

class TChannelTable;
struct ChannelTexts;
struct RadioData;

// The data module: runs the start-up sequence and owns the single instances every window
// shares. The program creates one; tests build their own.
class ProgramData {
public:
    // Runs the start-up sequence for the running program, with the folders it chooses for its
    // files and its settings (an installed copy keeps them apart).
    void DataModuleCreate();
    // The same for the program folders of facts; a new user's first start takes the language
    // of localeName.
    void DataModuleCreate(const ProgramFolderFacts &facts, const QString &localeName);
    // The same with one folder (trailing separator included) for both, as a portable copy has.
    void DataModuleCreate(const QString &appPath);
    void DataModuleCreate(const ProgramFolders &folders);

    // Function settings to their defaults, both message lines empty, no memory image to keep
    // bits of; test frequencies stay.
    void ResetRadioData();
    // What a data file holds: these instances with the channel table shown in texts.
    RadioData Data(TChannelTable &table, const ChannelTexts &texts);

    std::unique_ptr<RadioModelList> KnownModels;
    std::unique_ptr<AppState> All;
    std::unique_ptr<TestFrequencies> TestFre;
    std::unique_ptr<EmbeddedMessage> EnMsg;
    std::unique_ptr<FunctionSettings> Fun;
    std::unique_ptr<BandList> KnownBands;
    std::unique_ptr<TLanguage> Language;
    std::unique_ptr<MemoryImage> Image;
};
