#include "radio/CsvTexts.h"

#include "lang/TextTable.h"

namespace {

constexpr TextKey<CsvTexts> kCsvTexts[] = {
    {"CsvNoHeader", &CsvTexts::NoHeader, "the file holds no CSV header"},
    {"CsvNoColumn", &CsvTexts::NoColumn, "the header has no %1 column"},
    {"CsvNotChannelNumber", &CsvTexts::NotChannelNumber, "Location %1 is not a channel number"},
    {"CsvBeyondChannels", &CsvTexts::BeyondChannels,
     "channel %1 is beyond the %2 channels of the %3"},
    {"CsvTaken", &CsvTexts::Taken, "channel %1 was taken from line %2"},
    {"CsvNotFrequency", &CsvTexts::NotFrequency, "%1 %2 is not a frequency"},
    {"CsvNotKnown", &CsvTexts::NotKnown, "%1 %2 is not known"},
    {"CsvNotTone", &CsvTexts::NotTone, "%1 %2 is not a tone"},
    {"CsvNotDcs", &CsvTexts::NotDcs, "%1 %2 is not a DCS code"},
    {"CsvBeyondLimits", &CsvTexts::BeyondLimits, "%1 %2 is beyond the model's limits: set to %3"},
    {"CsvOffRaster", &CsvTexts::OffRaster, "%1 %2 is off the channel raster: set to %3"},
    {"CsvToneChanged", &CsvTexts::ToneChanged, "%1 %2 is no tone the radio has: set to %3"},
    {"CsvDcsChanged", &CsvTexts::DcsChanged, "%1 %2 is no DCS code: set to %3"},
    {"CsvReadAs", &CsvTexts::ReadAs, "%1 %2 read as %3"},
    {"CsvScanned", &CsvTexts::Scanned, "scanned"},
};

} // namespace

CsvTexts CsvTexts::BuiltIn() {
    return BuiltInTexts<CsvTexts>(kCsvTexts);
}

QStringList CsvTexts::Keys() {
    return TextKeys<CsvTexts>(kCsvTexts);
}

void CsvTexts::ApplyLanguageFile(const QString &languageFilePath) {
    ::ApplyLanguageFile<CsvTexts>(*this, kCsvTexts, languageFilePath);
}
