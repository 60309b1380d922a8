/*
 * Tests the channel grid's copy and paste keys and the CSV import and export commands on a live
 * main window. Each test builds a Rig, acts through key presses or RunCommand, then compares the
 * grid's display texts, the Modified flag and the messages captured by the ScriptedPresenter. The
 * Rig writes a language file and SysInfo.Ini into a temporary folder, opens ProgramData there,
 * then shows and activates the window. FileDialogAnswers hands over the given paths when a file is
 * asked for, and records in seen which file dialogs were asked.
 */
#include "app/AppState.h"
#include "lang/widgets/ApplyLanguage.h"
#include "radio/ProgramData.h"
#include "support/ChannelOf.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
#include "ui/FileDialogAnswers.h"
#include "ui/grid/ChInfo.h"
#include "ui/grid/ChannelTableModel.h"
#include "ui/main/MainFrm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QtTest>

namespace {

// First column that channels() reads; each line it returns runs from here through ColBusyLockout.
constexpr int kRx = TChannelTable::ColRx;

// The main window in English (or the language given) on the UHF model, band "450 - 470MHz",
// channel 1 holding 460.00000 with the new-channel defaults.
struct Rig {
    // The order matters: ProgramData reads the folder, so both files are written first, and load()
    // goes through the window's grid, so the window must exist before channel 1 is loaded.
    explicit Rig(const QString &language = QStringLiteral("English")) {
        // A missing file only warns; readAll on the unopened file gives no bytes, and the fault
        // shows up later as wrong texts rather than here.
        QFile file(QStringLiteral(RVK48_RESOURCES "/") + language + QStringLiteral(".Ini"));
        if (!file.open(QIODevice::ReadOnly))
            qWarning("language file not found");
        folder.write(language + QStringLiteral(".Ini"), file.readAll());
        folder.write(QStringLiteral("SysInfo.Ini"),
                     "[SysInfo]\nLanguage=" + language.toUtf8() + "|Other\n");
        // Reads the two files just written.
        db.DataModuleCreate(folder.path());
        window = std::make_unique<TfMainFrm>(db);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("main window not exposed");
        // Keys from press() reach the focus widget, which gets them only once this window is
        // active.
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("main window not active");
        load(1, 460.0, 460.0);
        // Cleared after loading channel 1, so each test sees only the changes its own steps make.
        db.All->Modified = false;
    }
    TfChInfo *grid() { return window->ChInfo(); }
    TChannelTable &table() { return grid()->Table(); }
    // Channels are numbered from 1; RowOf turns the number into the table row.
    QString text(int column, int channel) {
        return table().DisplayText(column, TChannelTable::RowOf(channel));
    }
    void load(int channel, double rx, double tx, const QString &decode = QString(),
              const QString &encode = QString(), std::array<int, 5> options = {1, 0, 1, 1, 1}) {
        // The channel is built from the given values and written straight into the table, without
        // going through the grid's editing.
        table().LoadChannel(TChannelTable::RowOf(channel),
                            ChannelOf(rx, tx, decode, encode, options), grid()->Texts());
    }
    QModelIndex index(int column, int channel) {
        return grid()->Model()->IndexOf(column, TChannelTable::RowOf(channel));
    }
    // Keys go to the grid, as they do when the user works in it.
    void press(const QKeySequence &keys) {
        // The focus change can arrive later, so QTRY_VERIFY waits for it; keys then go to whatever
        // widget Qt reports as focused.
        grid()->gvData->setFocus();
        QTRY_VERIFY(grid()->gvData->hasFocus());
        QTest::keySequence(QApplication::focusWidget(), keys);
    }
    // Every channel's shown texts, one line each.
    QStringList channels() {
        QStringList out;
        // Line n-1 is channel n, so at(4) is channel 5.
        for (int n = 1; n <= db.All->ChannelCount; ++n) {
            QStringList cells;
            for (int column = kRx; column <= TChannelTable::ColBusyLockout; ++column)
                cells << text(column, n);
            out << cells.join(u'|');
        }
        return out;
    }

    TestFolder folder;
    ProgramData db;
    ScriptedPresenter boxes;
    std::unique_ptr<TfMainFrm> window;
};

// Header row the import reads, ended by CR LF like the rows the tests append after it.
const QByteArray kCsvHeader = "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,Mode,Skip,"
                              "Power\r\n";

} // namespace

