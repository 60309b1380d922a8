// The Edit menu's dialogs: each session of one is one step of the undo stack.

#include "ui/main/MainFrm.h"

#include "radio/ProgramData.h"
#include "ui/dialogs/BBatchEdit.h"
#include "ui/dialogs/BFunSet.h"
#include "ui/dialogs/BInfoEdit.h"
#include "ui/dialogs/EmbeddedMessage.h"
#include "ui/dialogs/TestFrequency.h"
#include "ui/grid/ChInfo.h"

void TfMainFrm::ChannelEditCommand() {
    // Everything one session of the editor changes is one step.
    ChangeRecord(QStringLiteral("UndoChannelEdit"), [this] {
        TfBInfoEdit dialog(m_db, m_chInfo->Table(), this);
        dialog.SetChannels(m_chInfo->SelectedRow() - 1, m_chInfo->Table().RowCount() - 2);
        dialog.exec();
    });
}

void TfMainFrm::BatchEditCommand() {
    ChangeRecord(QStringLiteral("UndoBatchEdit"), [this] {
        TfBBatchEdit dialog(m_db, m_chInfo->Table(), this);
        dialog.SetChannelCount(m_chInfo->Table().RowCount() - 2);
        dialog.exec();
    });
}

void TfMainFrm::FunctionSettingCommand() {
    ChangeRecord(QStringLiteral("UndoFunctionSetting"), [this] { ShowDialog<TfBFunSet>(); });
}

void TfMainFrm::TestFrequencyCommand() {
    ChangeRecord(QStringLiteral("UndoTestFrequency"), [this] { ShowDialog<TfTestFrequency>(); });
}

void TfMainFrm::EmbeddedMessageCommand() {
    ChangeRecord(QStringLiteral("UndoEmbeddedMessage"),
                 [this] { ShowDialog<TfEmbeddedMessage>(); });
}
