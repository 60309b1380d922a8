/*
 * Converts between the program's data and a JSON text and back. Writing builds the JSON by joining
 * strings in a fixed key order, on one compact line. Reading parses with QJsonDocument, then
 * JsonReader checks the parts in a fixed order. The model comes first and is selected into the
 * reader's own AppState, so that the channel count, frequency limits and band used by later checks
 * are those of the file's model. The first refusal stops reading with a message that starts with
 * the JSON path. Accepted oddities are collected as notes. Every key the writer emits is one the
 * reader accepts, and unknown keys are refused.
 */
#include "radio/DataJson.h"

#include "app/AppState.h"
#include "app/Catalogue.h"
#include "app/Numbers.h"
#include "app/RadioModel.h"
#include "radio/BlockCodec.h"
#include "radio/ChannelTable.h"
#include "radio/EmbeddedMessage.h"
#include "radio/FileValues.h"
#include "radio/MemoryLayout.h"
#include "radio/ValueForms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

// The JSON names of a channel's option indexes, in the index order of Channel::OptionIndexes. The
// writer emits options[i] under the i-th name and the reader stores the i-th name into options[i],
// so both sides rely on this order.
const std::array<const char *, 5> kChannelOptionNames = {"TxPower", "WN", "ScanAdd", "BeatShift",
                                                         "BusyLockout"};

namespace {

// The size of one memory block in bytes. A layout's file size divided by this gives the block
// count, and one block is written as 32 hex digits.
constexpr int kBlockBytes = 16;

// ---- Writing ------------------------------------------------------------------------------

QString jsonString(const QString &text) {
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

// The value must already be valid JSON, such as a quoted string, a number or a nested object; only
// the name is quoted here.
QString jsonField(const char *name, const QString &value) {
    return jsonString(QLatin1String(name)) + QLatin1Char(':') + value;
}

// Joins the fields with commas and no spaces, so nested objects stay on one line.
QString jsonObject(const QStringList &fields) {
    return QLatin1Char('{') + fields.join(QLatin1Char(',')) + QLatin1Char('}');
}

// ---- Reading ------------------------------------------------------------------------------

constexpr qsizetype kMessageLineChars = 32;

// The only keys accepted at the top level; knownKeys refuses any other.
const QStringList kTopKeys = {"ModelCode", "ModelName", "BandText", "FileStamp",
                              "Fun",       "EnMsg",     "Channels", "KeptBlocks"};
// The only keys accepted in a channel object: the channel number, the frequencies, the tones and
// the names of kChannelOptionNames.
const QStringList kChannelKeys = {"Channel", "RxFreq", "TxFreq",  "DecodeTone", "EncodeTone",
                                  "TxPower", "WN",     "ScanAdd", "BeatShift",  "BusyLockout"};

// Meant for one use per read: m_error, m_notes and the selected model in m_all stay set after read
// returns.
class JsonReader {
public:
    explicit JsonReader(const RadioModelList &models) : m_models(models) {}

    // Returns an empty text when nothing was refused. Otherwise it returns "path: problem", such
    // as "Channels[3].RxFreq: missing".
    QString read(const QByteArray &json, DecodedDataFile &decoded, QStringList &notes) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
        // The offset is the byte position of the parse error in the input.
        if (document.isNull())
            return QStringLiteral("not JSON: %1 at byte %2")
                .arg(parseError.errorString())
                .arg(parseError.offset);
        if (!document.isObject())
            return QStringLiteral("not a JSON object");
        const QJsonObject top = document.object();
        // Decoding goes into a local result, so a refusal part way leaves the caller's decoded as
        // it was.
        DecodedDataFile result;
        // The order matters: readModel selects the model that readChannels and readKeptBlocks
        // check against. The && stops at the first failing step, so only one error is reported.
        if (knownKeys(top, kTopKeys, QString()) && readModel(top, result) &&
            readFun(top.value(QLatin1String("Fun")), result.Fun) &&
            readMessage(top.value(QLatin1String("EnMsg")), result.Msg) &&
            readChannels(top.value(QLatin1String("Channels")), result.Channels) &&
            readKeptBlocks(top.value(QLatin1String("KeptBlocks")), result))
            decoded = std::move(result);
        // Notes are handed out only when no error was recorded.
        if (m_error.isEmpty())
            notes = m_notes;
        return m_error;
    }

private:
    // Records the refusal and returns false, so a caller can return fail(...) directly.
    bool fail(const QString &path, const QString &problem) {
        m_error = path + QStringLiteral(": ") + problem;
        return false;
    }
    // A note reports something accepted but unusual; reading goes on.
    void note(const QString &path, const QString &text) {
        m_notes << path + QStringLiteral(": ") + text;
    }

    // Refuses the first key not in the list. The path is just the key at the top level ("Foo") and
    // path.key below it ("Channels[2].Foo").
    bool knownKeys(const QJsonObject &object, const QStringList &keys, const QString &path) {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!keys.contains(it.key()))
                return fail(path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key(),
                            QStringLiteral("not a known key"));
        return true;
    }

