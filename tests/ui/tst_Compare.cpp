/*
 * Tests the commands that compare the program's data with a simulated radio or with a data file,
 * including the verify step after a write. Because RunCommand opens its dialogs modally, a
 * ModalDriver polls for the active modal window and passes each new one once to a handler.
 * readAndRecord starts the read dialog when it needs a click, and records what the comparison
 * dialog showed before closing it. After RunCommand returns, each test checks the windows seen,
 * the presenter's messages and that the program's data did not change. Some tests also check the
 * backup kept from the read and the programming log.
 */
#include "link/LinkRig.h"
#include "link/ReadSequence.h"
#include "link/WriteSequence.h"
#include "radio/Backups.h"
#include "radio/DataCompare.h"
#include "radio/DataFile.h"
#include "radio/ProgrammingLog.h"
#include "support/DataHome.h"
#include "support/TempDir.h"
#include "ui/FileDialogAnswers.h"
#include "ui/dialogs/Compare.h"
#include "ui/exchange/ReadRadio.h"
#include "ui/exchange/WriteRadio.h"
#include "ui/grid/ChInfo.h"
#include "ui/main/MainFrm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Handles each modal window once while it lives: what handle returns true for counts as seen.
class ModalDriver : public QObject {
public:
    // The timer fires from whatever event loop is running, including the one a modal dialog runs
    // while RunCommand is still waiting, so handlers act inside that call.
    explicit ModalDriver(std::function<void(QWidget *)> handle) : m_handle(std::move(handle)) {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // m_handled is a QPointer and turns null once the handled window is destroyed; a later
            // dialog, even one at the same address, is then treated as new.
            if (!modal || modal == m_handled)
                return;
            // Recorded before the handler runs, so a tick during an event loop inside the handler
            // does not handle the same window twice.
            m_handled = modal;
            seen << modal->objectName();
            m_handle(modal);
        });
        m_timer.start();
    }
    // Object names of the modal windows in the order they appeared, each once.
    QStringList seen;

private:
    std::function<void(QWidget *)> m_handle;
    QTimer m_timer;
    QPointer<QWidget> m_handled;
};

// What the comparison dialog showed before it was closed.
struct Shown {
    // Title, summary label, every listed line, and the clipboard text after Copy.
    QString title;
    QString summary;
    QStringList lines;
    QString copied;
};

// Presses OK in a read dialog (unless it starts by itself) and records and closes the
// comparison dialog, after copying its first two lines.
std::function<void(QWidget *)> readAndRecord(Shown &shown) {
    // Captures shown by reference: every test declares its Shown before the driver and reads it
    // only after the driver's scope ends.
    return [&shown](QWidget *modal) {
        if (auto *read = qobject_cast<TfReadRadio *>(modal)) {
            // A failed read leaves its dialog open for another try; the user gives up.
            QObject::connect(&read->session(), &TLinkSession::attemptEnded, read,
                             [read](bool completed) {
                                 // Without this, a failed read would keep its dialog open and
                                 // RunCommand would never return.
                                 if (!completed)
                                     read->reject();
                             });
            if (!read->StartsAtOnce)
                QTimer::singleShot(0, read, [read] {
                    QTRY_VERIFY_WITH_TIMEOUT(read->session().isPortOpen(), kExchangeBound);
                    read->btnOk->click();
                });
        } else if (auto *compare = qobject_cast<TfCompare *>(modal)) {
            shown.title = compare->windowTitle();
            shown.summary = compare->lResult->text();
            for (int row = 0; row < compare->lbDiff->count(); ++row)
                shown.lines << compare->lbDiff->item(row)->text();
            // Items are selected last-first, yet the tests expect the copy to hold the first two
            // lines in list order; with fewer than two lines nothing is selected.
            if (compare->lbDiff->count() >= 2) {
                compare->lbDiff->item(1)->setSelected(true);
                compare->lbDiff->item(0)->setSelected(true);
            }
            compare->btnCopy->click();
            shown.copied = QApplication::clipboard()->text();
            compare->btnClose->click();
        }
    };
}

struct WindowRig {
    // The radio image is set before the window exists, taken from the first known model and its
    // default band.
    WindowRig(RadioSimulator::Options options = {}) : link(options) {
        const RadioModel &uhf = *link.db.KnownModels->ModelAt(0);
        link.radio->setImage(
            SampleImage(uhf.ModelCode, link.db.KnownBands->BandCodeOf(uhf.DefaultBand)));
        window = std::make_unique<TfMainFrm>(link.db);
        window->BackupFolder = link.folder.file("backups");
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("main window not exposed");
        link.db.All->ComPort = link.radio->portPath(); // the first show settles on a listed port
    }
    TChannelTable &table() { return window->ChInfo()->Table(); }
    // A channel as the grid makes it when a receive frequency is typed into an empty row.
    void addChannel(int channel, const QString &rx) {
        const int row = TChannelTable::RowOf(channel);
        table().SetDisplayText(TChannelTable::ColRx, row, rx);
        table().FillNewChannel(row, window->ChInfo()->Texts());
    }
    QString rx(int channel) {
        return table().DisplayText(TChannelTable::ColRx, TChannelTable::RowOf(channel));
    }

