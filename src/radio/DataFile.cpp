/*
 * Turns the program's radio data into the bytes of a data file and back again, then saves, loads
 * and applies them. Encoding walks the model's memory layout region by region and block by block,
 * writing each 16-byte block through BlockCodec. Decoding walks the same layout, first checking
 * the file size against the catalogue and the model named in the header. Loading runs read, then
 * decode, then apply, and only an Ok decode reaches the program's data. EncodeDataFile rebuilds
 * the state's channel flag strings, which is why the compare and kept-block helpers encode copies.
 */
#include "radio/DataFile.h"

#include "app/AppState.h"
#include "app/BandList.h"
#include "app/Catalogue.h"
#include "app/MsgBox.h"
#include "app/RadioModel.h"
#include "lang/Language.h"
#include "radio/BlockCodec.h"
#include "radio/ChannelTable.h"
#include "radio/MemoryLayout.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Every offset in this file is a block index times this size, and a block copy moves exactly this
// many bytes.
constexpr qsizetype kBlockSize = 16;
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// Rounds the band edge to a whole number and pads it to three digits. For example, 50.4 gives
// "050" and 136.0 gives "136", so edges 136 and 174 make the header digits "136174".
QString bandEdgeDigits(double edge) {
    return QStringLiteral("%1").arg(std::lround(edge), 3, 10, QLatin1Char('0'));
}

// The caller must make sure that bytes holds at least index + 1 whole blocks, because the copy
// does not check the size.
Block blockAt(const QByteArray &bytes, int index) {
    Block block;
    std::memcpy(block.data(), bytes.constData() + index * kBlockSize, kBlockSize);
    return block;
}

void putBlock(QByteArray &bytes, int index, const Block &block) {
    std::memcpy(bytes.data() + index * kBlockSize, block.data(), kBlockSize);
}

QString shownPath(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// A file size is accepted before the model is known only if it equals the file size of some
// catalogue model.
bool fitsSomeLayout(qsizetype size, const RadioModelList &models) {
    for (int i = 0; i < models.Count(); ++i)
        if (size == DataFileSize(*models.ModelAt(i)))
            return true;
    return false;
}

qsizetype largestLayout(const RadioModelList &models) {
    qsizetype largest = 0;
    for (int i = 0; i < models.Count(); ++i)
        largest = std::max(largest, DataFileSize(*models.ModelAt(i)));
    return largest;
}

} // namespace

qsizetype DataFileSize(const RadioModel &model) {
    return MemoryLayout::ForModel(model).fileSize();
}

