#pragma once

#include "app/AppState.h"
#include "app/FrqList.h"
#include "app/MacType.h"
#include "lang/Language.h"
#include "radio/EmbeddedMessage.h"
#include "radio/FunctionSettings.h"
#include "radio/TestFrequencies.h"

#include <QString>

#include <memory>

// The data module: runs the start-up sequence and owns the single instances every window
// shares. The program creates one and publishes it as fMaindb; tests build their own.
class TfMaindb {
public:
    // Runs the start-up sequence with the program's folder (trailing separator included).
    // Without an argument that is the folder of the running program.
    void DataModuleCreate(const QString &appPath = ProgramDirectory());

    // Function settings to their defaults, both message lines empty; test frequencies stay.
    void ResetRadioData();

    static QString ProgramDirectory();

    std::unique_ptr<TMacList> MacList;
    std::unique_ptr<TALL> All;
    std::unique_ptr<TTestFre> TestFre;
    std::unique_ptr<TEnMsg> EnMsg;
    std::unique_ptr<TFun> Fun;
    std::unique_ptr<TFrqList> FrqList;
    std::unique_ptr<TLanguage> Language;
};

extern TfMaindb *fMaindb;