    // A text, or `fallback` when the key is missing.
    std::optional<QString> text(const QJsonValue &value, const QString &path,
                                const QString &fallback = QString()) {
        if (value.isUndefined())
            return fallback;
        if (!value.isString()) {
            fail(path, QStringLiteral("must be a text"));
            return std::nullopt;
        }
        return value.toString();
    }

    // Needs a JSON number with no fraction and a magnitude of at most 1e9, so the cast to int
    // cannot overflow. 3.0 passes, while 2.5 and the text "3" are refused.
    std::optional<int> integer(const QJsonValue &value, const QString &path) {
        const double number = value.toDouble(std::nan(""));
        if (!value.isDouble() || number != std::floor(number) || std::abs(number) > 1e9) {
            fail(path, QStringLiteral("must be a whole number"));
            return std::nullopt;
        }
        return static_cast<int>(number);
    }

    // Each of the three keys may be missing; each falls back to a default derived from the
    // previous one. On success the model and band are selected into m_all for the checks that
    // follow.
    bool readModel(const QJsonObject &top, DecodedDataFile &result) {
        // A missing ModelCode means the first model of the catalogue.
        const auto code = text(top.value(QLatin1String("ModelCode")), QStringLiteral("ModelCode"),
                               m_models.ModelAt(0)->ModelCode);
        if (!code)
            return false;
        if (!m_models.FindModelByCode(*code))
            return fail(QStringLiteral("ModelCode"),
                        QStringLiteral("\"%1\" is not a known model").arg(*code));
        const auto name = text(top.value(QLatin1String("ModelName")), QStringLiteral("ModelName"),
                               m_models.FindModelByCode(*code)->ModelName);
        if (!name)
            return false;
        // A missing ModelName defaults to the name of the coded model, so only an explicit name
        // can conflict with the code.
        result.Model = m_models.FindModelByName(*name);
        if (!result.Model)
            return fail(QStringLiteral("ModelName"),
                        QStringLiteral("\"%1\" is not a known model").arg(*name));
        // A file of one model's layout identified as the other opens again as neither.
        const RadioModel *coded = m_models.FindModelByCode(*code);
        if (result.Model != coded)
            return fail(QStringLiteral("ModelName"),
                        QStringLiteral("\"%1\" is not the name of the model %2 (\"%3\")")
                            .arg(*name, *code, coded->ModelName));
        result.ModelCode = *code;
        // A missing BandText means the model's default band; any band given must be one of that
        // model's bands.
        const auto band = text(top.value(QLatin1String("BandText")), QStringLiteral("BandText"),
                               result.Model->DefaultBand);
        if (!band)
            return false;
        if (!result.Model->Bands.contains(*band))
            return fail(QStringLiteral("BandText"),
                        QStringLiteral("the model %1 has no band \"%2\"")
                            .arg(result.Model->ModelCode, *band));
        result.BandText = *band;
        // FileStamp only has to be a text; its value is not kept in the result.
        if (!text(top.value(QLatin1String("FileStamp")), QStringLiteral("FileStamp")))
            return false; // a new stamp is written with the file
        // Only the reader's own AppState is changed. It supplies ChannelCount, LimitLow, LimitHigh
        // and BandText to the checks in readChannel and frequency.
        SelectModel(m_all, *result.Model);
        SelectBand(m_all, result.BandText);
        return true;
    }

