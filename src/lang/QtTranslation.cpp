/*
 * Installs Qt's own translation for one of the program's languages and keeps at most one
 * QTranslator, held in a function-local static. The locale comes from the language file's
 * "Language"/"Locale" key, or else from the built-in table of shipped names. Each install first
 * removes the translator before it, so a failed install leaves Qt in English.
 */
#include "lang/QtTranslation.h"

#include "app/IniFile.h"
#include "lang/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

struct KnownLanguage {
    const char *name;
    const char *locale;
};

// Matched case-insensitively, so "english" gives "en".
const KnownLanguage kKnownLanguages[] = {
    {"Chinese", "zh_CN"},
    {"English", "en"},
};

std::unique_ptr<QTranslator> &installedTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

QString QtLocaleOf(const QString &languageFilePath, const QString &langName) {
    return QtLocaleOf(IniFile(languageFilePath), langName);
}

QString QtLocaleOf(const IniFile &languageFile, const QString &langName) {
    const QString locale =
        languageFile.readString(QStringLiteral("Language"), QStringLiteral("Locale"), QString())
            .trimmed();
    // Trimmed first, so a key of spaces alone counts as missing.
    if (!locale.isEmpty())
        return locale;
    for (const KnownLanguage &known : kKnownLanguages)
        if (langName.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(known.locale);
    return {};
}

bool InstallQtTranslation(const QString &appPath, const QString &langName) {
    return InstallQtTranslation(appPath, langName, IniFile(LanguageFilePath(appPath, langName)));
}

bool InstallQtTranslation(const QString &appPath, const QString &langName,
                          const IniFile &languageFile) {
    std::unique_ptr<QTranslator> &installed = installedTranslator();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const QString locale = QtLocaleOf(languageFile, langName);
    if (locale.isEmpty())
        return false;
    auto translator = std::make_unique<QTranslator>();
    // Each folder is searched for a "qtbase" file named after this locale, with "_" between.
    const QLocale qtLocale(locale);
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // appPath is joined without a separator, so it must end in one.
    for (const QString &folder : {appPath + QStringLiteral("translations"), qtFolder}) {
        if (translator->load(qtLocale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator.get());
            // Ownership moves to the static only on success; otherwise the new translator is
            // destroyed on return.
            installed = std::move(translator);
            return true;
        }
    }
    return false;
}
