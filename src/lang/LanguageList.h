#pragma once

#include <QString>
#include <QStringList>

// Appends the "Language" entries of the settings file to fileNames and the entries of the key
// named langName (the display names in the current language) to displayNames.
void LoadLanguageList(const QString &settingsPath, const QString &langName,
                      QStringList &displayNames, QStringList &fileNames);