    LinkRig link;
    std::unique_ptr<TfMainFrm> window;
};

} // namespace

class tst_Compare : public QObject {
    Q_OBJECT
private slots:
    void compareLeavesTheDataAndListsTheDifferences();
    void failedReadShowsOnlyItsOwnMessage();
    void verifyAfterWriteReadsBackWhatWasWritten();
    void verifyOfANumberedRadioComparesItsOwnLines();
    void dialogTakesItsTextsFromTheLanguageFile();
    void compareWithFileLeavesTheDataAndListsTheDifferences_data();
    void compareWithFileLeavesTheDataAndListsTheDifferences();
};

void tst_Compare::compareLeavesTheDataAndListsTheDifferences() {
    WindowRig rig;
    QVERIFY(rig.link.started);
    ProgramData &db = rig.link.db;
    rig.addChannel(2, QStringLiteral("460.00000"));
    db.EnMsg->LineA = QStringLiteral("OURS");
    db.All->Modified = false;
    const FunctionSettings funBefore = *db.Fun;
    const QString modelBefore = db.All->ModelCode;

    Shown shown;
    {
        ModalDriver driver(readAndRecord(shown));
        rig.window->RunCommand(TfMainFrm::CmdCompare);
        // A read dialog, then the comparison; the presenter shows only the read's own success
        // message.
        QCOMPARE(driver.seen, QStringList({"fCompareRadio", "fCompare"}));
    }
    QCOMPARE(rig.link.presenter.texts(), QStringList{db.Language->ReadOk});

    // Nothing of the program's data changed.
    QVERIFY(!db.All->Modified);
    QCOMPARE(db.All->ModelCode, modelBefore);
    QCOMPARE(db.EnMsg->LineA, QStringLiteral("OURS"));
    QCOMPARE(db.Fun->SquelchLevel, funBefore.SquelchLevel);
    QCOMPARE(rig.rx(1), QString());
    QCOMPARE(rig.rx(2), QStringLiteral("460.00000"));

    // The radio holds channels 1, 3 and 16, settings of its own and two message lines.
    QVERIFY(shown.lines.size() > 5);
    QCOMPARE(shown.lines.mid(0, 4), QStringList({
                                        "Channel 1: empty in the data",
                                        "Channel 2: empty in the radio",
                                        "Channel 3: empty in the data",
                                        "Channel 16: empty in the data",
                                    }));
    QVERIFY(shown.lines.contains(QStringLiteral(
        "Message line 1: \"OURS\" in the data, \"HELLO RADIO 12345678\" in the radio")));
    QCOMPARE(
        shown.summary,
        QStringLiteral("Differences between the data and the radio: %1").arg(shown.lines.size()));
    // The copied text is the two lines readAndRecord selected, joined by newlines.
    QCOMPARE(shown.copied, shown.lines.mid(0, 2).join('\n'));

    // The radio's data are kept like those of every read.
    const QStringList backups = TBackups(rig.window->BackupFolder).List();
    // The radio's data read for the compare went into exactly one backup.
    QCOMPARE(backups.size(), 1);
    ProgramData kept;
    // The backup is loaded into a separate ProgramData and table, so the window's data stay
    // untouched by the check.
    MakeScratchCopy(db, kept);
    TChannelTable keptTable;
    const ChannelTexts texts = rig.window->ChInfo()->Texts();
    RadioData keptData = kept.Data(keptTable, texts);
    QCOMPARE(LoadDataFile(keptData, backups.constFirst()), DataFileResult::Ok);
    QCOMPARE(kept.EnMsg->LineA, QStringLiteral("HELLO RADIO 12345678"));
}

// With the simulator's nowake fault the read fails, the read dialog is rejected, no comparison
// window opens, and only ComError is shown.
void tst_Compare::failedReadShowsOnlyItsOwnMessage() {
    RadioSimulator::Options options;
    options.faults = *RadioSimulator::ParseFaults("nowake");
    WindowRig rig(options);
    QVERIFY(rig.link.started);
    Shown shown;
    {
        ModalDriver driver(readAndRecord(shown));
        rig.window->RunCommand(TfMainFrm::CmdCompare);
        QCOMPARE(driver.seen, QStringList({"fCompareRadio"}));
    }
    QCOMPARE(rig.link.presenter.texts(), QStringList{rig.link.db.Language->ComError});
    QVERIFY(!rig.link.db.All->Modified);
}

