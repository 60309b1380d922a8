/*
 * Tests IniFile, which reads the raw bytes of an INI file, decides how to decode them and writes
 * changes back without altering bytes it does not touch. Most tests write bytes into a TestFolder,
 * open them with IniFile, optionally naming the system's code page, and check status(), readString
 * results and the bytes on disk after writeString; fromBytes builds an IniFile from memory for the
 * parsing tests. The expected results fix the rules: names compare without case and without
 * surrounding blanks, the first matching section and key win, lines starting with ';' or '#' are
 * comments, and a value the file's encoding cannot hold is refused instead of being written.
 */
#include "app/IniFile.h"
#include "support/TempDir.h"

#include <QTest>

namespace {

// Cyrillic in Windows-1251 and accented Latin in Windows-1252, as files of those systems hold
// them. Neither is UTF-8, and neither survives a GB18030 round trip.
const QByteArray kRussian("\xD0\xF3\xF1\xF1\xEA\xE8\xE9"); // Русский
const QByteArray kCafeEuro("Caf\xE9 \x80");                // Café €
// Begins with the UTF-8 byte order mark, but the value bytes after it are not valid UTF-8; the
// rows using it expect the mark not to force UTF-8 decoding and a write to keep the mark.
const QByteArray kBomInvalidUtf8("\xEF\xBB\xBF[S]\r\nK=Caf\xE9\r\n");

} // namespace

class tst_IniFile : public QObject {
    Q_OBJECT
private slots:
    void readsTheFirstEncodingThatFits_data();
    void readsTheFirstEncodingThatFits();
    void writeKeepsEveryByteItDoesNotChange_data();
    void writeKeepsEveryByteItDoesNotChange();
    void nulBytesMakeNoText();
    void valueTheFileCannotHoldIsRefused();
    void listsSectionsAndKeysAsWritten();
    void readFindsWhatTheFileShows_data();
    void readFindsWhatTheFileShows();
    void readsFollowWritesThatMoveLines();
};

// An empty codePage means no code page is known. The rows with an empty code page show the
// fallback: bytes that are neither UTF-8 nor GB18030 still read Café, as they do under
// windows-1252.
void tst_IniFile::readsTheFirstEncodingThatFits_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("codePage");
    QTest::addColumn<QString>("value");

    const QString cafe = QStringLiteral("Café");
    QTest::newRow("utf-8") << QByteArray("[S]\nK=Caf\xC3\xA9\n") << QByteArray() << cafe;
    QTest::newRow("utf-8 with mark")
        << QByteArray("\xEF\xBB\xBF[S]\r\nK=Caf\xC3\xA9\r\n") << QByteArray() << cafe;
    // The explicit length of 22 keeps the NUL bytes, which would otherwise end the literal at the
    // first zero; two mark bytes and ten two-byte characters make 22.
    QTest::newRow("utf-16le with mark")
        << QByteArray("\xFF\xFE[\0S\0]\0\n\0K\0=\0C\0a\0f\0\xE9\0", 22) << QByteArray() << cafe;
    QTest::newRow("utf-16be with mark")
        << QByteArray("\xFE\xFF\0[\0S\0]\0\n\0K\0=\0C\0a\0f\0\xE9", 22) << QByteArray() << cafe;
    QTest::newRow("gb18030") << QByteArray("[S]\r\nK=\xD6\xD0\xCE\xC4\r\n") << QByteArray()
                             << QStringLiteral("中文");
    QTest::newRow("cp1252 without a known code page")
        << QByteArray("[S]\r\nK=Caf\xE9\r\n") << QByteArray() << cafe;
    QTest::newRow("cp1252 by the system's code page")
        << QByteArray("[S]\r\nK=" + kCafeEuro + "\r\n") << QByteArray("windows-1252")
        << QStringLiteral("Café €");
    QTest::newRow("cp1251 by the system's code page")
        << QByteArray("[S]\r\nK=" + kRussian + "\r\n") << QByteArray("windows-1251")
        << QStringLiteral("Русский");
    // Only the ASCII value of K is checked, so this row needs just that a line of non-UTF-8 bytes
    // elsewhere does not keep the file from being read.
    QTest::newRow("cp1251 without a known code page, ascii key")
        << QByteArray("[S]\r\nName=" + kRussian + "\r\nK=COM3\r\n") << QByteArray()
        << QStringLiteral("COM3");
    // A code page name the system does not know gives the same result as no code page at all.
    QTest::newRow("code page the system cannot name")
        << QByteArray("[S]\r\nK=Caf\xE9\r\n") << QByteArray("no-such-code-page") << cafe;
    QTest::newRow("mark before a text that is no utf-8") << kBomInvalidUtf8 << QByteArray() << cafe;
    QTest::newRow("no break at the end") << QByteArray("[S]\r\nK=Caf\xE9") << QByteArray() << cafe;
}

