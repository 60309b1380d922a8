// Undo and redo of the main window: every change to the program's data runs through
// ChangeRecord, which keeps the data from before and after it as one step of the undo stack.

#include "ui/main/MainFrm.h"

#include "radio/ProgramData.h"
#include "ui/grid/ChInfo.h"
#include "ui/main/DataChangeStep.h"

#include <QAction>
#include <QScopeGuard>
#include <QUndoStack>

void TfMainFrm::createUndoStack() {
    m_undoStack = new QUndoStack(this);
    m_undoStack->setObjectName(QStringLiteral("UndoStack"));
    connect(m_undoStack, &QUndoStack::indexChanged, this, &TfMainFrm::UndoStateChanged);
    connect(m_undoStack, &QUndoStack::cleanChanged, this, &TfMainFrm::UndoStateChanged);
    RefreshUndoActions();
}

void TfMainFrm::UndoCommand() {
    if (m_undoStack->canUndo())
        m_undoStack->undo();
}

void TfMainFrm::RedoCommand() {
    if (m_undoStack->canRedo())
        m_undoStack->redo();
}

void TfMainFrm::ChangeRecord(const QString &undoTextKey, const std::function<void()> &change) {
    ChangeRecordMerged(undoTextKey, change, 0);
}

void TfMainFrm::ChangeRecordMerged(const QString &undoTextKey, const std::function<void()> &change,
                                   quintptr mergeToken) {
    if (m_recording > 0 || !m_chInfo) {
        change(); // part of the step around it, or before there is anything to record
        return;
    }
    const TDataSnapshot before = TDataSnapshot::Take(CurrentEditable(m_chInfo->Texts()));
    {
        ++m_recording;
        const auto done = qScopeGuard([this] { --m_recording; });
        change();
    }
    TDataSnapshot after = TDataSnapshot::Take(CurrentEditable(m_chInfo->Texts()));
    if (after == before) {
        // Nothing changed, whatever the change said: Modified stays what the stack says.
        UndoStateChanged();
        return;
    }
    m_undoStack->push(
        new TDataChangeStep(undoTextKey, before, std::move(after), mergeToken,
                            [this](const TDataSnapshot &target, const TDataSnapshot &current) {
                                RestoreSnapshot(target, current);
                            }));
    UndoStateChanged(); // also when the push folded into the step before
}

EditableData TfMainFrm::CurrentEditable(const ChannelTexts &texts) {
    return EditableData{m_chInfo->Table(), texts,     *m_db.Fun,  *m_db.EnMsg,
                        *m_db.TestFre,     *m_db.All, *m_db.Image};
}

void TfMainFrm::RestoreSnapshot(const TDataSnapshot &target, const TDataSnapshot &current) {
    const ChannelTexts texts = m_chInfo->Texts();
    target.RestoreWhereDiffers(current, CurrentEditable(texts));
    RefreshStatus();
}

void TfMainFrm::UndoStateChanged() {
    m_db.All->Modified = !m_undoStack->isClean();
    RefreshUndoActions();
    RefreshStatus();
}

void TfMainFrm::RefreshUndoActions() {
    const bool canUndo = m_undoStack->canUndo();
    const bool canRedo = m_undoStack->canRedo();
    m_undoAction->setEnabled(canUndo);
    m_redoAction->setEnabled(canRedo);
    m_undoAction->setText(m_undoTexts.UndoCaption(canUndo ? m_undoStack->undoText() : QString()));
    m_redoAction->setText(m_undoTexts.RedoCaption(canRedo ? m_undoStack->redoText() : QString()));
}

void TfMainFrm::MarkClean() {
    m_undoStack->setClean();
    UndoStateChanged();
}
