/*
 * Replaces the {n}, {nn} and {nnn} counters of a message line with one radio's number. It then
 * checks the result, first for characters the radio cannot show and then for length.
 * ExpandMessageCounters expands both lines and records which one failed first. CounterProblemText
 * turns that record into the language's message.
 */
#include "radio/MessageCounter.h"

#include "lang/Language.h"

#include <QRegularExpression>

namespace MessageCounter {

namespace {

const QRegularExpression &CounterPattern() {
    // Matches one to three n's between braces. Longer runs such as {nnnn} do not match and are
    // left as they are.
    static const QRegularExpression pattern(QStringLiteral("\\{(n{1,3})\\}"));
    return pattern;
}

} // namespace

bool HasCounter(const QString &line) {
    return CounterPattern().match(line).hasMatch();
}

Expansion Expand(const QString &line, int number) {
    Expansion result;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = CounterPattern().globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Copies the literal text between the previous counter and this one.
        result.text += line.mid(from, match.capturedStart() - from);
        // A number wider than its counter is written whole: cutting it would give two radios
        // the same label.
        result.text +=
            QStringLiteral("%1").arg(number, int(match.capturedLength(1)), 10, QLatin1Char('0'));
        from = match.capturedEnd();
    }
    result.text += line.mid(from);
    // Characters are checked before length, so a line that is both too long and holds a bad
    // character reports CannotStore, with the first bad character found.
    for (const QChar c : std::as_const(result.text)) {
        if (!IsMessageCharacter(c)) {
            result.problem = Problem::CannotStore;
            result.character = c;
            return result;
        }
    }
    if (result.text.size() > EmbeddedMessage::kLineLength)
        result.problem = Problem::TooLong;
    return result;
}

bool IsTemplateCharacter(QChar c) {
    return IsMessageCharacter(c) || c == QLatin1Char('{') || c == QLatin1Char('}');
}

} // namespace MessageCounter

MessageExpansion ExpandMessageCounters(const EmbeddedMessage &msg, int number) {
    MessageExpansion result;
    const MessageCounter::Expansion a = MessageCounter::Expand(msg.LineA, number);
    const MessageCounter::Expansion b = MessageCounter::Expand(msg.LineB, number);
    result.msg.LineA = a.text;
    result.msg.LineB = b.text;
    // Both lines are always expanded and stored; line A's problem is reported ahead of line B's.
    if (!a.ok()) {
        result.failed = a;
        result.failedLine = 1;
    } else if (!b.ok()) {
        result.failed = b;
        result.failedLine = 2;
    }
    return result;
}

QString CounterProblemText(const MessageExpansion &expansion, int number,
                           const TLanguage &language) {
    const MessageCounter::Expansion &failed = expansion.failed;
    switch (failed.problem) {
    // No problem gives the empty string returned after the switch.
    case MessageCounter::Problem::None:
        break;
    case MessageCounter::Problem::TooLong:
        return language.CounterTooLong.arg(
            QString::number(number), QString::number(expansion.failedLine),
            QString::number(EmbeddedMessage::kLineLength), failed.text);
    case MessageCounter::Problem::CannotStore:
        return language.CounterCannotStore.arg(QString::number(number),
                                               QString::number(expansion.failedLine),
                                               QString(failed.character), failed.text);
    }
    return QString();
}
