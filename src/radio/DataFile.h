#pragma once

#include "radio/ChannelTable.h"
#include "radio/EmbeddedMessage.h"
#include "radio/FunctionSettings.h"
#include "radio/MemoryImage.h"
#include "radio/MemoryLayout.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class AppState;
class BandList;
class TLanguage;
class RadioModelList;
class RadioModel;
struct ChannelTexts;

// Data files (*.dat): the radio's blocks in file order, sized by the model named in the header.
// Saving and loading work on the program's current data, which the caller hands in here.
struct RadioData {
    TChannelTable &table;
    FunctionSettings &fun;
    EmbeddedMessage &msg;
    AppState &all;
    const RadioModelList &models;
    const BandList &bands;
    const ChannelTexts &texts;
    const TLanguage &language;
    MemoryImage &image; // what the data came from; encoding keeps its unmodelled bits
};

enum class DataFileResult {
    Ok,
    CannotOpen,   // missing, unreadable or unwritable file; the error box told the user
    UnknownModel, // of a catalogue layout's size, but of a model the catalogue lacks ("ModError")
    Damaged,      // size or ident block fits no layout of the catalogue ("FileError")
    CannotEncode, // a channel cell holds a text that cannot be stored
};

// The file size of a model's layout: header, channels, spares, settings, messages, ident, and
// the channel maps of models with more than 16 channels.
qsizetype DataFileSize(const RadioModel &model);

// The file's bytes for the current data, stamped with the given time. Rebuilds the two
// per-channel flag strings of the application state. Nothing (and a reason) when a channel
// cannot be encoded or the current model is unknown.
std::optional<QByteArray> EncodeDataFile(RadioData &data, const QDateTime &stamp,
                                         QString *error = nullptr);

// The same bytes for data that must stay untouched, with a fixed stamp: what a radio would hold.
std::optional<QByteArray> EncodeUnstampedCopy(const RadioData &data, QString *error = nullptr);

// A block of the data's memory image that holds bits the program does not model other than a new
// file's: what a text form of the data must carry so that the file can be made again from it.
struct KeptBlock {
    int fileBlock = 0;
    Block bytes{};
    bool operator==(const KeptBlock &other) const = default;
};
QList<KeptBlock> KeptBlocks(const RadioData &data);

// A data file taken apart, not yet applied to the current data.
struct DecodedDataFile {
    struct Channel : ::Channel {
        int Number = 0;
    };
    const RadioModel *Model = nullptr; // named by the header
    QString ModelCode;                 // from the model ident block
    QString BandText;                  // from the model ident block's band code
    QString FileStamp;
    FunctionSettings Fun;
    EmbeddedMessage Msg;
    QList<Channel> Channels; // the channels that hold data, in channel order
    MemoryImage Image;       // the file's bytes, for the bits the program does not model
};

// Checks and decodes without touching anything: Ok, UnknownModel or Damaged.
DataFileResult DecodeDataFile(const QByteArray &bytes, const RadioModelList &models,
                              const BandList &bands, DecodedDataFile &decoded);

// What the blocks other than channels decode into.
struct DecodedRecords {
    FunctionSettings &fun;
    EmbeddedMessage &msg; // message blocks append to the lines, which start empty
    QString &modelCode;
    int &bandCode;
};
// Block index of a region (settings, message lines, model ident) into records; other regions
// give nothing.
void DecodeRecordBlock(MemoryRegionKind kind, int index, const Block &block,
                       DecodedRecords records);

// Makes a decoded file the current data: model, band, stamp, channels, settings, message and
// the image they came from.
void ApplyDataFile(RadioData &data, const DecodedDataFile &decoded);

// Writes the current data to path through a temporary file beside it, so that a failure leaves
// the previous file as it was; where no file can be created beside it, straight into the file.
// Tells the user what failed. Modified becomes false on success.
DataFileResult SaveDataFile(RadioData &data, const QString &path);

// Reads path into the current data. Any refusal leaves the current data and Modified as they
// were and tells the user why; the caller empties its file name on UnknownModel.
DataFileResult LoadDataFile(RadioData &data, const QString &path);
// The same for the bytes of a data file taken from elsewhere (a pipe); path names them in the
// messages.
DataFileResult LoadDataBytes(RadioData &data, const QByteArray &bytes, const QString &path);
