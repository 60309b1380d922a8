#include "lang/LanguageList.h"

#include "app/IniFile.h"
#include "app/Settings.h"

QStringList SplitLanguageList(const QString &value) {
    QStringList entries;
    QString rest = value;
    while (!rest.isEmpty()) {
        const qsizetype bar = rest.indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            entries.append(rest.left(bar));
            rest = rest.mid(bar + 1);
        } else {
            entries.append(rest);
            rest.clear();
        }
    }
    return entries;
}

void LoadLanguageList(const QString &settingsPath, const QString &langName,
                      QStringList &displayNames, QStringList &fileNames) {
    const IniFile file(settingsPath);
    fileNames.append(SplitLanguageList(
        file.readString(kSettingsSection, QStringLiteral("Language"), kDefaultLanguageList)));
    displayNames.append(
        SplitLanguageList(file.readString(kSettingsSection, langName, kDefaultDisplayNames)));
}
