#pragma once

#include "app/Catalogue.h"
#include "radio/ChannelTable.h"
#include "radio/ChannelTexts.h"
#include "radio/DataFile.h"
#include "radio/Maindb.h"

// The program's data as the window program starts it: catalogue, messages and an empty table.
// The commands that work on data files start from one.
struct Session {
    TfMaindb db;
    TChannelTable table;
    ChannelTexts texts = ChannelTexts::BuiltIn();

    Session() { db.DataModuleCreate(); }

    RadioData data() { return db.Data(table, texts); }

    void startWith(const TMacType &model, const QString &band) {
        SelectModel(*db.All, model);
        SelectBand(*db.All, band);
        db.ResetRadioData();
        table.ResetChannels(db.All->ChannelCount, texts);
        db.All->Modified = false;
    }

    // The first model of the catalogue in its default band, as the window program starts.
    void startWithFirstModel() {
        const TMacType &first = *db.MacList->ModelAt(0);
        startWith(first, first.DefaultBand);
    }
};
