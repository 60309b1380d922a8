/*
 * Tests how the program picks the folder it reads its data files from and the folder it keeps its
 * settings in. ChooseProgramFolders only decides from a ProgramFolderFacts; PrepareProgramFolders
 * also seeds the user's settings file from the installed copy. ProgramData::DataModuleCreate then
 * loads from the folders it is given, and SaveSettings writes to the settings folder. The
 * writability check is passed in as a lambda, so the decision can be tested both ways without
 * changing permissions, and FolderIsWritable, the real check, has a test of its own.
 */
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "radio/ProgramData.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <unistd.h>

// A program folder, an installed data folder and a user configuration folder, all temporary.
struct Layout {
    TestFolder program;
    TestFolder installed;
    TestFolder config;

    // The lambda gives the same fixed answer for any path it is asked about.
    ProgramFolderFacts facts(bool programWritable) const {
        return {program.path(), installed.path(), config.path() + QStringLiteral("rvk48"),
                [programWritable](const QString &) { return programWritable; }};
    }
    // The chosen settings folder is expected to end in a separator, although facts gives the
    // config folder without one.
    QString configDir() const { return config.path() + QStringLiteral("rvk48/"); }
};

class tst_ProgramFolders : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void missingInstalledFolderKeepsEverythingBesideTheProgram();
    void installedCopySeedsTheUserSettingsOnce();
    void settingsOfAnInstalledCopyAreWrittenToTheUserFolder();
    void readOnlyFolderIsNotWritable();
};

// A program folder holding English.Ini or SysInfo.Ini keeps the files beside the program, and the
// settings too unless that folder is not writable, in which case they go to the config folder. An
// empty program folder means an installed copy: files from the installed folder and settings in
// the config folder, whether or not the program folder can be written.
void tst_ProgramFolders::choice_data() {
    QTest::addColumn<QString>("programFile"); // a file the program folder holds, or none
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("files");    // "program" or "installed"
    QTest::addColumn<QString>("settings"); // "program" or "config"

    QTest::newRow("build tree") << "English.Ini" << true << "program"
                                << "program";
    QTest::newRow("portable copy") << "SysInfo.Ini" << true << "program"
                                   << "program";
    QTest::newRow("portable copy on read-only media") << "SysInfo.Ini" << false << "program"
                                                      << "config";
    QTest::newRow("installed") << "" << false << "installed"
                               << "config";
    // root can write to /usr/bin; the settings still go to the user's folder.
    QTest::newRow("installed, run by root") << "" << true << "installed"
                                            << "config";
}

void tst_ProgramFolders::choice() {
    QFETCH(QString, programFile);
    QFETCH(bool, writable);
    QFETCH(QString, files);
    QFETCH(QString, settings);
    Layout layout;
    if (!programFile.isEmpty())
        layout.program.write(programFile, "[SysInfo]\n");
    // Any word other than "program" or "installed" maps to the config folder.
    const auto pick = [&layout](const QString &which) {
        return which == QLatin1String("program")     ? layout.program.path()
               : which == QLatin1String("installed") ? layout.installed.path()
                                                     : layout.configDir();
    };
    const ProgramFolders chosen = ChooseProgramFolders(layout.facts(writable));
    QCOMPARE(chosen.files, pick(files));
    QCOMPARE(chosen.settings, pick(settings));
}

// The installed folder does not exist, so files and settings both stay beside the program,
// although the program folder holds no .Ini file.
void tst_ProgramFolders::missingInstalledFolderKeepsEverythingBesideTheProgram() {
    Layout layout;
    ProgramFolderFacts facts = layout.facts(true);
    facts.installedDir = layout.installed.path() + QStringLiteral("absent");
    const ProgramFolders chosen = ChooseProgramFolders(facts);
    QCOMPARE(chosen.files, layout.program.path());
    QCOMPARE(chosen.settings, layout.program.path());
}

// The first call copies the installed SysInfo.Ini byte for byte into the user's settings file; the
// second finds that file and leaves the user's edits in it as they are.
void tst_ProgramFolders::installedCopySeedsTheUserSettingsOnce() {
    Layout layout;
    layout.installed.write(QStringLiteral("SysInfo.Ini"), "[SysInfo]\nCom=Com1\nHelp=QZ\n");
    const ProgramFolders first = PrepareProgramFolders(layout.facts(false));
    QCOMPARE(first.settings, layout.configDir());
    QFile seeded(SettingsFilePath(first.settings));
    QVERIFY(seeded.open(QIODevice::ReadOnly));
    QCOMPARE(seeded.readAll(), QByteArray("[SysInfo]\nCom=Com1\nHelp=QZ\n"));
    seeded.close();

    // The user's own choices survive the next start.
    QVERIFY(seeded.open(QIODevice::WriteOnly | QIODevice::Truncate));
    seeded.write("[SysInfo]\nCom=/dev/pts/7\n");
    seeded.close();
    PrepareProgramFolders(layout.facts(false));
    QVERIFY(seeded.open(QIODevice::ReadOnly));
    QCOMPARE(seeded.readAll(), QByteArray("[SysInfo]\nCom=/dev/pts/7\n"));
}

// With Language=Chinese|English and DefaultLanguage=1 the expected name is English, the entry at
// index 1. Saving must leave the installed default unchanged and create no settings file beside
// the program, and a second ProgramData must read the saved port back from the user's copy.
void tst_ProgramFolders::settingsOfAnInstalledCopyAreWrittenToTheUserFolder() {
    Layout layout;
    const QByteArray installedDefault = "[SysInfo]\nCom=Com1\nDefaultLanguage=1\n"
                                        "Language=Chinese|English\n";
    layout.installed.write(QStringLiteral("SysInfo.Ini"), installedDefault);
    layout.installed.write(QStringLiteral("English.Ini"), "[Language]\nConfirmation=Sure?\n");
    ProgramData db;
    db.DataModuleCreate(PrepareProgramFolders(layout.facts(false)));
    // Language files come from the installed folder, the settings from the user's copy.
    QCOMPARE(db.All->LangName, QStringLiteral("English"));
    QCOMPARE(db.Language->Confirmation, QStringLiteral("Sure?"));
    db.All->ComPort = QStringLiteral("/dev/ttyUSB0");
    QVERIFY(SaveSettings(*db.All));
    QCOMPARE(layout.installed.read(QStringLiteral("SysInfo.Ini")), installedDefault);
    QVERIFY(!QFile::exists(layout.program.file(QStringLiteral("SysInfo.Ini"))));

    ProgramData again;
    again.DataModuleCreate(PrepareProgramFolders(layout.facts(false)));
    QCOMPARE(again.All->ComPort, QStringLiteral("/dev/ttyUSB0"));
}

// The folder is writable at first; the check is then repeated with read and search permission
// only. Root is skipped because Unix lets root write regardless of permission bits. The
// permissions are restored before QVERIFY, which returns on failure, so write permission is back
// whatever the result.
void tst_ProgramFolders::readOnlyFolderIsNotWritable() {
    TestFolder folder;
    QVERIFY(FolderIsWritable(folder.path()));
    if (::geteuid() == 0)
        QSKIP("root writes into read-only folders");
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool writable = FolderIsWritable(folder.path());
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!writable);
}

QTEST_GUILESS_MAIN(tst_ProgramFolders)
#include "tst_ProgramFolders.moc"
