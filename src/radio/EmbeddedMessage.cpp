/*
 * Checks message characters by their code unit and filters text down to those characters, keeping
 * order.
 */
#include "radio/EmbeddedMessage.h"

bool IsMessageCharacter(QChar c) {
    // Only ASCII ranges match, so accented letters are rejected.
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
           (u >= u'a' && u <= u'z');
}

QString FilterMessageText(const QString &text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (IsMessageCharacter(c))
            kept.append(c);
    return kept;
}
