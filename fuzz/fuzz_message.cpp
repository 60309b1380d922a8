// Message lines: any pasted text leaves only what the radio can show, in its order, and filtering
// again changes nothing. A line with counters, as typed for a fleet or given on rvk48ctl's command
// line, expands into a line the radio can hold or is refused with the reason that holds.

#include "FuzzSupport.h"

#include "radio/EmbeddedMessage.h"
#include "radio/MessageCounter.h"

#include <QString>

#include <cstdint>

namespace {

void CheckFilter(const QString &pasted) {
    const QString kept = FilterMessageText(pasted);
    FUZZ_CHECK(kept.size() <= pasted.size());
    qsizetype from = 0;
    for (const QChar c : kept) {
        FUZZ_CHECK(IsMessageCharacter(c));
        from = pasted.indexOf(c, from); // a subsequence of the pasted text
        FUZZ_CHECK(from >= 0);
        ++from;
    }
    FUZZ_CHECK(FilterMessageText(kept) == kept);
}

void CheckCounters(const QString &line, int number) {
    using namespace MessageCounter;
    const Expansion expanded = Expand(line, number);
    // Digits never make a new counter, and a line without one is written as it is.
    FUZZ_CHECK(!HasCounter(expanded.text));
    if (!HasCounter(line))
        FUZZ_CHECK(expanded.text == line);
    else
        FUZZ_CHECK(expanded.text.contains(QString::number(number)));
    switch (expanded.problem) {
    case Problem::None:
        FUZZ_CHECK(expanded.text.size() <= EmbeddedMessage::kLineLength);
        for (const QChar c : expanded.text)
            FUZZ_CHECK(IsMessageCharacter(c));
        break;
    case Problem::TooLong:
        FUZZ_CHECK(expanded.text.size() > EmbeddedMessage::kLineLength);
        break;
    case Problem::CannotStore:
        FUZZ_CHECK(!IsMessageCharacter(expanded.character));
        FUZZ_CHECK(expanded.text.contains(expanded.character));
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString pasted =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    CheckFilter(pasted);
    // The first two bytes give the radio's number, the rest is the line.
    if (size >= 2) {
        const int number = (data[0] << 8) | data[1];
        CheckCounters(QString::fromUtf8(reinterpret_cast<const char *>(data + 2),
                                        static_cast<qsizetype>(size - 2)),
                      number);
    }
    return 0;
}
