// The language dialog: the lists it shows and what OK changes.

#include "app/AppState.h"
#include "radio/ProgramData.h"
#include "support/ShownTexts.h"
#include "ui/dialogs/SetLanguage.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The text of each combo entry, in order.
QStringList items(const QComboBox *box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The text of each list entry, in order.
QStringList items(const QListWidget *list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// AppPath points at the test folder, so the dialog reads SysInfo.Ini and the language files from
// there.
AppState stateIn(const TestFolder &folder, const QString &langName, int langIndex) {
    AppState all;
    all.AppPath = folder.path();
    all.LangName = langName;
    all.LangIndex = langIndex;
    return all;
}

} // namespace

class tst_SetLanguage : public QObject {
    Q_OBJECT
private slots:
    void listsComeFromTheSettingsFile_data();
    void listsComeFromTheSettingsFile();
    void okChoosesOnlyAnotherLanguage_data();
    void okChoosesOnlyAnotherLanguage();
    void speaksOneLanguage_data();
    void speaksOneLanguage();
};

// Each row gives the SysInfo.Ini contents (null for no file), the current language name and index,
// the expected display names and file names, and the selected index.
void tst_SetLanguage::listsComeFromTheSettingsFile_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("langName");
    QTest::addColumn<int>("langIndex");
    QTest::addColumn<QStringList>("displayNames");
    QTest::addColumn<QStringList>("fileNames");
    QTest::addColumn<int>("selected");
    // Without a settings file, built-in lists are used, and index 0 selects the first entry.
    QTest::newRow("no settings file")
        << QByteArray() << "Chinese" << 0 << QStringList{"中文", "英文"}
        << QStringList{"Chinese", "English"} << 0;
    // Language= gives the file names. The display names come from the key named by the current
    // language, here English=.
    QTest::newRow("display names of the current language")
        << QByteArray("[SysInfo]\nLanguage=Chinese|English\nEnglish=Chinese|English\n") << "English"
        << 1 << QStringList{"Chinese", "English"} << QStringList{"Chinese", "English"} << 1;
    // An empty piece between two separators is kept as an empty file name rather than dropped.
    QTest::newRow("empty entry between separators")
        << QByteArray("[SysInfo]\nLanguage=A||B\nA=a|x|b\n") << "A" << 0
        << QStringList{"a", "x", "b"} << QStringList{"A", "", "B"} << 0;
    // Here the trailing empty piece is not kept. The display names come from Z=, and index 4 lies
    // past the single entry, so the combo selects nothing (-1).
    QTest::newRow("index past the list selects nothing")
        << QByteArray("[SysInfo]\nLanguage=A|\nZ=a\n") << "Z" << 4 << QStringList{"a"}
        << QStringList{"A"} << -1;
}

void tst_SetLanguage::listsComeFromTheSettingsFile() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, langName);
    QFETCH(int, langIndex);
    TestFolder folder;
    // isNull, not isEmpty: only the null array of the first row means no file at all.
    if (!settings.isNull())
        folder.write("SysInfo.Ini", settings);
    AppState all = stateIn(folder, langName, langIndex);
    TfSetLanguage dialog(all);
    dialog.show();
    QCOMPARE(dialog.objectName(), QStringLiteral("fSetLanguage"));
    QTEST(items(dialog.cbLanguage), "displayNames");
    QTEST(items(dialog.Language), "fileNames");
    // The file-name list is kept hidden, in step with the combo's entries.
    QVERIFY(!dialog.Language->isVisible());
    QTEST(dialog.cbLanguage->currentIndex(), "selected");
    // Showing the dialog alone never sets Changed.
    QVERIFY(!dialog.Changed);
}

// Only OK with an index other than the current one changes the name and index and sets Changed.
// -1, Cancel and the close box all leave the state as it was.
void tst_SetLanguage::okChoosesOnlyAnotherLanguage_data() {
    QTest::addColumn<int>("choose");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("langName");
    QTest::addColumn<int>("langIndex");
    QTest::newRow("another language") << 1 << "btnOk" << true << "English" << 1;
    QTest::newRow("the same language") << 0 << "btnOk" << false << "Chinese" << 0;
    QTest::newRow("nothing selected") << -1 << "btnOk" << false << "Chinese" << 0;
    QTest::newRow("cancel") << 1 << "btnCancel" << false << "Chinese" << 0;
    QTest::newRow("close box") << 1 << "close" << false << "Chinese" << 0;
}

void tst_SetLanguage::okChoosesOnlyAnotherLanguage() {
    QFETCH(int, choose);
    QFETCH(QString, how);
    TestFolder folder;
    AppState all = stateIn(folder, "Chinese", 0);
    TfSetLanguage dialog(all);
    // exec() blocks in its own event loop. A zero-delay timer therefore does the choosing and
    // closing once the dialog is open and modal.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.cbLanguage->setCurrentIndex(choose);
        if (how == "close")
            dialog.close();
        else
            dialog.findChild<QPushButton *>(how)->click();
    });
    // Returns once the queued step has closed the dialog.
    dialog.exec();
    QVERIFY(!dialog.isVisible());
    QTEST(dialog.Changed, "changed");
    QTEST(all.LangName, "langName");
    QTEST(all.LangIndex, "langIndex");
}

void tst_SetLanguage::speaksOneLanguage_data() {
    QTest::addColumn<QString>("langName");
    QTest::addColumn<int>("langIndex");
    QTest::newRow("Chinese, entry 0") << "Chinese" << 0;
    QTest::newRow("English, entry 1") << "English" << 1;
}

// Every visible text, plus the selected language name, must belong to the chosen language.
// TextInOtherLanguage reports any text that does not.
void tst_SetLanguage::speaksOneLanguage() {
    QFETCH(QString, langName);
    QFETCH(int, langIndex);
    TestFolder folder;
    CopyShippedLanguageFiles(folder);
    AppState all = stateIn(folder, langName, langIndex);
    TfSetLanguage dialog(all);
    dialog.show();
    const bool chinese = langName == "Chinese";
    QStringList texts = ShownTexts(&dialog);
    texts << dialog.cbLanguage->currentText(); // the names are written in the current language
    QCOMPARE(TextInOtherLanguage(texts, chinese), QString());
}

QTEST_MAIN(tst_SetLanguage)
#include "tst_SetLanguage.moc"
