#pragma once

#include <QString>
#include <QStringList>

// Which of the program's languages suits the user's locale. Used where no setting has chosen
// a language yet (a first start) or where the setting must not count (rvk48ctl speaks the
// shell's language, not the window program's).

// The locale that decides the language of messages, as the C library picks it: LC_ALL, then
// LC_MESSAGES, then LANG, the first one set and not empty; "C" when none is.
QString MessagesLocale();

// The language part of a locale name: "zh_CN.UTF-8" gives "zh", "C" gives "c".
QString LocaleLanguageCode(const QString &locale);

// The name in langNames (such as "Chinese", "English") whose language file in appPath has a
// locale of the same language as `locale`; the built-in locales of the known names count for a
// file that is missing. Without a match the English one; empty when the list has neither.
QString LanguageForLocale(const QString &locale, const QStringList &langNames,
                          const QString &appPath);

// In a settings file just made for a new user, makes the locale's language the current one
// when the file's language list has it (appPath holds the language files); any other choice
// the file holds stays.
void ChooseFirstStartLanguage(const QString &settingsFile, const QString &appPath,
                              const QString &locale);
