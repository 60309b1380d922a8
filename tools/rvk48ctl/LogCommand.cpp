#include "CommandLine.h"
#include "Commands.h"

#include "radio/ProgrammingLog.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <optional>

namespace {

// "2026-12-13" is the start of that day where the user is; a full date and time is taken as
// written ("2026-12-13T10:45", local unless it names its zone).
std::optional<QDateTime> parseSince(const QString &text) {
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid())
        return day.startOfDay();
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (time.isValid())
        return time;
    return std::nullopt;
}

} // namespace

int runLog(const CommandArgs &args) {
    std::optional<QDateTime> since;
    if (args.isSet(QStringLiteral("since"))) {
        since = parseSince(args.value(QStringLiteral("since")));
        if (!since)
            return args.usageError(
                QStringLiteral("--since needs a date such as 2026-12-13 or 2026-12-13T10:45, "
                               "not \"%1\"")
                    .arg(args.value(QStringLiteral("since"))));
    }
    const TProgrammingLog log;
    int skipped = 0;
    QList<LogRecord> records = log.Read(&skipped);
    if (since)
        records.removeIf([&](const LogRecord &record) { return record.time < *since; });
    if (args.isSet(QStringLiteral("json"))) {
        QJsonArray array;
        for (const LogRecord &record : std::as_const(records))
            array.append(QJsonDocument::fromJson(TProgrammingLog::FormatLine(record)).object());
        std::fputs(QJsonDocument(array).toJson(QJsonDocument::Indented).constData(), stdout);
    } else {
        for (const LogRecord &record : std::as_const(records))
            std::printf("%s\n", TProgrammingLog::TextLine(record).toUtf8().constData());
    }
    // Damaged lines are worth knowing about, but the records that are there are the answer.
    if (skipped > 0)
        std::fprintf(stderr, "rvk48ctl: %s: %d damaged lines skipped\n", qPrintable(log.FilePath()),
                     skipped);
    return ExitCode::Ok;
}
