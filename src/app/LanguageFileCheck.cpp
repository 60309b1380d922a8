/*
 * Turns an IniFile that exists but cannot be used into one error box. The box names the kind of
 * file, its path in native form, what went wrong and the fallback in use. The two entry points
 * differ only in the message key and wording.
 */
#include "app/LanguageFileCheck.h"

#include "app/IniFile.h"
#include "app/MsgBox.h"

#include <QDir>

namespace {

void report(const QString &key, const IniFile &file, const char *kind, const char *fallback) {
    QString what;
    switch (file.status()) {
    case IniFile::Status::Unreadable:
        what = QStringLiteral("cannot be read");
        break;
    case IniFile::Status::NotText:
        what = QStringLiteral("is not a text file");
        break;
    // Ok and Missing show nothing.
    default:
        return;
    }
    // For example: The language file "lang.ini" cannot be read; the built-in texts are used.
    ShowErrorBox({key}, QStringLiteral("The %1 file \"%2\" %3; %4 are used.")
                            .arg(QLatin1String(kind), QDir::toNativeSeparators(file.path()), what,
                                 QLatin1String(fallback)));
}

} // namespace

void ReportUnusableLanguageFile(const IniFile &file) {
    report(QStringLiteral("LanguageFileUnusable"), file, "language", "the built-in texts");
}

void ReportUnusableSettingsFile(const IniFile &file) {
    report(QStringLiteral("SettingsFileUnusable"), file, "settings", "the default settings");
}
