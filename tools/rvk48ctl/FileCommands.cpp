/*
 * Runs the rvk48ctl commands that work on data files without a radio: dump, new, build, CSV export
 * and import, and the comparison of two files. Each handler makes its own Session, fills it from a
 * file or by starting it with a model, then reads it, changes it, saves it or prints it. While a
 * file is loaded or saved, a CommandPresenter is installed only for that call, so the file's
 * problems are printed as command messages. Handlers that write a file run checkOutput on the
 * destination before any input is read. Each handler returns an ExitCode: Usage for contradictory
 * arguments, Failure after a printed message, Differs when a compare finds differences.
 */
#include "CommandLine.h"
#include "CommandPresenter.h"
#include "Commands.h"
#include "CtlMessages.h"
#include "Session.h"
#include "Streams.h"

#include "app/Catalogue.h"
#include "app/MsgBox.h"
#include "app/TextWidth.h"
#include "lang/Language.h"
#include "radio/ChannelCsv.h"
#include "radio/ChannelTable.h"
#include "radio/DataCompare.h"
#include "radio/DataFile.h"
#include "radio/DataJson.h"
#include "radio/FunSetTexts.h"
#include "radio/ProgramData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>

namespace {

// The channels that hold data, by number.
QList<std::pair<int, Channel>> heldChannels(const Session &session) {
    QList<std::pair<int, Channel>> held;
    // Channels are numbered from 1 to ChannelCount; a row for which ReadChannel gives nothing is
    // left out, so the numbers can have gaps (with only channels 1 and 3 set, the result holds 1
    // and 3).
    for (int n = 1; n <= session.db.All->ChannelCount; ++n)
        if (const std::optional<Channel> channel =
                session.table.ReadChannel(TChannelTable::RowOf(n)))
            held.append({n, *channel});
    return held;
}

// Builds the readable dump: header lines, one line for each function setting with its raw value
// and the word for it, the two message lines, then a channel table, or "Channels: none" when no
// channel holds data.
QString dumpText(const Session &session) {
    const AppState &all = *session.db.All;
    // Values are worded in the language the messages speak; names and numbers stay as the JSON
    // form has them, so scripts can rely on them.
    const QString spoken = CurrentLanguageFile(all)->path();
    // The built-in setting words are overlaid with the language file's, then keyed by setting name
    // so that each setting row can find its word; a setting without a line gets an empty word.
    TFunSetTexts settingWords = TFunSetTexts::BuiltIn();
    settingWords.ApplyLanguageFile(spoken);
    QHash<QString, QString> settingWord;
    for (const FunSetLine &line :
         settingWords.Lines(*session.db.Fun, session.db.Language->Open, session.db.Language->Close))
        settingWord.insert(line.Name, line.Value);
    QString out;
    out += QStringLiteral("Model:      %1 %2\n").arg(all.ModelCode, all.ModelName);
    out += QStringLiteral("Band:       %1\n").arg(all.BandText);
    out += QStringLiteral("File stamp: %1\n").arg(all.FileStamp);
    out += QStringLiteral("Settings:\n");
    // A negative width in arg left-aligns, so the name is padded to 20 characters and the value to
    // 3, which keeps the words in one column.
    for (const FunctionSetting &f : kFunctionSettings)
        out += QStringLiteral("  %1 %2  %3\n")
                   .arg(QLatin1String(f.name), -20)
                   .arg(session.db.Fun.get()->*f.field, -3)
                   .arg(settingWord.value(QLatin1String(f.name)));
    out += QStringLiteral("Message:\n  LineA: \"%1\"\n  LineB: \"%2\"\n")
               .arg(session.db.EnMsg->LineA, session.db.EnMsg->LineB);
    const QList<std::pair<int, Channel>> channels = heldChannels(session);
    if (channels.isEmpty())
        return out + QStringLiteral("Channels:   none\n");
    const ChannelTexts texts = ChannelTextsFromLanguageFile(spoken);
    out += QStringLiteral("Channels:\n  Ch  RX Freq    TX Freq    Decode  Encode  Power  W/N     "
                          "Scan  Beat  Busy\n");
    // Both tone columns go through this lambda, so a channel without a tone shows the language's
    // none text padded to the same 6 columns as a real tone.
    const auto tone = [&](const Tone &tone) {
        return PaddedToColumns(tone.isNone() ? texts.NoneText : tone.Text(), 6);
    };
    for (const auto &[number, channel] : channels) {
        // The channel number is right-aligned in 2 characters and the frequencies are left-aligned
        // in 9; a channel without a transmit frequency shows "-".
        QString row = QStringLiteral("  %1  %2  %3  %4  %5")
                          .arg(number, 2)
                          .arg(FrequencyText(channel.rx), -9)
                          .arg(channel.tx ? FrequencyText(*channel.tx) : QStringLiteral("-"), -9)
                          .arg(tone(channel.decode), tone(channel.encode));
        // Widths of the Power, W/N, Scan, Beat and Busy columns, matching the header. The loop
        // reads the five option indexes against the table columns that start at ColPower, in
        // order.
        const int widths[] = {5, 6, 4, 4, 4};
        const Channel::OptionIndexes options = channel.optionIndexes();
        for (int i = 0; i < 5; ++i)
            row += QStringLiteral("  ") +
                   PaddedToColumns(texts.OptionText(TChannelTable::ColPower + i, options[i]),
                                   widths[i]);
        // The last column is padded too, so its trailing spaces are removed here to keep lines
        // from ending in blanks.
        while (row.endsWith(QLatin1Char(' ')))
            row.chop(1);
        out += row + QLatin1Char('\n');
    }
    return out;
}

// Results go to stdout as UTF-8, apart from messages, which go to the CtlMessages stream.
void print(const QString &text) {
    std::fputs(text.toUtf8().constData(), stdout);
}

// Starts the session as the window program starts and opens the data file in it; false when the
// file cannot be used (the message box presenter has printed why).
bool loadInto(Session &session, const QString &path) {
    // The session is started before loading, as the window program does. The presenter is made
    // just before loadData, so any box the load raises is printed, and it is uninstalled when the
    // function returns.
    session.startWithFirstModel();
    RadioData data = session.data();
    const CommandPresenter messages;
    return loadData(data, path);
}

bool saveFrom(Session &session, const QString &path) {
    RadioData data = session.data();
    const CommandPresenter messages;
    return saveData(data, path);
}

// The file's data as a write would send them, so that a file compare weighs what a radio
// compare weighs.
std::optional<DecodedDataFile> sentDataOf(Session &session, const QString &path) {
    // A load failure has already been printed by loadInto; only a failure of SentData is told
    // here, with its error.
    if (!loadInto(session, path))
        return std::nullopt;
    QString error;
    std::optional<DecodedDataFile> sent = SentData(session.data(), &error);
    if (!sent)
        CtlMessages::fail(CtlMessages::shownName(path, false),
                          CtlMessages::text("CannotCompare").arg(error));
    return sent;
}

// Two arguments that both stand for standard input cannot both be read from it.
bool oneStdin(const CommandArgs &args, const QString &first, const QString &second) {
    // The int that usageError returns is dropped; callers return ExitCode::Usage themselves when
    // this gives false.
    if (isStream(first) && isStream(second)) {
        args.usageError(QStringLiteral("only one input can be read from standard input"));
        return false;
    }
    return true;
}

} // namespace

