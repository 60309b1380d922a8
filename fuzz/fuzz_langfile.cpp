// Language and settings files: any bytes give texts (or the built-in ones), a language list
// whose entries hold no separator, and a locale name of one line; nothing crashes or hangs.

#include "FuzzSupport.h"

#include "app/AppState.h"
#include "app/Settings.h"
#include "lang/Language.h"
#include "lang/LanguageList.h"
#include "lang/QtTranslation.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

struct Folder {
    QTemporaryDir dir;
    QString path;
    Folder() : path(dir.path() + QLatin1Char('/')) {
        static SilentPresenter silent;
        SetMsgBoxPresenter(&silent);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static Folder folder;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // The same bytes serve as the language file and as the settings file.
    for (const char *name : {"Fuzz.Ini", "SysInfo.Ini"}) {
        QFile file(folder.path + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    TLanguage texts;
    LoadMessages(texts, folder.path, QStringLiteral("Fuzz"));
    FUZZ_CHECK(!texts.Confirmation.isNull());

    const QString locale =
        QtLocaleOf(LanguageFilePath(folder.path, QStringLiteral("Fuzz")), QStringLiteral("Fuzz"));
    FUZZ_CHECK(!locale.contains(QLatin1Char('\n')));

    AppState all;
    all.AppPath = folder.path;
    LoadSettings(all);
    QStringList displayNames;
    QStringList fileNames;
    LoadLanguageList(SettingsFilePath(folder.path), all.LangName, displayNames, fileNames);
    for (const QString &entry : displayNames + fileNames)
        FUZZ_CHECK(!entry.contains(QLatin1Char('|')));
    return 0;
}
