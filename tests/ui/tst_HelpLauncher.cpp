/*
 * Checks how HelpLauncher picks between the compiled CHM help and the HTML pages. Each case lays
 * out a temporary folder with any of QZ_<language>.chm, help/en and help/zh. It then replaces the
 * launcher's chmViewerAvailable and openUrl hooks with lambdas that answer from the row and record
 * every URL handed to the desktop. Both hooks are set before open runs. The Opened result is
 * compared, and HtmlIndexPath is checked on its own for the index page the help window would show.
 */
#include "support/TempDir.h"
#include "ui/main/HelpLauncher.h"

#include <QDir>
#include <QTest>

class tst_HelpLauncher : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void refusedChmFallsBackToThePages();
};

// The folder holds any of "chm", "en", "zh"; the desktop may have a CHM viewer and may refuse
// to open anything. "handed" names the file given to the desktop ("" for none), "pages" the
// index page the help window would show.
void tst_HelpLauncher::choice_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("chmViewer");
    QTest::addColumn<bool>("desktopOpens");
    QTest::addColumn<QString>("handed");
    QTest::addColumn<QString>("pages");
    QTest::addColumn<int>("outcome");

    // The outcome column holds plain ints, so QTest needs no metatype registration for the Opened
    // enum.
    const int chm = int(HelpLauncher::Opened::Chm);
    const int pages = int(HelpLauncher::Opened::Pages);
    const int nothing = int(HelpLauncher::Opened::Nothing);
    const QStringList all{"chm", "en", "zh"};
    QTest::newRow("viewer shows the compiled help")
        << all << "English" << true << true << "QZ_English.chm"
        << "help/en/index.html" << chm;
    QTest::newRow("no viewer: pages of the language") << all << "Chinese" << false << true << ""
                                                      << "help/zh/index.html" << pages;
    QTest::newRow("no compiled help: pages") << QStringList{"en"} << "English" << true << true << ""
                                             << "help/en/index.html" << pages;
    // No help/Klingon folder exists, so the English index page is expected.
    QTest::newRow("language without pages: English ones")
        << QStringList{"en"} << "Klingon" << false << true << ""
        << "help/en/index.html" << pages;
    // The desktop that accepts everything and shows nothing is never handed the pages.
    QTest::newRow("desktop opens nothing") << all << "English" << false << false << ""
                                           << "help/en/index.html" << pages;
    // An empty pages value makes choice skip the HtmlIndexPath check, since no index page exists.
    QTest::newRow("nothing installed") << QStringList{} << "English" << true << true << ""
                                       << "" << nothing;
}

void tst_HelpLauncher::choice() {
    QFETCH(QStringList, present);
    QFETCH(QString, language);
    QFETCH(bool, chmViewer);
    QFETCH(bool, desktopOpens);
    QFETCH(QString, handed);
    QFETCH(QString, pages);
    QFETCH(int, outcome);

    TestFolder folder;
    if (present.contains("chm"))
        folder.write(QStringLiteral("QZ_%1.chm").arg(language), "ITSF");
    for (const char *name : {"en", "zh"}) {
        const QString code = QString::fromLatin1(name);
        if (present.contains(code)) {
            QDir().mkpath(folder.file("help/" + code));
            folder.write("help/" + code + "/index.html", "<html></html>");
        }
    }
    HelpLauncher launcher;
    QList<QUrl> asked;
    // The flags are captured by value. The URL list is captured by reference, so every call made
    // inside open is recorded for the checks below.
    launcher.chmViewerAvailable = [chmViewer] { return chmViewer; };
    launcher.openUrl = [&asked, desktopOpens](const QUrl &url) {
        asked << url;
        return desktopOpens;
    };

    QCOMPARE(int(launcher.open(folder.path(), "QZ", language)), outcome);
    // The asked list may be empty. Any URL it holds must be the existing CHM file, which shows the
    // HTML pages are never handed to the desktop.
    for (const QUrl &url : asked) { // only the compiled help, and only when it is there
        QCOMPARE(url.fileName(), QStringLiteral("QZ_%1.chm").arg(language));
        QVERIFY(QFile::exists(url.toLocalFile()));
    }
    // The check is guarded by a non-empty handed value: constLast needs a non-empty list.
    if (!handed.isEmpty())
        QCOMPARE(asked.constLast(), QUrl::fromLocalFile(folder.file(handed)));
    if (!pages.isEmpty())
        QCOMPARE(HelpLauncher::HtmlIndexPath(folder.path(), language), folder.file(pages));
}

// The desktop refuses the CHM but would accept anything else. open must still end on the pages and
// record exactly one request, the CHM. The fallback goes to the help window, not to the desktop.
void tst_HelpLauncher::refusedChmFallsBackToThePages() {
    TestFolder folder;
    folder.write(QStringLiteral("QZ_English.chm"), "ITSF");
    QDir().mkpath(folder.file("help/en"));
    folder.write("help/en/index.html", "<html></html>");
    HelpLauncher launcher;
    QList<QUrl> asked;
    launcher.chmViewerAvailable = [] { return true; };
    launcher.openUrl = [&asked](const QUrl &url) {
        asked << url;
        return url.fileName() != QLatin1String("QZ_English.chm");
    };
    QCOMPARE(launcher.open(folder.path(), "QZ", "English"), HelpLauncher::Opened::Pages);
    QCOMPARE(asked, QList<QUrl>{QUrl::fromLocalFile(folder.file("QZ_English.chm"))});
}

// No widget is created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_HelpLauncher)
#include "tst_HelpLauncher.moc"
