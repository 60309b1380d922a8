// Backups of every read: each completed read leaves a copy in the backup folder, and Open
// Backup starts its file dialog there.

#include "ui/main/MainFrm.h"

#include "app/MsgBox.h"
#include "lang/Language.h"
#include "radio/Backups.h"
#include "radio/ProgramData.h"

#include <QDir>

void TfMainFrm::OpenBackupCommand() {
    if (!SaveBeforeDiscard())
        return;
    QDir().mkpath(BackupFolder); // so that the dialog starts there even before the first read
    const QString path = ChooseFile(CmdOpenBackup, BackupFolder);
    if (!path.isEmpty())
        OpenDataFile(path);
}

void TfMainFrm::BackupRead(RadioData &data) {
    // The read has already succeeded: a backup that cannot be written is told, nothing more.
    QString error;
    if (TBackups(BackupFolder).SaveCurrent(data, &error))
        return;
    const TLanguage &texts = *m_db.Language;
    ShowMsgBox({QStringLiteral("BackupError")}, texts.Confirmation,
               texts.BackupError + QLatin1Char('\n') + error, MsgBoxKind::Info);
}
