#pragma once

#include "radio/EmbeddedMessage.h"

#include <QChar>
#include <QString>

class TLanguage;

// Counters in the message lines, so that each radio of a fleet shows its own number: "{n}" is
// the number as it is, "{nn}" and "{nnn}" pad it with zeros to that width. The lines keep their
// counters in the data; only what is written into a radio is expanded.
namespace MessageCounter {

enum class Problem {
    None,
    TooLong,     // the expanded line does not fit the radio's line
    CannotStore, // the expanded line holds a character the radio cannot show
};

struct Expansion {
    QString text;
    Problem problem = Problem::None;
    QChar character; // Problem::CannotStore: the first such character
    bool ok() const { return problem == Problem::None; }
};

// Whether the line holds a counter.
bool HasCounter(const QString &line);

// The line with every counter replaced by number, checked by the message dialog's rules.
Expansion Expand(const QString &line, int number);

// What a message line may hold while it is edited: the radio's characters and the braces of
// a counter.
bool IsTemplateCharacter(QChar c);

} // namespace MessageCounter

// Both lines expanded for one radio; the first line that fails names the problem (line 1 or
// 2 in failedLine, 0 when both are fine).
struct MessageExpansion {
    EmbeddedMessage msg;
    MessageCounter::Expansion failed;
    int failedLine = 0;
    bool ok() const { return failedLine == 0; }
};

MessageExpansion ExpandMessageCounters(const EmbeddedMessage &msg, int number);

// Why a radio's lines were refused, in the language's words; empty when they were not.
QString CounterProblemText(const MessageExpansion &expansion, int number,
                           const TLanguage &language);
