#pragma once

#include "radio/ChannelTexts.h"
#include "radio/FunctionSettings.h"
#include "radio/MemoryImage.h"

#include <QString>
#include <QVector>

#include <array>

class AppState;
class TChannelTable;
class EmbeddedMessage;
class RadioModel;
class TestFrequencies;

// The program's data that the user edits, by reference: the channel table with the texts it
// was filled in, the three records and the application state. A snapshot reads and writes it.
struct EditableData {
    TChannelTable &table;
    const ChannelTexts &texts; // the texts the table is shown in now
    FunctionSettings &fun;
    EmbeddedMessage &msg;
    TestFrequencies &testFre;
    AppState &all;
    MemoryImage &image;
};

// A whole copy of what the user can change: every channel cell, the function settings, the
// message, the test frequencies, the model, band and per-channel bits, and the memory image
// the data came from. The data are tiny,
// so an undo step simply keeps one from before and one from after its change.
class TDataSnapshot {
public:
    static TDataSnapshot Take(const EditableData &data);

    // Puts back the parts of this snapshot that differ from other, leaving every other part of
    // data as it is now; a band chosen since, for example, survives undoing a grid edit.
    // Channels come back in the language shown now: a snapshot keeps no language.
    void RestoreWhereDiffers(const TDataSnapshot &other, const EditableData &data) const;

    bool operator==(const TDataSnapshot &other) const = default;

    struct Cell {
        QString display;
        QString code;
        bool readOnly = false;
        bool operator==(const Cell &other) const = default;
    };
    struct Channels {
        int rows = 0;
        int columns = 0;
        QVector<Cell> cells; // row-major, as the table keeps them; the titles left out
        bool operator==(const Channels &other) const = default;
    };
    struct Model {
        const RadioModel *model = nullptr;
        QString modelName;
        QString modelCode;
        QString bandText;
        double bandLow = 0.0;
        double bandHigh = 0.0;
        double limitLow = 0.0;
        double limitHigh = 0.0;
        int channelCount = 0;
        bool operator==(const Model &other) const = default;
    };
    struct Bits {
        QString channelUsed;
        QString scanAdd;
        QString fileStamp;
        MemoryImage image; // what the data were read or loaded from
        bool operator==(const Bits &other) const = default;
    };
    static constexpr int kSettingCount = static_cast<int>(kFunctionSettings.size());
    struct Records {
        std::array<qint32, kSettingCount> fun{};
        QString lineA;
        QString lineB;
        QVector<QString> testRx;
        QVector<QString> testTx;
        bool operator==(const Records &other) const = default;
    };

    Channels channels;
    Model model;
    Bits bits;
    Records records;
};
