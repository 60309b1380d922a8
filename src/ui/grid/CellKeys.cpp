/*
 * Small key tests that the grid's key filters and editors share.
 */
#include "ui/grid/CellKeys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QString>

bool IsFrequencyKey(QChar c) {
    return c.isDigit() || c == QLatin1Char('.');
}

bool IsToneKey(QChar c) {
    // The DCS letters are accepted in either case.
    return IsFrequencyKey(c) || QStringLiteral("DINdin").contains(c);
}

std::optional<QChar> TypedCharacter(const QKeyEvent *key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt; // a shortcut or an editing key, not a typed character
    const QString text = key->text();
    // Multi-character text, or a non-printing character such as Tab or Backspace, counts as no
    // typed character.
    if (text.size() != 1 || !text.at(0).isPrint())
        return std::nullopt;
    return text.at(0);
}

bool IsTextEditingKey(const QKeyEvent *key) {
    return key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy) ||
           key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste) ||
           key->matches(QKeySequence::Undo);
}
