#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Chooses how the Help command shows the program's help: the compiled help file when the
// desktop has a viewer for it, otherwise the HTML pages in the program's own help window. A
// browser is never asked: where one is not set up the desktop may accept the request and show
// nothing. The desktop calls are seams, so the choice can be tested without starting anything.
class HelpLauncher {
public:
    // Chm: the viewer has the file. Pages: the pages are there for the help window.
    enum class Opened { Chm, Pages, Nothing };

    HelpLauncher();

    // Asks the desktop to open a URL; false when it could not.
    std::function<bool(const QUrl &)> openUrl;
    // Whether a program is registered to show compiled help files.
    std::function<bool()> chmViewerAvailable;

    // appPath: the folder of the program's files (trailing separator included). Hands the
    // compiled help to its viewer when it can.
    Opened open(const QString &appPath, const QString &helpName, const QString &langName) const;

    static QString ChmPath(const QString &appPath, const QString &helpName,
                           const QString &langName);
    // The index page in the language's folder, or the English one when that language has none.
    static QString HtmlIndexPath(const QString &appPath, const QString &langName);

    // The desktop's answer: always on Windows; elsewhere what xdg-mime reports.
    static bool DesktopHasChmViewer();
};
