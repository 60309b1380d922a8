/*
 * Checks how LoadSettings reads SysInfo.Ini from the folder in AppState::AppPath into the port,
 * language, help and picture fields, and how SaveSettings writes them back. Each test makes a
 * fresh TestFolder, points AppPath at it and optionally writes raw bytes as the settings file. It
 * then calls LoadSettings before changing any field and calling SaveSettings, so saving always
 * starts from state that loading filled. Saved files are compared byte for byte, which pins down
 * line endings, key spelling, key order and encoding. A ScriptedPresenter records the messages the
 * code reports, so tests can count or read them without a dialog.
 */
#include "app/AppState.h"
#include "app/Settings.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"

#include <QStringEncoder>
#include <QTest>

class tst_Settings : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the raw file bytes and the five values LoadSettings is expected to produce
    // from them.
    void loadAppliesDefaultsAndConversions_data();
    void loadAppliesDefaultsAndConversions();
    void languageWalkTakesEntriesFromTheFront_data();
    void languageWalkTakesEntriesFromTheFront();
    void saveCreatesOnlyTheThreeKeys();
    void saveKeepsForeignKeysCommentsAndOrder();
    void saveKeepsGbkEncoding();
    void singleByteCodePageFileKeepsPortAndLanguage_data();
    void singleByteCodePageFileKeepsPortAndLanguage();
    void saveReportsAFileThatCannotBeWritten();
    void garbageSettingsFileIsReportedAndDefaultsApply();
};

void tst_Settings::loadAppliesDefaultsAndConversions_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("comPort");
    QTest::addColumn<int>("langIndex");
    QTest::addColumn<QString>("langName");
    QTest::addColumn<QString>("helpName");
    QTest::addColumn<int>("picId");

    // A null QByteArray means no file is written at all, while the next row writes a file holding
    // only the section header; both must give the same defaults.
    QTest::newRow("no file") << QByteArray() << "Com1" << 0 << "Chinese"
                             << "QZ" << 0;
    QTest::newRow("empty section") << QByteArray("[SysInfo]\r\n") << "Com1" << 0 << "Chinese"
                                   << "QZ" << 0;
    // None of these rows has a Language key, so the names come from a default list in which index
    // 0 is Chinese and index 1 is English.
    QTest::newRow("all keys") << QByteArray("[SysInfo]\r\nCom=COM3\r\nDefaultLanguage=1\r\n"
                                            "Help=Manual\r\nPicID=7\r\n")
                              << "COM3" << 1 << "English"
                              << "Manual" << 7;
    // Numbers are converted all or nothing: "1a" and "x9" fall back to 0 instead of taking the
    // leading or trailing digit.
    QTest::newRow("letters in index")
        << QByteArray("[SysInfo]\nDefaultLanguage=1a\n") << "Com1" << 0 << "Chinese"
        << "QZ" << 0;
    QTest::newRow("letters in picture")
        << QByteArray("[SysInfo]\nPicID=x9\n") << "Com1" << 0 << "Chinese"
        << "QZ" << 0;
    // Blanks around the key and the number are accepted, so " 12 " gives 12.
    QTest::newRow("blanks around numbers")
        << QByteArray("[SysInfo]\nPicID = 12 \n") << "Com1" << 0 << "Chinese"
        << "QZ" << 12;
    // 99999999999 is above 2147483647, the int maximum, so the index counts as unreadable and
    // stays 0 with the default name.
    QTest::newRow("index too large for 32 bits")
        << QByteArray("[SysInfo]\nDefaultLanguage=99999999999\n") << "Com1" << 0 << "Chinese"
        << "QZ" << 0;
    QTest::newRow("sections and keys ignore case")
        << QByteArray("[sysinfo]\nCOM=COM9\ndefaultlanguage=1\n") << "COM9" << 1 << "English"
        << "QZ" << 0;
    // Com=COM5 sits under [Other], so only Help from [SysInfo] is taken and the port keeps its
    // default.
    QTest::newRow("other sections do not count")
        << QByteArray("[Other]\nCom=COM5\n[SysInfo]\nHelp=H\n") << "Com1" << 0 << "Chinese"
        << "H" << 0;
}

