/*
 * Reads and writes section SysInfo of the settings file chosen by AppState, and splits the
 * "|"-separated language lists kept there. LoadSettings turns the stored language index into a
 * language name through the Language list. SaveSettings writes its keys back and reports a failure
 * in a message box.
 */
#include "app/Settings.h"

#include "app/AppState.h"
#include "app/IniFile.h"
#include "app/LanguageFileCheck.h"
#include "app/MsgBox.h"
#include "app/Numbers.h"

#include <QDir>

QString SettingsFilePath(const QString &appPath) {
    // The file name is appended as it stands, so appPath must already end in a separator, e.g.
    // "/home/u/.config/rvk48/" gives ".../rvk48/SysInfo.Ini".
    return appPath + QStringLiteral("SysInfo.Ini");
}

QString SettingsFilePath(const AppState &all) {
    // An empty SettingsPath falls back to the program folder.
    return SettingsFilePath(all.SettingsPath.isEmpty() ? all.AppPath : all.SettingsPath);
}

QStringList SplitLanguageList(const QString &value) {
    QStringList entries = value.split(QLatin1Char('|'));
    // split always yields at least one element, so constLast is safe. "A||B" keeps its empty
    // middle entry.
    if (entries.constLast().isEmpty())
        entries.removeLast(); // "" is no entry, and "A|" is one
    return entries;
}

QString LanguageNameAt(const QString &list, qint32 index) {
    // With "Chinese|English", index 1 gives "English"; index 2 or -1 gives "".
    return SplitLanguageList(list).value(index);
}

void LoadSettings(AppState &all) {
    const IniFile file(SettingsFilePath(all));
    ReportUnusableSettingsFile(file);
    const auto read = [&file](const char *key, const QString &def) {
        return file.readString(kSettingsSection, QString::fromLatin1(key), def);
    };
    all.ComPort = read("Com", QStringLiteral("Com1"));
    const QString defaultLanguage = read("DefaultLanguage", QStringLiteral("0"));
    all.HelpName = read("Help", QStringLiteral("QZ"));
    // Text that is not a number, such as "x", gives index 0 through value_or.
    all.LangIndex = parseInteger(defaultLanguage).value_or(0);
    all.PicID = parseInteger(read("PicID", QStringLiteral("0"))).value_or(0);
    // This has to follow the LangIndex assignment above. An index past the end of the list leaves
    // LangName empty.
    all.LangName = LanguageNameAt(read("Language", kDefaultLanguageList), all.LangIndex);
}

bool SaveSettings(const AppState &all) {
    const QString path = SettingsFilePath(all);
    IniFile file(path);
    // The && chain stops at the first failed write, so the keys after it are not attempted.
    const bool ok =
        file.writeString(kSettingsSection, QStringLiteral("Com"), all.ComPort) &&
        file.writeString(kSettingsSection, QStringLiteral("DefaultLanguage"),
                         QString::number(all.LangIndex)) &&
        file.writeString(kSettingsSection, QStringLiteral("PicID"), QString::number(all.PicID));
    if (!ok)
        ShowErrorBox({QStringLiteral("SettingsNotWritten")},
                     QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path)));
    return ok;
}
