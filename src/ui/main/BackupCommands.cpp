// The main window's backups of every read, its file history and opening a dropped data file.

#include "ui/main/MainFrm.h"

#include "app/MsgBox.h"
#include "lang/Language.h"
#include "lang/widgets/ApplyLanguage.h"
#include "radio/Backups.h"
#include "radio/Maindb.h"
#include "ui/grid/ChInfo.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

namespace {

bool IsDataFile(const QUrl &url) {
    return url.isLocalFile() && QFileInfo(url.toLocalFile())
                                        .suffix()
                                        .compare(QLatin1String("dat"), Qt::CaseInsensitive) == 0;
}

} // namespace

void TfMainFrm::createFileHistory() {
    BackupFolder = TBackups::DefaultFolder();
    setAcceptDrops(true);
    QMenu *file = menuBar()->findChild<QMenu *>(QStringLiteral("mFile"));
    auto *openBackup = new QAction(QStringLiteral("Open &Backup..."), this);
    openBackup->setObjectName(QStringLiteral("nOpenBackup"));
    SetTag(openBackup, CmdOpenBackup);
    connect(openBackup, &QAction::triggered, this, [this] { RunCommand(CmdOpenBackup); });
    const QList<QAction *> entries = file->actions();
    // Right after Open, which it resembles.
    const qsizetype open = entries.indexOf(findChild<QAction *>(QStringLiteral("O1")));
    file->insertAction(open >= 0 && open + 1 < entries.size() ? entries.at(open + 1) : nullptr,
                       openBackup);

    // The history sits above Exit, behind a separator of its own that shows only with it.
    for (int i = 0; i < TRecentFiles::kMax; ++i) {
        auto *entry = new QAction(this);
        // Named for finding it; the language files hold no caption for a path.
        entry->setObjectName(QStringLiteral("nRecent%1").arg(i + 1));
        const int tag = CmdRecentFile1 + i;
        SetTag(entry, tag);
        connect(entry, &QAction::triggered, this, [this, tag] { RunCommand(tag); });
        entry->setVisible(false);
        file->insertAction(nExit, entry);
        m_recentActions.append(entry);
    }
    m_recentSeparator = file->insertSeparator(nExit);
    m_recentSeparator->setVisible(false);
}

void TfMainFrm::RefreshRecentMenu() {
    const QStringList files = m_recent.Files();
    for (int i = 0; i < m_recentActions.size(); ++i) {
        QAction *entry = m_recentActions.at(i);
        entry->setVisible(i < files.size());
        if (i < files.size()) {
            // A "&" in a path would otherwise turn the next letter into the shortcut.
            QString path = QDir::toNativeSeparators(files.at(i));
            entry->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
                path.replace(QLatin1Char('&'), QStringLiteral("&&"))));
            entry->setData(files.at(i));
        }
    }
    m_recentSeparator->setVisible(!files.isEmpty());
}

void TfMainFrm::RememberFile(const QString &path) {
    m_recent.Add(path);
    RefreshRecentMenu();
}

void TfMainFrm::OpenDataFile(const QString &path) {
    const QString previous = DataFileName;
    DataFileName = path;
    if (LoadDataFile())
        RefreshStatus();
    else if (!DataFileName.isEmpty())
        DataFileName = previous; // a file that could not be read is not the current file
}

void TfMainFrm::OpenBackupCommand() {
    if (!SaveBeforeDiscard())
        return;
    QDir().mkpath(BackupFolder); // so that the dialog starts there even before the first read
    const QString path = ChooseFile(false, BackupFolder);
    if (!path.isEmpty())
        OpenDataFile(path);
}

void TfMainFrm::OpenRecentFile(int index) {
    const QStringList files = m_recent.Files();
    if (index < 0 || index >= files.size())
        return;
    const QString path = files.at(index);
    if (!QFileInfo(path).isFile()) {
        const TLanguage &texts = *m_db.Language;
        m_recent.Remove(path);
        RefreshRecentMenu();
        ShowMsgBox({QStringLiteral("FileMissing")}, texts.Confirmation,
                   texts.FileMissing + QLatin1Char('\n') + QDir::toNativeSeparators(path),
                   MsgBoxKind::Info);
        return;
    }
    if (SaveBeforeDiscard())
        OpenDataFile(path);
}

void TfMainFrm::dragEnterEvent(QDragEnterEvent *event) {
    // Any files are taken, so that a wrong one is told why instead of silently refused.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfMainFrm::dropEvent(QDropEvent *event) {
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    // Questions and messages wait until the drag has ended: a modal box inside the drop
    // would hold the other program's drag.
    const QList<QUrl> urls = event->mimeData()->urls();
    QMetaObject::invokeMethod(
        this, [this, urls] { OpenDroppedFiles(urls); }, Qt::QueuedConnection);
}

void TfMainFrm::OpenDroppedFiles(const QList<QUrl> &urls) {
    if (m_chInfo)
        m_chInfo->EndEditing();
    if (urls.size() != 1 || !IsDataFile(urls.constFirst())) {
        ShowMsgBox({QStringLiteral("DropRefused")}, m_db.Language->Confirmation,
                   m_db.Language->DropRefused, MsgBoxKind::Info);
        return;
    }
    if (SaveBeforeDiscard())
        OpenDataFile(urls.constFirst().toLocalFile());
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