// Resolves the model from the state's pointer and falls back to a lookup of ModelCode. An unknown
// model, a band the header cannot store or a channel value that cannot be stored stops the encode
// with nothing returned.
std::optional<QByteArray> EncodeDataFile(RadioData &data, const QDateTime &stamp, QString *error) {
    AppState &all = data.all;
    const RadioModel *model = all.Model ? all.Model : data.models.FindModelByCode(all.ModelCode);
    if (!model) {
        if (error)
            *error = QStringLiteral("the model %1 is not known").arg(all.ModelCode);
        return std::nullopt;
    }
    const BlockCodec codec;
    const MemoryLayout layout = MemoryLayout::ForModel(*model);
    // Every block starts erased: the spare blocks stay so.
    QByteArray bytes(layout.fileSize(), char(0xFF));
    // Both flag strings are cleared so that the channel rows encoded below start them anew. They
    // are read back out of the state when the channel-map blocks are written.
    all.ChannelUsedBits.clear();
    all.ScanAddBits.clear();
    // The header's model text is "P" followed by the model code. DecodeDataFile drops that first
    // character again.
    const QString header = QLatin1Char('P') + all.ModelCode;
    const QString bandDigits = bandEdgeDigits(all.BandLow) + bandEdgeDigits(all.BandHigh);
    const QString stampText = QLocale::c().toString(stamp, kStampFormat);
    // Each message line spans two blocks, so message blocks 0 to 3 take LineA part 0, LineA part
    // 1, LineB part 0 and LineB part 1, with i % 2 choosing the part. The channel-map blocks pair
    // their two strings the same way.
    const QString *messageParts[] = {&data.msg.LineA, &data.msg.LineA, &data.msg.LineB,
                                     &data.msg.LineB};
    const QString *mapParts[] = {&all.ChannelUsedBits, &all.ChannelUsedBits, &all.ScanAddBits,
                                 &all.ScanAddBits};

    Block block;
    // File order puts the channels before the channel maps that they make.
    for (const MemoryRegion &region : layout.inFile()) {
        for (int i = 0; i < region.blocks; ++i) {
            // Each block is first filled by the codec, so a region kind that writes nothing stores
            // that fill.
            codec.FillBlock(block);
            switch (region.kind) {
            case MemoryRegionKind::FileHeader:
                if (!codec.EncodeHeader(block, header, bandDigits, stampText)) {
                    if (error)
                        *error = QStringLiteral("the band %1 cannot be stored").arg(all.BandText);
                    return std::nullopt;
                }
                break;
            case MemoryRegionKind::Channels:
                // The channel rows are numbered from 1 by their position in the region.
                if (!codec.EncodeChannelRow(block, data.table, i + 1, all)) {
                    if (error)
                        *error = QStringLiteral("channel %1 holds a value that cannot be stored")
                                     .arg(i + 1);
                    return std::nullopt;
                }
                break;
            case MemoryRegionKind::OptionSettings:
                codec.EncodeOptionSettings(block, data.fun);
                break;
            case MemoryRegionKind::MessageLines:
                codec.EncodeMessage(block, MessageLinePart(*messageParts[i], i % 2));
                break;
            case MemoryRegionKind::BasicSettings:
                codec.EncodeBasicSettings(block, data.fun);
                break;
            case MemoryRegionKind::ModelIdent:
                codec.EncodeModelIdent(block, data.bands.BandCodeOf(all.BandText), all.ModelCode);
                break;
            case MemoryRegionKind::ChannelMap:
                codec.EncodeChannelMap(block, ChannelMapPart(*mapParts[i], i % 2));
                break;
            case MemoryRegionKind::SpareBlocks:
            case MemoryRegionKind::FirstBlock:
                break;
            }
            putBlock(bytes, region.fileBlock + i, block);
        }
    }
    // Bits of the held memory image that the layout does not model are merged back into the new
    // bytes. A file read earlier therefore keeps them across a save.
    data.image.keepUnmodelledBits(bytes, layout);
    return bytes;
}

// The stamp is fixed at the epoch in UTC, so two encodings of the same data give the same bytes
// whatever the time.
std::optional<QByteArray> EncodeUnstampedCopy(const RadioData &data, QString *error) {
    // Encoding rebuilds the state's channel flag strings; copies keep the data untouched.
    AppState all = data.all;
    FunctionSettings fun = data.fun;
    EmbeddedMessage msg = data.msg;
    MemoryImage image = data.image;
    RadioData copy{data.table, fun,        msg,           all,  data.models,
                   data.bands, data.texts, data.language, image};
    return EncodeDataFile(copy, QDateTime::fromSecsSinceEpoch(0, Qt::UTC), error);
}

