#pragma once

#include <QString>
#include <QStringList>

// Splits a "|"-separated language list: empty entries between two separators count, a trailing
// separator adds none, entries are not trimmed.
QStringList SplitLanguageList(const QString &value);

// Appends the "Language" entries of the settings file to fileNames and the entries of the key
// named langName (the display names in the current language) to displayNames.
void LoadLanguageList(const QString &settingsPath, const QString &langName,
                      QStringList &displayNames, QStringList &fileNames);
