/*
 * Appends one JSON object a line to a programming log file and reads the records back for display
 * and export. Before each append the file is renamed to a ".1" file once it would grow past the
 * rotation size. Reading then joins the rotated file and the current one. Parse accepts a line
 * only when it has a usable time and an operation, and counts the others as skipped. Free
 * functions add the data hash, the difference count in the detail and the program-wide append that
 * reports its first failure.
 */
#include "radio/ProgrammingLog.h"

#include "app/MsgBox.h"
#include "lang/Language.h"
#include "radio/Backups.h"
#include "radio/DataFile.h"
#include "radio/DelimitedText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

#include <utility>

namespace {

// The log's field names; a reader takes a line only when it has a time and an operation.
const QString kTime = QStringLiteral("time");
const QString kOperation = QStringLiteral("operation");
const QString kPort = QStringLiteral("port");
const QString kModel = QStringLiteral("model");
const QString kFile = QStringLiteral("file");
const QString kHash = QStringLiteral("hash");
const QString kLineA = QStringLiteral("lineA");
const QString kLineB = QStringLiteral("lineB");
const QString kResult = QStringLiteral("result");
const QString kDetail = QStringLiteral("detail");
const QString kMs = QStringLiteral("ms");

// The hash kept is the first 16 hex digits of a SHA-256 digest.
constexpr int kHashDigits = 16;
// No record comes near this; a longer line is not one of ours and is not parsed.
constexpr qsizetype kMaxLine = 64 * 1024;

QString orDash(const QString &text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

TProgrammingLog::TProgrammingLog(QString folder, qint64 rotateBytes)
    : m_folder(std::move(folder)), m_rotateBytes(rotateBytes) {}

// The parent of the backups' default path.
QString TProgrammingLog::DefaultFolder() {
    return QFileInfo(TBackups::DefaultFolder()).path();
}

QString TProgrammingLog::FilePath() const {
    return QDir(m_folder).filePath(QLatin1String(kFileName));
}

QString TProgrammingLog::RotatedPath() const {
    return FilePath() + QStringLiteral(".1");
}

// Compact JSON never contains a raw newline, so one record stays one line; times are written in
// UTC with milliseconds.
QByteArray TProgrammingLog::FormatLine(const LogRecord &record) {
    const QJsonObject object{
        {kTime, record.time.toUTC().toString(Qt::ISODateWithMs)},
        {kOperation, record.operation},
        {kPort, record.port},
        {kModel, record.model},
        {kFile, record.file},
        {kHash, record.hash},
        {kLineA, record.lineA},
        {kLineB, record.lineB},
        {kResult, record.result},
        {kDetail, record.detail},
        {kMs, record.durationMs},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// Returns true when there is nothing to rotate. For example, with a rotation size of 1000, a
// 980-byte file and a 30-byte line, the sum 1010 passes the limit, so the file is renamed.
bool TProgrammingLog::rotateIfFull(qint64 adding) const {
    const QFileInfo current(FilePath());
    if (!current.exists() || current.size() == 0 || current.size() + adding <= m_rotateBytes)
        return true;
    // The old rotated file is removed first, as QFile::rename does not overwrite an existing
    // target.
    QFile::remove(RotatedPath());
    // Another program may have rotated it a moment ago; then the new file is already there.
    return QFile::rename(FilePath(), RotatedPath()) || !QFile::exists(FilePath()) ||
           QFileInfo(FilePath()).size() + adding <= m_rotateBytes;
}

bool TProgrammingLog::Append(const LogRecord &record, QString *error) const {
    // Stores the reason only when the caller asked for one, and always yields false.
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!QDir().mkpath(m_folder))
        return fail(
            QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(m_folder)));
    QByteArray line = FormatLine(record);
    rotateIfFull(line.size());
    QFile file(FilePath());
    // Unbuffered: the whole line goes to the system in one write, at the end of the file
    // whoever else appends.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()),
                                                 file.errorString()));
    // A line cut short by a crash or a full disk must not swallow the record that follows it.
    const qint64 size = file.size();
    // Reads the file's last byte; if it is not a newline, the new line starts on a line of its
    // own.
    if (size > 0 && file.seek(size - 1)) {
        char last = '\n';
        if (file.read(&last, 1) == 1 && last != '\n')
            line.prepend('\n');
    }
    // A short write or a failed flush reports the file's error string.
    if (file.write(line) != line.size() || !file.flush())
        return fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()),
                                                 file.errorString()));
    return true;
}

