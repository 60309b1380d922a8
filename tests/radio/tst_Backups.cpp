/*
 * Checks TBackups, which saves each radio read as a file in one folder and lists those files
 * newest first. Save takes the bytes, a model code and a time, and returns the new file's path, or
 * an empty string with a reason put in its error text. The cases cover names built from the time
 * and the code, several reads within one second, pruning to TBackups::kKeep files while other
 * files in the folder stay, a folder that cannot be made, and the default folder.
 */
#include "radio/Backups.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// One fixed time for every save, so each expected name can be written out in full.
const QDateTime kStamp(QDate(2026, 12, 12), QTime(20, 15, 33));

// Strips the folder from each path, leaving only file names to compare.
QStringList Names(const QStringList &paths) {
    QStringList names;
    for (const QString &path : paths)
        names << QFileInfo(path).fileName();
    return names;
}

} // namespace

class tst_Backups : public QObject {
    Q_OBJECT
private slots:
    void saveNamesTheFileByTimeAndModel_data();
    void saveNamesTheFileByTimeAndModel();
    void readsInOneSecondGetNamesOfTheirOwn();
    void onlyTheNewest200AreKept();
    void folderThatCannotBeCreatedGivesAReason();
    void defaultFolderIsTheWindowProgramsWhoeverAsks();
};

void tst_Backups::saveNamesTheFileByTimeAndModel_data() {
    QTest::addColumn<QString>("modelCode");
    QTest::addColumn<QString>("name");
    // The name is the stamp's date, then its hour, minute and second run together, then the model
    // code, with a .dat ending.
    QTest::newRow("UHF") << "R451"
                         << "2026-12-12_201533_R451.dat";
    QTest::newRow("VHF") << "R151"
                         << "2026-12-12_201533_R151.dat";
    // The code comes from the radio: nothing in it may lead the file elsewhere.
    QTest::newRow("path characters") << "../R4 51"
                                     << "2026-12-12_201533_R451.dat";
    // Every character of this code is dropped, so the name uses unknown where the model code would
    // go.
    QTest::newRow("nothing usable") << "\x01/"
                                    << "2026-12-12_201533_unknown.dat";
}

void tst_Backups::saveNamesTheFileByTimeAndModel() {
    QFETCH(QString, modelCode);
    QFETCH(QString, name);
    TestFolder folder;
    const TBackups backups(folder.file("backups")); // created by the first save
    QString error;
    const QString path = backups.Save("radio bytes", modelCode, kStamp, &error);
    QCOMPARE(error, QString());
    QCOMPARE(path, folder.file("backups/" + name));
    QCOMPARE(folder.read("backups/" + name), QByteArray("radio bytes"));
    QCOMPARE(backups.List(), QStringList{path});
}

void tst_Backups::readsInOneSecondGetNamesOfTheirOwn() {
    TestFolder folder;
    const TBackups backups(folder.path());
    // Eleven saves within the same second: the first keeps the plain name and later ones gain a -n
    // suffix, the eleventh being -11.
    for (int i = 1; i <= 11; ++i)
        QVERIFY(!backups.Save(QByteArray::number(i), "R451", kStamp).isEmpty());
    const QStringList listed = backups.List();
    QCOMPARE(listed.size(), 11);
    // Newest first, also past the ninth of a second where the names stop sorting as numbers.
    QCOMPARE(Names(listed).mid(0, 3),
             (QStringList{"2026-12-12_201533-11_R451.dat", "2026-12-12_201533-10_R451.dat",
                          "2026-12-12_201533-9_R451.dat"}));
    QCOMPARE(Names(listed).constLast(), QString("2026-12-12_201533_R451.dat"));
    QFile newest(listed.constFirst());
    QVERIFY(newest.open(QIODevice::ReadOnly));
    // The first listed file holds the bytes of the last save, so the suffix order follows save
    // order.
    QCOMPARE(newest.readAll(), QByteArray("11"));
}

void tst_Backups::onlyTheNewest200AreKept() {
    TestFolder folder;
    const TBackups backups(folder.path());
    // 205 older reads, one a minute, and files of the user's that are no backups.
    for (int i = 0; i < 205; ++i)
        folder.write(TBackups::FileName(kStamp.addSecs(-60 * (205 - i)), "R151"), "old");
    folder.write("my-radio.dat", "mine");
    folder.write("notes.txt", "mine");

    // This save brings the folder to 206 backups, and List is called right after it with nothing
    // in between, so the pruning checked below happens within Save.
    const QString newest = backups.Save("new", "R451", kStamp);
    const QStringList listed = backups.List();
    QCOMPARE(listed.size(), TBackups::kKeep);
    QCOMPARE(listed.constFirst(), newest);
    // The six oldest went; the oldest kept is the sixth read.
    QCOMPARE(Names(listed).constLast(), TBackups::FileName(kStamp.addSecs(-60 * 199), "R151"));
    // File i sits 205 - i minutes before kStamp, so the reads 200 to 205 minutes back are gone;
    // the 199 left and the new one make exactly kKeep.
    QVERIFY(!QFile::exists(folder.file(TBackups::FileName(kStamp.addSecs(-60 * 200), "R151"))));
    // Files whose names do not follow the backup pattern are neither listed nor deleted.
    QCOMPARE(folder.read("my-radio.dat"), QByteArray("mine"));
    QCOMPARE(folder.read("notes.txt"), QByteArray("mine"));
}

void tst_Backups::folderThatCannotBeCreatedGivesAReason() {
    TestFolder folder;
    // A plain file named taken stands where a folder of that name would have to be made, so the
    // backups folder beneath it cannot be created.
    folder.write("taken", "a file where the folder would be");
    const TBackups backups(folder.file("taken/backups"));
    QString error;
    QCOMPARE(backups.Save("bytes", "R451", kStamp, &error), QString());
    // The reason must name the blocking path; QVERIFY2 prints the whole text when it does not.
    QVERIFY2(error.contains("taken"), qPrintable(error));
    QCOMPARE(backups.List(), QStringList());
}

void tst_Backups::defaultFolderIsTheWindowProgramsWhoeverAsks() {
    const QString own = QCoreApplication::applicationName();
    const QString folder = TBackups::DefaultFolder();
    QVERIFY2(folder.endsWith("/RVK-48/backups"), qPrintable(folder));
    // Asking for the default folder must leave the application name as it was before the call.
    QCOMPARE(QCoreApplication::applicationName(), own);
}

QTEST_GUILESS_MAIN(tst_Backups)
#include "tst_Backups.moc"
