/*
 * Reads the settings file once and appends its language file names and the display names stored
 * under langName. The built-in lists are used when a key is absent.
 */
#include "lang/LanguageList.h"

#include "app/IniFile.h"
#include "app/Settings.h"

void LoadLanguageList(const QString &settingsPath, const QString &langName,
                      QStringList &displayNames, QStringList &fileNames) {
    const IniFile file(settingsPath);
    fileNames.append(SplitLanguageList(
        file.readString(kSettingsSection, QStringLiteral("Language"), kDefaultLanguageList)));
    displayNames.append(
        SplitLanguageList(file.readString(kSettingsSection, langName, kDefaultDisplayNames)));
}
