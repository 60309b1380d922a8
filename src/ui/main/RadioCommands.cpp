// Reading from and writing to the radio.

#include "ui/main/MainFrm.h"

#include "radio/Maindb.h"
#include "ui/exchange/ReadRadio.h"
#include "ui/exchange/WriteRadio.h"
#include "ui/grid/ChInfo.h"

void TfMainFrm::ReadCommand() {
    bool completed = false;
    // The read fills the records and the model as it goes, so the step starts before it.
    ChangeRecord(QStringLiteral("UndoRead"), [&] {
        {
            TfReadRadio dialog(m_db, tvData, this);
            dialog.exec();
            completed = dialog.ReadCompleted();
        }
        if (!completed)
            return; // the channel table is left as it was
        m_chInfo->TransferReadChannels(tvData);
        m_db.All->Modified = true;
        // Saving the backup rebuilds the channel flags, so it belongs to the read's step.
        const ChannelTexts texts = m_chInfo->Texts();
        RadioData data = CurrentData(texts);
        BackupRead(data);
    });
    if (!completed)
        return;
    DataFileName.clear();
    RefreshStatus();
}

void TfMainFrm::WriteCommand() {
    const ChannelTexts texts = m_chInfo->Texts();
    bool verify = false;
    {
        TfWriteRadio dialog(m_db, m_chInfo->Table(), texts, this);
        dialog.exec();
        verify = dialog.VerifyRequested();
    }
    if (verify)
        CompareWithRadio(true);
}
