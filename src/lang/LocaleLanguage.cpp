/*
 * Picks a language at first start from the locale of the environment. LanguageForLocale compares
 * the locale's language code with the code of each listed language file, and
 * ChooseFirstStartLanguage stores the list index of the match as DefaultLanguage.
 */
#include "lang/LocaleLanguage.h"

#include "app/IniFile.h"
#include "app/Settings.h"
#include "lang/Language.h"
#include "lang/QtTranslation.h"

namespace {

const QString kFallbackLanguage = QStringLiteral("en");

} // namespace

QString MessagesLocale() {
    // The variables are checked in POSIX precedence: LC_ALL over LC_MESSAGES over LANG. An unset
    // or empty variable falls through to the next, and when all are empty the result is "C".
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("C");
}

QString LocaleLanguageCode(const QString &locale) {
    qsizetype end = 0;
    while (end < locale.size() && locale.at(end).isLetter())
        ++end;
    // Only the leading letters are kept: "zh_CN.UTF-8" gives "zh", "C" gives "c", and "" gives "".
    return locale.left(end).toLower();
}

QString LanguageForLocale(const QString &locale, const QStringList &langNames,
                          const QString &appPath) {
    const QString wanted = LocaleLanguageCode(locale);
    QString fallback;
    for (const QString &name : langNames) {
        const QString code =
            LocaleLanguageCode(QtLocaleOf(IniFile(LanguageFilePath(appPath, name)), name));
        // A language whose file yields no code can neither match nor serve as the fallback.
        if (code.isEmpty())
            continue;
        if (code == wanted)
            return name;
        // The first exact match wins. Otherwise the first English language is used, or the empty
        // text when there is none.
        if (code == kFallbackLanguage && fallback.isEmpty())
            fallback = name;
    }
    return fallback;
}

void ChooseFirstStartLanguage(const QString &settingsFile, const QString &appPath,
                              const QString &locale) {
    IniFile file(settingsFile);
    const QStringList names = SplitLanguageList(
        file.readString(kSettingsSection, QStringLiteral("Language"), kDefaultLanguageList));
    const QString wanted = LanguageForLocale(locale, names, appPath);
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The comparison ignores case. When nothing matched, wanted is empty and DefaultLanguage
        // is left as it was, unless the list holds an empty entry.
        if (names.at(i).compare(wanted, Qt::CaseInsensitive) == 0) {
            file.writeString(kSettingsSection, QStringLiteral("DefaultLanguage"),
                             QString::number(i));
            return;
        }
    }
}
