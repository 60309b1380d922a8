#pragma once

#include <QString>

// The two message lines the radio shows (up to 32 letters, digits and spaces each; the
// message dialog keeps to that, the record does not).
class EmbeddedMessage {
public:
    static constexpr int kLineLength = 32;

    EmbeddedMessage() { Clear(); }
    void Clear() {
        LineA.clear();
        LineB.clear();
    }

    QString LineA;
    QString LineB;
};

// What the radio can show in a message line: the ASCII letters, the digits 0-9 and space.
bool IsMessageCharacter(QChar c);

// The text with every character the radio cannot show dropped, the others kept in order.
// Pasted or dropped text goes through this before it reaches a message line.
QString FilterMessageText(const QString &text);