    // Starts from the defaults, so a missing Fun object or a missing key keeps the default value.
    // Every given value must survive encoding into the radio's blocks.
    bool readFun(const QJsonValue &value, FunctionSettings &fun) {
        fun.LoadDefaults();
        if (value.isUndefined())
            return true;
        if (!value.isObject())
            return fail(QStringLiteral("Fun"), QStringLiteral("must be an object"));
        const QJsonObject object = value.toObject();
        QStringList names;
        for (const FunctionSetting &f : kFunctionSettings)
            names << QLatin1String(f.name);
        if (!knownKeys(object, names, QStringLiteral("Fun")))
            return false;
        for (const FunctionSetting &f : kFunctionSettings) {
            const QJsonValue field = object.value(QLatin1String(f.name));
            if (field.isUndefined())
                continue;
            const QString path = QStringLiteral("Fun.") + QLatin1String(f.name);
            const std::optional<int> number = integer(field, path);
            if (!number)
                return false;
            // Each FunctionSetting pairs a JSON name with a pointer to its member, so this one
            // loop handles every setting.
            fun.*f.field = *number;
        }
        // A value the blocks give back unchanged is kept, also one outside the setting's list
        // (a radio with other firmware, an erased block): that is what the file holds.
        const BlockCodec codec;
        Block block;
        FunctionSettings stored;
        // One block is used for both encodings. Each decode must run before the next encode
        // overwrites the block, so that stored collects the basic settings and the option
        // settings.
        codec.EncodeBasicSettings(block, fun);
        codec.DecodeBasicSettings(block, stored);
        codec.EncodeOptionSettings(block, fun);
        codec.DecodeOptionSettings(block, stored);
        FunctionSettings listed = fun;
        // CheckRanges on a copy shows which values lie outside the setting's list. Those values
        // get a note but stay as given.
        listed.CheckRanges();
        for (const FunctionSetting &f : kFunctionSettings) {
            const QString path = QStringLiteral("Fun.") + QLatin1String(f.name);
            // A value that comes back changed from the blocks would not be what the radio holds,
            // so it is refused.
            if (stored.*f.field != fun.*f.field)
                return fail(path, QStringLiteral("%1 cannot be stored in the radio's settings")
                                      .arg(fun.*f.field));
            if (listed.*f.field != fun.*f.field)
                note(path, QStringLiteral("%1 is not a value of this setting: kept as stored")
                               .arg(fun.*f.field));
        }
        return true;
    }

    // Starts from a cleared message, so a missing EnMsg or a missing line gives empty lines.
    bool readMessage(const QJsonValue &value, EmbeddedMessage &msg) {
        msg.Clear();
        if (value.isUndefined())
            return true;
        if (!value.isObject())
            return fail(QStringLiteral("EnMsg"), QStringLiteral("must be an object"));
        const QJsonObject object = value.toObject();
        if (!knownKeys(object, {QStringLiteral("LineA"), QStringLiteral("LineB")},
                       QStringLiteral("EnMsg")))
            return false;
        for (auto [key, line] : {std::pair{"LineA", &msg.LineA}, std::pair{"LineB", &msg.LineB}}) {
            const QString path = QStringLiteral("EnMsg.") + QLatin1String(key);
            const auto read = text(object.value(QLatin1String(key)), path);
            if (!read)
                return false;
            // The length counts UTF-16 code units: 32 is accepted and 33 is refused.
            if (read->size() > kMessageLineChars)
                return fail(path,
                            QStringLiteral("longer than %1 characters").arg(kMessageLineChars));
            // The error shows the code in upper-case hex padded to four digits; a code of 0xE9
            // shows as U+00E9.
            for (QChar c : *read)
                if (!IsStorableMessageCharacter(c))
                    return fail(path,
                                QStringLiteral("holds a character the radio cannot store (U+%1)")
                                    .arg(QString::number(c.unicode(), 16)
                                             .toUpper()
                                             .rightJustified(4, QLatin1Char('0'))));
            *line = *read;
        }
        return true;
    }

