#include "radio/DataFile.h"

#include "app/AppState.h"
#include "app/Catalogue.h"
#include "app/FrqList.h"
#include "app/MacType.h"
#include "app/MsgBox.h"
#include "lang/Language.h"
#include "radio/BlockCodec.h"
#include "radio/ChannelTable.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr qsizetype kBlockSize = 16;
constexpr int kMessageBlocks = 4;
constexpr int kMapBlocks = 4;
constexpr int kChannelsWithoutMap = 16; // models with more channels carry channel map blocks
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// Blocks after the spares: option settings, four messages, basic settings, model ident.
constexpr int kTrailingBlocks = 1 + kMessageBlocks + 1 + 1;

int spareCount(const TMacType &model) {
    return std::max(model.SpareBlocks - 1, 0);
}

QString bandEdgeDigits(double edge) {
    return QStringLiteral("%1").arg(std::lround(edge), 3, 10, QLatin1Char('0'));
}

void append(QByteArray &bytes, const Block &block) {
    bytes.append(reinterpret_cast<const char *>(block.data()), kBlockSize);
}

// Reads the file's blocks in order; the size has been checked before the first read.
class BlockReader {
public:
    explicit BlockReader(const QByteArray &bytes) : m_bytes(bytes) {}
    Block next() {
        Block block;
        std::memcpy(block.data(), m_bytes.constData() + m_at, kBlockSize);
        m_at += kBlockSize;
        return block;
    }
    void skip(int blocks) { m_at += blocks * kBlockSize; }

private:
    const QByteArray &m_bytes;
    qsizetype m_at = 0;
};

QString shownPath(const QString &path) {
    return QDir::toNativeSeparators(path);
}

bool fitsSomeLayout(qsizetype size, const TMacList &models) {
    for (int i = 0; i < models.Count(); ++i)
        if (size == DataFileSize(*models.ModelAt(i)))
            return true;
    return false;
}

qsizetype largestLayout(const TMacList &models) {
    qsizetype largest = 0;
    for (int i = 0; i < models.Count(); ++i)
        largest = std::max(largest, DataFileSize(*models.ModelAt(i)));
    return largest;
}

} // namespace

qsizetype DataFileSize(const TMacType &model) {
    const int channels = std::max(model.ChannelCount, 0);
    qsizetype blocks = 1 + channels + spareCount(model) + kTrailingBlocks;
    if (channels > kChannelsWithoutMap)
        blocks += kMapBlocks;
    return blocks * kBlockSize;
}

std::optional<QByteArray> EncodeDataFile(RadioData &data, const QDateTime &stamp, QString *error) {
    TALL &all = data.all;
    const TMacType *model = all.Model ? all.Model : data.models.FindModelByCode(all.ModelCode);
    if (!model) {
        if (error)
            *error = QStringLiteral("the model %1 is not known").arg(all.ModelCode);
        return std::nullopt;
    }
    const TBWriteRead codec;
    QByteArray bytes;
    bytes.reserve(DataFileSize(*model));
    Block block;
    all.ChannelUsedBits.clear();
    all.ScanAddBits.clear();

    if (!codec.EncodeHeader(block, QLatin1Char('P') + all.ModelCode,
                            bandEdgeDigits(all.BandLow) + bandEdgeDigits(all.BandHigh),
                            QLocale::c().toString(stamp, kStampFormat))) {
        if (error)
            *error = QStringLiteral("the band %1 cannot be stored").arg(all.BandText);
        return std::nullopt;
    }
    append(bytes, block);
    for (int n = 1; n <= all.ChannelCount; ++n) {
        if (!codec.EncodeChannelRow(block, data.table, n, data.texts.NoneText, all)) {
            if (error)
                *error = QStringLiteral("channel %1 holds a value that cannot be stored").arg(n);
            return std::nullopt;
        }
        append(bytes, block);
    }
    codec.FillBlock(block);
    for (int i = 0; i < spareCount(*model); ++i)
        append(bytes, block);
    codec.EncodeOptionSettings(block, data.fun);
    append(bytes, block);
    for (const QString *line : {&data.msg.LineA, &data.msg.LineB}) {
        for (int half = 0; half < 2; ++half) {
            codec.EncodeMessage(block, MessageLinePart(*line, half));
            append(bytes, block);
        }
    }
    codec.EncodeBasicSettings(block, data.fun);
    append(bytes, block);
    codec.EncodeModelIdent(block, data.bands.BandCodeOf(all.BandText), all.ModelCode);
    append(bytes, block);
    if (all.ChannelCount > kChannelsWithoutMap) {
        for (const QString *bits : {&all.ChannelUsedBits, &all.ScanAddBits}) {
            for (int part = 0; part < 2; ++part) {
                codec.EncodeChannelMap(block, ChannelMapPart(*bits, part));
                append(bytes, block);
            }
        }
    }
    return bytes;
}

