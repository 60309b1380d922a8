// The language a locale asks for, and a new user's first start in the desktop's language.

#include "app/IniFile.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "lang/LocaleLanguage.h"
#include "radio/Maindb.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"

#include <QFile>
#include <QTest>

namespace {

// An installed copy: the shipped default settings in the data folder, no user folder yet.
struct Installed {
    Installed() {
        QFile::copy(QStringLiteral(RVK48_RESOURCES "/SysInfo.Ini"),
                    data.file(QStringLiteral("SysInfo.Ini")));
    }
    ProgramFolderFacts facts() const {
        return {program.path(), data.path(), config.path() + QStringLiteral("rvk48"),
                [](const QString &) { return false; }};
    }
    QString userSettings() const { return config.path() + QStringLiteral("rvk48/SysInfo.Ini"); }
    QString start(const QString &locale) {
        TfMaindb db;
        db.DataModuleCreate(facts(), locale);
        return db.All->LangName;
    }

    ScriptedPresenter boxes;
    TestFolder program;
    TestFolder data;
    TestFolder config;
};

} // namespace

class tst_FirstStartLanguage : public QObject {
    Q_OBJECT
private slots:
    void languageOfLocale_data();
    void languageOfLocale();
    void messagesLocaleFollowsTheCLibraryOrder_data();
    void messagesLocaleFollowsTheCLibraryOrder();
    void firstStartTakesTheLocale_data();
    void firstStartTakesTheLocale();
    void existingSettingsKeepTheirLanguage_data();
    void existingSettingsKeepTheirLanguage();
    void defaultWithoutTheLocalesLanguageStays();
};

void tst_FirstStartLanguage::languageOfLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("mainland") << "zh_CN.UTF-8"
                              << "Chinese";
    QTest::newRow("Taiwan") << "zh_TW"
                            << "Chinese";
    QTest::newRow("language only") << "zh"
                                   << "Chinese";
    QTest::newRow("modifier") << "zh_CN.GB18030@pinyin"
                              << "Chinese";
    QTest::newRow("German") << "de_DE.UTF-8"
                            << "English";
    QTest::newRow("Zhuang is not Chinese") << "za_CN"
                                           << "English";
    QTest::newRow("three letters beginning zh") << "zha"
                                                << "English";
    QTest::newRow("C") << "C"
                       << "English";
    QTest::newRow("POSIX") << "POSIX"
                           << "English";
    QTest::newRow("none") << ""
                          << "English";
}

void tst_FirstStartLanguage::languageOfLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    // No language files here: the names' own locales count.
    QCOMPARE(LanguageForLocale(locale, {QStringLiteral("Chinese"), QStringLiteral("English")},
                               QString()),
             language);
}

void tst_FirstStartLanguage::messagesLocaleFollowsTheCLibraryOrder_data() {
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("LC_ALL first") << "zh_CN"
                                  << "de_DE"
                                  << "en_US"
                                  << "zh_CN";
    QTest::newRow("then LC_MESSAGES") << ""
                                      << "de_DE"
                                      << "zh_CN"
                                      << "de_DE";
    QTest::newRow("then LANG") << ""
                               << ""
                               << "zh_TW.UTF-8"
                               << "zh_TW.UTF-8";
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << ""
                                 << "C";
}

void tst_FirstStartLanguage::messagesLocaleFollowsTheCLibraryOrder() {
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QString, chosen);
    const auto set = [](const char *name, const QString &value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    };
    set("LC_ALL", lcAll);
    set("LC_MESSAGES", lcMessages);
    set("LANG", lang);
    QCOMPARE(MessagesLocale(), chosen);
}

void tst_FirstStartLanguage::firstStartTakesTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("saved");
    QTest::newRow("Chinese desktop") << "zh_CN.UTF-8"
                                     << "Chinese"
                                     << "0";
    QTest::newRow("German desktop") << "de_DE.UTF-8"
                                    << "English"
                                    << "1";
}

void tst_FirstStartLanguage::firstStartTakesTheLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QString, saved);
    Installed installed;
    QCOMPARE(installed.start(locale), language);
    const IniFile settings(installed.userSettings());
    QCOMPARE(settings.readString(kSettingsSection, QStringLiteral("DefaultLanguage"), "?"), saved);
    // Every other line of the shipped default is there as it was.
    QCOMPARE(settings.readString(kSettingsSection, QStringLiteral("Language"), "?"),
             QStringLiteral("Chinese|English"));
    QCOMPARE(settings.readString(kSettingsSection, QStringLiteral("Chinese"), "?"),
             QStringLiteral("中文|英文"));
}

void tst_FirstStartLanguage::existingSettingsKeepTheirLanguage_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("language");
    QTest::newRow("chosen Chinese") << QByteArray("[SysInfo]\nDefaultLanguage=0\n") << "Chinese";
    // The first entry, as for every settings file without the key.
    QTest::newRow("no choice in the file") << QByteArray("[SysInfo]\nCom=COM2\n") << "Chinese";
}

void tst_FirstStartLanguage::existingSettingsKeepTheirLanguage() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, language);
    Installed installed;
    QCOMPARE(installed.start(QStringLiteral("de_DE.UTF-8")), QStringLiteral("English"));
    QFile file(installed.userSettings());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(settings);
    file.close();

    QCOMPARE(installed.start(QStringLiteral("en_US.UTF-8")), language);
    QFile again(installed.userSettings());
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), settings);
}

void tst_FirstStartLanguage::defaultWithoutTheLocalesLanguageStays() {
    Installed installed;
    installed.data.write(QStringLiteral("SysInfo.Ini"),
                         "[SysInfo]\nDefaultLanguage=1\nLanguage=Chinese|Deutsch\n");
    QCOMPARE(installed.start(QStringLiteral("en_GB.UTF-8")), QStringLiteral("Deutsch"));
}

QTEST_GUILESS_MAIN(tst_FirstStartLanguage)
#include "tst_FirstStartLanguage.moc"
