#pragma once

#include <QChar>

#include <optional>

class QKeyEvent;

// Which typed keys the channel grid's cells and their editors take.

// Frequencies are typed with digits and a point only.
bool IsFrequencyKey(QChar c);
// Tones also take the letters of a DCS code.
bool IsToneKey(QChar c);
// A typed character that a key filter decides about; navigation and control keys are none.
std::optional<QChar> TypedCharacter(const QKeyEvent *key);
// Select all, copy, cut, paste and undo: in a text field they act on the text.
bool IsTextEditingKey(const QKeyEvent *key);
