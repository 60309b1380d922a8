// File -> Programming Log: the log as a table, newest first, and its CSV export.

#include "radio/Maindb.h"
#include "radio/ProgrammingLog.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
#include "ui/dialogs/ProgrammingLog.h"

#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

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

struct Rig {
    Rig() {
        db.DataModuleCreate(folder.path());
        for (const LogRecord &r : records)
            log.Append(r);
    }
    TestFolder folder;
    TfMaindb db;
    ScriptedPresenter boxes;
    const TProgrammingLog log{folder.file("data")};
    const QList<LogRecord> records{record("write", "ok", 1), record("write", "failed", 2),
                                   record("compare", "different", 3)};
};

} // namespace

class tst_ProgrammingLog : public QObject {
    Q_OBJECT
private slots:
    void tableShowsTheNewestFirst();
    void exportWritesEveryRecord();
    void exportThatCannotBeWrittenSaysSo();
    void emptyLogOffersNoExport();
};

void tst_ProgrammingLog::tableShowsTheNewestFirst() {
    Rig rig;
    TfProgrammingLog dialog(rig.db, rig.log);
    dialog.show();
    QCOMPARE(dialog.objectName(), QString("fProgrammingLog"));
    QCOMPARE(dialog.gvLog->rowCount(), 3);
    QCOMPARE(dialog.gvLog->item(0, 1)->text(), QString("compare"));
    QCOMPARE(dialog.gvLog->item(2, 8)->text(), QString("ok"));
    QCOMPARE(dialog.gvLog->item(1, 8)->text(), QString("failed"));
    QCOMPARE(dialog.gvLog->item(0, 9)->text(), QString("4.00"));
    QCOMPARE(dialog.gvLog->item(0, 0)->text(),
             rig.records.at(2).time.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"));
    QVERIFY(dialog.btnExport->isEnabled());
}

void tst_ProgrammingLog::exportWritesEveryRecord() {
    Rig rig;
    TfProgrammingLog dialog(rig.db, rig.log);
    QVERIFY(dialog.ExportCsv(rig.folder.file("log.csv")));
    QCOMPARE(QString::fromUtf8(rig.folder.read("log.csv")), TProgrammingLog::CsvText(rig.records));
    QVERIFY(rig.boxes.calls().isEmpty());
}

void tst_ProgrammingLog::exportThatCannotBeWrittenSaysSo() {
    Rig rig;
    TfProgrammingLog dialog(rig.db, rig.log);
    QVERIFY(!dialog.ExportCsv(rig.folder.file("missing/folder/log.csv")));
    QCOMPARE(rig.boxes.keys(), QStringList{"CsvWriteError"});
    QVERIFY(rig.boxes.texts().constFirst().contains("log.csv"));
}

void tst_ProgrammingLog::emptyLogOffersNoExport() {
    Rig rig;
    TfProgrammingLog dialog(rig.db, TProgrammingLog(rig.folder.file("nothing")));
    QCOMPARE(dialog.gvLog->rowCount(), 0);
    QVERIFY(!dialog.btnExport->isEnabled());
}

QTEST_MAIN(tst_ProgrammingLog)
#include "tst_ProgrammingLog.moc"