    // A frequency is kept exactly as written or refused; a usable value outside the band or off
    // the raster is kept with a note.
    std::optional<Frequency> frequency(const QJsonValue &value, const QString &path) {
        // Returns the value in the units ReadFileUnits produces. A refused value returns nothing
        // after recording the error.
        QString typed;
        // A JSON number is turned into text with six decimals so that it passes the same parse and
        // checks as a string.
        if (value.isDouble())
            typed = formatFixed(value.toDouble(), 6);
        else if (value.isString())
            typed = value.toString();
        else {
            fail(path, QStringLiteral("must be a frequency text such as \"460.01250\""));
            return std::nullopt;
        }
        const std::optional<FileUnits> units = ReadFileUnits(typed);
        if (!units) {
            fail(path, QStringLiteral("\"%1\" is not a frequency").arg(typed));
            return std::nullopt;
        }
        if (units->tooFine) {
            fail(path, QStringLiteral("%1 is finer than the radio's 10 Hz steps").arg(typed));
            return std::nullopt;
        }
        // The check uses the model and band chosen by readModel. Beyond the model's limits is
        // refused, while outside the band or off the raster is only noted.
        const FileFrequency checked = CheckFileFrequency(*units, m_all);
        if (checked.beyondLimits) {
            fail(path, QStringLiteral("%1 is beyond the model's limits (%2 to %3 MHz)")
                           .arg(typed)
                           .arg(m_all.LimitLow)
                           .arg(m_all.LimitHigh));
            return std::nullopt;
        }
        if (checked.outsideBand)
            note(path, QStringLiteral("%1 is outside the band %2").arg(typed, m_all.BandText));
        if (checked.offRaster)
            note(path, QStringLiteral("%1 is off the channel raster: kept as written").arg(typed));
        return units->units;
    }

    // A tone in the list's form; a DCS code may be written in lower case.
    std::optional<Tone> tone(const QJsonValue &value, const QString &path) {
        // The tone is rebuilt from the rule's text rather than from the text as typed.
        const auto typed = text(value, path);
        if (!typed)
            return std::nullopt;
        // A missing key also ends here, since text falls back to an empty string: no tone.
        if (typed->isEmpty())
            return Tone();
        // As typed into the grid: a CTCSS tone off the list that the radio can store is kept.
        const ToneEntry tone = ApplyToneRule(*typed);
        if (tone.refused() || tone.text.isEmpty()) {
            fail(path, QStringLiteral("\"%1\" is not a tone the radio can hold (CTCSS such as "
                                      "88.5, 30.0 to 290.0 Hz, or DCS of the list such as D023N)")
                           .arg(*typed));
            return std::nullopt;
        }
        if (tone.verdict == ToneVerdict::Unlisted)
            note(path, QStringLiteral("%1 is not a tone of the radio's list: kept as written")
                           .arg(tone.text));
        return Tone::FromText(tone.text);
    }

    // taken is shared by all channels of the array, so a channel number can appear only once in
    // the file.
    bool readChannel(const QJsonValue &value, const QString &path, QSet<int> &taken,
                     DecodedDataFile::Channel &channel) {
        if (!value.isObject())
            return fail(path, QStringLiteral("must be an object"));
        const QJsonObject object = value.toObject();
        if (!knownKeys(object, kChannelKeys, path))
            return false;
        const auto field = [&](const char *key) { return object.value(QLatin1String(key)); };
        const auto at = [&](const char *key) {
            return path + QLatin1Char('.') + QLatin1String(key);
        };
        const std::optional<int> number = integer(field("Channel"), at("Channel"));
        if (!number)
            return false;
        // The range comes from the model selected by readModel; for a model with 16 channels, 0
        // and 17 are refused.
        if (*number < 1 || *number > m_all.ChannelCount)
            return fail(at("Channel"), QStringLiteral("%1 is not a channel of the %2 (1 to %3)")
                                           .arg(*number)
                                           .arg(m_all.ModelCode)
                                           .arg(m_all.ChannelCount));
        if (taken.contains(*number))
            return fail(at("Channel"), QStringLiteral("channel %1 is given twice").arg(*number));
        taken.insert(*number);
        channel.Number = *number;
        if (field("RxFreq").isUndefined())
            return fail(at("RxFreq"), QStringLiteral("missing"));
        const std::optional<Frequency> rx = frequency(field("RxFreq"), at("RxFreq"));
        if (!rx)
            return false;
        channel.rx = *rx;
        // A channel without TX transmits on its RX frequency, as a new channel in the grid does;
        // an empty TX is a channel that does not transmit.
        const QJsonValue txValue = field("TxFreq");
        // A missing key copies RX; an empty text leaves no TX. Any other value is parsed below,
        // where an empty result can only mean a refusal.
        channel.tx = txValue.isUndefined() ? std::optional(channel.rx) : std::nullopt;
        if (!txValue.isUndefined() && !(txValue.isString() && txValue.toString().isEmpty())) {
            channel.tx = frequency(txValue, at("TxFreq"));
            if (!channel.tx)
                return false;
        }
        const std::optional<Tone> decode = tone(field("DecodeTone"), at("DecodeTone"));
        // EncodeTone is read only after DecodeTone succeeded, so one test of encode covers a
        // failure of either tone.
        const std::optional<Tone> encode =
            decode ? tone(field("EncodeTone"), at("EncodeTone")) : std::nullopt;
        if (!encode)
            return false;
        channel.decode = *decode;
        channel.encode = *encode;
        // Options start as those of a new channel in the grid, so missing option keys take those
        // values.
        Channel::OptionIndexes options = TChannelTable::kNewChannelOptions;
        for (std::size_t i = 0; i < kChannelOptionNames.size(); ++i) {
            const QJsonValue option = field(kChannelOptionNames[i]);
            if (option.isUndefined())
                continue;
            const std::optional<int> index = integer(option, at(kChannelOptionNames[i]));
            if (!index)
                return false;
            // Only 0 and 1 are accepted for each option.
            if (*index != 0 && *index != 1)
                return fail(at(kChannelOptionNames[i]), QStringLiteral("must be 0 or 1"));
            options[i] = *index;
        }
        // The result of setOptionIndexes decides whether the channel is accepted.
        return channel.setOptionIndexes(options);
    }