// Verify must be disabled until the write succeeds; it then reads back and compares, finding no
// difference, and leaves Modified set as it was before.
void tst_Compare::verifyAfterWriteReadsBackWhatWasWritten() {
    WindowRig rig;
    QVERIFY(rig.link.started);
    rig.addChannel(4, QStringLiteral("455.00000"));
    rig.link.db.All->Modified = true;

    Shown shown;
    bool verifyOffBeforeWrite = false;
    bool verifyOnAfterWrite = false;
    {
        ModalDriver driver([&](QWidget *modal) {
            if (auto *write = qobject_cast<TfWriteRadio *>(modal)) {
                verifyOffBeforeWrite = !write->btnVerify->isEnabled();
                // Deferred so the handler returns before the exchange starts; the guard rejects
                // the dialog if a QTRY fails and leaves the lambda early, and is dismissed before
                // Verify is pressed.
                QTimer::singleShot(0, write, [&, write] {
                    // Whatever fails here, the dialog must not stay open for ever.
                    auto giveUp = qScopeGuard([write] { write->reject(); });
                    QTRY_VERIFY_WITH_TIMEOUT(write->session().isPortOpen(), kExchangeBound);
                    write->btnOk->click();
                    QTRY_VERIFY_WITH_TIMEOUT(write->btnVerify->isEnabled(), kExchangeBound);
                    verifyOnAfterWrite = true;
                    giveUp.dismiss();
                    write->btnVerify->click();
                });
                return;
            }
            readAndRecord(shown)(modal);
        });
        rig.window->RunCommand(TfMainFrm::CmdWrite);
        QCOMPARE(driver.seen, QStringList({"fWriteRadio", "fCompareRadio", "fCompare"}));
    }
    QVERIFY(verifyOffBeforeWrite);
    QVERIFY(verifyOnAfterWrite);
    QCOMPARE(rig.link.presenter.texts(),
             QStringList({rig.link.db.Language->WriteOk, rig.link.db.Language->ReadOk}));
    QCOMPARE(shown.lines, QStringList());
    QCOMPARE(shown.summary, QStringLiteral("The radio holds the same data."));
    QVERIFY(rig.link.db.All->Modified);
}

// With numbering on at 42, the written line is filled in per radio while the program keeps the
// template; the log must hold a write and a verify with the same hash.
void tst_Compare::verifyOfANumberedRadioComparesItsOwnLines() {
    WindowRig rig;
    QVERIFY(rig.link.started);
    // Kept alive for the whole test, through the write, the verify and the log read.
    const DataHome home(rig.link.folder.file("data"));
    rig.link.db.EnMsg->LineA = QStringLiteral("UNIT {nnn}");

    Shown shown;
    {
        ModalDriver driver([&](QWidget *modal) {
            if (auto *write = qobject_cast<TfWriteRadio *>(modal)) {
                QTimer::singleShot(0, write, [write] {
                    auto giveUp = qScopeGuard([write] { write->reject(); });
                    QTRY_VERIFY_WITH_TIMEOUT(write->session().isPortOpen(), kExchangeBound);
                    write->cbNumber->setChecked(true);
                    write->seNumber->setValue(42);
                    write->btnOk->click();
                    QTRY_VERIFY_WITH_TIMEOUT(write->btnVerify->isEnabled(), kExchangeBound);
                    giveUp.dismiss();
                    write->btnVerify->click();
                });
                return;
            }
            readAndRecord(shown)(modal);
        });
        rig.window->RunCommand(TfMainFrm::CmdWrite);
        QCOMPARE(driver.seen, QStringList({"fWriteRadio", "fCompareRadio", "fCompare"}));
    }
    // The radio holds "UNIT 042", which is what was written: no difference.
    QCOMPARE(shown.lines, QStringList());
    QCOMPARE(rig.link.db.EnMsg->LineA, QStringLiteral("UNIT {nnn}"));
    const QList<LogRecord> log = TProgrammingLog().Read();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0).operation, QStringLiteral("write"));
    QCOMPARE(log.at(0).lineA, QStringLiteral("UNIT 042"));
    QCOMPARE(log.at(1).operation, QStringLiteral("verify"));
    QCOMPARE(log.at(1).result, QStringLiteral("same"));
    QVERIFY(!log.at(0).hash.isEmpty());
    QCOMPARE(log.at(1).hash, log.at(0).hash);

    // Verify closed the dialog: opened again for the next radio, it goes on from 43.
    WriteNumbering reopened;
    {
        ModalDriver driver([&](QWidget *modal) {
            if (auto *write = qobject_cast<TfWriteRadio *>(modal)) {
                reopened = write->Numbering();
                // Only the dialog's numbering is read; rejecting it sends nothing to the radio.
                write->reject();
            }
        });
        rig.window->RunCommand(TfMainFrm::CmdWrite);
        QCOMPARE(driver.seen, QStringList{"fWriteRadio"});
    }
    QVERIFY(reopened.on);
    QCOMPARE(reopened.next, 43);
}

