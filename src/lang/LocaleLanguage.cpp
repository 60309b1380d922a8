#include "lang/LocaleLanguage.h"

#include "app/IniFile.h"
#include "app/Settings.h"

QString LanguageForLocale(const QString &localeName) {
    // "zh" alone, or followed by a territory, a code set or a modifier.
    const bool chinese = localeName.startsWith(QLatin1String("zh"), Qt::CaseInsensitive) &&
                         (localeName.size() == 2 || !localeName.at(2).isLetter());
    return chinese ? QStringLiteral("Chinese") : QStringLiteral("English");
}

QString MessagesLocaleName() {
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

void ChooseFirstStartLanguage(const QString &settingsFile, const QString &localeName) {
    IniFile file(settingsFile);
    const QStringList names = SplitLanguageList(
        file.readString(kSettingsSection, QStringLiteral("Language"), kDefaultLanguageList));
    const QString wanted = LanguageForLocale(localeName);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(wanted, Qt::CaseInsensitive) == 0) {
            file.writeString(kSettingsSection, QStringLiteral("DefaultLanguage"),
                             QString::number(i));
            return;
        }
    }
}