// With --json the data, including KeptBlocks, go out in their JSON form; otherwise dumpText's
// readable form is printed.
int runDump(const CommandArgs &args) {
    const QString path = args.argument(0);
    const bool json = args.isSet(QStringLiteral("json"));

    Session session;
    if (!loadInto(session, path))
        return ExitCode::Failure;
    print(json ? WriteDataJson(session.table, *session.db.Fun, *session.db.EnMsg, *session.db.All,
                               KeptBlocks(session.data()))
               : dumpText(session));
    return ExitCode::Ok;
}

int runExportCsv(const CommandArgs &args) {
    // The output is checked before the data file is loaded, so a bad destination fails without
    // reading anything.
    if (!checkOutput(args.argument(1)))
        return ExitCode::Failure;
    Session session;
    if (!loadInto(session, args.argument(0)))
        return ExitCode::Failure;
    const QByteArray csv = ExportChannelCsv(session.table, *session.db.All);
    return writeOutput(args.argument(1), csv) ? ExitCode::Ok : ExitCode::Failure;
}

int runImportCsv(const CommandArgs &args) {
    const QString csvPath = args.argument(1);
    const QString outPath = args.argument(2);
    // The steps run in a fixed order: the standard-input conflict, then the output check, then the
    // data file, then the CSV, so each problem stops the command before any work that depends on
    // it.
    if (!oneStdin(args, args.argument(0), csvPath))
        return ExitCode::Usage;
    if (!checkOutput(outPath))
        return ExitCode::Failure;
    Session session;
    if (!loadInto(session, args.argument(0)))
        return ExitCode::Failure;
    const std::optional<QByteArray> bytes = readInput(csvPath);
    if (!bytes)
        return ExitCode::Failure;
    const CsvImport import = ReadChannelCsv(*bytes, *session.db.All);
    if (!import.Error.isEmpty()) {
        CtlMessages::fail(CtlMessages::shownName(csvPath, false), import.Error);
        return ExitCode::Failure;
    }
    // When no channel can be imported, the summary still tells why each row was refused, and the
    // output is not written.
    if (import.Channels.isEmpty()) {
        print(CsvImportSummary(import));
        CtlMessages::fail(CtlMessages::shownName(outPath, true),
                          CtlMessages::text("NothingImported").arg(outPath));
        return ExitCode::Failure;
    }
    ApplyChannelCsv(import, session.table, *session.db.All, session.texts);
    // What was imported is told only once it is saved. When the data go to standard output,
    // the account goes beside the messages.
    if (!saveFrom(session, outPath))
        return ExitCode::Failure;
    // When the data go to standard output, the summary cannot share stdout with them, so it is
    // sent as a note, which quiet hides; trimmed drops the trailing newline because tell adds its
    // own.
    if (isStream(outPath))
        CtlMessages::note(CtlMessages::shownName(csvPath, false),
                          CsvImportSummary(import).trimmed());
    else
        print(CsvImportSummary(import));
    return ExitCode::Ok;
}

