#pragma once

#include "app/AppState.h"
#include "app/BandList.h"
#include "app/Catalogue.h"
#include "app/MsgBox.h"
#include "app/RadioModel.h"
#include "lang/Language.h"
#include "radio/ChannelTable.h"
#include "radio/DataFile.h"

#include <cstdio>
#include <cstdlib>

// Message boxes answer silently: a refused input is an expected outcome, not output.
class SilentPresenter : public MsgBoxPresenter {
public:
    int present(const MsgKey &, const QString &, const QString &, int) override {
        return MsgBoxResult::Ok;
    }
};

// The built-in catalogue, built once per run; message boxes go nowhere.
struct FuzzCatalogue {
    RadioModelList models;
    BandList bands;
    AppState startup;
    FuzzCatalogue() {
        BuildBandList(bands);
        BuildModelCatalogue(models, startup);
        static SilentPresenter silent;
        SetMsgBoxPresenter(&silent);
    }
};

// The program's current data, fresh for one input.
struct FuzzCurrentData {
    AppState all;
    FunctionSettings fun;
    EmbeddedMessage msg;
    TLanguage language;
    const ChannelTexts texts = ChannelTexts::BuiltIn();
    TChannelTable table;
    MemoryImage image;
    RadioData data;
    explicit FuzzCurrentData(const FuzzCatalogue &catalogue)
        : all(catalogue.startup), data{table,           fun,   msg,      all,  catalogue.models,
                                       catalogue.bands, texts, language, image} {}
};

// A broken round-trip property is a finding like a crash.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);    \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
