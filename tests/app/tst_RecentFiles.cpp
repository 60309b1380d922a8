/*
 * Tests TRecentFiles, a list of file paths kept most recent first and capped at kMax entries, and
 * how it is kept in the settings INI file through IniFile. Add puts a path at the front and drops
 * an earlier entry naming the same file. Save and Load work on a file path; Store and Load also
 * take an IniFile, whose save() then writes the bytes. The tests require that storing the list
 * leaves every other line of the settings file as it was and that paths, including ones the file's
 * encoding cannot hold or that contain line breaks, come back unchanged after a save and a load.
 */
#include "app/IniFile.h"
#include "app/RecentFiles.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QTest>

class tst_RecentFiles : public QObject {
    Q_OBJECT
private slots:
    void addPutsTheFileFirstOnce_data();
    void addPutsTheFileFirstOnce();
    void listHoldsTheLastEight();
    void saveKeepsEveryOtherLineOfTheSettingsFile();
    void loadSkipsEmptyAndRepeatedEntries();
    void everyPathSurvivesASaveAndLoad_data();
    void everyPathSurvivesASaveAndLoad();
    void unchangedEmptyListCreatesNoFile();
};

void tst_RecentFiles::addPutsTheFileFirstOnce_data() {
    // Names relative to a folder with the files a.dat, b.dat, c.dat and a link to a.dat.
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("most recent first")
        << QStringList{"a.dat", "b.dat", "c.dat"} << QStringList{"c.dat", "b.dat", "a.dat"};
    QTest::newRow("again moves to the front")
        << QStringList{"a.dat", "b.dat", "a.dat"} << QStringList{"a.dat", "b.dat"};
    QTest::newRow("another spelling")
        << QStringList{"a.dat", "b.dat", "sub/../a.dat"} << QStringList{"a.dat", "b.dat"};
    QTest::newRow("link to the same file")
        << QStringList{"a.dat", "b.dat", "link.dat"} << QStringList{"link.dat", "b.dat"};
    QTest::newRow("missing files compare by path")
        << QStringList{"gone.dat", "a.dat", "./gone.dat"} << QStringList{"gone.dat", "a.dat"};
}

void tst_RecentFiles::addPutsTheFileFirstOnce() {
    QFETCH(QStringList, added);
    QFETCH(QStringList, listed);
    TestFolder folder;
    for (const char *name : {"a.dat", "b.dat", "c.dat"})
        folder.write(name, "data");
    // sub must exist so that sub/../a.dat also names a real path on disk.
    QVERIFY(QDir(folder.path()).mkdir("sub"));
    QVERIFY(QFile::link(folder.file("a.dat"), folder.file("link.dat")));
    TRecentFiles recent;
    for (const QString &name : added)
        recent.Add(folder.file(name));
    QStringList expected;
    for (const QString &name : listed)
        expected << QDir::cleanPath(folder.file(name));
    QCOMPARE(recent.Files(), expected);
}

// After ten adds the list holds radio10 down to radio3, which is 10 - 3 + 1 = 8 entries, matching
// kMax.
void tst_RecentFiles::listHoldsTheLastEight() {
    TRecentFiles recent;
    for (int i = 1; i <= 10; ++i)
        recent.Add(QStringLiteral("/data/radio%1.dat").arg(i));
    QCOMPARE(recent.Files().size(), TRecentFiles::kMax);
    QCOMPARE(recent.Files().constFirst(), QString("/data/radio10.dat"));
    QCOMPARE(recent.Files().constLast(), QString("/data/radio3.dat"));
}

// The saved file must start with every byte of before, so the entries go after the last existing
// line, past the [Other] section. The path with a blank and '&' must load back unchanged.
void tst_RecentFiles::saveKeepsEveryOtherLineOfTheSettingsFile() {
    TestFolder folder;
    const QByteArray before = "; written by the installer\r\n"
                              "[SysInfo]\r\n"
                              "Com=COM3\r\n"
                              "; the help file\r\n"
                              "Help=QZ\r\n"
                              "\r\n"
                              "[Other]\r\n"
                              "Key=Value\r\n";
    folder.write("SysInfo.Ini", before);
    const QString path = folder.file("SysInfo.Ini");

    TRecentFiles recent;
    recent.Add("/data/one.dat");
    recent.Add("/data/two & three.dat");
    QVERIFY(recent.Save(path));
    const QByteArray after = folder.read("SysInfo.Ini");
    QVERIFY2(after.startsWith(before), after.constData());
    TRecentFiles loaded;
    loaded.Load(path);
    QCOMPARE(loaded.Files(), recent.Files());
    const IniFile file(path);
    QCOMPARE(file.readString("SysInfo", "Com", QString()), QString("COM3"));

    // A shorter list empties the keys it no longer uses.
    recent.Remove("/data/one.dat");
    QVERIFY(recent.Save(path));
    loaded.Load(path);
    QCOMPARE(loaded.Files(), QStringList{"/data/two & three.dat"});
    QVERIFY(folder.read("SysInfo.Ini").startsWith(before));
}

