/*
 * Builds a list of readable difference lines between two decoded data files, the program's data
 * against a radio or one file against another, plus a summary line. A DifferenceList collects the
 * lines and compares values only as the texts a user would see, using the channel grid and
 * settings window wording passed in through CompareLabels. CompareRadioData walks the model, band,
 * channels by number, function settings and message lines in that order. SentData runs the data
 * through encode and decode first so that both sides hold only what the radio can store.
 * MakeScratchCopy prepares a separate ProgramData for reading a radio into without touching the
 * program's own.
 */
#include "radio/DataCompare.h"

#include "app/Catalogue.h"
#include "lang/TextTable.h"
#include "radio/ChannelTable.h"
#include "radio/ChannelTexts.h"
#include "radio/FunSetTexts.h"
#include "radio/ProgramData.h"

#include <QMap>

#include <algorithm>

namespace {

// Compares one named value and adds a line when it differs.
class DifferenceList {
public:
    // Keeps a reference to the texts, so the CompareTexts must outlive the list.
    explicit DifferenceList(const CompareTexts &texts) : m_texts(texts) {}

    // The check is on display text, so two raw values that show the same text count as equal. A
    // side that is empty is shown as EmptyValue. For example, Band "X" against "" adds "Band: X in
    // the data, (empty) in the radio".
    void compare(const QString &what, const QString &data, const QString &radio) {
        if (data != radio)
            m_lines << m_texts.Difference.arg(what, shown(data), shown(radio));
    }
    // Adds a prepared line without any comparison, for channels present on only one side.
    void add(const QString &line) { m_lines << line; }
    QStringList lines() const { return m_lines; }

private:
    QString shown(const QString &value) const {
        return value.isEmpty() ? m_texts.EmptyValue : value;
    }

    const CompareTexts &m_texts;
    QStringList m_lines;
};

// A missing TX frequency becomes an empty string, which DifferenceList then shows as EmptyValue.
QString frequencyText(const std::optional<Frequency> &frequency) {
    return frequency ? FrequencyText(*frequency) : QString();
}

// A "none" tone uses the grid's own NoneText, so the line reads the way the grid cell does.
QString toneText(const Tone &tone, const ChannelTexts &texts) {
    return tone.isNone() ? texts.NoneText : tone.Text();
}

// The option's text as the grid shows it; the bare index when the list lacks it, so that two
// unknown values still read differently.
QString optionText(int column, int index, const ChannelTexts &texts) {
    const QString text = texts.OptionText(column, index);
    // For example, an index of 7 in a two-item list shows as "7". Two different out-of-list values
    // then still differ in text.
    return text.isEmpty() ? QString::number(index) : text;
}

// The table's column numbers run one ahead of the layout list's indexes, so column n takes its
// title from item n - 1. A column outside the list gives an empty title.
QString columnTitle(int column, const ChannelTexts &texts) {
    return texts.ColumnLayout.value(column - 1);
}

void compareChannel(DifferenceList &list, const QString &name, const DecodedDataFile::Channel &data,
                    const DecodedDataFile::Channel &radio, const ChannelTexts &texts) {
    // Names each line after the channel and the grid column, for example "Channel 3" followed by a
    // space and the column's title.
    const auto item = [&](int column) {
        return name + QLatin1Char(' ') + columnTitle(column, texts);
    };
    // RX is always present, so it goes through FrequencyText directly. TX is optional and goes
    // through the wrapper that turns a missing value into an empty string.
    list.compare(item(TChannelTable::ColRx), FrequencyText(data.rx), FrequencyText(radio.rx));
    list.compare(item(TChannelTable::ColTx), frequencyText(data.tx), frequencyText(radio.tx));
    list.compare(item(TChannelTable::ColDecode), toneText(data.decode, texts),
                 toneText(radio.decode, texts));
    list.compare(item(TChannelTable::ColEncode), toneText(data.encode, texts),
                 toneText(radio.encode, texts));
    const Channel::OptionIndexes ours = data.optionIndexes();
    const Channel::OptionIndexes theirs = radio.optionIndexes();
    // The option columns are taken as consecutive from ColPower, and the i-th option index pairs
    // with column ColPower + i. The same index i is read from both sides.
    for (int i = 0; i < int(ours.size()); ++i) {
        const int column = TChannelTable::ColPower + i;
        list.compare(item(column), optionText(column, ours[i], texts),
                     optionText(column, theirs[i], texts));
    }
}

// If two channels share a number, the later one replaces the earlier in the map.
QMap<int, DecodedDataFile::Channel> byNumber(const DecodedDataFile &file) {
    QMap<int, DecodedDataFile::Channel> channels;
    for (const DecodedDataFile::Channel &channel : file.Channels)
        channels.insert(channel.Number, channel);
    return channels;
}

void compareChannels(DifferenceList &list, const DecodedDataFile &data,
                     const DecodedDataFile &radio, const CompareLabels &labels) {
    const QMap<int, DecodedDataFile::Channel> ours = byNumber(data);
    const QMap<int, DecodedDataFile::Channel> theirs = byNumber(radio);
    // The union of both key lists may hold duplicates. Sorting and then std::unique reduce it to
    // each number once, in ascending order, so for example {1,3} and {3,4} become 1, 3, 4.
    QList<int> numbers = ours.keys() + theirs.keys();
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (int number : numbers) {
        const QString name = labels.texts.ChannelName.arg(number);
        // A number missing on the radio side is reported as empty in the radio, and one missing on
        // the data side as empty in the data. Only numbers on both sides are compared value by
        // value.
        if (!theirs.contains(number))
            list.add(labels.texts.EmptyInRadio.arg(name));
        else if (!ours.contains(number))
            list.add(labels.texts.EmptyInData.arg(name));
        else
            compareChannel(list, name, ours.value(number), theirs.value(number), labels.channels);
    }
}

void compareSettings(DifferenceList &list, const FunctionSettings &data,
                     const FunctionSettings &radio, const CompareLabels &labels) {
    // Both sides are rendered with the same On and Off words, so a switch reads the same way in
    // both lists.
    const QString on = labels.texts.OnText, off = labels.texts.OffText;
    const QList<FunSetLine> ours = labels.settings.Lines(data, on, off);
    const QList<FunSetLine> theirs = labels.settings.Lines(radio, on, off);
    // Lines are paired by position, so both lists must come out in the same order. If one list is
    // longer, its extra lines are not compared.
    for (qsizetype i = 0; i < ours.size() && i < theirs.size(); ++i) {
        // Raw fields that are equal are skipped outright. Only differing fields go on to the text
        // comparison, which adds a line only when their shown values also differ.
        if (ours[i].Field == theirs[i].Field)
            continue;
        // A value beyond the window's list shows as its marked number, so two differ in text too.
        list.compare(ours[i].Caption, ours[i].Value, theirs[i].Value);
    }
}

// An empty line stays empty so that it shows as EmptyValue. Any other line gets quotes so that
// spaces at either end are visible.
QString quoted(const QString &line) {
    return line.isEmpty() ? line : QLatin1Char('"') + line + QLatin1Char('"');
}

} // namespace

