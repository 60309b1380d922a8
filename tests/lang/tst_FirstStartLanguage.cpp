// A new user's first start in the desktop's language, and settings that already chose one.

#include "app/IniFile.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "radio/ProgramData.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"

#include <QFile>
#include <QTest>

namespace {

// An installed copy: the shipped default settings in the data folder, no user folder yet.
struct Installed {
    // Copies the shipped default into the data folder and creates nothing under config/rvk48, so
    // the folder facts describe a first start.
    Installed() {
        QFile::copy(QStringLiteral(RVK48_RESOURCES "/SysInfo.Ini"),
                    data.file(QStringLiteral("SysInfo.Ini")));
    }
    // The user folder is config.path() with "rvk48" appended; the fourth member is a predicate
    // that always answers false.
    ProgramFolderFacts facts() const {
        return {program.path(), data.path(), config.path() + QStringLiteral("rvk48"),
                [](const QString &) { return false; }};
    }
    QString userSettings() const { return config.path() + QStringLiteral("rvk48/SysInfo.Ini"); }
    // Each call builds a new ProgramData, so two calls act as two program starts over the same
    // folders.
    QString start(const QString &locale) {
        ProgramData db;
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
    void firstStartTakesTheLocale_data();
    void firstStartTakesTheLocale();
    void existingSettingsKeepTheirLanguage_data();
    void existingSettingsKeepTheirLanguage();
    void defaultWithoutTheLocalesLanguageStays();
};

void tst_FirstStartLanguage::firstStartTakesTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("saved");
    QTest::newRow("Chinese desktop") << "zh_CN.UTF-8"
                                     << "Chinese"
                                     << "0";
    // The German locale's language is not in the list, so the choice falls to English, and its
    // index is saved as 1.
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
    // "?" is the fallback that would show if the key were missing from the user file.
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
    // The first start writes the user file, which the test then overwrites with the row's bytes
    // before starting again.
    QCOMPARE(installed.start(QStringLiteral("de_DE.UTF-8")), QStringLiteral("English"));
    QFile file(installed.userSettings());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(settings);
    file.close();

    // A different locale on a later start must not change the language, and the file must stay
    // byte for byte as written.
    QCOMPARE(installed.start(QStringLiteral("en_US.UTF-8")), language);
    QFile again(installed.userSettings());
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), settings);
}

void tst_FirstStartLanguage::defaultWithoutTheLocalesLanguageStays() {
    Installed installed;
    // Replaces the shipped default. en_GB's language is not in this list, so the default index 1,
    // Deutsch, stays.
    installed.data.write(QStringLiteral("SysInfo.Ini"),
                         "[SysInfo]\nDefaultLanguage=1\nLanguage=Chinese|Deutsch\n");
    QCOMPARE(installed.start(QStringLiteral("en_GB.UTF-8")), QStringLiteral("Deutsch"));
}

QTEST_GUILESS_MAIN(tst_FirstStartLanguage)
#include "tst_FirstStartLanguage.moc"
