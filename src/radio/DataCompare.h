#pragma once

#include "radio/DataFile.h"

#include <QString>
#include <QStringList>

#include <optional>

struct KeyedText;

class TFunSetTexts;
class ProgramData;

// The texts a list of differences is made of. Built in (English, as rvk48ctl prints them), then
// replaced key by key from section "Language" of a language file.
struct CompareTexts {
    QString Identical;       // nothing differs
    QString DifferenceCount; // %1: how many differences
    QString Difference;      // %1 what, %2 the data's value, %3 the radio's value
    QString ChannelName;     // %1: channel number
    QString EmptyInRadio;    // %1: channel name
    QString EmptyInData;     // %1: channel name
    QString Model;
    QString Band;
    QString MessageLine; // %1: line number
    QString EmptyValue;  // a value that is not there (no TX frequency, an empty line)
    QString OnText;      // a function setting that is switched on
    QString OffText;
    QString CannotCompare; // %1: the reason
    QString ModelsDiffer;  // two files only; %1 and %2: their model codes
    QString FileNames;     // two files only; %1 the first, %2 the second
    QString ProgramData;   // the window's own data as the first file; %1: its file, if any

    static CompareTexts BuiltIn();
    void ApplyLanguageFile(const QString &languageFilePath);
    // The same list told about two data files: "in the first file" where the radio compare says
    // "in the data", "in the second file" for "in the radio". Names, channels and values are
    // worded as there.
    static CompareTexts BuiltInForFiles();
    void ApplyLanguageFileForFiles(const QString &languageFilePath);
    // Every key read from the language file.
    static QStringList Keys();
    // Each key with its built-in (English) text.
    static QList<KeyedText> BuiltInByKey();
};

// What names the values in a list of differences: the channel grid's titles, none text and
// option texts, and the function settings window's captions and items.
struct CompareLabels {
    const ChannelTexts &channels;
    const TFunSetTexts &settings;
    const CompareTexts &texts;
};

// The data as a write would send them to the radio, taken apart again, so that what the radio
// cannot hold does not count as a difference. The data themselves are not changed. Nothing
// when the data cannot be encoded (the reason in error).
std::optional<DecodedDataFile> SentData(const RadioData &data, QString *error = nullptr);

// Every difference between the program's data and what a radio holds, one line each: model,
// band, channel by channel (a channel empty on one side is one line), the function settings in
// their printed order, then the message lines. Empty when they are the same.
QStringList CompareRadioData(const DecodedDataFile &data, const DecodedDataFile &radio,
                             const CompareLabels &labels);

// Every difference between two data files, in the same lines as CompareRadioData. Files of two
// models hold channels and settings of different ranges, so they are not compared value by
// value: the one line then says that the models differ.
QStringList CompareDataFiles(const DecodedDataFile &first, const DecodedDataFile &second,
                             const CompareLabels &labels);

// The line that sums up a comparison: "identical", or how many differences there are.
QString CompareSummary(const QStringList &differences, const CompareTexts &texts);

// A scratch copy of the program's data to read a radio into: its own catalogue, band list,
// state and records, with the current state, texts and records copied in. Nothing read into
// it reaches the program's data.
void MakeScratchCopy(const ProgramData &from, ProgramData &scratch);
