#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Opens the program's help for the Help command: the compiled help file when the desktop has a
// viewer for it, otherwise the HTML pages in the browser. The desktop calls are seams, so the
// choice can be tested without starting anything.
class HelpLauncher {
public:
    enum class Opened { Chm, Html, Nothing };

    HelpLauncher();

    // Asks the desktop to open a URL; false when it could not.
    std::function<bool(const QUrl &)> openUrl;
    // Whether a program is registered to show compiled help files.
    std::function<bool()> chmViewerAvailable;

    // appPath: the folder of the program's files (trailing separator included).
    Opened open(const QString &appPath, const QString &helpName, const QString &langName) const;

    static QString ChmPath(const QString &appPath, const QString &helpName,
                           const QString &langName);
    // The index page in the language's folder, or the English one when that language has none.
    static QString HtmlIndexPath(const QString &appPath, const QString &langName);

    // The desktop's answer: always on Windows; elsewhere what xdg-mime reports.
    static bool DesktopHasChmViewer();
};
