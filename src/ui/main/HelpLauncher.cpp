/*
 * Decides how help is shown: the compiled help file goes to the desktop only when the file exists,
 * a viewer is registered and the desktop accepts the request; otherwise it only reports whether
 * the HTML index is there for the program's own window. Both desktop calls go through the two
 * function members the constructor fills, so tests can replace them.
 */
#include "ui/main/HelpLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString kEnglishFolder = QStringLiteral("en");

// Only "Chinese", in any case, maps to the zh folder; every other language name uses en.
QString helpFolderOf(const QString &langName) {
    return langName.compare(QLatin1String("Chinese"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("zh")
               : kEnglishFolder;
}

QString indexIn(const QString &appPath, const QString &folder) {
    return appPath + QStringLiteral("help/") + folder + QStringLiteral("/index.html");
}

} // namespace

HelpLauncher::HelpLauncher()
    : openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); }),
      chmViewerAvailable(&HelpLauncher::DesktopHasChmViewer) {}

QString HelpLauncher::ChmPath(const QString &appPath, const QString &helpName,
                              const QString &langName) {
    // No separator is inserted: appPath "/opt/app/", helpName "Help", langName "English" gives
    // "/opt/app/Help_English.chm".
    return appPath + helpName + QLatin1Char('_') + langName + QStringLiteral(".chm");
}

QString HelpLauncher::HtmlIndexPath(const QString &appPath, const QString &langName) {
    const QString own = indexIn(appPath, helpFolderOf(langName));
    return QFileInfo::exists(own) ? own : indexIn(appPath, kEnglishFolder);
}

HelpLauncher::Opened HelpLauncher::open(const QString &appPath, const QString &helpName,
                                        const QString &langName) const {
    // Handing a file that is not there, or one nothing can show, to the desktop fails in
    // another program's window or not at all; check first so that a failure can be told.
    const QString chm = ChmPath(appPath, helpName, langName);
    // The cheap file check runs first and openUrl last, so the desktop is asked only once a viewer
    // is known.
    if (QFileInfo::exists(chm) && chmViewerAvailable() && openUrl(QUrl::fromLocalFile(chm)))
        return Opened::Chm;
    // Pages opens nothing here; it only says the index exists.
    return QFileInfo::exists(HtmlIndexPath(appPath, langName)) ? Opened::Pages : Opened::Nothing;
}

bool HelpLauncher::DesktopHasChmViewer() {
#ifdef Q_OS_WIN
    return true; // the HTML Help viewer is part of the system
#else
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    for (const char *type : {"application/vnd.ms-htmlhelp", "application/x-chm"}) {
        QProcess query;
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                              QString::fromLatin1(type)});
        // A query still running after five seconds counts as no viewer for that type.
        if (query.waitForFinished(5000) && query.exitCode() == 0 &&
            !query.readAllStandardOutput().trimmed().isEmpty())
            return true;
    }
    return false;
#endif
}
