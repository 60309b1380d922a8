#pragma once

#include <QString>
#include <QStringList>

class AppState;

// SysInfo.Ini beside the program: the port, the language and the help file name. Only "Com",
// "DefaultLanguage" and "PicID" are ever written; every other line of the file is kept.

inline const QString kSettingsSection = QStringLiteral("SysInfo");
inline const QString kDefaultLanguageList = QStringLiteral("Chinese|English");
inline const QString kDefaultDisplayNames = QStringLiteral("中文|英文");

QString SettingsFilePath(const QString &appPath);
// The settings file of the run: in SettingsPath, or beside the program when that is empty.
QString SettingsFilePath(const AppState &all);

// Splits a "|"-separated list such as the language files' names: empty entries between two
// separators count, a trailing separator adds none, entries are not trimmed.
QStringList SplitLanguageList(const QString &value);

// The entry number index (from 0) of a "|"-separated list, taking entries from the front as
// the original walk did: a negative index or one past the end gives the empty text.
QString LanguageNameAt(const QString &list, qint32 index);

void LoadSettings(AppState &all);

// Writes the three keys; a failure is reported with "Unable to write to <path>" and gives false.
bool SaveSettings(const AppState &all);
