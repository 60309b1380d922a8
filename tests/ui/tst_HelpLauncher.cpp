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
// to open anything. The result names the file handed to the desktop, or "" for none.
void tst_HelpLauncher::choice_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("chmViewer");
    QTest::addColumn<bool>("desktopOpens");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("outcome");

    const int chm = int(HelpLauncher::Opened::Chm);
    const int html = int(HelpLauncher::Opened::Html);
    const int nothing = int(HelpLauncher::Opened::Nothing);
    const QStringList all{"chm", "en", "zh"};
    QTest::newRow("viewer shows the compiled help")
        << all << "English" << true << true << "QZ_English.chm" << chm;
    QTest::newRow("no viewer: pages of the language")
        << all << "Chinese" << false << true << "help/zh/index.html" << html;
    QTest::newRow("no compiled help: pages")
        << QStringList{"en"} << "English" << true << true << "help/en/index.html" << html;
    QTest::newRow("language without pages: English ones")
        << QStringList{"en"} << "Klingon" << false << true << "help/en/index.html" << html;
    QTest::newRow("nothing installed")
        << QStringList{} << "English" << true << true << "" << nothing;
    QTest::newRow("desktop opens nothing") << all << "English" << false << false << "" << nothing;
}

void tst_HelpLauncher::choice() {
    QFETCH(QStringList, present);
    QFETCH(QString, language);
    QFETCH(bool, chmViewer);
    QFETCH(bool, desktopOpens);
    QFETCH(QString, opened);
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
    launcher.chmViewerAvailable = [chmViewer] { return chmViewer; };
    launcher.openUrl = [&asked, desktopOpens](const QUrl &url) {
        asked << url;
        return desktopOpens;
    };

    QCOMPARE(int(launcher.open(folder.path(), "QZ", language)), outcome);
    if (opened.isEmpty()) {
        for (const QUrl &url : asked) // whatever was tried was there to be opened
            QVERIFY(QFile::exists(url.toLocalFile()));
    } else {
        QCOMPARE(asked.constLast(), QUrl::fromLocalFile(folder.file(opened)));
    }
}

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
    QCOMPARE(launcher.open(folder.path(), "QZ", "English"), HelpLauncher::Opened::Html);
    QCOMPARE(asked, (QList<QUrl>{QUrl::fromLocalFile(folder.file("QZ_English.chm")),
                                 QUrl::fromLocalFile(folder.file("help/en/index.html"))}));
}

QTEST_GUILESS_MAIN(tst_HelpLauncher)
#include "tst_HelpLauncher.moc"