class tst_ClipCommands : public QObject {
    Q_OBJECT
private slots:
    void copyPutsTheSelectedCellsOnTheClipboard();
    void pasteTakesRowsAtTheCurrentCell();
    void commandsInTheMenuAndTheContextMenu();
    void importReplacesOnlyTheImportedChannels_data();
    void importReplacesOnlyTheImportedChannels();
    void refusedImportChangesNothing_data();
    void refusedImportChangesNothing();
    void exportThenImportRestoresTheChannels();
    void longImportKeepsItsSummaryShort();
};

// The selection spans channel 1 to 3 and the five columns from Rx through Power, so the copy has
// three lines of five tab-separated cells: channel 3 is empty and gives four tabs.
void tst_ClipCommands::copyPutsTheSelectedCellsOnTheClipboard() {
    Rig rig;
    rig.load(2, 461.0125, 466.0125, QStringLiteral("88.5"), QStringLiteral("D023I"),
             {0, 1, 0, 1, 0});
    QItemSelectionModel *selection = rig.grid()->gvData->selectionModel();
    selection->select(QItemSelection(rig.index(kRx, 1), rig.index(TChannelTable::ColPower, 3)),
                      QItemSelectionModel::ClearAndSelect);
    // Cleared first, so text left by an earlier test cannot match by chance.
    QApplication::clipboard()->clear();
    rig.press(QKeySequence(QStringLiteral("Ctrl+C")));
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("460.00000\t460.00000\tNone\tNone\tHigh\n"
                            "461.01250\t466.01250\t88.5\tD023I\tLow\n"
                            "\t\t\t\t\n"));
    // Copying does not mark the data as changed.
    QVERIFY(!rig.db.All->Modified);
}

// The pasted rows go to the rows starting at the current cell, whatever channel number their first
// cell holds: rows 1, 2 and x land on channels 5, 6 and 7.
void tst_ClipCommands::pasteTakesRowsAtTheCurrentCell() {
    Rig rig;
    // Two channels as copied from the grid with their channel numbers, a third row from a
    // spreadsheet with a cell that is no tone.
    QApplication::clipboard()->setText(
        QStringLiteral("1\t460.00000\t460.00000\tNone\tNone\tHigh\tWide\tNo\tNo\tNo\r\n"
                       "2\t461.01250\t466.01250\t88.5\tD023I\tLow\tNarrow\tYes\tNo\tYes\r\n"
                       "x\t462\t\tD089N\r\n"));
    // The current cell is the channel column, so each row's leading number falls into that column
    // and the frequencies line up with Rx.
    rig.grid()->SelectCell(TChannelTable::ColChannel, TChannelTable::RowOf(5));
    rig.press(QKeySequence(QStringLiteral("Shift+Insert")));

    QCOMPARE(rig.channels().at(4),
             QStringLiteral("460.00000|460.00000|None|None|High|Wide|No|No|No"));
    QCOMPARE(rig.channels().at(5),
             QStringLiteral("461.01250|466.01250|88.5|D023I|Low|Narrow|Yes|No|Yes"));
    // Channel 7 has an empty Tx and keeps None where the tone could not be read; the remaining
    // columns show default values.
    QCOMPARE(rig.channels().at(6), QStringLiteral("462.00000||None|None|High|Wide|No|No|No"));
    QVERIFY(rig.db.All->Modified);
    // One message lists each cell that was refused, by channel and by the grid's column caption.
    QCOMPARE(rig.boxes.texts(),
             QStringList{"These pasted cells were not taken as they stood:\n"
                         "Channel 7, QT/DQT Dec: \"D089N\" cannot be read; the cell was left "
                         "unchanged."});
    // The grid keeps its current cell for the next paste.
    QCOMPARE(rig.grid()->gvData->currentIndex(), rig.index(TChannelTable::ColChannel, 5));
}

