/*
 * Checks that ProgramData::DataModuleCreate fills its records from a folder. It tests the built-in
 * defaults used when the folder holds no ini file, and how SysInfo.Ini's language entries choose
 * the language file whose texts override the built-in ones. It also checks that ResetRadioData
 * restores the radio records but leaves the test frequencies. Each test makes its own temporary
 * folder and database, so no state carries between them.
 */
#include "radio/ProgramData.h"
#include "support/TempDir.h"

#include <QTest>

class tst_ProgramData : public QObject {
    Q_OBJECT
private slots:
    void startUpWithoutAnyFile();
    void messagesComeFromTheLanguageFileWhateverTheIndex();
    void chosenLanguageNamesItsFile();
    void resetRadioDataKeepsTestFrequencies();
};

void tst_ProgramData::startUpWithoutAnyFile() {
    TestFolder folder;
    ProgramData db;
    db.DataModuleCreate(folder.path());
    QCOMPARE(db.All->AppPath, folder.path());
    QCOMPARE(db.All->Title, QStringLiteral("RVK-48"));
    QCOMPARE(db.All->ComPort, QStringLiteral("Com1"));
    QCOMPARE(db.All->LangIndex, 0);
    QCOMPARE(db.All->LangName, QStringLiteral("Chinese"));
    QCOMPARE(db.All->HelpName, QStringLiteral("QZ"));
    QVERIFY(!db.All->TestOnline);
    QVERIFY(!db.All->Modified);
    QCOMPARE(db.All->Model, nullptr); // chosen when the main window is first shown
    // Both counts come from built-in tables, since the folder is empty.
    QCOMPARE(db.KnownModels->Count(), 2);
    QCOMPARE(db.KnownBands->Count(), 14);
    QCOMPARE(db.Fun->SquelchLevel, 5);
    QCOMPARE(db.Language->Confirmation, QStringLiteral("提示"));
}

void tst_ProgramData::messagesComeFromTheLanguageFileWhateverTheIndex() {
    TestFolder folder;
    // The language file is the first name in the Language list, while LangIndex stays 0. Keys that
    // file lacks, such as ReadOk, keep their built-in texts.
    folder.write(QStringLiteral("SysInfo.Ini"), "[SysInfo]\nLanguage=Mine|English\n");
    folder.write(QStringLiteral("Mine.Ini"), "[Language]\nConfirmation=Mine\n");
    ProgramData db;
    db.DataModuleCreate(folder.path());
    QCOMPARE(db.All->LangIndex, 0);
    QCOMPARE(db.Language->Confirmation, QStringLiteral("Mine"));
    QCOMPARE(db.Language->ReadOk, QStringLiteral("读取完成！"));
}

void tst_ProgramData::chosenLanguageNamesItsFile() {
    TestFolder folder;
    // DefaultLanguage=1 selects English, and the texts are then read from English.Ini.
    folder.write(QStringLiteral("SysInfo.Ini"), "[SysInfo]\nDefaultLanguage=1\n");
    folder.write(QStringLiteral("English.Ini"), "[Language]\nReadOk=Reading completed!\n");
    ProgramData db;
    db.DataModuleCreate(folder.path());
    QCOMPARE(db.All->LangName, QStringLiteral("English"));
    QCOMPARE(db.Language->ReadOk, QStringLiteral("Reading completed!"));
}

void tst_ProgramData::resetRadioDataKeepsTestFrequencies() {
    TestFolder folder;
    ProgramData db;
    db.DataModuleCreate(folder.path());
    db.Fun->SquelchLevel = 9;
    db.EnMsg->LineA = QStringLiteral("HELLO");
    db.TestFre->RxFreq[1] = QStringLiteral("450.00000");
    // The squelch level returns to its default of 5 and the message line is cleared, but the
    // edited test frequency survives.
    db.ResetRadioData();
    QCOMPARE(db.Fun->SquelchLevel, 5);
    QVERIFY(db.EnMsg->LineA.isEmpty());
    QCOMPARE(db.TestFre->RxFreq[1], QStringLiteral("450.00000"));
}

QTEST_GUILESS_MAIN(tst_ProgramData)
#include "tst_ProgramData.moc"