void tst_RecentFiles::loadSkipsEmptyAndRepeatedEntries() {
    TRecentFiles recent;
    recent.Load(IniFile::fromBytes("[recentfiles]\nFile1=/d/a.dat\nFile2=\nfile3=/d/b.dat\n"
                                   "File4=/d/./a.dat\nFile9=/d/c.dat\n"
                                   // Percent bytes that are no UTF-8 name no path.
                                   "File5=utf8:/d/%FF.dat\nFile6=utf8:\n"));
    QCOMPARE(recent.Files(), (QStringList{"/d/a.dat", "/d/b.dat"}));
}

// plain true means File1 holds the path exactly as given; false means it is stored in another form
// that Load turns back. Even Порт, which windows-1251 can hold, is expected in that other form.
// The "percent and prefix" row shows that utf8: in the middle of a path does not cause decoding.
void tst_RecentFiles::everyPathSurvivesASaveAndLoad_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("codePage");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("plain"); // stored as it is, readable in the file
    const QByteArray utf8 = "[SysInfo]\r\nCom=COM3\r\n";
    // "Порт" in windows-1251: no UTF-8, and bytes that pair up as two GB18030 letters as well.
    const QByteArray cyrillic = "[SysInfo]\r\nName=\xCF\xEE\xF0\xF2\xFF\r\n";
    const QString chinese = QStringLiteral("/home/用户/电台.dat");
    QTest::newRow("ordinary") << utf8 << QByteArray() << QString("/d/a b.dat") << true;
    QTest::newRow("letters in a UTF-8 file") << utf8 << QByteArray() << chinese << true;
    QTest::newRow("letters in a windows-1251 file")
        << cyrillic << QByteArray("windows-1251") << chinese << false;
    QTest::newRow("code-page letters in a windows-1251 file")
        << cyrillic << QByteArray("windows-1251") << QStringLiteral("/d/Порт.dat") << false;
    QTest::newRow("lone carriage return")
        << utf8 << QByteArray() << QString("/d/e.da\roV") << false;
    QTest::newRow("line feed") << utf8 << QByteArray() << QString("/d/f\n.dat") << false;
    QTest::newRow("blank at the end") << utf8 << QByteArray() << QString("/d/g.dat ") << false;
    QTest::newRow("percent and prefix")
        << utf8 << QByteArray() << QString("/utf8:%41/i.dat") << true;
}

void tst_RecentFiles::everyPathSurvivesASaveAndLoad() {
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, codePage);
    QFETCH(QString, path);
    QFETCH(bool, plain);
    TestFolder folder;
    folder.write("SysInfo.Ini", settings);
    const QString file = folder.file("SysInfo.Ini");
    // The value of Name is read before the save, to check afterwards that storing the list changes
    // nothing in how the file's own text decodes.
    const QString other = IniFile(file, codePage).readString("SysInfo", "Name", QString());

    TRecentFiles recent;
    recent.Add("/d/z.dat");
    recent.Add(path);
    const QStringList files = recent.Files();
    QCOMPARE(files.size(), 2);
    {
        // Store only edits the IniFile, save() writes it, and the block ends the object before the
        // file is read again.
        IniFile ini(file, codePage);
        QVERIFY(recent.Store(ini));
        QVERIFY(ini.save());
    }
    const QByteArray after = folder.read("SysInfo.Ini");
    QVERIFY(after.startsWith(settings));
    const IniFile reread(file, codePage);
    QCOMPARE(reread.readString("SysInfo", "Name", QString()), other);
    // files.first() is path, added last; it equals File1 exactly when it was stored as written.
    QCOMPARE(reread.readString(TRecentFiles::kSection, "File1", QString()) == files.first(), plain);
    TRecentFiles loaded;
    loaded.Load(reread);
    QCOMPARE(loaded.Files(), files);
}

// An empty list that was never changed makes Save succeed without creating the file.
void tst_RecentFiles::unchangedEmptyListCreatesNoFile() {
    TestFolder folder;
    QVERIFY(TRecentFiles().Save(folder.file("SysInfo.Ini")));
    QVERIFY(!QFile::exists(folder.file("SysInfo.Ini")));
}

QTEST_GUILESS_MAIN(tst_RecentFiles)
#include "tst_RecentFiles.moc"