void tst_Settings::loadAppliesDefaultsAndConversions() {
    QFETCH(QByteArray, file);
    TestFolder folder;
    // The check uses isNull rather than isEmpty; an empty but non-null array would still create
    // the file.
    if (!file.isNull())
        folder.write(QStringLiteral("SysInfo.Ini"), file);
    AppState all;
    all.AppPath = folder.path();
    LoadSettings(all);
    QTEST(all.ComPort, "comPort");
    QTEST(all.LangIndex, "langIndex");
    QTEST(all.LangName, "langName");
    QTEST(all.HelpName, "helpName");
    QTEST(all.PicID, "picId");
}

void tst_Settings::languageWalkTakesEntriesFromTheFront_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");

    QTest::newRow("first") << "English|Chinese" << 0 << "English";
    QTest::newRow("second") << "English|Chinese" << 1 << "Chinese";
    // Indexes outside the list, including 2147483647 and -1, give an empty name instead of
    // failing.
    QTest::newRow("one past the end") << "English|Chinese" << 2 << "";
    QTest::newRow("far past the end") << "English|Chinese" << 2147483647 << "";
    QTest::newRow("negative") << "English|Chinese" << -1 << "";
    // Empty entries still take a position: in "A||B" index 1 is the empty entry and index 2 is B.
    QTest::newRow("empty middle entry") << "A||B" << 1 << "";
    QTest::newRow("after empty entry") << "A||B" << 2 << "B";
    QTest::newRow("trailing separator") << "A|" << 1 << "";
    QTest::newRow("no separator") << "Solo" << 0 << "Solo";
    // Blanks around entries are kept, so index 1 of " A | B " is " B " exactly.
    QTest::newRow("entries not trimmed") << " A | B " << 1 << " B ";
    QTest::newRow("empty list") << "" << 0 << "";
}

void tst_Settings::languageWalkTakesEntriesFromTheFront() {
    QFETCH(QString, list);
    QFETCH(int, index);
    QTEST(LanguageNameAt(list, index), "name");
}

// With no file, save writes exactly three keys, in the order Com, DefaultLanguage, PicID, with
// CRLF endings. Help is not written even though loading set it to QZ.
void tst_Settings::saveCreatesOnlyTheThreeKeys() {
    TestFolder folder;
    AppState all;
    all.AppPath = folder.path();
    LoadSettings(all);
    all.ComPort = QStringLiteral("COM1");
    QVERIFY(SaveSettings(all));
    QCOMPARE(folder.read(QStringLiteral("SysInfo.Ini")),
             QByteArray("[SysInfo]\r\nCom=COM1\r\nDefaultLanguage=0\r\nPicID=0\r\n"));
}

void tst_Settings::saveKeepsForeignKeysCommentsAndOrder() {
    TestFolder folder;
    // The file has LF endings, a lower-case key written as "com = ", a comment before the section,
    // an unreadable DefaultLanguage and a second section.
    folder.write(QStringLiteral("SysInfo.Ini"), "; written by the installer\n"
                                                "[SysInfo]\n"
                                                "Help=QZ\n"
                                                "com = Com2\n"
                                                "DefaultLanguage=1x\n"
                                                "Language=Chinese|English\n"
                                                "\n"
                                                "[Dealer]\n"
                                                "Name=Shop\n");
    AppState all;
    all.AppPath = folder.path();
    LoadSettings(all);
    // "1x" does not convert, so the index is 0, and save then rewrites that line as 0.
    QCOMPARE(all.LangIndex, 0);
    all.ComPort = QStringLiteral("COM2");
    all.PicID = 3;
    QVERIFY(SaveSettings(all));
    // Existing keys are rewritten in place. The text before '=' is kept, including its blank, and
    // the value follows with no blank. The missing PicID is added at the end of [SysInfo], before
    // the empty line. LF endings, the comment and [Dealer] stay as they were.
    QCOMPARE(folder.read(QStringLiteral("SysInfo.Ini")), QByteArray("; written by the installer\n"
                                                                    "[SysInfo]\n"
                                                                    "Help=QZ\n"
                                                                    "com =COM2\n"
                                                                    "DefaultLanguage=0\n"
                                                                    "Language=Chinese|English\n"
                                                                    "PicID=3\n"
                                                                    "\n"
                                                                    "[Dealer]\n"
                                                                    "Name=Shop\n"));
}