namespace {

// The radio wording. Its keys are the ones ApplyLanguageFile reads.
constexpr TextKey<CompareTexts> kCompareTexts[] = {
    {"CompareIdentical", &CompareTexts::Identical, "The radio holds the same data."},
    {"CompareCount", &CompareTexts::DifferenceCount,
     "Differences between the data and the radio: %1"},
    {"CompareDifference", &CompareTexts::Difference, "%1: %2 in the data, %3 in the radio"},
    {"CompareChannel", &CompareTexts::ChannelName, "Channel %1"},
    {"CompareEmptyInRadio", &CompareTexts::EmptyInRadio, "%1: empty in the radio"},
    {"CompareEmptyInData", &CompareTexts::EmptyInData, "%1: empty in the data"},
    {"CompareModel", &CompareTexts::Model, "Model"},
    {"CompareBand", &CompareTexts::Band, "Band"},
    {"CompareMessageLine", &CompareTexts::MessageLine, "Message line %1"},
    {"CompareEmptyValue", &CompareTexts::EmptyValue, "(empty)"},
    {"CompareCannot", &CompareTexts::CannotCompare,
     "The data cannot be compared with the radio: %1."},
};

// Applied over the texts above: only the words that name the two sides change.
constexpr TextKey<CompareTexts> kCompareFileTexts[] = {
    {"CompareFilesIdentical", &CompareTexts::Identical, "The two files hold the same data."},
    {"CompareFilesCount", &CompareTexts::DifferenceCount, "Differences between the two files: %1"},
    {"CompareFilesDifference", &CompareTexts::Difference,
     "%1: %2 in the first file, %3 in the second"},
    {"CompareFilesEmptyInSecond", &CompareTexts::EmptyInRadio, "%1: empty in the second file"},
    {"CompareFilesEmptyInFirst", &CompareTexts::EmptyInData, "%1: empty in the first file"},
    {"CompareFilesCannot", &CompareTexts::CannotCompare, "The files cannot be compared: %1."},
    {"CompareFilesModels", &CompareTexts::ModelsDiffer,
     "The files are for different models (%1 and %2): their data are not compared."},
    {"CompareFilesNames", &CompareTexts::FileNames, "First: %1. Second: %2."},
    {"CompareFilesProgramData", &CompareTexts::ProgramData, "the program's data %1"},
};

} // namespace

// OnText and OffText have no key in either table, so no language file changes them here. Callers
// set them from elsewhere.
CompareTexts CompareTexts::BuiltIn() {
    CompareTexts texts = BuiltInTexts<CompareTexts>(kCompareTexts);
    // The window program takes these two from its message table.
    texts.OnText = QStringLiteral("On");
    texts.OffText = QStringLiteral("Off");
    return texts;
}

