#pragma once

#include "CtlMessages.h"
#include "app/Catalogue.h"
#include "app/IniFile.h"
#include "app/Settings.h"
#include "lang/Language.h"
#include "lang/LanguageList.h"
#include "lang/LocaleLanguage.h"
#include "print/ReportLanguage.h"
#include "radio/ChannelTable.h"
#include "radio/ChannelTexts.h"
#include "radio/DataCompare.h"
#include "radio/DataFile.h"
#include "radio/FunSetTexts.h"
#include "radio/ProgramData.h"

// The program's data as the window program starts it: catalogue, messages and an empty table.
// The commands that work on data files start from one.
struct Session {
    ProgramData db;
    TChannelTable table;
    ChannelTexts texts = ChannelTexts::BuiltIn();

    // The language the window program is set to; the report prints in it.
    QString settingLanguage;

    Session() {
        db.DataModuleCreate();
        settingLanguage = db.All->LangName;
        SpeakLocaleLanguage(db);
    }

    // Messages come in the language of the user's locale, not in the window program's: the
    // message table of db and rvk48ctl's own texts.
    static void SpeakLocaleLanguage(ProgramData &db) {
        AppState &all = *db.All;
        QStringList displayNames, fileNames;
        LoadLanguageList(SettingsFilePath(all), all.LangName, displayNames, fileNames);
        const QString spoken = LanguageForLocale(MessagesLocale(), fileNames, all.AppPath);
        if (!spoken.isEmpty() && spoken != all.LangName) {
            all.LangName = spoken;
            LoadLanguage(all, *db.Language);
        }
        CtlMessages::setLanguageFile(CurrentLanguageFile(all));
    }

    RadioData data() { return db.Data(table, texts); }

    // The words a comparison shows (tones, options, settings and its own phrases) in the
    // language the messages speak, so a line never mixes two languages.
    struct CompareWords {
        ChannelTexts channels;
        TFunSetTexts settings = TFunSetTexts::BuiltIn();
        CompareTexts compare;
        CompareLabels labels() const { return {channels, settings, compare}; }
    };
    CompareWords compareWords(bool ofTwoFiles) const {
        const QString spoken = CurrentLanguageFile(*db.All)->path();
        CompareWords words{ChannelTextsFromLanguageFile(spoken), TFunSetTexts::BuiltIn(),
                           ofTwoFiles ? CompareTexts::BuiltInForFiles() : CompareTexts::BuiltIn()};
        words.settings.ApplyLanguageFile(spoken);
        if (ofTwoFiles)
            words.compare.ApplyLanguageFileForFiles(spoken);
        else
            words.compare.ApplyLanguageFile(spoken);
        return words;
    }

    void startWith(const RadioModel &model, const QString &band) {
        SelectModel(*db.All, model);
        SelectBand(*db.All, band);
        db.ResetRadioData();
        table.ResetChannels(db.All->ChannelCount, texts);
        db.All->Modified = false;
    }

    // The first model of the catalogue in its default band, as the window program starts.
    void startWithFirstModel() {
        const RadioModel &first = *db.KnownModels->ModelAt(0);
        startWith(first, first.DefaultBand);
    }
};
