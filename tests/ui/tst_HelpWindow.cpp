// The help as a user with no browser and no desktop helpers meets it: F1 or Help Topics opens
// the program's own help window on the pages of the current language.

#include "app/IniFile.h"
#include "app/Settings.h"
#include "radio/ProgramData.h"
#include "support/ScriptedPresenter.h"
#include "support/ShownTexts.h"
#include "support/TempDir.h"
#include "support/WhenModal.h"
#include "ui/dialogs/FrmAbout.h"
#include "ui/main/HelpWindow.h"
#include "ui/main/MainFrm.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

namespace {

const QString kHeadingEn = QStringLiteral("RVK-48 programming tool");
const QString kHeadingZh = QStringLiteral("RVK-48 写频软件");

// The headings of a page that a link can reach, in page order.
QStringList topicsOf(const QString &page) {
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression heading(QStringLiteral("<h2 id=\"[^\"]+\">([^<]*)</h2>"));
    QStringList topics;
    for (const QRegularExpressionMatch &match :
         heading.globalMatch(QString::fromUtf8(file.readAll())))
        topics << match.captured(1);
    return topics;
}

// The shipped language files and help pages, laid out as the build puts them beside the program.
struct Program {
    explicit Program(const QString &language) {
        CopyShippedLanguageFiles(folder);
        for (const QString &code : {QStringLiteral("en"), QStringLiteral("zh")}) {
            QDir().mkpath(folder.file("help/" + code));
            QFile::copy(QStringLiteral(RVK48_SOURCE_DIR "/docs/help/%1/index.html").arg(code),
                        folder.file("help/" + code + "/index.html"));
        }
        IniFile(SettingsFilePath(folder.path()))
            .writeString(kSettingsSection, QStringLiteral("DefaultLanguage"),
                         language == QLatin1String("Chinese") ? QStringLiteral("0")
                                                              : QStringLiteral("1"));
        db.DataModuleCreate(folder.path());
        window = std::make_unique<TfMainFrm>(db);
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("main window not active");
    }
    void switchTo(const QString &language) {
        db.All->LangName = language;
        db.All->LangIndex = language == QLatin1String("Chinese") ? 0 : 1;
        window->LanguageChanged();
    }
    QUrl page(const QString &code, const QString &anchor = QString()) const {
        QUrl url = QUrl::fromLocalFile(folder.file("help/" + code + "/index.html"));
        if (!anchor.isEmpty())
            url.setFragment(anchor);
        return url;
    }
    HelpWindow *help() const { return window->Help(); }
    QUrl shown() const { return help()->Browser()->source(); }
    QListWidgetItem *entry(const QString &text) const {
        const auto found = help()->Contents()->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.constFirst();
    }
    QPushButton *button(const char *name) const {
        return help()->findChild<QPushButton *>(QString::fromLatin1(name));
    }

    ScriptedPresenter boxes;
    TestFolder folder;
    ProgramData db;
    std::unique_ptr<TfMainFrm> window;
};

} // namespace

