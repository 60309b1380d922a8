#include "ui/main/DataChangeStep.h"

namespace {

// The one id every mergeable step shares; the token decides whether two of them fold.
constexpr int kMergeableId = 0x52564b;

} // namespace

TDataChangeStep::TDataChangeStep(const QString &textKey, TDataSnapshot before, TDataSnapshot after,
                                 quintptr mergeToken, Restore restore)
    : m_before(std::move(before)), m_after(std::move(after)), m_mergeToken(mergeToken),
      m_restore(std::move(restore)) {
    setText(textKey);
}

void TDataChangeStep::undo() {
    m_restore(m_before, m_after);
}

void TDataChangeStep::redo() {
    if (m_applied) {
        m_applied = false; // the push: the change has just run
        return;
    }
    m_restore(m_after, m_before);
}

int TDataChangeStep::id() const {
    return m_mergeToken != 0 ? kMergeableId : -1;
}

bool TDataChangeStep::mergeWith(const QUndoCommand *other) {
    const auto *next = dynamic_cast<const TDataChangeStep *>(other);
    if (!next || next->m_mergeToken != m_mergeToken || next->text() != text())
        return false;
    m_after = next->m_after;
    // A selector put back to what it showed first leaves no step behind.
    setObsolete(m_before == m_after);
    return true;
}