std::optional<QByteArray> EncodeUnstampedCopy(const RadioData &data, QString *error) {
    // Encoding rebuilds the state's channel flag strings; copies keep the data untouched.
    TALL all = data.all;
    TFun fun = data.fun;
    TEnMsg msg = data.msg;
    RadioData copy{data.table, fun, msg, all, data.models, data.bands, data.texts, data.language};
    return EncodeDataFile(copy, QDateTime::fromSecsSinceEpoch(0, Qt::UTC), error);
}

DataFileResult DecodeDataFile(const QByteArray &bytes, const TMacList &models,
                              const TFrqList &bands, DecodedDataFile &decoded) {
    // A file of no catalogue size is no data file at all, whatever its first bytes say; only a
    // file of the right size is worth asking about its model.
    if (!fitsSomeLayout(bytes.size(), models))
        return DataFileResult::Damaged;
    const TBWriteRead codec;
    BlockReader reader(bytes);
    QString modelText, bandDigits;
    DecodedDataFile result;
    codec.DecodeHeader(reader.next(), modelText, bandDigits, result.FileStamp);
    result.Model = models.FindModelByCode(modelText.mid(1).trimmed());
    if (!result.Model)
        return DataFileResult::UnknownModel;
    if (bytes.size() != DataFileSize(*result.Model))
        return DataFileResult::Damaged;

    for (int n = 1; n <= result.Model->ChannelCount; ++n) {
        DecodedDataFile::Channel channel;
        channel.Number = n;
        auto &[power, wn, scanAdd, beatShift, busyLockout] = channel.Options;
        if (codec.DecodeChannel(reader.next(), channel.Rx, channel.Tx, channel.DecodeTone,
                                channel.EncodeTone, wn, beatShift, power, scanAdd, busyLockout))
            result.Channels.append(channel);
    }
    reader.skip(spareCount(*result.Model));
    codec.DecodeOptionSettings(reader.next(), result.Fun);
    for (QString *line : {&result.Msg.LineA, &result.Msg.LineB}) {
        const QString first = codec.DecodeMessage(reader.next());
        *line = first + codec.DecodeMessage(reader.next());
    }
    codec.DecodeBasicSettings(reader.next(), result.Fun);
    // The band in force is the ident block's; the header's band digits are not used.
    const int bandCode = codec.DecodeModelIdent(reader.next(), result.ModelCode);
    // The ident block's code becomes the current model code. One that names no model would make
    // the next save a file that cannot be opened again.
    if (!models.FindModelByCode(result.ModelCode))
        return DataFileResult::Damaged;
    result.BandText = bands.BandTextOf(bandCode);
    decoded = std::move(result);
    return DataFileResult::Ok;
}

void ApplyDataFile(RadioData &data, const DecodedDataFile &decoded) {
    TALL &all = data.all;
    all.FileStamp = decoded.FileStamp;
    SelectModel(all, *decoded.Model);
    all.ModelCode = decoded.ModelCode;
    SelectBand(all, decoded.BandText);
    data.table.BeginUpdate();
    data.table.ResetChannels(all.ChannelCount, data.texts);
    for (const DecodedDataFile::Channel &channel : decoded.Channels)
        data.table.LoadChannel(TChannelTable::RowOf(channel.Number), channel.Rx, channel.Tx,
                               channel.DecodeTone, channel.EncodeTone, channel.Options, data.texts);
    data.table.EndUpdate();
    data.fun = decoded.Fun;
    data.msg = decoded.Msg;
    all.Modified = false;
}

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
