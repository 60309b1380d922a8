// The about window: its texts come from the language file whatever the language's number, and
// clicks close it except on the memo and the icon.

#include "app/AppState.h"
#include "app/Version.h"
#include "support/ShownTexts.h"
#include "ui/dialogs/FrmAbout.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace {

// Builds the application state for one about window, with the program path set to the test folder
// so the window reads the language file written there. The language name and its number are set
// independently, so a test can pair any file with any entry number. The fixed title is what the
// window title is checked against.
AppState stateIn(const TestFolder &folder, const QString &langName, int langIndex) {
    AppState all;
    all.AppPath = folder.path();
    all.LangName = langName;
    all.LangIndex = langIndex;
    all.Title = QStringLiteral("RVK-48");
    return all;
}

} // namespace

class tst_FrmAbout : public QObject {
    Q_OBJECT
private slots:
    void textsComeFromTheLanguageFile();
    void placeholdersWhereTheFileLacksKeys();
    void clicks_data();
    void clicks();
    void speaksOneLanguage_data();
    void speaksOneLanguage();
};

// Entry 0 is paired with the file here, yet the texts still come from it. The file's own caption
// for the window is overridden by the state's title. Label2's "%1" is filled with the build's
// version string. Label3 has no key, so it falls back to its number, 3. The memo joins Label5,
// Label6, an empty line and Label7.
void tst_FrmAbout::textsComeFromTheLanguageFile() {
    TestFolder folder;
    folder.write("Lingo.Ini", "[fFrmAbout]\n"
                              "fFrmAbout.Caption=not the title\n"
                              "Label1.Caption=First\nLabel2.Caption=Release %1\n"
                              "Label5.Caption=Memo one\nLabel6.Caption=Memo two\n"
                              "Label7.Caption=Memo four\n");
    // Entry 0 too: the about window always takes the file.
    AppState all = stateIn(folder, "Lingo", 0);
    TfFrmAbout about(all);
    about.show();
    QCOMPARE(about.objectName(), QStringLiteral("fFrmAbout"));
    QCOMPARE(about.windowTitle(), QStringLiteral("RVK-48"));
    QCOMPARE(about.Label1->text(), QStringLiteral("First"));
    QCOMPARE(about.Label2->text(), QStringLiteral("Release " RVK48_VERSION));
    QCOMPARE(about.Label3->text(), QStringLiteral("3"));
    QCOMPARE(about.Memo1->toPlainText(), QStringLiteral("Memo one\nMemo two\n\nMemo four"));
    QVERIFY(about.Memo1->isReadOnly());
    QVERIFY(!about.Panel1->isVisible());
    QVERIFY(!about.ImApp->pixmap().isNull());
}

// No "Missing" file exists in the folder, so every text falls back to its position number. The six
// labels, in the order listed with Label8 before Label4, take 1 to 6. The memo's three texts take
// 7 to 9, and the empty third line is kept.
void tst_FrmAbout::placeholdersWhereTheFileLacksKeys() {
    TestFolder folder;
    AppState all = stateIn(folder, "Missing", 1);
    TfFrmAbout about(all);
    about.show();
    QCOMPARE(about.windowTitle(), QStringLiteral("RVK-48"));
    const QList<QLabel *> labels{about.Label1, about.Label2, about.Label3,
                                 about.Label8, about.Label4, about.Label9};
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(labels[i]->text(), QString::number(i + 1));
    QCOMPARE(about.Memo1->toPlainText(), QStringLiteral("7\n8\n\n9"));
}

// The background is the only target clicked with the left button; the others are clicked with the
// right. The rows therefore show that a click closes the window whatever the button, except on the
// memo and the icon.
void tst_FrmAbout::clicks_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("closes");
    QTest::newRow("background") << "background" << true;
    QTest::newRow("a label") << "Label3" << true;
    QTest::newRow("the memo") << "Memo1" << false;
    QTest::newRow("the icon") << "ImApp" << false;
}

void tst_FrmAbout::clicks() {
    QFETCH(QString, target);
    TestFolder folder;
    AppState all = stateIn(folder, "Missing", 0);
    TfFrmAbout about(all);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    if (target == "background") {
        // The point 3 pixels in from the top-right corner is meant to miss every child control.
        QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(about.width() - 3, 3));
    } else {
        QWidget *widget = about.findChild<QWidget *>(target);
        // A QPlainTextEdit takes its mouse events on its viewport, so the click is sent there.
        if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
            widget = memo->viewport();
        QTest::mouseClick(widget, Qt::RightButton, {}, widget->rect().center());
    }
    QTEST(!about.isVisible(), "closes");
}

void tst_FrmAbout::speaksOneLanguage_data() {
    QTest::addColumn<QString>("langName");
    QTest::addColumn<int>("langIndex");
    // Each row pairs a shipped language with the entry number the program gives it: Chinese is 0,
    // English is 1.
    QTest::newRow("Chinese, entry 0") << "Chinese" << 0;
    QTest::newRow("English, entry 1") << "English" << 1;
}

void tst_FrmAbout::speaksOneLanguage() {
    QFETCH(QString, langName);
    QFETCH(int, langIndex);
    TestFolder folder;
    CopyShippedLanguageFiles(folder);
    AppState all = stateIn(folder, langName, langIndex);
    TfFrmAbout about(all);
    about.show();
    const bool chinese = langName == "Chinese";
    QStringList texts = ShownTexts(&about);
    texts.removeAll(all.Title); // the program's name is the caption in every language
    // The expected nine texts match the six labels and three memo lines numbered in the
    // placeholder test.
    QCOMPARE(texts.size(), 6 + 3);
    QCOMPARE(TextInOtherLanguage(texts, chinese), QString());
}

QTEST_MAIN(tst_FrmAbout)
#include "tst_FrmAbout.moc"