// Every row must open with status Ok. The lookup asks for "s" and "k" while the files hold [S] and
// K, so each row also relies on case-insensitive names, and contents() must equal the bytes on
// disk, mark included.
void tst_IniFile::readsTheFirstEncodingThatFits() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, codePage);
    TestFolder folder;
    folder.write(QStringLiteral("a.ini"), bytes);
    const IniFile file(folder.file(QStringLiteral("a.ini")), codePage);
    QCOMPARE(file.status(), IniFile::Status::Ok);
    QTEST(file.readString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("?")), "value");
    QCOMPARE(file.contents(), bytes);
}

// Each row writes K=COM7 into section S and expects exact bytes. A replaced value keeps its own
// line break, even in a file mixing \n and \r\n; a last line without a break stays without one
// when replaced, but gets one when a key follows it. New lines take the file's break style, and a
// new section comes after an empty line.
void tst_IniFile::writeKeepsEveryByteItDoesNotChange_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("cp1251 value replaced")
        << QByteArray("[S]\r\nName=" + kRussian + "\r\nK=COM1\r\n") << "K"
        << QByteArray("[S]\r\nName=" + kRussian + "\r\nK=COM7\r\n");
    QTest::newRow("cp1252 key added") << QByteArray("[S]\r\nHelp=" + kCafeEuro + "\r\n") << "K"
                                      << QByteArray("[S]\r\nHelp=" + kCafeEuro + "\r\nK=COM7\r\n");
    QTest::newRow("mixed line breaks") << QByteArray("; a\n[S]\r\nK=1\nL=2\r\n") << "K"
                                       << QByteArray("; a\n[S]\r\nK=COM7\nL=2\r\n");
    QTest::newRow("last line without break replaced")
        << QByteArray("[S]\nX=1\nK=1") << "K" << QByteArray("[S]\nX=1\nK=COM7");
    QTest::newRow("key added after a last line without break")
        << QByteArray("[S]\nX=1") << "K" << QByteArray("[S]\nX=1\nK=COM7\n");
    QTest::newRow("section added")
        << QByteArray("[T]\r\nX=" + kRussian) << "K"
        << QByteArray("[T]\r\nX=" + kRussian + "\r\n\r\n[S]\r\nK=COM7\r\n");
    QTest::newRow("mark before a text that is no utf-8")
        << kBomInvalidUtf8 << "K" << QByteArray("\xEF\xBB\xBF[S]\r\nK=COM7\r\n");
}

// The IniFile is opened without a code page here.
void tst_IniFile::writeKeepsEveryByteItDoesNotChange() {
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    TestFolder folder;
    folder.write(QStringLiteral("a.ini"), before);
    IniFile file(folder.file(QStringLiteral("a.ini")));
    QVERIFY(file.writeString(QStringLiteral("S"), key, QStringLiteral("COM7")));
    QTEST(folder.read(QStringLiteral("a.ini")), "after");
    // A fresh IniFile opened from disk must read COM7 back, so the change is in the file and not
    // only in the object that wrote it.
    QCOMPARE(IniFile(folder.file(QStringLiteral("a.ini"))).readString("S", key, "?"), "COM7");
}

// The length of 11 keeps the trailing NUL. A single NUL gives NotText: reads return the default,
// writes fail, and the file keeps every byte.
void tst_IniFile::nulBytesMakeNoText() {
    const QByteArray bytes("[S]\r\nK=1\r\n\0", 11);
    TestFolder folder;
    folder.write(QStringLiteral("a.ini"), bytes);
    IniFile file(folder.file(QStringLiteral("a.ini")));
    QCOMPARE(file.status(), IniFile::Status::NotText);
    QCOMPARE(file.readString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("?")), "?");
    QVERIFY(!file.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2")));
    QCOMPARE(folder.read(QStringLiteral("a.ini")), bytes);
}

// Both replacing an existing key and adding a new one are refused, and the file stays byte for
// byte as it was.
void tst_IniFile::valueTheFileCannotHoldIsRefused() {
    // A Latin-1 file cannot take Cyrillic: writing it would store question marks.
    const QByteArray bytes("[S]\r\nK=Caf\xE9\r\n");
    TestFolder folder;
    folder.write(QStringLiteral("a.ini"), bytes);
    IniFile file(folder.file(QStringLiteral("a.ini")), QByteArray());
    QVERIFY(!file.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("Русский")));
    QVERIFY(!file.writeString(QStringLiteral("S"), QStringLiteral("New"), QStringLiteral("Рус")));
    QCOMPARE(folder.read(QStringLiteral("a.ini")), bytes);
}