class tst_HelpWindow : public QObject {
    Q_OBJECT
public slots:
    // Anything handed to the desktop lands here instead of in another program.
    void desktopAsked(const QUrl &url) { m_desktopAsked << url; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { m_desktopAsked.clear(); }
    void opensWithoutBrowser_data();
    void opensWithoutBrowser();
    void contentsBackAndForward();
    void followsTheLanguage();
    void f1InAModalDialog();
    void missingPagesAreTold();

private:
    QTemporaryDir m_emptyPath;
    QList<QUrl> m_desktopAsked;
};

void tst_HelpWindow::initTestCase() {
    // No xdg-open, no xdg-mime, no browser: nothing outside the program can show the help.
    qputenv("PATH", QFile::encodeName(m_emptyPath.path()));
    qunsetenv("BROWSER");
    for (const char *scheme : {"file", "http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "desktopAsked");
}

void tst_HelpWindow::cleanupTestCase() {
    for (const char *scheme : {"file", "http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void tst_HelpWindow::opensWithoutBrowser_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("byKey"); // F1, or the menu entry
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("title");
    QTest::newRow("English, F1") << "English" << true << "en" << kHeadingEn << "RVK-48 Help";
    QTest::newRow("Chinese, Help Topics")
        << "Chinese" << false << "zh" << kHeadingZh << QStringLiteral("RVK-48 帮助");
}

void tst_HelpWindow::opensWithoutBrowser() {
    QFETCH(QString, language);
    QFETCH(bool, byKey);
    QFETCH(QString, code);
    QFETCH(QString, heading);
    QFETCH(QString, title);
    Program program(language);
    if (byKey)
        QTest::keyClick(program.window.get(), Qt::Key_F1);
    else
        program.window->findChild<QAction *>(QStringLiteral("nHelpTopics"))->trigger();

    QVERIFY(program.help());
    QVERIFY(QTest::qWaitForWindowExposed(program.help()));
    QCOMPARE(program.shown(), program.page(code));
    QCOMPARE(program.help()->windowTitle(), title);
    // The contents list the page's topics under its title.
    QStringList contents;
    for (int i = 0; i < program.help()->Contents()->count(); ++i)
        contents << program.help()->Contents()->item(i)->text();
    QCOMPARE(contents, QStringList{heading} + topicsOf(program.page(code).toLocalFile()));
    QVERIFY(program.boxes.calls().isEmpty());
    QVERIFY(m_desktopAsked.isEmpty());

    // Asked again, the same window comes forward.
    HelpWindow *first = program.help();
    program.window->RunCommand(TfMainFrm::CmdHelp);
    QCOMPARE(program.help(), first);
}

void tst_HelpWindow::contentsBackAndForward() {
    Program program(QStringLiteral("English"));
    program.window->RunCommand(TfMainFrm::CmdHelp);
    QVERIFY(!program.button("btnBack")->isEnabled());

    QListWidgetItem *files = program.entry(QStringLiteral("Data files"));
    QVERIFY(files);
    program.help()->Contents()->setCurrentItem(files);
    emit program.help()->Contents()->itemClicked(files);
    QCOMPARE(program.shown(), program.page("en", "files"));
    QVERIFY(program.button("btnBack")->isEnabled());

    // A link inside the page goes through the same history.
    program.help()->Browser()->setSource(program.page("en", "ctl"));
    QTest::mouseClick(program.button("btnBack"), Qt::LeftButton);
    QCOMPARE(program.shown(), program.page("en", "files"));
    QTest::mouseClick(program.button("btnBack"), Qt::LeftButton);
    QCOMPARE(program.shown(), program.page("en"));
    QVERIFY(!program.button("btnBack")->isEnabled());
    QTest::mouseClick(program.button("btnForward"), Qt::LeftButton);
    QCOMPARE(program.shown(), program.page("en", "files"));
    QTest::mouseClick(program.button("btnHome"), Qt::LeftButton);
    QCOMPARE(program.shown(), program.page("en"));
}

void tst_HelpWindow::followsTheLanguage() {
    Program program(QStringLiteral("English"));
    program.window->RunCommand(TfMainFrm::CmdHelp);
    emit program.help()->Contents()->itemClicked(program.entry(QStringLiteral("Printing")));

    program.switchTo(QStringLiteral("Chinese"));
    // The same topic in the other language's pages, with their contents and buttons.
    QCOMPARE(program.shown(), program.page("zh", "print"));
    QCOMPARE(program.help()->Contents()->item(0)->text(), kHeadingZh);
    QVERIFY(program.entry(QStringLiteral("打印")));
    QVERIFY(HasHan(program.button("btnBack")->text()));
    // The history belonged to the English pages.
    QVERIFY(!program.button("btnBack")->isEnabled());

    program.switchTo(QStringLiteral("English"));
    QCOMPARE(program.shown(), program.page("en", "print"));
    QCOMPARE(program.button("btnBack")->text(), QStringLiteral("&Back"));
}

// A modal dialog blocks every window but its own; the help opened from it must not be one of
// those, and must outlive the dialog.
void tst_HelpWindow::f1InAModalDialog() {
    Program program(QStringLiteral("English"));
    bool ownedByTheDialog = false;
    WhenModal<TfFrmAbout> about([&](TfFrmAbout *dialog) {
        QTest::keyClick(dialog, Qt::Key_F1);
        ownedByTheDialog = program.help() && program.help()->parentWidget() == dialog &&
                           program.help()->isVisible();
        dialog->reject();
    });
    program.window->RunCommand(TfMainFrm::CmdAbout);
    QCOMPARE(about.seen, 1);
    QVERIFY(ownedByTheDialog);
    // Back with the main window once the dialog has gone, and still open.
    QVERIFY(program.help());
    QCOMPARE(program.help()->parentWidget(), program.window.get());
    QVERIFY(program.help()->isVisible());
    QCOMPARE(program.shown(), program.page("en"));
}

void tst_HelpWindow::missingPagesAreTold() {
    Program program(QStringLiteral("English"));
    QVERIFY(QDir(program.folder.file("help")).removeRecursively());
    QTest::keyClick(program.window.get(), Qt::Key_F1);
    QVERIFY(!program.help());
    QCOMPARE(program.boxes.keys(), QStringList{"HelpMissing"});
    QVERIFY(program.boxes.texts().constFirst().contains(
        QDir::toNativeSeparators(program.folder.file("help"))));
    QVERIFY(m_desktopAsked.isEmpty());
}

QTEST_MAIN(tst_HelpWindow)
#include "tst_HelpWindow.moc"