    // A missing Channels key gives a file with no channels that hold data.
    bool readChannels(const QJsonValue &value, QList<DecodedDataFile::Channel> &channels) {
        channels.clear();
        if (value.isUndefined())
            return true;
        if (!value.isArray())
            return fail(QStringLiteral("Channels"), QStringLiteral("must be an array"));
        const QJsonArray array = value.toArray();
        QSet<int> taken;
        for (qsizetype i = 0; i < array.size(); ++i) {
            DecodedDataFile::Channel channel;
            // The path uses the position in the array, which need not be the channel number.
            if (!readChannel(array.at(i), QStringLiteral("Channels[%1]").arg(i), taken, channel))
                return false;
            channels.append(channel);
        }
        // Sorted by number, so the channels come out in channel order whatever the array order: 5
        // then 2 becomes 2 then 5.
        std::sort(channels.begin(), channels.end(),
                  [](const auto &a, const auto &b) { return a.Number < b.Number; });
        return true;
    }

    // The catalogue searched by readModel for codes, names and the default model.
    const RadioModelList &m_models;
    // Rebuilds the memory image from the listed blocks. The image is sized for the whole layout of
    // the selected model, and blocks not listed are left unset.
    bool readKeptBlocks(const QJsonValue &value, DecodedDataFile &result) {
        // A missing key leaves result.Image as it was default-constructed.
        if (value.isUndefined())
            return true;
        if (!value.isArray())
            return fail(QStringLiteral("KeptBlocks"), QStringLiteral("must be an array"));
        // The valid indexes are 0 to blocks - 1; a layout of 4096 bytes would allow 0 to 255.
        const MemoryLayout layout = MemoryLayout::ForModel(*result.Model);
        const int blocks = int(layout.fileSize() / kBlockBytes);
        MemoryImage image(layout.fileSize());
        const QJsonArray array = value.toArray();
        for (int index = 0; index < array.size(); ++index) {
            const QString path = QStringLiteral("KeptBlocks[%1]").arg(index);
            const auto at = [&](const char *key) {
                return path + QLatin1Char('.') + QLatin1String(key);
            };
            if (!array.at(index).isObject())
                return fail(path, QStringLiteral("must be an object"));
            const QJsonObject object = array.at(index).toObject();
            if (!knownKeys(object, {QStringLiteral("Block"), QStringLiteral("Bytes")}, path))
                return false;
            const std::optional<int> block =
                integer(object.value(QLatin1String("Block")), at("Block"));
            if (!block)
                return false;
            if (*block < 0 || *block >= blocks)
                return fail(at("Block"), QStringLiteral("%1 is not a block of the %2 (0 to %3)")
                                             .arg(*block)
                                             .arg(result.Model->ModelCode)
                                             .arg(blocks - 1));
            // A block already set in the image means its index was listed twice.
            if (image.block(*block))
                return fail(at("Block"), QStringLiteral("block %1 is given twice").arg(*block));
            const auto hex = text(object.value(QLatin1String("Bytes")), at("Bytes"));
            if (!hex)
                return false;
            // fromHex skips characters that are not hex digits. The pattern and the byte count
            // therefore both have to pass: exactly 32 digits, giving 16 bytes.
            const QByteArray bytes = QByteArray::fromHex(hex->toLatin1());
            static const QRegularExpression kHexDigits(QStringLiteral("^[0-9A-Fa-f]{32}$"));
            if (!kHexDigits.match(*hex).hasMatch() || bytes.size() != kBlockBytes)
                return fail(at("Bytes"), QStringLiteral("must be 32 hexadecimal digits"));
            Block kept;
            std::copy(bytes.begin(), bytes.end(), kept.begin());
            image.setBlock(*block, kept);
        }
        // The image is replaced only after every entry passed.
        result.Image = image;
        return true;
    }