void tst_Settings::saveKeepsGbkEncoding() {
    TestFolder folder;
    QStringEncoder gbk("GB18030");
    // A GB18030 file with a non-ASCII line must come back with that line as the same bytes. Only
    // Com changes, and the two missing keys are appended with CRLF.
    const QByteArray original =
        gbk.encode(QStringLiteral("[SysInfo]\r\nChinese=中文|英文\r\nCom=COM1\r\n"));
    folder.write(QStringLiteral("SysInfo.Ini"), original);
    AppState all;
    all.AppPath = folder.path();
    LoadSettings(all);
    all.ComPort = QStringLiteral("COM4");
    QVERIFY(SaveSettings(all));
    QStringEncoder gbk2("GB18030");
    QCOMPARE(folder.read(QStringLiteral("SysInfo.Ini")),
             QByteArray(gbk2.encode(QStringLiteral("[SysInfo]\r\nChinese=中文|英文\r\nCom=COM4\r\n"
                                                   "DefaultLanguage=0\r\nPicID=0\r\n"))));
}

void tst_Settings::singleByteCodePageFileKeepsPortAndLanguage_data() {
    QTest::addColumn<QByteArray>("foreign"); // a line in another code page, kept as it is

    // Each row is one line with bytes above 0x7F from a single-byte code page, placed between an
    // ASCII head and tail.
    QTest::newRow("russian display names in cp1251")
        << QByteArray("English=\xC0\xED\xE3\xEB\xE8\xE9\xF1\xEA\xE8\xE9|"
                      "\xD0\xF3\xF1\xF1\xEA\xE8\xE9");
    QTest::newRow("help name in cp1252") << QByteArray("Help=Caf\xE9");
}

void tst_Settings::singleByteCodePageFileKeepsPortAndLanguage() {
    QFETCH(QByteArray, foreign);
    ScriptedPresenter boxes;
    TestFolder folder;
    const QByteArray head("[SysInfo]\r\nCom=COM3\r\nDefaultLanguage=1\r\n");
    const QByteArray tail("\r\nLanguage=Russian|English\r\nPicID=2\r\n");
    folder.write(QStringLiteral("SysInfo.Ini"), head + foreign + tail);
    AppState all;
    all.AppPath = folder.path();
    // The foreign line must not disturb the keys around it on load.
    LoadSettings(all);
    QCOMPARE(all.ComPort, QStringLiteral("COM3"));
    QCOMPARE(all.LangIndex, 1);
    QCOMPARE(all.LangName, QStringLiteral("English"));
    QCOMPARE(all.PicID, 2);

    all.ComPort = QStringLiteral("COM4");
    QVERIFY(SaveSettings(all));
    // Only the Com line changes; the foreign line and the tail must come back as the exact
    // original bytes.
    QCOMPARE(folder.read(QStringLiteral("SysInfo.Ini")),
             QByteArray("[SysInfo]\r\nCom=COM4\r\nDefaultLanguage=1\r\n") + foreign + tail);
    // No message may be shown, so such a file is not reported as a non-text file.
    QCOMPARE(boxes.calls().size(), 0);
}

void tst_Settings::saveReportsAFileThatCannotBeWritten() {
    ScriptedPresenter boxes;
    AppState all;
    // The folder does not exist, so the write must fail and SaveSettings must return false.
    all.AppPath = QStringLiteral("/nonexistent-folder-for-rvk48/");
    QVERIFY(!SaveSettings(all));
    // Exactly one message is expected, and its text is AppPath followed directly by SysInfo.Ini.
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral(
                                "Unable to write to /nonexistent-folder-for-rvk48/SysInfo.Ini")});
}

void tst_Settings::garbageSettingsFileIsReportedAndDefaultsApply() {
    ScriptedPresenter boxes;
    TestFolder folder;
    // The length 12 is given explicitly because the literal holds NUL bytes, and the array would
    // otherwise end at the first one.
    folder.write(QStringLiteral("SysInfo.Ini"), QByteArray("\x00\x01\xFF\xFE\x00garbage", 12));
    AppState all;
    all.AppPath = folder.path();
    LoadSettings(all);
    QCOMPARE(all.ComPort, QStringLiteral("Com1"));
    QCOMPARE(all.LangName, QStringLiteral("Chinese"));
    // The file is reported exactly once, and loading still leaves the defaults shown above.
    QCOMPARE(boxes.calls().size(), 1);
    QVERIFY(boxes.texts().first().contains(QStringLiteral("not a text file")));
}

QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_Settings.moc"
