// The desktop entry and the data files' type: the file manager shows a data file as ours, by
// its name or by its header, and opens it with the program.

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Both resource files are read from the source tree, not from an installed location, so the test
// checks what the build would install.
const QString kLinux = QStringLiteral(RVK48_SOURCE_DIR "/resources/linux/");
const QString kEntry = kLinux + QStringLiteral("org.rvk48.rvk48.desktop");
const QString kTypes = kLinux + QStringLiteral("org.rvk48.rvk48.xml");

// An unreadable file yields an empty array, which makes declaredType and entryValue return "" and
// the checks that use them fail.
QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The type the shared-mime-info file declares.
QString declaredType() {
    // Steps into mime-info, skips every other element, and returns the type attribute of the first
    // mime-type found, or "" if there is none.
    QXmlStreamReader xml(contentsOf(kTypes));
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("mime-type"))
            return xml.attributes().value(QLatin1String("type")).toString();
        if (xml.name() != QLatin1String("mime-info"))
            xml.skipCurrentElement();
    }
    return {};
}

// The value of a key of the desktop entry, "" when it has none.
QString entryValue(const QString &key) {
    // The match needs "key=" at the line start, so a localised key such as "Name[de]=" never
    // matches "Name". The first matching line wins.
    for (const QByteArray &line : contentsOf(kEntry).split('\n'))
        if (line.startsWith(key.toUtf8() + '='))
            return QString::fromUtf8(line.mid(key.size() + 1));
    return {};
}

} // namespace

class tst_DesktopEntry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void entryIsValid();
    void entryOpensTheDataFiles();
    void dataFilesAreRecognised_data();
    void dataFilesAreRecognised();

private:
    // m_data stands in for the user's data home and m_files holds the written data files. Both are
    // deleted with the test object.
    QTemporaryDir m_data;
    QTemporaryDir m_files;
};

void tst_DesktopEntry::initTestCase() {
    // The type as an installation puts it, read before any other type is asked for.
    QVERIFY(QDir().mkpath(m_data.filePath(QStringLiteral("mime/packages"))));
    QVERIFY(QFile::copy(kTypes, m_data.filePath(QStringLiteral("mime/packages/rvk48.xml"))));
    // Points the data home, and with it the mime/packages folder, at the temporary copy.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
}

void tst_DesktopEntry::entryIsValid() {
    const QString validate =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // A missing validator skips the test rather than failing it.
    if (validate.isEmpty())
        QSKIP("desktop-file-validate (package desktop-file-utils) is not installed");
    QProcess run;
    run.start(validate, {kEntry});
    QVERIFY(run.waitForFinished(30000));
    const QString said =
        QString::fromUtf8(run.readAllStandardOutput() + run.readAllStandardError());
    // Warnings pass; only a non-zero exit code or an "error:" line fails. The tool's output is
    // shown as the failure message.
    QVERIFY2(run.exitCode() == 0 && !said.contains(QLatin1String("error:")), qPrintable(said));
}

void tst_DesktopEntry::entryOpensTheDataFiles() {
    const QString type = declaredType();
    QVERIFY(!type.isEmpty());
    // The list is split on ';', so a trailing ';' adds only an empty item.
    QVERIFY(entryValue(QStringLiteral("MimeType")).split(QLatin1Char(';')).contains(type));
    // The file manager hands over the file's path.
    QVERIFY(entryValue(QStringLiteral("Exec")).split(QLatin1Char(' ')).contains("%f"));
}

void tst_DesktopEntry::dataFilesAreRecognised_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("ours");
    const QByteArray uhf = contentsOf(QStringLiteral(RVK48_FIXTURES "/channels-R451.dat"));
    const QByteArray vhf = contentsOf(QStringLiteral(RVK48_FIXTURES "/startup-R151.dat"));
    // A missing fixture fails here, before any row runs.
    QVERIFY(!uhf.isEmpty() && !vhf.isEmpty());
    QTest::newRow("by name") << "radio.dat" << uhf << true;
    // Rows without ".dat" can only be recognised by the file's header.
    QTest::newRow("UHF backup without a name") << "radio-backup" << uhf << true;
    QTest::newRow("VHF backup without a name") << "backup" << vhf << true;
    QTest::newRow("another file without a name") << "notes" << QByteArray("PRINT 451\n") << false;
}

void tst_DesktopEntry::dataFilesAreRecognised() {
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(bool, ours);
    const QString path = m_files.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    // A false row passes for any detected type other than the declared one, for example plain
    // text.
    QCOMPARE(type.name() == declaredType(), ours);
}

QTEST_GUILESS_MAIN(tst_DesktopEntry)
#include "tst_DesktopEntry.moc"