// Encodes the data against an empty image and checks which blocks of the held image the unmodelled
// bits would change. Those blocks are returned with their held contents. The result is empty when
// the encode fails, the model is unknown or the image's size differs from the encoded size.
QList<KeptBlock> KeptBlocks(const RadioData &data) {
    MemoryImage none;
    AppState all = data.all;
    FunctionSettings fun = data.fun;
    EmbeddedMessage msg = data.msg;
    RadioData fresh{data.table, fun,        msg,           all, data.models,
                    data.bands, data.texts, data.language, none};
    const std::optional<QByteArray> made = EncodeUnstampedCopy(fresh);
    const RadioModel *model = all.Model ? all.Model : data.models.FindModelByCode(all.ModelCode);
    QList<KeptBlock> kept;
    if (!made || !model || made->size() != data.image.size())
        return kept;
    const MemoryLayout layout = MemoryLayout::ForModel(*model);
    for (int index = 0; index < int(made->size() / kBlockSize); ++index) {
        // Blocks that the image does not hold are skipped.
        const std::optional<Block> held = data.image.block(index);
        if (!held)
            continue;
        const Block ours = blockAt(*made, index);
        // The merge changes the fresh block only if the held block carries unmodelled bits that
        // differ, so only those blocks are listed.
        if (MemoryLayout::KeepUnmodelledBits(ours, *held, layout.fileRegionOf(index)) != ours)
            kept.append({index, *held});
    }
    return kept;
}

DataFileResult DecodeDataFile(const QByteArray &bytes, const RadioModelList &models,
                              const BandList &bands, DecodedDataFile &decoded) {
    // A file of no catalogue size is no data file at all, whatever its first bytes say; only a
    // file of the right size is worth asking about its model.
    if (!fitsSomeLayout(bytes.size(), models))
        return DataFileResult::Damaged;
    const BlockCodec codec;
    QString modelText, bandDigits;
    DecodedDataFile result;
    // The model text is taken from the header and the band digits are read but not used further,
    // as the ident block decides the band.
    codec.DecodeHeader(blockAt(bytes, 0), modelText, bandDigits, result.FileStamp);
    result.Model = models.FindModelByCode(modelText.mid(1).trimmed());
    if (!result.Model)
        return DataFileResult::UnknownModel;
    const MemoryLayout layout = MemoryLayout::ForModel(*result.Model);
    // The size is checked again against the named model, because a file that fits another model's
    // size may still name a model of a different size.
    if (bytes.size() != layout.fileSize())
        return DataFileResult::Damaged;

    int bandCode = 0;
    for (const MemoryRegion &region : layout.inFile()) {
        for (int i = 0; i < region.blocks; ++i) {
            const Block block = blockAt(bytes, region.fileBlock + i);
            switch (region.kind) {
            case MemoryRegionKind::Channels: {
                // A channel block the codec does not decode as a channel is left out, so the list
                // holds only the stored channels, each numbered by its block position.
                if (const std::optional<::Channel> held = codec.DecodeChannel(block)) {
                    DecodedDataFile::Channel channel;
                    static_cast<::Channel &>(channel) = *held;
                    channel.Number = i + 1;
                    result.Channels.append(channel);
                }
                break;
            }
            default:
                DecodeRecordBlock(region.kind, i, block,
                                  {result.Fun, result.Msg, result.ModelCode, bandCode});
                break;
            }
        }
    }
    // The ident block's code becomes the current model code. One that names no model would make
    // the next save a file that cannot be opened again.
    if (!models.FindModelByCode(result.ModelCode))
        return DataFileResult::Damaged;
    // The band comes from the code in the ident block, looked up in the band list.
    result.BandText = bands.BandTextOf(bandCode);
    result.Image = MemoryImage::OfDataFile(bytes);
    // The caller's decoded is written only on success. Every failure above leaves it untouched.
    decoded = std::move(result);
    return DataFileResult::Ok;
}

void DecodeRecordBlock(MemoryRegionKind kind, int index, const Block &block,
                       DecodedRecords records) {
    const BlockCodec codec;
    switch (kind) {
    case MemoryRegionKind::OptionSettings:
        codec.DecodeOptionSettings(block, records.fun);
        break;
    case MemoryRegionKind::MessageLines:
        (index < 2 ? records.msg.LineA : records.msg.LineB) += codec.DecodeMessage(block);
        break;
    case MemoryRegionKind::BasicSettings:
        codec.DecodeBasicSettings(block, records.fun);
        break;
    case MemoryRegionKind::ModelIdent:
        // The band in force is the ident block's; a data file's header band is not used.
        records.bandCode = codec.DecodeModelIdent(block, records.modelCode);
        break;
    default:
        break;
    }
}

