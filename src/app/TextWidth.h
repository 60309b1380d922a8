#pragma once

#include <QString>

#include <algorithm>

// CJK signs and full-width forms take two columns of a terminal and bring their own room after
// them in a caption.
inline bool IsFullWidth(QChar c) {
    constexpr char16_t kFirstFullWidth = 0x2E80;
    return c.unicode() >= kFirstFullWidth;
}

// The text padded with blanks to a width in terminal columns.
inline QString PaddedToColumns(const QString &text, int columns) {
    int width = 0;
    for (const QChar c : text)
        width += IsFullWidth(c) ? 2 : 1;
    return text + QString(std::max(0, columns - width), QLatin1Char(' '));
}