QList<LogRecord> TProgrammingLog::Parse(const QByteArray &bytes, int *skipped) {
    QList<LogRecord> records;
    int bad = 0;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        // Trimming also drops a '\r', so lines ending in CRLF parse the same.
        const QByteArrayView line = QByteArrayView(bytes).sliced(from, end - from).trimmed();
        from = end + 1;
        if (line.isEmpty())
            continue;
        if (line.size() > kMaxLine) {
            ++bad;
            continue;
        }
        // Text that is not JSON gives an empty object, whose missing time then makes the line
        // count as skipped.
        const QJsonObject object = QJsonDocument::fromJson(line.toByteArray()).object();
        LogRecord record;
        record.time = QDateTime::fromString(object.value(kTime).toString(), Qt::ISODateWithMs);
        record.operation = object.value(kOperation).toString();
        // Only times that write back as they were read: four-digit years in UTC.
        const int year = record.time.toUTC().date().year();
        // Rejects an invalid time, a missing operation, or a year outside 1 to 9999.
        if (!record.time.isValid() || year < 1 || year > 9999 || record.operation.isEmpty()) {
            ++bad;
            continue;
        }
        // The other fields are optional; an absent one reads as empty, or as 0 for the duration.
        record.port = object.value(kPort).toString();
        record.model = object.value(kModel).toString();
        record.file = object.value(kFile).toString();
        record.hash = object.value(kHash).toString();
        record.lineA = object.value(kLineA).toString();
        record.lineB = object.value(kLineB).toString();
        record.result = object.value(kResult).toString();
        record.detail = object.value(kDetail).toString();
        record.durationMs = object.value(kMs).toInteger();
        records.append(record);
    }
    if (skipped)
        *skipped = bad;
    return records;
}

QList<LogRecord> TProgrammingLog::Read(int *skipped) const {
    QList<LogRecord> records;
    int bad = 0;
    // The rotated file comes first, so older records come before newer ones; a file that cannot be
    // opened is passed over.
    for (const QString &path : {RotatedPath(), FilePath()}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        int badHere = 0;
        records += Parse(file.readAll(), &badHere);
        bad += badHere;
    }
    if (skipped)
        *skipped = bad;
    return records;
}

// Uses CRLF line ends and the local time. Durations are in seconds with two decimals: 1530 ms
// becomes "1.53".
QString TProgrammingLog::CsvText(const QList<LogRecord> &records) {
    const QChar comma(QLatin1Char(','));
    QString text =
        JoinDelimitedFields(
            {QStringLiteral("Time"), QStringLiteral("Operation"), QStringLiteral("Port"),
             QStringLiteral("Model"), QStringLiteral("File"), QStringLiteral("Hash"),
             QStringLiteral("Message A"), QStringLiteral("Message B"), QStringLiteral("Result"),
             QStringLiteral("Detail"), QStringLiteral("Seconds")},
            comma) +
        QStringLiteral("\r\n");
    for (const LogRecord &r : records)
        text += JoinDelimitedFields({r.time.toLocalTime().toString(Qt::ISODate), r.operation,
                                     r.port, r.model, r.file, r.hash, r.lineA, r.lineB, r.result,
                                     r.detail, QString::number(r.durationMs / 1000.0, 'f', 2)},
                                    comma) +
                QStringLiteral("\r\n");
    return text;
}

// Empty optional fields show as "-". The detail is put in parentheses after the result. The
// message lines are added in quotes only when either is set.
QString TProgrammingLog::TextLine(const LogRecord &r) {
    QString result = r.result;
    if (!r.detail.isEmpty())
        result += QStringLiteral(" (%1)").arg(r.detail);
    QString line =
        QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8 s")
            .arg(r.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), r.operation,
                 orDash(r.port), orDash(r.model), orDash(r.file), orDash(r.hash), result)
            .arg(r.durationMs / 1000.0, 0, 'f', 2);
    if (!r.lineA.isEmpty() || !r.lineB.isEmpty())
        line += QStringLiteral("  \"%1\" \"%2\"").arg(r.lineA, r.lineB);
    return line;
}

QString DifferencesDetail(qsizetype count) {
    return QStringLiteral("%1 differences").arg(count);
}

// The reverse of DifferencesDetail: "12 differences" gives 12. Any other text, or more than nine
// digits, gives nullopt.
std::optional<qsizetype> DifferencesInDetail(const QString &detail) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,9}) differences$"));
    const QRegularExpressionMatch match = form.match(detail);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

QString DataHash(const RadioData &data) {
    const std::optional<QByteArray> bytes = EncodeUnstampedCopy(data);
    // Data that cannot be encoded gets an empty hash.
    if (!bytes)
        return QString();
    return QString::fromLatin1(
        QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex().left(kHashDigits));
}

void AppendToProgrammingLog(LogRecord record, const TLanguage &language) {
    // Stamps the time here, overwriting any time the caller set.
    record.time = QDateTime::currentDateTimeUtc();
    const TProgrammingLog log;
    QString error;
    if (log.Append(record, &error))
        return;
    // Shared for the whole run: only the first failed append shows a message box, and later
    // failures pass silently.
    static bool told = false;
    if (told)
        return;
    told = true;
    ShowMsgBox({QStringLiteral("LogError"), log.FilePath()}, language.Caution,
               language.LogError + QLatin1Char(' ') + error, MsgBoxKind::Info);
}
