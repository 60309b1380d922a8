#pragma once

#include <QString>

class IniFile;

// Qt's own texts (the Yes and No of a message box, the file dialogs) in the chosen language, so
// that a box does not mix our Chinese question with English buttons.

// The locale whose Qt translation goes with a language: the "Locale" key of the language
// file's "Language" section, else the locale of the shipped language names ("Chinese" zh_CN,
// "English" en), else none (an empty text).
QString QtLocaleOf(const QString &languageFilePath, const QString &langName);
QString QtLocaleOf(const IniFile &languageFile, const QString &langName);

// Replaces the installed Qt translation by the one for the language, looked for beside the
// program and then where Qt keeps its own. False when there is none for it (Qt then speaks
// English).
bool InstallQtTranslation(const QString &appPath, const QString &langName);
// The same with the language's file already read.
bool InstallQtTranslation(const QString &appPath, const QString &langName,
                          const IniFile &languageFile);