// Starts from the radio texts and overwrites only the members listed in the files table. Channel
// names, Model, Band and the other shared words stay as they were.
CompareTexts CompareTexts::BuiltInForFiles() {
    CompareTexts texts = BuiltIn();
    SetBuiltInTexts<CompareTexts>(texts, kCompareFileTexts);
    return texts;
}

void CompareTexts::ApplyLanguageFileForFiles(const QString &languageFilePath) {
    // The file is opened once and applied twice. The files table goes second, so where the
    // language file holds both keys for one member, the files wording wins.
    const IniFile file(languageFilePath);
    ::ApplyLanguageFile<CompareTexts>(*this, kCompareTexts, file);
    ::ApplyLanguageFile<CompareTexts>(*this, kCompareFileTexts, file);
}

// Lists both tables, so a shared member appears once under each of its keys.
QList<KeyedText> CompareTexts::BuiltInByKey() {
    return KeyedBuiltInTexts<CompareTexts>(kCompareTexts) +
           KeyedBuiltInTexts<CompareTexts>(kCompareFileTexts);
}

QStringList CompareTexts::Keys() {
    return TextKeys<CompareTexts>(kCompareTexts) + TextKeys<CompareTexts>(kCompareFileTexts);
}

// Reads only the radio wording. The two-file keys are read only by ApplyLanguageFileForFiles.
void CompareTexts::ApplyLanguageFile(const QString &languageFilePath) {
    ::ApplyLanguageFile<CompareTexts>(*this, kCompareTexts, languageFilePath);
}

// The encode works on a copy and always uses the same stamp, so the data passed in are left as
// they were.
std::optional<DecodedDataFile> SentData(const RadioData &data, QString *error) {
    const std::optional<QByteArray> bytes = EncodeUnstampedCopy(data, error);
    if (!bytes)
        return std::nullopt;
    DecodedDataFile decoded;
    // If the encoded bytes do not decode, the only reason given is the model code, because the
    // encoder has already accepted every other value.
    if (DecodeDataFile(*bytes, data.models, data.bands, decoded) != DataFileResult::Ok) {
        if (error)
            *error = QStringLiteral("the model %1 is not known").arg(data.all.ModelCode);
        return std::nullopt;
    }
    return decoded;
}

// The order of the calls below is the order of the lines that come out.
QStringList CompareRadioData(const DecodedDataFile &data, const DecodedDataFile &radio,
                             const CompareLabels &labels) {
    DifferenceList list(labels.texts);
    list.compare(labels.texts.Model, data.ModelCode, radio.ModelCode);
    list.compare(labels.texts.Band, data.BandText, radio.BandText);
    compareChannels(list, data, radio, labels);
    compareSettings(list, data.Fun, radio.Fun, labels);
    list.compare(labels.texts.MessageLine.arg(1), quoted(data.Msg.LineA), quoted(radio.Msg.LineA));
    list.compare(labels.texts.MessageLine.arg(2), quoted(data.Msg.LineB), quoted(radio.Msg.LineB));
    return list.lines();
}

QStringList CompareDataFiles(const DecodedDataFile &first, const DecodedDataFile &second,
                             const CompareLabels &labels) {
    // The model codes are compared first. A mismatch returns its single line and compares nothing
    // else.
    if (first.ModelCode != second.ModelCode)
        return {labels.texts.ModelsDiffer.arg(first.ModelCode, second.ModelCode)};
    return CompareRadioData(first, second, labels);
}

// Gives Identical for an empty list, otherwise DifferenceCount filled with the number of lines.
QString CompareSummary(const QStringList &differences, const CompareTexts &texts) {
    return differences.isEmpty() ? texts.Identical : texts.DifferenceCount.arg(differences.size());
}

// Replaces every record pointer in scratch with a new object. State, test frequencies, message,
// settings, language and memory image are copied from the source, while the catalogue and band
// list are built fresh.
void MakeScratchCopy(const ProgramData &from, ProgramData &scratch) {
    scratch.KnownModels = std::make_unique<RadioModelList>();
    scratch.All = std::make_unique<AppState>(*from.All);
    scratch.TestFre = std::make_unique<TestFrequencies>(*from.TestFre);
    scratch.EnMsg = std::make_unique<EmbeddedMessage>(*from.EnMsg);
    scratch.Fun = std::make_unique<FunctionSettings>(*from.Fun);
    scratch.KnownBands = std::make_unique<BandList>();
    scratch.Language = std::make_unique<TLanguage>(*from.Language);
    scratch.Image = std::make_unique<MemoryImage>(*from.Image);
    BuildBandList(*scratch.KnownBands);
    // BuildModelCatalogue gets a throwaway state, so whatever it writes into a state lands there
    // and not in the copied one.
    AppState unused;
    // Model is then resolved by code into the scratch catalogue. If the source has no model
    // pointer, its ModelCode is used, and a code the catalogue lacks leaves Model null.
    BuildModelCatalogue(*scratch.KnownModels, unused);
    // The state's model points into a catalogue; the scratch copy's into its own.
    scratch.All->Model = scratch.KnownModels->FindModelByCode(
        from.All->Model ? from.All->Model->ModelCode : from.All->ModelCode);
}