    // The reader's own application state, filled by readModel and read by the channel and
    // frequency checks.
    AppState m_all;
    // Empty until fail is called.
    QString m_error;
    QStringList m_notes;
};

} // namespace

// Writes the current data as one JSON object in the key order of kTopKeys, followed by a newline.
// Only channels that hold data are written, and settings are written in kFunctionSettings order.
QString WriteDataJson(const TChannelTable &table, const FunctionSettings &fun,
                      const EmbeddedMessage &msg, const AppState &all,
                      const QList<KeptBlock> &kept) {
    QStringList funFields;
    for (const FunctionSetting &f : kFunctionSettings)
        funFields << jsonField(f.name, QString::number(fun.*f.field));
    QStringList channels;
    // Channels are looked up by number through RowOf. A channel with no data is skipped, so the
    // array is in channel order and can have gaps.
    for (int n = 1; n <= all.ChannelCount; ++n) {
        const std::optional<Channel> channel = table.ReadChannel(TChannelTable::RowOf(n));
        if (!channel)
            continue;
        // A channel that does not transmit gets an empty TxFreq text, which the reader reads back
        // as no TX. A missing key would copy RX instead.
        QStringList fields = {
            jsonField("Channel", QString::number(n)),
            jsonField("RxFreq", jsonString(FrequencyText(channel->rx))),
            jsonField("TxFreq", jsonString(channel->tx ? FrequencyText(*channel->tx) : QString())),
            jsonField("DecodeTone", jsonString(channel->decode.Text())),
            jsonField("EncodeTone", jsonString(channel->encode.Text()))};
        const Channel::OptionIndexes options = channel->optionIndexes();
        for (std::size_t i = 0; i < kChannelOptionNames.size(); ++i)
            fields << jsonField(kChannelOptionNames[i], QString::number(options[i]));
        channels << jsonObject(fields);
    }
    QStringList top = {
        jsonField("ModelCode", jsonString(all.ModelCode)),
        jsonField("ModelName", jsonString(all.ModelName)),
        jsonField("BandText", jsonString(all.BandText)),
        jsonField("FileStamp", jsonString(all.FileStamp)),
        jsonField("Fun", jsonObject(funFields)),
        jsonField("EnMsg", jsonObject({jsonField("LineA", jsonString(msg.LineA)),
                                       jsonField("LineB", jsonString(msg.LineB))})),
        jsonField("Channels",
                  QLatin1Char('[') + channels.join(QLatin1Char(',')) + QLatin1Char(']')),
    };
    QStringList keptBlocks;
    for (const KeptBlock &block : kept) {
        // The block's bytes go out as 32 upper-case hex digits, the form the reader's pattern
        // accepts.
        const QByteArray bytes(reinterpret_cast<const char *>(block.bytes.data()),
                               qsizetype(block.bytes.size()));
        keptBlocks << jsonObject(
            {jsonField("Block", QString::number(block.fileBlock)),
             jsonField("Bytes", jsonString(QString::fromLatin1(bytes.toHex().toUpper())))});
    }
    // KeptBlocks is written only when there is a block to keep. With none, reading back leaves the
    // image as it was default-constructed.
    if (!keptBlocks.isEmpty())
        top << jsonField("KeptBlocks",
                         QLatin1Char('[') + keptBlocks.join(QLatin1Char(',')) + QLatin1Char(']'));
    return jsonObject(top) + QLatin1Char('\n');
}

// A new JsonReader is used for each call, so no error, note or selected model carries over from an
// earlier read. Returns an empty text on success.
QString ReadDataJson(const QByteArray &json, const RadioModelList &models, DecodedDataFile &decoded,
                     QStringList *notes) {
    QStringList kept;
    const QString error = JsonReader(models).read(json, decoded, kept);
    // On an error the notes are set to an empty list, since the reader hands out notes only when
    // nothing was refused.
    if (notes)
        *notes = kept;
    return error;
}
