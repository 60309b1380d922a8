#pragma once

#include "radio/DataFile.h"
#include "radio/FunctionSettings.h"

#include <QByteArray>
#include <QString>

#include <array>

class AppState;
class TChannelTable;
class EmbeddedMessage;
class RadioModelList;

// The program's data as one JSON object: what `rvk48ctl dump --json` prints and `rvk48ctl
// build` reads back. Keys: ModelCode, ModelName, BandText, FileStamp, Fun (the fifteen settings),
// EnMsg (LineA, LineB), Channels (Channel, RxFreq, TxFreq, DecodeTone, EncodeTone, TxPower, WN,
// ScanAdd, BeatShift, BusyLockout), KeptBlocks (Block, the block's index in a data file, and
// Bytes, its 16 bytes in hexadecimal: a build keeps their bits that the program does not model).

// The five option indexes of a channel, in the channel table's column order.
extern const std::array<const char *, 5> kChannelOptionNames;

// One line of JSON with the current data, channels in channel order, and the kept blocks of
// its memory image (KeptBlocks, left out when there are none).
QString WriteDataJson(const TChannelTable &table, const FunctionSettings &fun,
                      const EmbeddedMessage &msg, const AppState &all,
                      const QList<KeptBlock> &kept = {});

// Reads the JSON form into data ready for ApplyDataFile. Missing keys take what a new data file
// has (model R451 with its first band, default settings, empty message, no channels; a channel's
// missing options those of a new channel, a missing TX its RX). ModelName, when given, must name
// the model of ModelCode. Values are kept exactly or refused, as for every file: a frequency the
// model cannot use, a tone outside the radio's lists, a setting or message character the radio
// cannot store is refused; a frequency outside the band or off the raster and a setting outside
// its list are kept and told in `notes`. Returns the refusal, naming the key
// ("Channels[2].RxFreq: ..."), or the empty text.
QString ReadDataJson(const QByteArray &json, const RadioModelList &models, DecodedDataFile &decoded,
                     QStringList *notes = nullptr);
