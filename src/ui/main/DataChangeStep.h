#pragma once

#include "radio/DataSnapshot.h"

#include <QUndoCommand>

#include <functional>

// One undo step of the main window: the data before and after a change, named by the message
// key of its caption (kept as the command's text). The change itself has already run when the
// step is pushed, so the first redo does nothing.
class TDataChangeStep : public QUndoCommand {
public:
    // Puts target back over the data, which now hold current.
    using Restore = std::function<void(const TDataSnapshot &target, const TDataSnapshot &current)>;

    // Steps with the same non-zero merge token fold into one, as long as nothing else came
    // between them (the settings of one in-place selector, for example).
    TDataChangeStep(const QString &textKey, TDataSnapshot before, TDataSnapshot after,
                    quintptr mergeToken, Restore restore);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

    const TDataSnapshot &Before() const { return m_before; }
    const TDataSnapshot &After() const { return m_after; }

private:
    TDataSnapshot m_before;
    TDataSnapshot m_after;
    quintptr m_mergeToken;
    Restore m_restore;
    bool m_applied = true;
};
