#pragma once

#include <QString>

// Which of the shipped languages a user's locale asks for. The window program uses it once, when
// it makes a new user's settings file; the command-line tool for every message it prints.

// "Chinese" for every Chinese locale ("zh", "zh_CN.UTF-8", "zh_TW"), "English" for any other,
// including "C", "POSIX" and none at all.
QString LanguageForLocale(const QString &localeName);

// The locale that decides the language of messages, in the C library's order: LC_ALL, then
// LC_MESSAGES, then LANG; empty when none is set.
QString MessagesLocaleName();

// In a settings file just made for a new user, makes the locale's language the current one
// when the file's language list has it; any other choice the file holds stays.
void ChooseFirstStartLanguage(const QString &settingsFile, const QString &localeName);
