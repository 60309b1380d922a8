#include "CommandLine.h"
#include "Commands.h"
#include "Session.h"

#include "app/Catalogue.h"
#include "app/Maindb.h"
#include "radio/ChannelTable.h"
#include "radio/DataFile.h"

#include <QString>

#include <cstdio>

namespace {

// The fifteen function settings by the names the program and the JSON output use.
struct FunField {
    const char *name;
    qint32 TFun::*field;
};
constexpr FunField kFunFields[] = {
    {"BatterySave", &TFun::BatterySave},
    {"ClewVoice", &TFun::ClewVoice},
    {"SquelchLevel", &TFun::SquelchLevel},
    {"SideKey", &TFun::SideKey},
    {"TxTimeOut", &TFun::TxTimeOut},
    {"VoxFunction", &TFun::VoxFunction},
    {"VoxInhibitOnReceive", &TFun::VoxInhibitOnReceive},
    {"VoxGainLevel", &TFun::VoxGainLevel},
    {"VoiceAnnunciation", &TFun::VoiceAnnunciation},
    {"Scan", &TFun::Scan},
    {"Voice", &TFun::Voice},
    {"HighVolInhibitTx", &TFun::HighVolInhibitTx},
    {"LowVolInhibitTx", &TFun::LowVolInhibitTx},
    {"InceptAlarm", &TFun::InceptAlarm},
    {"FmFunction", &TFun::FmFunction},
};

const char *const kOptionNames[] = {"TxPower", "WN", "ScanAdd", "BeatShift", "BusyLockout"};

// One channel that holds data, as the dump shows it.
struct ChannelLine {
    int number = 0;
    QString rx, tx, decode, encode;
    std::array<int, 5> options{};
};

QList<ChannelLine> channelLines(const Session &session) {
    QList<ChannelLine> lines;
    const QString &none = session.texts.NoneText;
    for (int n = 1; n <= session.db.All->ChannelCount; ++n) {
        const int row = TChannelTable::RowOf(n);
        const std::optional<ChannelRow> channel = session.table.ReadChannel(row, none);
        if (!channel)
            continue;
        lines.append({n, session.table.DisplayText(TChannelTable::ColRx, row),
                      session.table.DisplayText(TChannelTable::ColTx, row), channel->DecodeTone,
                      channel->EncodeTone, channel->Options});
    }
    return lines;
}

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

QString jsonField(const char *name, const QString &value) {
    return jsonString(QLatin1String(name)) + QLatin1Char(':') + value;
}

QString dumpJson(const Session &session) {
    const TALL &all = *session.db.All;
    QStringList fun;
    for (const FunField &f : kFunFields)
        fun << jsonField(f.name, QString::number(session.db.Fun.get()->*f.field));
    QStringList channels;
    for (const ChannelLine &line : channelLines(session)) {
        QStringList fields = {jsonField("Channel", QString::number(line.number)),
                              jsonField("RxFreq", jsonString(line.rx)),
                              jsonField("TxFreq", jsonString(line.tx)),
                              jsonField("DecodeTone", jsonString(line.decode)),
                              jsonField("EncodeTone", jsonString(line.encode))};
        for (int i = 0; i < 5; ++i)
            fields << jsonField(kOptionNames[i], QString::number(line.options[i]));
        channels << QLatin1Char('{') + fields.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    const QStringList top = {
        jsonField("ModelCode", jsonString(all.ModelCode)),
        jsonField("ModelName", jsonString(all.ModelName)),
        jsonField("BandText", jsonString(all.BandText)),
        jsonField("FileStamp", jsonString(all.FileStamp)),
        jsonField("Fun", QLatin1Char('{') + fun.join(QLatin1Char(',')) + QLatin1Char('}')),
        jsonField("EnMsg",
                  QLatin1Char('{') + jsonField("LineA", jsonString(session.db.EnMsg->LineA)) +
                      QLatin1Char(',') + jsonField("LineB", jsonString(session.db.EnMsg->LineB)) +
                      QLatin1Char('}')),
        jsonField("Channels",
                  QLatin1Char('[') + channels.join(QLatin1Char(',')) + QLatin1Char(']')),
    };
    return QLatin1Char('{') + top.join(QLatin1Char(',')) + QStringLiteral("}\n");
}

QString dumpText(const Session &session) {
    const TALL &all = *session.db.All;
    QString out;
    out += QStringLiteral("Model:      %1 %2\n").arg(all.ModelCode, all.ModelName);
    out += QStringLiteral("Band:       %1\n").arg(all.BandText);
    out += QStringLiteral("File stamp: %1\n").arg(all.FileStamp);
    out += QStringLiteral("Settings:\n");
    for (const FunField &f : kFunFields)
        out += QStringLiteral("  %1 %2\n")
                   .arg(QLatin1String(f.name), -20)
                   .arg(session.db.Fun.get()->*f.field);
    out += QStringLiteral("Message:\n  LineA: \"%1\"\n  LineB: \"%2\"\n")
               .arg(session.db.EnMsg->LineA, session.db.EnMsg->LineB);
    const QList<ChannelLine> lines = channelLines(session);
    if (lines.isEmpty())
        return out + QStringLiteral("Channels:   none\n");
    const ChannelTexts &texts = session.texts;
    out += QStringLiteral("Channels:\n  Ch  RX Freq    TX Freq    Decode  Encode  Power  W/N     "
                          "Scan  Beat  Busy\n");
    const auto tone = [&](const QString &text) { return text.isEmpty() ? texts.NoneText : text; };
    for (const ChannelLine &line : lines) {
        QString row = QStringLiteral("  %1  %2  %3  %4  %5")
                          .arg(line.number, 2)
                          .arg(line.rx, -9)
                          .arg(line.tx.isEmpty() ? QStringLiteral("-") : line.tx, -9)
                          .arg(tone(line.decode), -6)
                          .arg(tone(line.encode), -6);
        const int widths[] = {-5, -6, -4, -4, -4};
        for (int i = 0; i < 5; ++i)
            row += QStringLiteral("  %1").arg(
                texts.OptionText(TChannelTable::ColPower + i, line.options[i]), widths[i]);
        while (row.endsWith(QLatin1Char(' ')))
            row.chop(1);
        out += row + QLatin1Char('\n');
    }
    return out;
}

void print(const QString &text) {
    std::fputs(text.toUtf8().constData(), stdout);
}

} // namespace

int runDump(const CommandArgs &args) {
    const QString path = args.argument(0);
    const bool json = args.isSet(QStringLiteral("json"));

    Session session;
    const TMacType *first = session.db.MacList->ModelAt(0);
    session.startWith(*first, first->DefaultBand);
    RadioData data = session.data();
    if (LoadDataFile(data, path) != DataFileResult::Ok)
        return 1; // the message box presenter has printed why
    print(json ? dumpJson(session) : dumpText(session));
    return 0;
}

int runNew(const CommandArgs &args) {
    const QString path = args.argument(0);
    const QString modelCode = args.value(QStringLiteral("model"));
    QString band = args.value(QStringLiteral("band"));

    Session session;
    const TMacType *model = modelCode.isEmpty() ? session.db.MacList->ModelAt(0)
                                                : session.db.MacList->FindModelByCode(modelCode);
    if (!model)
        return args.usageError(QStringLiteral("unknown model \"%1\"").arg(modelCode));
    if (band.isEmpty())
        band = model->DefaultBand;
    if (!model->Bands.contains(band))
        return args.usageError(
            QStringLiteral("the model %1 has no band \"%2\" (bands: %3)")
                .arg(model->ModelCode, band, model->Bands.join(QStringLiteral(", "))));
    session.startWith(*model, band);
    RadioData data = session.data();
    if (SaveDataFile(data, path) != DataFileResult::Ok)
        return 1;
    return 0;
}
