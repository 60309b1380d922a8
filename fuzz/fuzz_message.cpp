// Message line filter: any pasted text leaves only what the radio can show, in its order, and
// filtering again changes nothing.

#include "FuzzSupport.h"

#include "radio/EmbeddedMessage.h"

#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString pasted =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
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
    return 0;
}
