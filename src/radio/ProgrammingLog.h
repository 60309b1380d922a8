#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class TLanguage;
struct RadioData;

// One exchange with a radio as the programming log keeps it.
struct LogRecord {
    QDateTime time;    // when it ended, in UTC
    QString operation; // "read", "write", "verify" or "compare"
    QString port;
    QString model;
    QString file;  // the data file written or saved, empty when there is none
    QString hash;  // DataHash of what was written or read, empty when nothing went across
    QString lineA; // the message lines written (a write only)
    QString lineB;
    QString result; // "ok", "failed", "cancelled", or a comparison's "same" / "different"
    QString detail; // how many differences a comparison found, why a write was refused
    qint64 durationMs = 0;

    bool operator==(const LogRecord &other) const = default;
};

// The programming log: a record of every read, write, verify and compare, by the window
// program and rvk48ctl alike, in the user's data folder beside the backups. One JSON object a
// line, each line added with a single write in append mode, so that a crash or a full disk
// costs at most the line being added; a reader skips a line it cannot take. Past kRotateBytes
// the file moves to "<name>.1" (replacing the one before) and a new one starts.
class TProgrammingLog {
public:
    static constexpr qint64 kRotateBytes = 1024 * 1024;
    static constexpr const char *kFileName = "programming-log.jsonl";

    explicit TProgrammingLog(QString folder = DefaultFolder(), qint64 rotateBytes = kRotateBytes);

    // The program's own data folder, the one that holds the backups folder.
    static QString DefaultFolder();

    QString FilePath() const;
    QString RotatedPath() const;

    // Adds one record; false and the reason when it could not be written whole.
    bool Append(const LogRecord &record, QString *error = nullptr) const;

    // The records of the rotated file and the current one, oldest first. Lines that are not a
    // record (a torn last line, another program's junk) are skipped and counted.
    QList<LogRecord> Read(int *skipped = nullptr) const;

    static QByteArray FormatLine(const LogRecord &record);
    // The records of a log file's bytes; never fails.
    static QList<LogRecord> Parse(const QByteArray &bytes, int *skipped = nullptr);
    // Spreadsheet form with a header row; commas, quotes and line breaks quoted.
    static QString CsvText(const QList<LogRecord> &records);
    // One line per record, in the columns rvk48ctl prints.
    static QString TextLine(const LogRecord &record);

private:
    bool rotateIfFull(qint64 adding) const;

    QString m_folder;
    qint64 m_rotateBytes;
};

// The detail a comparison that found differences leaves in the log, and back: the count of such
// a detail, nothing for any other.
QString DifferencesDetail(qsizetype count);
std::optional<qsizetype> DifferencesInDetail(const QString &detail);

// A short hash of what a radio holds after a write of these data or a read that gave them: the
// first 16 hex digits of the SHA-256 of the memory image in data file form, without the file's
// time stamp. A write and a read-back of the same data give the same hash. Empty when the data
// cannot be encoded.
QString DataHash(const RadioData &data);

// Adds a record to the log of the user's data folder, stamped now. A log that cannot be written
// is told once per run through the message seam and fails nothing: the radios are programmed
// all the same.
void AppendToProgrammingLog(LogRecord record, const TLanguage &language);
