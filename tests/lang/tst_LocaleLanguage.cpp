#include "lang/LocaleLanguage.h"
#include "support/TempDir.h"

#include <QTest>

// The language that a locale chooses among the program's languages: by the locale each
// language file names, the built-in one for a missing file, English when nothing matches.
class tst_LocaleLanguage : public QObject {
    Q_OBJECT
private slots:
    void picksTheMatchingLanguage_data();
    void picksTheMatchingLanguage();
    void messagesLocaleFollowsThePrecedence_data();
    void messagesLocaleFollowsThePrecedence();
};

void tst_LocaleLanguage::picksTheMatchingLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("expected");
    const QStringList shipped{"Chinese", "English"};
    QTest::newRow("zh_CN") << "zh_CN.UTF-8" << shipped << "Chinese";
    QTest::newRow("zh_TW") << "zh_TW" << shipped << "Chinese";
    QTest::newRow("plain zh") << "zh" << shipped << "Chinese";
    QTest::newRow("modifier") << "zh_CN.GB18030@pinyin" << shipped << "Chinese";
    QTest::newRow("Zhuang is not Chinese") << "za_CN" << shipped << "English";
    QTest::newRow("three letters beginning zh") << "zha" << shipped << "English";
    QTest::newRow("no locale") << "" << shipped << "English";
    QTest::newRow("en_GB") << "en_GB.UTF-8" << shipped << "English";
    QTest::newRow("C") << "C" << shipped << "English";
    QTest::newRow("C.UTF-8") << "C.UTF-8" << shipped << "English";
    QTest::newRow("POSIX") << "POSIX" << shipped << "English";
    QTest::newRow("another language") << "de_DE.UTF-8" << shipped << "English";
    QTest::newRow("English listed first")
        << "fr_FR" << QStringList{"English", "Chinese"} << "English";
    // A language file names its own locale: a third language is found by its file.
    QTest::newRow("a translator's file")
        << "de_AT.UTF-8" << QStringList{"Chinese", "English", "Deutsch"} << "Deutsch";
    QTest::newRow("a file with another locale than its name suggests")
        << "zh_CN" << QStringList{"English", "Mandarin"} << "Mandarin";
    QTest::newRow("neither matching nor English") << "fr_FR" << QStringList{"Chinese"} << "";
}

void tst_LocaleLanguage::picksTheMatchingLanguage() {
    QFETCH(QString, locale);
    QFETCH(QStringList, languages);
    TestFolder folder;
    folder.write("Deutsch.Ini", "[Language]\nLocale=de_DE\n");
    folder.write("Mandarin.Ini", "[Language]\nLocale=zh_CN\n");
    // Chinese and English have no file here: their built-in locales count.
    QTEST(LanguageForLocale(locale, languages, folder.path()), "expected");
}

void tst_LocaleLanguage::messagesLocaleFollowsThePrecedence_data() {
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcMessages");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LC_ALL wins") << QByteArray("zh_CN") << QByteArray("en_US") << QByteArray("de")
                                 << "zh_CN";
    QTest::newRow("then LC_MESSAGES")
        << QByteArray() << QByteArray("en_US") << QByteArray("zh_CN") << "en_US";
    QTest::newRow("then LANG") << QByteArray() << QByteArray() << QByteArray("zh_CN.UTF-8")
                               << "zh_CN.UTF-8";
    QTest::newRow("none") << QByteArray() << QByteArray() << QByteArray() << "C";
    // As the C library does, a variable set to nothing counts as not set.
    QTest::newRow("empty LC_ALL") << QByteArray("") << QByteArray() << QByteArray("zh_TW")
                                  << "zh_TW";
}

void tst_LocaleLanguage::messagesLocaleFollowsThePrecedence() {
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcMessages);
    QFETCH(QByteArray, lang);
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
    // A null value stands for a variable that is not set at all.
    const auto set = [](const char *name, const QByteArray &value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("LC_ALL", lcAll);
    set("LC_MESSAGES", lcMessages);
    set("LANG", lang);
    const QString locale = MessagesLocale();
    set("LC_ALL", saved[0]);
    set("LC_MESSAGES", saved[1]);
    set("LANG", saved[2]);
    QTEST(locale, "expected");
}

QTEST_GUILESS_MAIN(tst_LocaleLanguage)
#include "tst_LocaleLanguage.moc"
