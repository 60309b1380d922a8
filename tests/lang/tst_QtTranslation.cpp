// Qt's own button texts follow the chosen language, so a box never mixes two languages.

#include "lang/QtTranslation.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace {

// Builds a fresh box on every call, so the text reflects whichever Qt translation is installed at
// that moment; the test compares calls made before and after a switch.
QString yesButtonText() {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}

// Returns true at the first character in the Han script, so Chinese can be detected without
// depending on the exact wording of Qt's translation.
bool hasHan(const QString &text) {
    for (const QChar c : text)
        if (c.script() == QChar::Script_Han)
            return true;
    return false;
}

} // namespace

class tst_QtTranslation : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs cleanup after each test function; calling InstallQtTranslation with an empty
    // folder and name keeps one test's language from carrying into the next.
    void cleanup() { InstallQtTranslation(QString(), QString()); }
    void localeOfALanguage_data();
    void localeOfALanguage();
    void buttonsFollowTheLanguage();
};

void tst_QtTranslation::localeOfALanguage_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("langName");
    QTest::addColumn<QString>("locale");
    // A null file means no Ini is written, so the locale comes from the built-in names, matched in
    // any case ("english" gives "en"); a name with no built-in entry gives an empty locale.
    QTest::newRow("shipped Chinese") << QByteArray() << "Chinese"
                                     << "zh_CN";
    QTest::newRow("shipped English, any case") << QByteArray() << "english"
                                               << "en";
    QTest::newRow("unknown language") << QByteArray() << "Klingon"
                                      << "";
    // The file's Locale value is trimmed (" zh_TW " gives "zh_TW") and wins over the built-in
    // zh_CN for Chinese.
    QTest::newRow("file names its locale")
        << QByteArray("[Language]\nLocale= zh_TW \n") << "Chinese"
        << "zh_TW";
}

void tst_QtTranslation::localeOfALanguage() {
    QFETCH(QByteArray, file);
    QFETCH(QString, langName);
    TestFolder folder;
    // isNull, not isEmpty, tells a row without a file apart from one whose file would be empty.
    if (!file.isNull())
        folder.write(langName + ".Ini", file);
    QTEST(QtLocaleOf(folder.file(langName + ".Ini"), langName), "locale");
}

void tst_QtTranslation::buttonsFollowTheLanguage() {
    TestFolder folder;
    const QString english = yesButtonText();
    QVERIFY(!hasHan(english));

    // Debian ships Qt's Chinese texts in qt6-translations-l10n, which the set-up installs.
    QVERIFY(InstallQtTranslation(folder.path(), "Chinese"));
    QVERIFY2(hasHan(yesButtonText()), qPrintable(yesButtonText()));

    // Switching back leaves no Chinese behind, also for a language Qt has no texts for.
    InstallQtTranslation(folder.path(), "English");
    QCOMPARE(yesButtonText(), english);
    InstallQtTranslation(folder.path(), "Chinese");
    // The install fails for Klingon, yet the button reads English again, so the earlier Chinese
    // does not stay in effect.
    QVERIFY(!InstallQtTranslation(folder.path(), "Klingon"));
    QCOMPARE(yesButtonText(), english);
}

QTEST_MAIN(tst_QtTranslation)
#include "tst_QtTranslation.moc"