// Without --model the first known model is used, and without --band the model's default band. An
// unknown model or band is a usage error, and the message for a band names the model's bands, for
// example "bands: A, B".
int runNew(const CommandArgs &args) {
    const QString path = args.argument(0);
    const QString modelCode = args.value(QStringLiteral("model"));
    QString band = args.value(QStringLiteral("band"));

    Session session;
    const RadioModel *model = modelCode.isEmpty()
                                  ? session.db.KnownModels->ModelAt(0)
                                  : session.db.KnownModels->FindModelByCode(modelCode);
    if (!model)
        return args.usageError(QStringLiteral("unknown model \"%1\"").arg(modelCode));
    if (band.isEmpty())
        band = model->DefaultBand;
    if (!model->Bands.contains(band))
        return args.usageError(
            QStringLiteral("the model %1 has no band \"%2\" (bands: %3)")
                .arg(model->ModelCode, band, model->Bands.join(QStringLiteral(", "))));
    if (!checkOutput(path))
        return ExitCode::Failure;
    session.startWith(*model, band);
    return saveFrom(session, path) ? ExitCode::Ok : ExitCode::Failure;
}

int runBuild(const CommandArgs &args) {
    const QString jsonPath = args.argument(0);
    if (!checkOutput(args.argument(1)))
        return ExitCode::Failure;
    Session session;
    const std::optional<QByteArray> bytes = readInput(jsonPath);
    if (!bytes)
        return ExitCode::Failure;
    DecodedDataFile decoded;
    QStringList notes;
    // A non-empty problem means the JSON cannot be used; notes are only told, and only when not
    // quiet, so the build goes on after them.
    const QString problem = ReadDataJson(*bytes, *session.db.KnownModels, decoded, &notes);
    const QString shown = CtlMessages::shownName(jsonPath, false);
    if (!problem.isEmpty()) {
        CtlMessages::fail(shown, problem);
        return ExitCode::Failure;
    }
    for (const QString &note : notes)
        CtlMessages::note(shown, note);
    // The session is started with the decoded model and band first, so the decoded data are
    // applied onto a session of that model.
    session.startWith(*decoded.Model, decoded.BandText);
    RadioData data = session.data();
    ApplyDataFile(data, decoded);
    return saveFrom(session, args.argument(1)) ? ExitCode::Ok : ExitCode::Failure;
}

// Each file is loaded into its own Session, so loading the second cannot change the first; the
// compare words come from the first session.
int runCompareFiles(const CommandArgs &args) {
    if (!oneStdin(args, args.argument(0), args.argument(1)))
        return ExitCode::Usage;
    Session first;
    const std::optional<DecodedDataFile> a = sentDataOf(first, args.argument(0));
    if (!a)
        return ExitCode::Failure;
    Session second;
    const std::optional<DecodedDataFile> b = sentDataOf(second, args.argument(1));
    if (!b)
        return ExitCode::Failure;
    const Session::CompareWords words = first.compareWords(true);
    const CompareTexts &texts = words.compare;
    const QStringList differences = CompareDataFiles(*a, *b, words.labels());
    if (args.isSet(QStringLiteral("json"))) {
        // Scripts get the two paths as given, a boolean Identical and the list of difference
        // lines; the exit code is Differs whenever that list is not empty, in both the JSON and
        // the text form.
        const QJsonObject json{
            {QStringLiteral("Files"),
             QJsonArray::fromStringList({args.argument(0), args.argument(1)})},
            {QStringLiteral("Identical"), differences.isEmpty()},
            {QStringLiteral("Differences"), QJsonArray::fromStringList(differences)}};
        print(QString::fromUtf8(QJsonDocument(json).toJson()));
        return differences.isEmpty() ? ExitCode::Ok : ExitCode::Differs;
    }
    for (const QString &line : differences)
        print(line + QLatin1Char('\n'));
    if (differences.isEmpty())
        print(texts.Identical + QLatin1Char('\n'));
    return differences.isEmpty() ? ExitCode::Ok : ExitCode::Differs;
}