// With ActionsContextMenu the grid's own action list becomes its context menu, so Copy and Paste
// must be in it.
void tst_ClipCommands::commandsInTheMenuAndTheContextMenu() {
    Rig rig;
    const QList<QAction *> context = rig.grid()->gvData->actions();
    QCOMPARE(rig.grid()->gvData->contextMenuPolicy(), Qt::ActionsContextMenu);
    const auto action = [&](const char *name) {
        return rig.window->findChild<QAction *>(QString::fromLatin1(name));
    };
    QVERIFY(context.contains(action("nCopy")) && context.contains(action("nPaste")));
    QCOMPARE(action("nCopy")->text(), QStringLiteral("C&opy"));
    QCOMPARE(action("nPaste")->shortcut(), QKeySequence(QStringLiteral("Shift+Insert")));
    // Ctrl+V stays Print Preview.
    QCOMPARE(action("V2")->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    QCOMPARE(action("nImportCsv")->text(), QStringLiteral("&Import CSV..."));
    // The export entry carries the command number that RunCommand dispatches.
    QCOMPARE(TagOf(action("nExportCsv")), int(TfMainFrm::CmdExportCsv));
}

void tst_ClipCommands::importReplacesOnlyTheImportedChannels_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("imported"); // channels 2 and 3 after the import
    QTest::newRow("English") << "English"
                             << "Imported channels: 2, 3\n"
                                "Line 3 imported, note: RX Frequency 438.8: The frequency is out "
                                "of range!; TX Power \"5.0W\" read as High\n"
                                "Line 4 skipped: RX Frequency \"not a frequency\" is not a "
                                "frequency"
                             << QStringList{"461.01250|466.01250|88.5|88.5|Low|Narrow|No|No|No",
                                            "438.80000|438.80000|None|None|High|Wide|Yes|No|No"};
    // The reasons speak the language of the window too, and name the columns and values the grid
    // shows by the grid's words; the values of the file stay as written.
    QTest::newRow("Chinese") << "Chinese"
                             << "已导入信道：2, 3\n"
                                "第 3 行已导入，请注意：接收频率 438.8: 频率超出范围！; "
                                "发射功率 \"5.0W\" 按 高 读取\n"
                                "第 4 行已跳过：接收频率 \"not a frequency\" 不是频率"
                             << QStringList{"461.01250|466.01250|88.5|88.5|低|窄带|否|否|否",
                                            "438.80000|438.80000|无|无|高|宽带|是|否|否"};
}

// Channel 5 is loaded as well, so the check below also covers an occupied channel that the file
// does not name.
void tst_ClipCommands::importReplacesOnlyTheImportedChannels() {
    QFETCH(QString, language);
    QFETCH(QString, summary);
    QFETCH(QStringList, imported);
    Rig rig(language);
    rig.load(5, 455.0, 455.0);
    const QStringList before = rig.channels();
    const QString path = rig.folder.file(QStringLiteral("in.csv"));
    rig.folder.write(QStringLiteral("in.csv"), kCsvHeader +
                                                   "2,461.0125,+,5.0,TSQL,88.5,88.5,NFM,S,Low\r\n"
                                                   "3,438.8,,0,,88.5,88.5,FM,,5.0W\r\n"
                                                   "4,not a frequency,,0,,88.5,88.5,FM,,High\r\n");
    FileDialogAnswers answers({path});
    rig.window->RunCommand(TfMainFrm::CmdImportCsv);

    QCOMPARE(answers.seen, QStringList{"odImportCsv"});
    const QStringList after = rig.channels();
    // Entries 1 and 2 are channels 2 and 3, the two the file imported.
    QCOMPARE(after.mid(1, 2), imported);
    // Both empty and occupied channels outside the file keep their texts.
    for (int channel : {1, 4, 5, 16})
        QCOMPARE(after.at(channel - 1), before.at(channel - 1));
    QVERIFY(rig.db.All->Modified);
    QCOMPARE(rig.boxes.texts(), QStringList{summary});
}

// Each case must be refused as a whole: an empty file, a missing Frequency column, a single row
// naming channel 99, and a quote that never closes.
void tst_ClipCommands::refusedImportChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty file") << QByteArray() << "cannot be imported";
    QTest::newRow("no Frequency column")
        << QByteArray("Location,Freq\r\n2,460\r\n") << "cannot be imported";
    QTest::newRow("no row can be read")
        << QByteArray(kCsvHeader + "99,460,,0,,88.5,88.5,FM,,High\r\n")
        << "No channel was imported.\nLine 2 skipped: ";
    // A quote that never closes would swallow every later row: nothing is imported.
    QTest::newRow("unclosed quote")
        << QByteArray(kCsvHeader + "2,460,,0,,88.5,88.5,FM,,High\r\n3,\"461,,0\r\n4,462\r\n")
        << "cannot be imported: the quote that opens on line 3 is never closed";
}

