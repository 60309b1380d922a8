// Programming log reader: any file content gives records without crashing, every line is either
// a record or counted as skipped, and each record it gives writes back as a line that reads as
// one record again.

#include "FuzzSupport.h"

#include "radio/ProgrammingLog.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    int skipped = -1;
    const QList<LogRecord> records = TProgrammingLog::Parse(bytes, &skipped);
    FUZZ_CHECK(skipped >= 0);
    FUZZ_CHECK(records.size() + skipped <= bytes.count('\n') + 1);
    for (const LogRecord &record : records) {
        FUZZ_CHECK(record.time.isValid() && !record.operation.isEmpty());
        const QByteArray line = TProgrammingLog::FormatLine(record);
        FUZZ_CHECK(line.endsWith('\n') && line.count('\n') == 1);
        int again = -1;
        const QList<LogRecord> back = TProgrammingLog::Parse(line, &again);
        FUZZ_CHECK(back.size() == 1 && again == 0);
        FUZZ_CHECK(back.constFirst().time == record.time);
        FUZZ_CHECK(back.constFirst().durationMs == record.durationMs);
        (void)TProgrammingLog::TextLine(record);
    }
    (void)TProgrammingLog::CsvText(records);
    return 0;
}