void ApplyDataFile(RadioData &data, const DecodedDataFile &decoded) {
    AppState &all = data.all;
    all.FileStamp = decoded.FileStamp;
    // The model is selected before ModelCode is set, so the ident block's code is what remains in
    // the state. The band is selected next, then the table is reset to the state's ChannelCount as
    // it stands after those steps.
    SelectModel(all, *decoded.Model);
    all.ModelCode = decoded.ModelCode;
    SelectBand(all, decoded.BandText);
    // The reset and the loads sit between BeginUpdate and EndUpdate, so the table is rebuilt in
    // one update.
    data.table.BeginUpdate();
    data.table.ResetChannels(all.ChannelCount, data.texts);
    for (const DecodedDataFile::Channel &channel : decoded.Channels)
        data.table.LoadChannel(TChannelTable::RowOf(channel.Number), channel, data.texts);
    data.table.EndUpdate();
    data.fun = decoded.Fun;
    data.msg = decoded.Msg;
    data.image = decoded.Image;
    // Applying a file clears Modified because the program's data now equal the file.
    all.Modified = false;
}

// The encode runs on the program's own data, so it rebuilds their channel flag strings and stamps
// the current time. Modified is cleared only after a complete commit.
DataFileResult SaveDataFile(RadioData &data, const QString &path) {
    QString reason;
    const std::optional<QByteArray> bytes =
        EncodeDataFile(data, QDateTime::currentDateTime(), &reason);
    if (!bytes) {
        ShowErrorBox({QStringLiteral("CannotSave"), shownPath(path), reason},
                     data.language.CannotSaveFile.arg(shownPath(path), reason));
        return DataFileResult::CannotEncode;
    }
    // Written beside the target and renamed over it only when complete. In a folder where the
    // user may replace the file but create none, the file is written in place instead.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        ShowErrorBox({QStringLiteral("CannotSave"), shownPath(path), file.errorString()},
                     data.language.CannotSaveFile.arg(shownPath(path), file.errorString()));
        // Dropping the pending write on failure leaves an existing target file as it was.
        file.cancelWriting();
        return DataFileResult::CannotOpen;
    }
    data.all.Modified = false;
    return DataFileResult::Ok;
}

DataFileResult LoadDataFile(RadioData &data, const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowErrorBox({QStringLiteral("CannotOpen"), shownPath(path), file.errorString()},
                     data.language.CannotOpenFile.arg(shownPath(path), file.errorString()));
        return DataFileResult::CannotOpen;
    }
    // One byte more than the largest layout is enough to tell that a file is too long.
    const QByteArray bytes = file.read(largestLayout(data.models) + 1);
    if (file.error() != QFileDevice::NoError) {
        ShowErrorBox({QStringLiteral("CannotRead"), shownPath(path), file.errorString()},
                     data.language.CannotReadFile.arg(shownPath(path), file.errorString()));
        return DataFileResult::CannotOpen;
    }
    return LoadDataBytes(data, bytes, path);
}

// Only an Ok result is applied. An unknown model shows the model error, and any other result shows
// the file error. The result is returned so that the caller can act on it too.
DataFileResult LoadDataBytes(RadioData &data, const QByteArray &bytes, const QString &path) {
    DecodedDataFile decoded;
    const DataFileResult result = DecodeDataFile(bytes, data.models, data.bands, decoded);
    switch (result) {
    case DataFileResult::Ok:
        ApplyDataFile(data, decoded);
        break;
    case DataFileResult::UnknownModel:
        ShowMsgBox({QStringLiteral("ModError"), path}, data.language.Confirmation,
                   data.language.ModError, MsgBoxKind::Info);
        break;
    default:
        ShowMsgBox({QStringLiteral("FileError"), path}, data.language.Confirmation,
                   data.language.FileError, MsgBoxKind::Info);
        break;
    }
    return result;
}
