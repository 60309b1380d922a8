// A data file named on the command line (or by the file manager through the desktop entry's
// %f) is open once the program has started, or told about over an empty window.

#include "radio/ProgramData.h"
#include "support/ScriptedPresenter.h"
#include "support/ShownTexts.h"
#include "support/TempDir.h"
#include "ui/grid/ChInfo.h"
#include "ui/main/MainFrm.h"

#include <QDir>
#include <QtTest>

#include <memory>

namespace {

// Starts the main window over a fresh folder holding the shipped language files.
struct Program {
    Program() {
        CopyShippedLanguageFiles(folder); // so the program starts in Chinese, as shipped
        db.DataModuleCreate(folder.path());
        window = std::make_unique<TfMainFrm>(db);
        window->show();
    }
    // The table is empty when none of the channels 1 to ChannelCount has its row held.
    bool empty() const {
        const TChannelTable &table = window->ChInfo()->Table();
        for (int channel = 1; channel <= db.All->ChannelCount; ++channel)
            if (table.HoldsChannel(TChannelTable::RowOf(channel)))
                return false;
        return true;
    }

    ScriptedPresenter boxes;
    TestFolder folder;
    ProgramData db;
    // Declared last, so it is destroyed first, before the db it was built with.
    std::unique_ptr<TfMainFrm> window;
};

} // namespace

class tst_StartFile : public QObject {
    Q_OBJECT
private slots:
    void argument_data();
    void argument();
    void fileIsOpenAfterStartUp();
    void unusableFileLeavesAnEmptyWindow_data();
    void unusableFileLeavesAnEmptyWindow();
};

// Each row gives the arguments after the program's name and the file expected from them.
void tst_StartFile::argument_data() {
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<QString>("file");          // relative to the working folder; "" none
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("relative name") << QStringList{"radio.dat"} << "radio.dat";
    QTest::newRow("full path") << QStringList{"/srv/radios/a.dat"} << "/srv/radios/a.dat";
    // Options before the name are skipped, and only the first name counts.
    QTest::newRow("options before it") << QStringList{"--reverse", "radio.dat"} << "radio.dat";
    QTest::newRow("the first of two") << QStringList{"a.dat", "b.dat"} << "a.dat";
    // After "--", a name that starts with "-" is taken as a file.
    QTest::newRow("a name like an option after --") << QStringList{"--", "-old.dat"} << "-old.dat";
    QTest::newRow("only options") << QStringList{"--reverse", "-x"} << "";
}

void tst_StartFile::argument() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    // An expected name is made absolute against the working folder, then cleaned; an empty one
    // stays empty.
    const QString expected = file.isEmpty() ? QString() : QDir::current().absoluteFilePath(file);
    // The program's name is put first, as it is in a real argument list.
    QCOMPARE(TfMainFrm::StartFileArgument(QStringList{"rvk48"} + arguments),
             QDir::cleanPath(expected));
}

void tst_StartFile::fileIsOpenAfterStartUp() {
    Program program;
    const QString path = program.folder.file(QStringLiteral("radio.dat"));
    QVERIFY(QFile::copy(QStringLiteral(RVK48_FIXTURES "/channels-R451.dat"), path));
    // Called directly with the path, as the program does after start-up.
    program.window->OpenStartFile(path);

    QVERIFY(program.boxes.calls().isEmpty());
    QCOMPARE(program.window->DataFileName, path);
    // The title shows the path with native separators.
    QVERIFY(program.window->windowTitle().contains(QDir::toNativeSeparators(path)));
    QCOMPARE(program.db.All->BandText, QStringLiteral("450 - 490MHz"));
    QVERIFY(!program.empty());
    // Opening a file does not count as a change.
    QVERIFY(!program.db.All->Modified);
}

void tst_StartFile::unusableFileLeavesAnEmptyWindow_data() {
    QTest::addColumn<QByteArray>("contents"); // "" for no file at all
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("start"); // how the message begins, in the window's language
    // The box's key and the start of its text, in Chinese, because the shipped language files
    // start the program in Chinese.
    QTest::newRow("no such file") << QByteArray() << "CannotOpen" << QStringLiteral("无法打开“");
    QTest::newRow("not a data file") << QByteArray("Location,Frequency\n1,446.0\n") << "FileError"
                                     << QStringLiteral("数据文件已损坏");
}

void tst_StartFile::unusableFileLeavesAnEmptyWindow() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    QFETCH(QString, start);
    Program program;
    const QString path = program.folder.file(QStringLiteral("radio.dat"));
    // An empty array means no file is written, which gives CannotOpen.
    if (!contents.isEmpty())
        program.folder.write(QStringLiteral("radio.dat"), contents);
    // Saved to check that a failed open leaves the title as it was.
    const QString caption = program.window->windowTitle();
    program.window->OpenStartFile(path);

    QCOMPARE(program.boxes.keys(), QStringList{message});
    QVERIFY2(program.boxes.texts().constFirst().startsWith(start),
             qPrintable(program.boxes.texts().constFirst()));
    QVERIFY(program.window->DataFileName.isEmpty());
    QCOMPARE(program.window->windowTitle(), caption);
    QVERIFY(program.empty());
}

QTEST_MAIN(tst_StartFile)
#include "tst_StartFile.moc"
