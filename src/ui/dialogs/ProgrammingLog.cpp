/*
 * Shows the programming log as a read-only table with one row per record, newest first, a record
 * count below it, and buttons to export CSV or to close. The records are read once in the
 * constructor. The table shows their stored codes as the language's words, while the export writes
 * the records as TProgrammingLog::CsvText renders them. On the first show, the language is applied
 * and the columns and the window are sized again for the translated titles.
 */
#include "ui/dialogs/ProgrammingLog.h"

#include "app/MsgBox.h"
#include "lang/Language.h"
#include "lang/widgets/ApplyLanguage.h"
#include "radio/ProgramData.h"
#include "ui/dialogs/ColumnFit.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Built on first use; its ten titles set the table's column count, and RowTexts returns one text
// per title in the same order.
const QStringList &ColumnTitles() {
    static const QStringList titles{
        QStringLiteral("Time"),      QStringLiteral("Operation"), QStringLiteral("Port"),
        QStringLiteral("Model"),     QStringLiteral("File"),      QStringLiteral("Hash"),
        QStringLiteral("Message A"), QStringLiteral("Message B"), QStringLiteral("Result"),
        QStringLiteral("Seconds"),
    };
    return titles;
}

// The log keeps fixed English codes, shared with rvk48ctl; the table shows them in the window's
// language. A code this program does not know (a newer program's) is shown as stored.
QString LogWord(const QString &code, const TLanguage &texts) {
    const std::pair<const char *, const QString *> words[] = {
        {"read", &texts.LogRead},
        {"write", &texts.LogWrite},
        {"verify", &texts.LogVerify},
        {"compare", &texts.LogCompare},
        {"ok", &texts.LogOk},
        {"failed", &texts.LogFailed},
        {"cancelled", &texts.LogCancelled},
        {"same", &texts.LogSame},
        {"different", &texts.LogDifferent},
    };
    // The match is exact and case-sensitive: "OK" is not "ok", so it is shown as stored.
    for (const auto &[known, word] : words)
        if (code == QLatin1String(known))
            return *word;
    return code;
}

// A comparison's detail is its count of differences; any other detail (why rvk48ctl could not
// write) is the program's own wording and stays as it was written.
QString LogDetail(const QString &detail, const TLanguage &texts) {
    const std::optional<qsizetype> differences = DifferencesInDetail(detail);
    // Example: if DifferencesInDetail finds 3, the cell shows LogDifferences with %1 replaced by
    // 3; otherwise the detail is shown unchanged.
    return differences ? texts.LogDifferences.arg(*differences) : detail;
}

QStringList RowTexts(const LogRecord &r, const TLanguage &texts) {
    QString result = LogWord(r.result, texts);
    // Example: result "failed" with detail "port busy" shows the language's failed word followed
    // by " (port busy)".
    if (!r.detail.isEmpty())
        result += QStringLiteral(" (%1)").arg(LogDetail(r.detail, texts));
    // The stored time is shown in local time; a durationMs of 1234 shows as "1.23" seconds.
    return {r.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            LogWord(r.operation, texts),
            r.port,
            r.model,
            r.file,
            r.hash,
            r.lineA,
            r.lineB,
            result,
            QString::number(r.durationMs / 1000.0, 'f', 2)};
}

} // namespace

// The records are read once into m_records, which both the table and the export use.
TfProgrammingLog::TfProgrammingLog(ProgramData &db, const TProgrammingLog &log, QWidget *parent)
    : QDialog(parent), m_db(db), m_records(log.Read()) {
    setObjectName(QStringLiteral("fProgrammingLog"));
    setWindowTitle(QStringLiteral("Programming Log"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    gvLog = new QTableWidget(0, int(ColumnTitles().size()), this);
    gvLog->setObjectName(QStringLiteral("gvLog"));
    gvLog->setHorizontalHeaderLabels(ColumnTitles());
    gvLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gvLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    gvLog->verticalHeader()->setVisible(false);
    lCount = new QLabel(this);
    lCount->setObjectName(QStringLiteral("lCount"));
    btnExport = new QPushButton(QStringLiteral("&Export CSV..."), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    // Not auto-default, so Enter still presses Close after Export has had the focus.
    btnExport->setAutoDefault(false);
    btnExport->setEnabled(!m_records.isEmpty());
    btnClose = new QPushButton(QStringLiteral("C&lose"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lCount);
    buttons->addStretch();
    buttons->addWidget(btnExport);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gvLog, 1);
    layout->addLayout(buttons);
    resize(900, 420);
    fillTable();

    connect(btnExport, &QPushButton::clicked, this, &TfProgrammingLog::btnExportClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TfProgrammingLog::fillTable() {
    gvLog->setRowCount(int(m_records.size()));
    // Newest first: the radio just programmed is what one looks for.
    for (int row = 0; row < m_records.size(); ++row) {
        // Row 0 takes the last record: with 5 records, row 0 shows record 4 and row 4 shows record
        // 0.
        const QStringList texts =
            RowTexts(m_records.at(m_records.size() - 1 - row), *m_db.Language);
        for (int column = 0; column < texts.size(); ++column)
            gvLog->setItem(row, column, new QTableWidgetItem(texts.at(column)));
    }
    // Fitted here for the built-in titles; showEvent fits again after the language has changed
    // them.
    FitColumnsToContents(gvLog->horizontalHeader());
    lCount->setText(m_db.Language->LogCount.arg(m_records.size()));
}

bool TfProgrammingLog::ExportCsv(const QString &path) {
    const QByteArray csv = TProgrammingLog::CsvText(m_records).toUtf8();
    // Written whole or not at all: an earlier export of the same name survives a failure.
    QSaveFile file(path);
    // Every step must succeed, and a short write counts as a failure. Without commit, QSaveFile
    // discards its temporary file, leaving the target as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() && file.commit())
        return true;
    ShowMsgBox({QStringLiteral("CsvWriteError")}, m_db.Language->Caution,
               m_db.Language->CsvWriteError.arg(QDir::toNativeSeparators(path), file.errorString()),
               MsgBoxKind::Info);
    return false;
}

void TfProgrammingLog::btnExportClick() {
    QFileDialog dialog(this, TitleOfCaption(btnExport->text()));
    dialog.setObjectName(QStringLiteral("sdExportLog"));
    dialog.setNameFilter(QStringLiteral("CSV (*.csv)"));
    // The default suffix adds ".csv" to a typed name that has no suffix.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QStringLiteral("programming-log.csv"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ExportCsv(dialog.selectedFiles().constFirst());
}

void TfProgrammingLog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Runs on the first show only.
    ApplyCurrentLanguage(this, *m_db.All, false);
    // The titles of the language may be wider than the built-in ones.
    FitColumnsToContents(gvLog->horizontalHeader());
    // Widened after the columns are fitted, because WidenForColumns measures the header's
    // sections.
    WidenForColumns(this, gvLog->horizontalHeader());
}
