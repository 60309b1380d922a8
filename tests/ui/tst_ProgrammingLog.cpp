// File -> Programming Log: the log as a table, newest first, and its CSV export.

#include "DialogTexts.h"
#include "lang/Language.h"
#include "radio/ProgramData.h"
#include "radio/ProgrammingLog.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
#include "ui/dialogs/ProgrammingLog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QtTest>

namespace {

// Builds a log entry on one fixed UTC day at 10:minute, with a fixed port and model and a duration
// of 4000 + minute ms. The minute must be 0 to 59 for the QTime to be valid. For example, minute 3
// gives 10:03 UTC and 4003 ms.
LogRecord record(const QString &operation, const QString &result, int minute) {
    LogRecord r;
    r.time = QDateTime(QDate(2026, 12, 13), QTime(10, minute), Qt::UTC);
    r.operation = operation;
    r.port = QStringLiteral("ttyUSB0");
    r.model = QStringLiteral("R451");
    r.result = result;
    r.durationMs = 4000 + minute;
    return r;
}

// Members are built in declaration order, so folder, db, boxes, log and records all exist before
// the constructor body runs. The body first sets up the program data in the folder, then appends
// the three records to the log file "data", oldest first.
struct Rig {
    Rig() {
        db.DataModuleCreate(folder.path());
        for (const LogRecord &r : records)
            log.Append(r);
    }
    TestFolder folder;
    ProgramData db;
    // Catches the message boxes the dialog would show, so tests can check their keys and texts.
    ScriptedPresenter boxes;
    const TProgrammingLog log{folder.file("data")};
    // The minutes 1, 2 and 3 give the three records rising times, so the newest-first table shows
    // them in the reverse order.
    const QList<LogRecord> records{record("write", "ok", 1), record("write", "failed", 2),
                                   record("compare", "different", 3)};
};

} // namespace

// Lets LogRecord be a column type in the QTest data table of tableSpeaksTheWindowsLanguage.
Q_DECLARE_METATYPE(LogRecord)

class tst_ProgrammingLog : public QObject {
    Q_OBJECT
private slots:
    void tableShowsTheNewestFirst();
    void tableSpeaksTheWindowsLanguage_data();
    void tableSpeaksTheWindowsLanguage();
    void exportWritesEveryRecord();
    void exportThatCannotBeWrittenSaysSo();
    void emptyLogOffersNoExport();
    void everyColumnShowsItsTextAtTheFirstSize_data();
    void everyColumnShowsItsTextAtTheFirstSize();
};

// Row 0 holds the newest record, the compare at minute 3, and row 2 holds the oldest, the first
// write. Column 1 is the operation, 8 the result, 9 the duration and 0 the time.
void tst_ProgrammingLog::tableShowsTheNewestFirst() {
    Rig rig;
    TfProgrammingLog dialog(rig.db, rig.log);
    dialog.show();
    QCOMPARE(dialog.objectName(), QString("fProgrammingLog"));
    QCOMPARE(dialog.gvLog->rowCount(), 3);
    // In the built-in words, as no language file is beside the program: English, as the
    // window's own built-in texts are.
    QCOMPARE(dialog.gvLog->item(0, 1)->text(), QString("Compare"));
    // The stored code "ok" of the oldest record is shown as "OK".
    QCOMPARE(dialog.gvLog->item(2, 8)->text(), QString("OK"));
    QCOMPARE(dialog.gvLog->item(1, 8)->text(), QString("Failed"));
    // The compare took 4003 ms, shown as seconds to two places: "4.00".
    QCOMPARE(dialog.gvLog->item(0, 9)->text(), QString("4.00"));
    // Times are stored in UTC and shown in local time.
    QCOMPARE(dialog.gvLog->item(0, 0)->text(),
             rig.records.at(2).time.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"));
    // With records present, export is offered.
    QVERIFY(dialog.btnExport->isEnabled());
}

// Each row gives a language, one record, and the operation and result texts expected in row 0. A
// record's detail follows the result in parentheses: three differences give "Different (3
// differences)".
void tst_ProgrammingLog::tableSpeaksTheWindowsLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<LogRecord>("record");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("result");
    LogRecord compared = record("compare", "different", 1);
    compared.detail = DifferencesDetail(3);
    LogRecord refused = record("write", "failed", 2);
    refused.detail = QStringLiteral("the radio is a R151"); // rvk48ctl's words, kept as written
    const LogRecord newer = record("erase", "done", 3);     // codes of a newer program
    QTest::newRow("English, differences") << "English" << compared << "Compare"
                                          << "Different (3 differences)";
    QTest::newRow("Chinese, differences")
        << "Chinese" << compared << QStringLiteral("比较") << QStringLiteral("不同 (3 处不同)");
    // A detail that is free text stays in its own words, even under the Chinese texts.
    QTest::newRow("Chinese, refused write") << "Chinese" << refused << QStringLiteral("写入")
                                            << QStringLiteral("失败 (the radio is a R151)");
    QTest::newRow("English, verify cancelled")
        << "English" << record("verify", "cancelled", 4) << "Verify"
        << "Cancelled";
    // Codes the program has no words for are shown as they were stored.
    QTest::newRow("unknown codes") << "English" << newer << "erase"
                                   << "done";
}