// sections() lists the headers in file order, keeping A and a apart and keeping the empty section
// B. Comment lines, including one before any section, and the line without '=' give no key; " K3 "
// is listed trimmed. A section without keys and a missing one both give an empty list.
void tst_IniFile::listsSectionsAndKeysAsWritten() {
    const IniFile file =
        IniFile::fromBytes("; note=not a key\r\n[A]\r\nK1=1\r\n;K2=2\r\nno "
                           "equals sign\r\n K3 = 3\r\nk1=again\r\n[B]\r\n[a]\r\nK4=4\r\n");
    QCOMPARE(file.sections(), (QStringList{"A", "B", "a"}));
    // The first section of a name is the one reads find; its keys keep their repeats.
    QCOMPARE(file.keys(QStringLiteral("a")), (QStringList{"K1", "K3", "k1"}));
    QCOMPARE(file.keys(QStringLiteral("B")), QStringList());
    QCOMPARE(file.keys(QStringLiteral("C")), QStringList());
}

void tst_IniFile::readFindsWhatTheFileShows_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // The file holds ` K3 = "3" `, so the expected "3" shows that blanks around the value and the
    // double quotes are removed.
    QTest::newRow("plain") << "A"
                           << "K3"
                           << "3";
    QTest::newRow("case of section and key") << "a"
                                             << "k3"
                                             << "3";
    QTest::newRow("first of repeated keys") << "A"
                                            << "K1"
                                            << "1";
    QTest::newRow("blanks around names") << " A "
                                         << " K3 "
                                         << "3";
    QTest::newRow("commented out") << "A"
                                   << "K2"
                                   << "?";
    // K=0 stands before the first header, and an empty section name does not reach it.
    QTest::newRow("key before any section") << ""
                                            << "K"
                                            << "?";
    // K4 sits under [a], a later section of the same name as [A]; lookups stop at the first one,
    // so K4 is not found.
    QTest::newRow("key of a later section of the same name") << "A"
                                                             << "K4"
                                                             << "?";
    QTest::newRow("empty section") << "B"
                                   << "K1"
                                   << "?";
    // The header " [ Space ] tail" names a section Space: blanks inside the brackets and the text
    // after ']' are dropped, and "space" matches it regardless of case.
    QTest::newRow("header with blanks and a tail") << "space"
                                                   << "K"
                                                   << "s";
    QTest::newRow("no such section") << "C"
                                     << "K1"
                                     << "?";
    QTest::newRow("non-ascii names") << QString::fromUtf8("\xC3\xA4RGER")
                                     << QString::fromUtf8("stra\xC3\x9F"
                                                          "e")
                                     << "7";
}

void tst_IniFile::readFindsWhatTheFileShows() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    const IniFile file = IniFile::fromBytes(
        "; K=comment before any section\r\nK=0\r\n[A]\r\nK1=1\r\n;K2=hidden\r\n#K2=hidden\r\n"
        " K3 = \"3\" \r\nk1=repeat\r\n [ Space ] tail\r\nK=s\r\n[B]\r\n[a]\r\nK4=4\r\n"
        "[\xC3\x84rger]\r\nStra\xC3\x9F"
        "e=7\r\n");
    // readString gives the default "?" whenever no key matches.
    QTEST(file.readString(section, key, QStringLiteral("?")), "value");
}

void tst_IniFile::readsFollowWritesThatMoveLines() {
    // A key added high up moves every line below it; reads must still land on the right ones.
    IniFile file = IniFile::fromBytes("[A]\r\nK=1\r\n\r\n[B]\r\nK=2\r\n");
    // setString edits the object in memory; contents() then shows the edited bytes. New=n goes
    // right after the last key of [A] and before the empty line.
    QVERIFY(file.setString(QStringLiteral("A"), QStringLiteral("New"), QStringLiteral("n")));
    QVERIFY(file.setString(QStringLiteral("C"), QStringLiteral("K"), QStringLiteral("3")));
    // "b" and "k" find [B] and its K, so the value is replaced in place instead of adding a
    // section or key.
    QVERIFY(file.setString(QStringLiteral("b"), QStringLiteral("k"), QStringLiteral("22")));
    QCOMPARE(file.readString("A", "New", "?"), "n");
    QCOMPARE(file.readString("A", "K", "?"), "1");
    QCOMPARE(file.readString("B", "K", "?"), "22");
    QCOMPARE(file.readString("C", "K", "?"), "3");
    QCOMPARE(file.contents(),
             QByteArray("[A]\r\nK=1\r\nNew=n\r\n\r\n[B]\r\nK=22\r\n\r\n[C]\r\nK=3\r\n"));
}

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_IniFile.moc"