// A refused import changes no channel, leaves Modified cleared and shows exactly one message
// containing the expected text.
void tst_ClipCommands::refusedImportChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    Rig rig;
    const QStringList before = rig.channels();
    rig.folder.write(QStringLiteral("bad.csv"), bytes);
    FileDialogAnswers answers({rig.folder.file(QStringLiteral("bad.csv"))});
    rig.window->RunCommand(TfMainFrm::CmdImportCsv);

    QCOMPARE(rig.channels(), before);
    QVERIFY(!rig.db.All->Modified);
    QCOMPARE(rig.boxes.calls().size(), 1);
    QVERIFY2(rig.boxes.texts().constFirst().contains(message),
             qPrintable(rig.boxes.texts().constFirst()));
}

// Channels 1, 2 and 9 are occupied before export; New must change the grid, or the later equality
// would prove nothing about the import.
void tst_ClipCommands::exportThenImportRestoresTheChannels() {
    Rig rig;
    rig.load(2, 461.0125, 466.0125, QStringLiteral("88.5"), QStringLiteral("D023I"),
             {0, 1, 0, 1, 0});
    rig.load(9, 455.0, -1.0, QStringLiteral("D754N"), QString(), {1, 0, 1, 0, 1});
    const QStringList channels = rig.channels();
    const QString path = rig.folder.file(QStringLiteral("out.csv"));
    {
        // Scoped so this answer set ends before the one for the import is made.
        FileDialogAnswers answers({path});
        rig.window->RunCommand(TfMainFrm::CmdExportCsv);
        QCOMPARE(answers.seen, QStringList{"sdExportCsv"});
    }
    // A successful export shows no message.
    QVERIFY(rig.boxes.calls().isEmpty());
    QVERIFY(QFile::exists(path));

    rig.window->RunCommand(TfMainFrm::CmdNew);
    QVERIFY(rig.channels() != channels);
    FileDialogAnswers answers({path});
    rig.window->RunCommand(TfMainFrm::CmdImportCsv);
    QCOMPARE(rig.channels(), channels);
    // The summary lists the imported channels in ascending order.
    QCOMPARE(rig.boxes.texts(), QStringList{"Imported channels: 1, 2, 9"});
}

// A plan with a hundred thousand rows: the box shows the first notes and keeps the whole list
// behind Details, where nothing is laid out until the user asks.
void tst_ClipCommands::longImportKeepsItsSummaryShort() {
    Rig rig;
    constexpr int kRows = 100000;
    QByteArray csv = kCsvHeader;
    for (int i = 0; i < kRows; ++i)
        csv += QByteArray::number(i % 16 + 1) + ",460.0125,,0,,88.5,88.5,FM,,High\r\n";
    rig.folder.write(QStringLiteral("long.csv"), csv);
    FileDialogAnswers answers({rig.folder.file(QStringLiteral("long.csv"))});
    rig.window->RunCommand(TfMainFrm::CmdImportCsv);

    QCOMPARE(rig.boxes.calls().size(), 1);
    const ScriptedPresenter::Call box = rig.boxes.calls().constFirst();
    const QStringList shown = box.text.split(u'\n');
    // A summary line, 20 notes and a closing line: 99984 notes minus the 20 shown leaves the 99964
    // that the last line reports.
    QCOMPARE(shown.size(), 1 + 20 + 1);
    QCOMPARE(shown.at(1), "Line 18 skipped: channel 1 was taken from line 2");
    QCOMPARE(shown.last(), "… and 99964 more lines: see Details.");
    const QStringList details = box.details.split(u'\n');
    QCOMPARE(details.size(), kRows - 16);
    QCOMPARE(details.last(), "Line 100001 skipped: channel 16 was taken from line 17");
    QCOMPARE(rig.text(kRx, 16), "460.01250");
}

QTEST_MAIN(tst_ClipCommands)
#include "tst_ClipCommands.moc"
