#pragma once

#include "radio/ProgrammingLog.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTableWidget;
class ProgramData;

// File -> Programming Log: the log's records as a table, newest first, and Export CSV for a
// spreadsheet. The main window creates one each time; it reads the log when it is made.
class TfProgrammingLog : public QDialog {
    Q_OBJECT
public:
    TfProgrammingLog(ProgramData &db, const TProgrammingLog &log, QWidget *parent = nullptr);

    QTableWidget *gvLog = nullptr;
    QLabel *lCount = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnClose = nullptr;

    const QList<LogRecord> &Records() const { return m_records; }
    // Writes the records as CSV; false when the file could not be written (told to the user).
    bool ExportCsv(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillTable();
    void btnExportClick();

    ProgramData &m_db;
    QList<LogRecord> m_records;
    bool m_shown = false;
};