// Each row gets its own folder with the shipped language files. The language is loaded into db
// before the dialog is built, so the table is filled in that language. With a single record, row 0
// is that record.
void tst_ProgrammingLog::tableSpeaksTheWindowsLanguage() {
    QFETCH(QString, language);
    QFETCH(LogRecord, record);
    QFETCH(QString, operation);
    QFETCH(QString, result);
    TestFolder folder;
    CopyShippedLanguageFiles(folder);
    ProgramData db;
    db.DataModuleCreate(folder.path());
    db.All->LangName = language;
    LoadLanguage(*db.All, *db.Language);
    const TProgrammingLog log{folder.file("data")};
    QVERIFY(log.Append(record));
    TfProgrammingLog dialog(db, log);
    QCOMPARE(dialog.gvLog->item(0, 1)->text(), operation);
    QCOMPARE(dialog.gvLog->item(0, 8)->text(), result);
}

// The exported file must equal CsvText over the records as they were appended, and a successful
// export shows no message box.
void tst_ProgrammingLog::exportWritesEveryRecord() {
    Rig rig;
    TfProgrammingLog dialog(rig.db, rig.log);
    QVERIFY(dialog.ExportCsv(rig.folder.file("log.csv")));
    QCOMPARE(QString::fromUtf8(rig.folder.read("log.csv")), TProgrammingLog::CsvText(rig.records));
    QVERIFY(rig.boxes.calls().isEmpty());
}

// The target folder does not exist, so the write fails. ExportCsv returns false and shows exactly
// one CsvWriteError box whose text names the file.
void tst_ProgrammingLog::exportThatCannotBeWrittenSaysSo() {
    Rig rig;
    TfProgrammingLog dialog(rig.db, rig.log);
    QVERIFY(!dialog.ExportCsv(rig.folder.file("missing/folder/log.csv")));
    QCOMPARE(rig.boxes.keys(), QStringList{"CsvWriteError"});
    QVERIFY(rig.boxes.texts().constFirst().contains("log.csv"));
}

// A log file that was never written gives no rows and leaves export off.
void tst_ProgrammingLog::emptyLogOffersNoExport() {
    Rig rig;
    TfProgrammingLog dialog(rig.db, TProgrammingLog(rig.folder.file("nothing")));
    QCOMPARE(dialog.gvLog->rowCount(), 0);
    QVERIFY(!dialog.btnExport->isEnabled());
}

// One row uses the built-in texts (no language files copied); the other uses the shipped Chinese
// files.
void tst_ProgrammingLog::everyColumnShowsItsTextAtTheFirstSize_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("built-in") << QString();
    QTest::newRow("Chinese") << "Chinese";
}

// The columns are as wide as their widest text, titles included, and the dialog opens wide
// enough for all of them, as far as the screen allows.
void tst_ProgrammingLog::everyColumnShowsItsTextAtTheFirstSize() {
    QFETCH(QString, language);
    Rig rig;
    // Copying the language files and setting the name and index before the dialog is built makes
    // its titles and cells use the Chinese texts.
    if (!language.isEmpty()) {
        CopyShippedLanguageFiles(rig.folder);
        rig.db.All->LangName = language;
        rig.db.All->LangIndex = 1;
    }
    // A fourth record with every text field long and a six-digit duration, so each column has wide
    // content to fit.
    LogRecord full = record("write", "failed", 4);
    full.file = QStringLiteral("/home/dealer/Documents/customers/acme-fleet-2026.dat");
    full.hash = QStringLiteral("3f2a9c01d4e5b6a7");
    full.lineA = QStringLiteral("ACME UNIT 07");
    full.lineB = QStringLiteral("CALL DISPATCH ON CHANNEL 3");
    full.detail = QStringLiteral("no answer from the radio at block 12");
    full.durationMs = 123456;
    rig.log.Append(full);
    TfProgrammingLog dialog(rig.db, rig.log);
    dialog.show();
    // Waits until the window is on screen, so the header has laid out its section sizes.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QHeaderView *header = dialog.gvLog->horizontalHeader();
    const QAbstractItemView *view = dialog.gvLog; // where the size a column wants is public
    int columns = 0;
    for (int column = 0; column < header->count(); ++column) {
        // A column needs the larger of its widest cell and its title.
        const int wanted =
            std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column));
        QVERIFY2(header->sectionSize(column) >= wanted,
                 qPrintable(QStringLiteral("column %1: %2 of %3")
                                .arg(column)
                                .arg(header->sectionSize(column))
                                .arg(wanted)));
        // Sums the actual widths, to compare them with the viewport below.
        columns += header->sectionSize(column);
    }
    // The dialog may never be wider than the screen's available area. Only when it is narrower
    // than that must the viewport hold every column, since a dialog held at the screen's width may
    // still have to scroll.
    const int available = dialog.screen()->availableGeometry().width();
    QVERIFY(dialog.frameGeometry().width() <= available);
    if (dialog.frameGeometry().width() < available)
        QVERIFY2(
            dialog.gvLog->viewport()->width() >= columns,
            qPrintable(
                QStringLiteral("%1 for %2").arg(dialog.gvLog->viewport()->width()).arg(columns)));
}

QTEST_MAIN(tst_ProgrammingLog)
#include "tst_ProgrammingLog.moc"
