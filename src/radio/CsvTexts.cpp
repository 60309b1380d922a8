/*
 * Holds the English texts that the CSV import uses for refusals and notes, and lets a language
 * file replace them key by key through one shared table. The table pairs each language-file key
 * with the member it fills and that member's built-in text. BuiltIn, BuiltInByKey, Keys and
 * ApplyLanguageFile all read that same table, so adding a row there is enough to add a text.
 * UseGridWords is a separate step that fills the column names and value words from the channel
 * grid's texts.
 */
#include "radio/CsvTexts.h"

#include "lang/TextTable.h"
#include "radio/ChannelTexts.h"

#include <utility>

namespace {

// Each row is the language-file key, the member it fills and the English default. Placeholders are
// numbered %1..%5 for QString::arg, and a translation must keep the same numbers.
constexpr TextKey<CsvTexts> kCsvTexts[] = {
    {"CsvNoHeader", &CsvTexts::NoHeader, "the file holds no CSV header"},
    {"CsvNoColumn", &CsvTexts::NoColumn, "the header has no %1 column"},
    {"CsvOneColumn", &CsvTexts::OneColumn,
     "the header %1 is a single column: its columns are not separated by a comma, a semicolon "
     "or a tab"},
    {"CsvNotText", &CsvTexts::NotText,
     "the file is not text: it holds NUL bytes, and no byte-order mark marks it as UTF-16 or "
     "UTF-32"},
    {"CsvUnclosedQuote", &CsvTexts::UnclosedQuote,
     "the quote that opens on line %1 is never closed"},
    {"CsvNotChannelNumber", &CsvTexts::NotChannelNumber, "Location %1 is not a channel number"},
    {"CsvBeyondChannels", &CsvTexts::BeyondChannels,
     "channel %1 is beyond the %2 channels of the %3"},
    {"CsvTaken", &CsvTexts::Taken, "channel %1 was taken from line %2"},
    {"CsvNotFrequency", &CsvTexts::NotFrequency, "%1 %2 is not a frequency"},
    {"CsvNotKnown", &CsvTexts::NotKnown, "%1 %2 is not known"},
    {"CsvNotTone", &CsvTexts::NotTone, "%1 %2 is not a tone"},
    {"CsvNotDcs", &CsvTexts::NotDcs, "%1 %2 is not a DCS code"},
    {"CsvBeyondLimits", &CsvTexts::BeyondLimits,
     "%1 %2 is beyond the limits of the %3 (%4 to %5 MHz)"},
    {"CsvTooFine", &CsvTexts::TooFine, "%1 %2 is finer than the radio's 10 Hz steps"},
    {"CsvNegativeOffset", &CsvTexts::NegativeOffset,
     "Offset %1 is negative: with Duplex %2 the shift is written as a positive number"},
    {"OutRange", &CsvTexts::OutRange, "The frequency is out of range!"},
    {"CsvOffRaster", &CsvTexts::OffRaster, "%1 %2 is off the channel raster: kept as written"},
    {"CsvToneNotListed", &CsvTexts::ToneNotListed,
     "%1 %2 is not a tone of the radio's list: kept as written"},
    {"CsvDcsNotListed", &CsvTexts::DcsNotListed, "%1 %2 is not a DCS code of the radio's list"},
    {"CsvReadAs", &CsvTexts::ReadAs, "%1 %2 read as %3"},
    {"CsvScanned", &CsvTexts::Scanned, "scanned"},
};

} // namespace

CsvTexts CsvTexts::BuiltIn() {
    return BuiltInTexts<CsvTexts>(kCsvTexts);
}

QList<KeyedText> CsvTexts::BuiltInByKey() {
    return KeyedBuiltInTexts<CsvTexts>(kCsvTexts);
}

QStringList CsvTexts::Keys() {
    return TextKeys<CsvTexts>(kCsvTexts);
}

// The global template is named with a leading :: because otherwise the call would resolve to this
// member function of the same name.
void CsvTexts::ApplyLanguageFile(const QString &languageFilePath) {
    ::ApplyLanguageFile<CsvTexts>(*this, kCsvTexts, languageFilePath);
}

// This only ever adds to or overwrites texts. A grid title or option that is empty leaves the
// current word in place, so a half-translated grid keeps the English words for what it lacks.
void CsvTexts::UseGridWords(const ChannelTexts &texts) {
    // The headers against the grid's column titles, counted from its channel number column.
    const std::pair<const char *, int> columns[] = {
        {"Frequency", 1}, {"RX", 1},   {"TX", 2},        {"Power", 5},
        {"Mode", 6},      {"Skip", 7}, {"BeatShift", 8}, {"BusyLockout", 9},
    };
    // ColumnLayout.value returns an empty string for an index outside the list, so a short layout
    // skips the header rather than failing. With the built-in layout, "Frequency" and "RX" both
    // map to "RX Frequency", and "Skip" maps to "Scan Add".
    for (const auto &[header, title] : columns)
        if (const QString name = texts.ColumnLayout.value(title); !name.isEmpty())
            ColumnNames.insert(QLatin1String(header), name);
    // Reads the item through value() so that a list with too few items leaves the word unchanged
    // instead of indexing out of range.
    const auto take = [](QString &word, const QStringList &items, int index) {
        if (!items.value(index).isEmpty())
            word = items.value(index);
    };
    take(Low, texts.PowerItems, 0);
    take(High, texts.PowerItems, 1);
    take(Wide, texts.BandwidthItems, 0);
    // Scanned is taken from the Yes item. A Skip the import cannot read is reported as scanned,
    // and the grid shows that state as "Yes" in Scan Add.
    take(Scanned, texts.YesNoItems, 0);
    take(No, texts.YesNoItems, 1);
}
