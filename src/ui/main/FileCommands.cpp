// The file commands of the main window: new, open, save, the file history and files dropped
// on the window.

#include "ui/main/MainFrm.h"

#include "app/MsgBox.h"
#include "lang/Language.h"
#include "radio/DataFile.h"
#include "radio/ProgramData.h"
#include "ui/dialogs/ColumnFit.h"
#include "ui/dialogs/ProgrammingLog.h"
#include "ui/grid/ChInfo.h"
#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUndoStack>
#include <QUrl>

namespace {

bool IsDataFile(const QUrl &url) {
    return url.isLocalFile() && QFileInfo(url.toLocalFile())
                                        .suffix()
                                        .compare(QLatin1String("dat"), Qt::CaseInsensitive) == 0;
}

} // namespace

void TfMainFrm::NewCommand() {
    if (!SaveBeforeDiscard())
        return;
    // Undoable, so the cleared data can come back; the empty data count as saved.
    ChangeRecord(QStringLiteral("UndoNew"), [this] {
        m_db.ResetRadioData();
        m_chInfo->ResetChannels();
    });
    DataFileName.clear();
    if (m_recording == 0)
        MarkClean();
    else
        m_db.All->Modified = false; // the step around this one decides
    RefreshStatus();
}

void TfMainFrm::OpenCommand() {
    if (!SaveBeforeDiscard())
        return;
    const QString path = ChooseFile(CmdOpen);
    if (!path.isEmpty())
        OpenDataFile(path);
}

void TfMainFrm::SaveCommand() {
    SaveData();
}

void TfMainFrm::SaveAsCommand() {
    DataFileName.clear();
    SaveData();
}

void TfMainFrm::ExitCommand() {
    close();
}

bool TfMainFrm::SaveData() {
    bool saved = false;
    if (!DataFileName.isEmpty()) {
        saved = SaveDataFile();
    } else {
        const QString path = ChooseFile(CmdSaveAs);
        if (!path.isEmpty()) {
            DataFileName = path;
            saved = SaveDataFile();
            if (!saved)
                DataFileName.clear(); // the caption must not name a file that was not written
        }
    }
    RefreshStatus();
    return saved;
}

bool TfMainFrm::SaveBeforeDiscard(const QString &questionKey) {
    if (!m_db.All->Modified)
        return true;
    const TLanguage &texts = *m_db.Language;
    const QString question =
        questionKey == QLatin1String("ReadOverEdits") ? texts.ReadOverEdits : texts.SaveProgram;
    const int answer =
        ShowMsgBox({questionKey}, texts.Confirmation, question, MsgBoxKind::YesNoCancel);
    if (answer == MsgBoxResult::No)
        return true;
    if (answer != MsgBoxResult::Yes)
        return false; // Cancel or Escape: nothing happens, nothing is lost
    // The user asked to keep the data: when they could not be saved, nothing may be discarded.
    return SaveData();
}

QString TfMainFrm::ChooseFile(int command, const QString &folder) {
    const bool forSaving = command == CmdSaveAs;
    QFileDialog dialog(this, CommandTitle(command));
    dialog.setObjectName(forSaving ? QStringLiteral("sdSave") : QStringLiteral("odOpen"));
    dialog.setNameFilter(m_db.Language->DataFileFilter);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    else if (!DataFileName.isEmpty())
        dialog.setDirectory(QFileInfo(DataFileName).absolutePath());
    FitFileColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    return forSaving ? DataFileSaveName(chosen) : chosen;
}

QString TfMainFrm::DataFileSaveName(const QString &chosen) {
    // The dialog adds the suffix only to a name without any: "88.6" or "plan v1.2" would be
    // saved as files that Open does not list.
    if (chosen.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
        return chosen;
    const QString path = chosen + QStringLiteral(".dat");
    // The dialog asked about replacing the name it saw, not this one.
    if (QFileInfo::exists(path) &&
        ShowMsgBox({QStringLiteral("FileExists"), path}, m_db.Language->Confirmation,
                   m_db.Language->FileExists.arg(QDir::toNativeSeparators(path)),
                   MsgBoxKind::YesNo) != MsgBoxResult::Yes)
        return {};
    return path;
}

RadioData TfMainFrm::CurrentData(const ChannelTexts &texts) {
    return m_db.Data(m_chInfo->Table(), texts);
}

bool TfMainFrm::SaveDataFile() {
    const ChannelTexts texts = m_chInfo->Texts();
    RadioData data = CurrentData(texts);
    if (::SaveDataFile(data, DataFileName) != DataFileResult::Ok)
        return false;
    MarkClean();
    RememberFile(DataFileName);
    return true;
}

bool TfMainFrm::LoadDataFile() {
    const ChannelTexts texts = m_chInfo->Texts();
    RadioData data = CurrentData(texts);
    const DataFileResult result = ::LoadDataFile(data, DataFileName);
    if (result == DataFileResult::UnknownModel)
        DataFileName.clear();
    if (result != DataFileResult::Ok)
        return false;
    m_undoStack->clear(); // the steps belonged to the data the file replaced
    MarkClean();
    RememberFile(DataFileName);
    RefreshStatus();
    return true;
}

void TfMainFrm::OpenDataFile(const QString &path) {
    const QString previous = DataFileName;
    DataFileName = path;
    if (LoadDataFile())
        RefreshStatus();
    else if (!DataFileName.isEmpty())
        DataFileName = previous; // a file that could not be read is not the current file
}

QString TfMainFrm::StartFileArgument(const QStringList &arguments) {
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (!argument.isEmpty() && (!options || !argument.startsWith(QLatin1Char('-')))) {
            // The file dialog, the caption and the recent files all hold full paths.
            return QFileInfo(argument).absoluteFilePath();
        }
    }
    return {};
}

void TfMainFrm::OpenStartFile(const QString &path) {
    if (path.isEmpty())
        return;
    // As a command: the port list settles first, or its arrival while a message about the file
    // is open would show the refused file's name in the caption.
    ListStartUpPorts(true);
    if (m_chInfo)
        m_chInfo->EndEditing();
    // Nothing has been changed yet at start-up, so there is nothing to ask about.
    OpenDataFile(path);
}

void TfMainFrm::createFileHistory() {
    setAcceptDrops(true);
    for (int i = 0; i < TRecentFiles::kMax; ++i)
        m_recentActions.append(findChild<QAction *>(QStringLiteral("nRecent%1").arg(i + 1)));
    // The history's own separator is the line above Exit.
    const QList<QAction *> file = menuBar()->findChild<QMenu *>(QStringLiteral("mFile"))->actions();
    m_recentSeparator = file.value(file.indexOf(nExit) - 1);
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

void TfMainFrm::ProgrammingLogCommand() {
    TfProgrammingLog dialog(m_db, TProgrammingLog(), this);
    dialog.exec();
}