// Built directly from an AppState naming Chinese, with its language file copied into the folder;
// the title and button come from the file, while the summary and lines are shown as passed.
void tst_Compare::dialogTakesItsTextsFromTheLanguageFile() {
    TestFolder folder;
    QFile chinese(QStringLiteral(RVK48_RESOURCES "/Chinese.Ini"));
    QVERIFY(chinese.open(QIODevice::ReadOnly));
    folder.write("Chinese.Ini", chinese.readAll());
    AppState all;
    all.AppPath = folder.path();
    all.LangName = QStringLiteral("Chinese");
    TfCompare dialog(all, QStringLiteral("summary"), {QStringLiteral("one")});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("与电台比较"));
    QCOMPARE(dialog.btnCopy->text(), QStringLiteral("复制(&C)"));
    QCOMPARE(dialog.lbDiff->item(0)->text(), QStringLiteral("one"));
    QCOMPARE(dialog.lResult->text(), QStringLiteral("summary"));
}

// A file is either a name in the test's folder or an absolute path; seen lists the modal windows,
// and an empty summary means no comparison is expected.
void tst_Compare::compareWithFileLeavesTheDataAndListsTheDifferences_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("summary");
    const QStringList compared = {"fCompare"};
    QTest::newRow("a channel more in the data")
        << "before.dat" << compared << QStringList{"Channel 3: empty in the second file"}
        << "Differences between the two files: 1";
    QTest::newRow("identical") << "after.dat" << compared << QStringList()
                               << "The two files hold the same data.";
    QTest::newRow("other model")
        << QStringLiteral(RVK48_FIXTURES "/startup-R151.dat") << compared
        << QStringList{"The files are for different models (R451 and R151): their data are not "
                       "compared."}
        << "Differences between the two files: 1";
    // The file's own message says why; no comparison is shown.
    QTest::newRow("damaged") << "bad.dat" << QStringList() << QStringList() << "";
}

// before.dat holds channel 2 and after.dat holds channels 2 and 3, the same as the program once
// channel 3 is added; bad.dat is 100 identical bytes that are not a data file.
void tst_Compare::compareWithFileLeavesTheDataAndListsTheDifferences() {
    QFETCH(QString, file);
    QFETCH(QStringList, seen);
    QFETCH(QStringList, lines);
    QFETCH(QString, summary);
    WindowRig rig;
    ProgramData &db = rig.link.db;
    TestFolder folder;
    const ChannelTexts texts = rig.window->ChInfo()->Texts();
    rig.addChannel(2, QStringLiteral("460.00000"));
    RadioData before = db.Data(rig.table(), texts);
    QCOMPARE(SaveDataFile(before, folder.file("before.dat")), DataFileResult::Ok);
    rig.addChannel(3, QStringLiteral("461.00000"));
    RadioData after = db.Data(rig.table(), texts);
    QCOMPARE(SaveDataFile(after, folder.file("after.dat")), DataFileResult::Ok);
    folder.write("bad.dat", QByteArray(100, char(0xFF)));
    // Set so the checks below show that the compare neither clears Modified nor adopts the file as
    // the program's data file.
    db.All->Modified = true;
    const QString path = file.startsWith(QLatin1Char('/')) ? file : folder.file(file);

    Shown shown;
    {
        FileDialogAnswers answers({path});
        ModalDriver driver(readAndRecord(shown));
        rig.window->RunCommand(TfMainFrm::CmdCompareFile);
        QCOMPARE(answers.seen, QStringList{"odOpen"});
        // answers stands in for the open dialog; if a window by that name also reaches the driver,
        // it is dropped before the comparison.
        driver.seen.removeAll(QStringLiteral("odOpen"));
        QCOMPARE(driver.seen, seen);
    }
    QCOMPARE(shown.lines, lines);
    if (!summary.isEmpty()) {
        QCOMPARE(shown.title, QStringLiteral("Compare With File"));
        // The summary names the second file by the full path that was chosen.
        QCOMPARE(shown.summary, summary + QStringLiteral("\nFirst: the program's data. Second: ") +
                                    path + QLatin1Char('.'));
        QVERIFY(rig.link.presenter.texts().isEmpty());
    } else {
        // A damaged file shows only FileError and no comparison.
        QCOMPARE(rig.link.presenter.texts(), QStringList{db.Language->FileError});
    }
    // The program's data stay as they were.
    QVERIFY(db.All->Modified);
    QVERIFY(rig.window->DataFileName.isEmpty());
    QCOMPARE(db.All->ModelCode, QStringLiteral("R451"));
    QCOMPARE(rig.rx(3), QStringLiteral("461.00000"));
}

QTEST_MAIN(tst_Compare)
#include "tst_Compare.moc"
