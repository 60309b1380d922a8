/*
 * Builds the main window's menus and toolbar and carries out the commands they trigger. Each
 * action gets a numeric tag, and triggering it calls RunCommand with that tag, which dispatches to
 * the file, radio, setup, window, help and printing handlers. The handlers share DataFileName, the
 * Modified flag in m_db.All, the undo stack and m_report. Any command that could throw away data
 * calls SaveBeforeDiscard first. Printing, preview and PDF export each fill m_report through
 * FillReport before they render it.
 */
#include "ui/MainFrm.h"

#include "app/Catalogue.h"
#include "app/FrqList.h"
#include "app/IniFile.h"
#include "app/Maindb.h"
#include "app/Settings.h"
#include "lang/FunSetTexts.h"
#include "lang/Language.h"
#include "lang/MsgBox.h"
#include "lang/QtTranslation.h"
#include "lang/widgets/ApplyLanguage.h"
#include "link/PortWatcher.h"
#include "link/SerialPorts.h"
#include "print/Report.h"
#include "print/ReportLanguage.h"
#include "radio/DataFile.h"
#include "ui/BBatchEdit.h"
#include "ui/BFunSet.h"
#include "ui/BInfoEdit.h"
#include "ui/ChInfo.h"
#include "ui/EmbeddedMessage.h"
#include "ui/FrmAbout.h"
#include "ui/Glyphs.h"
#include "ui/HelpLauncher.h"
#include "ui/Model.h"
#include "ui/ReadRadio.h"
#include "ui/ReportPreview.h"
#include "ui/SetLanguage.h"
#include "ui/SetPort.h"
#include "ui/TestFrequency.h"
#include "ui/WriteRadio.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolBar>
#include <QUndoStack>
#include <QUrl>

namespace {

// Used by ChooseFile's open and save dialogs; the default suffix set there adds ".dat" when the
// user types a name without one.
const QString kFileFilter = QStringLiteral("Data File(*.dat)");

} // namespace

// --- command table ---------------------------------------------------------------------------

QMenu *TfMainFrm::addMenu(const char *name, const QString &title) {
    // The object name stays fixed whatever the title is, so the menu can still be found by name
    // after its text changes.
    QMenu *menu = menuBar()->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The tag is stored on the action and also captured by value in the lambda, so triggering always
// runs RunCommand(tag), and CommandCaption can later find the action by the same number.
QAction *TfMainFrm::addCommand(QMenu *menu, const char *name, const QString &caption,
                               const QKeySequence &shortcut, int tag) {
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    SetTag(action, tag);
    connect(action, &QAction::triggered, this, [this, tag] { RunCommand(tag); });
    return action;
}

// Hidden entries such as Test Frequency, Tree View and Test Online are still created, so their
// object names and tags exist even though the user cannot reach them.
void TfMainFrm::createMenus() {
    const QKeySequence none;
    QMenu *file = addMenu("mFile", QStringLiteral("&File"));
    addCommand(file, "N1", QStringLiteral("&New"), QKeySequence(QStringLiteral("Ctrl+N")), CmdNew);
    addCommand(file, "O1", QStringLiteral("&Open"), QKeySequence(QStringLiteral("Ctrl+O")),
               CmdOpen);
    addCommand(file, "S2", QStringLiteral("&Save"), QKeySequence(QStringLiteral("Ctrl+S")),
               CmdSave);
    addCommand(file, "A1", QStringLiteral("Save &As"), QKeySequence(QStringLiteral("Ctrl+A")),
               CmdSaveAs);
    file->addSeparator();
    addCommand(file, "P2", QStringLiteral("&Print"), QKeySequence(QStringLiteral("Ctrl+P")),
               CmdPrint);
    addCommand(file, "V2", QStringLiteral("Print Pre&view"), QKeySequence(QStringLiteral("Ctrl+V")),
               CmdPrintPreview);
    addCommand(file, "nExportPdf", QStringLiteral("Export P&DF..."), none, CmdExportPdf);
    createCsvCommands(file);
    file->addSeparator();
    // Exit is connected straight to close() rather than through RunCommand, so it skips the port
    // listing and the EndEditing call that every tagged command gets.
    nExit = file->addAction(QStringLiteral("&Exit"));
    nExit->setObjectName(QStringLiteral("nExit"));
    nExit->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    connect(nExit, &QAction::triggered, this, &QWidget::close);

    QMenu *edit = addMenu("mEdit", QStringLiteral("&Edit"));
    createUndoActions(edit);
    createClipCommands(edit);
    addCommand(edit, "E1", QStringLiteral("&Channel Edit"), QKeySequence(Qt::Key_F11),
               CmdChannelEdit);
    addCommand(edit, "E2", QStringLiteral("&Batch Channel Edit"), QKeySequence(Qt::Key_F10),
               CmdBatchEdit);
    edit->addSeparator();
    addCommand(edit, "E12", QStringLiteral("Function &Setting"), none, CmdFunctionSetting);
    edit->addSeparator()->setVisible(false);
    addCommand(edit, "E10", QStringLiteral("&Test Frequency"), none, CmdTestFrequency)
        ->setVisible(false);
    // The message is saved and written to the radio with the rest, so it must be editable.
    addCommand(edit, "E11", QStringLiteral("Embedded &Message"), none, CmdEmbeddedMessage);

    QMenu *program = addMenu("mProgram", QStringLiteral("&Program"));
    addCommand(program, "R1", QStringLiteral("&Read From Radio"),
               QKeySequence(QStringLiteral("Ctrl+R")), CmdRead);
    addCommand(program, "W2", QStringLiteral("&Write To Radio"),
               QKeySequence(QStringLiteral("Ctrl+W")), CmdWrite);
    addCommand(program, "nCompare", QStringLiteral("&Compare With Radio"), none, CmdCompare);
    program->addSeparator();
    // Kept in a member and hidden; its tag falls through to the default branch of RunCommand,
    // which does nothing for it.
    m_testOnline = addCommand(program, "T1", QStringLiteral("&Test Online"), none, CmdTestOnline);
    m_testOnline->setVisible(false);

    QMenu *setup = addMenu("mSetup", QStringLiteral("&Setup"));
    // Unlike most actions, the Model Information entry and the separator after it are kept in
    // members, for use outside this method.
    m_modelInformation =
        addCommand(setup, "N4", QStringLiteral("&Model Information"), none, CmdModelInformation);
    m_modelSeparator = setup->addSeparator();
    m_modelSeparator->setObjectName(QStringLiteral("N9"));
    addCommand(setup, "C2", QStringLiteral("&Communication Port"), none, CmdCommunicationPort);
    addCommand(setup, "nLanguage", QStringLiteral("Language File Setup"), none, CmdLanguage);

    QMenu *view = addMenu("mView", QStringLiteral("&View"));
    QAction *treeView = view->addAction(QStringLiteral("Tree &View"));
    treeView->setObjectName(QStringLiteral("T4"));
    treeView->setVisible(false);
    view->addSeparator()->setVisible(false);
    // Both view toggles start checked because the toolbar and status bar start visible; their
    // clicks go to their own handlers, not to RunCommand.
    nCool = view->addAction(QStringLiteral("&Toolbar"));
    nCool->setObjectName(QStringLiteral("nCool"));
    nCool->setCheckable(true);
    nCool->setChecked(true);
    connect(nCool, &QAction::triggered, this, &TfMainFrm::nCoolClick);
    nBar = view->addAction(QStringLiteral("&Status bar"));
    nBar->setObjectName(QStringLiteral("nBar"));
    nBar->setCheckable(true);
    nBar->setChecked(true);
    connect(nBar, &QAction::triggered, this, &TfMainFrm::nBarClick);

    QMenu *window = addMenu("mWindow", QStringLiteral("&Window"));
    addCommand(window, "nC", QStringLiteral("&Cascade"), none, CmdCascade);
    addCommand(window, "nH", QStringLiteral("Tile Windows &Horizontally"), none,
               CmdTileHorizontally);
    addCommand(window, "nV", QStringLiteral("Tile Windows &Vertically"), none, CmdTileVertically);
    addCommand(window, "npl", QStringLiteral("&Arrange Icons"), none, CmdArrangeIcons);
    window->addSeparator();
    addCommand(window, "nCloseAll", QStringLiteral("Close All &Windows"), none, CmdCloseAll);
    // Shown: closing the channel window only minimises it, and this is where it comes back.

    QMenu *help = addMenu("mHelp", QStringLiteral("&Help"));
    addCommand(help, "nHelpTopics", QStringLiteral("&Help Topics"), none, CmdHelp);
    help->addSeparator();
    addCommand(help, "nAbout", QStringLiteral("About..."), none, CmdAbout);
}

// Toolbar buttons reuse the command tags of the menu entries, so a button and its menu item always
// run the same code in RunCommand.
void TfMainFrm::createToolbar() {
    tbar = new QToolBar(this);
    tbar->setObjectName(QStringLiteral("tbar"));
    tbar->setIconSize(QSize(16, 16));
    tbar->setMovable(false);
    tbar->setFloatable(false);
    tbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The minimum size keeps each button at least 21 pixels square around its 16-pixel icon, even
    // with no text.
    tbar->setStyleSheet(QStringLiteral("QToolBar { border: none; spacing: 1px; }"
                                       "QToolButton { min-width: 21px; min-height: 21px; }"));
    const auto button = [this](const char *name, const QString &hint, Glyph glyph, int tag) {
        QAction *action = tbar->addAction(ToolbarGlyph(glyph), hint);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        SetTag(action, tag);
        connect(action, &QAction::triggered, this, [this, tag] { RunCommand(tag); });
    };
    button("tbNew", QStringLiteral("New"), Glyph::New, CmdNew);
    button("tbOpen", QStringLiteral("Open"), Glyph::Open, CmdOpen);
    button("tbSave", QStringLiteral("Save"), Glyph::Save, CmdSave);
    tbar->addSeparator();
    button("ToolButton3", QStringLiteral("Channel Edit"), Glyph::ChannelEdit, CmdChannelEdit);
    tbar->addSeparator();
    button("tbPrint", QStringLiteral("Print"), Glyph::Print, CmdPrint);
    tbar->addSeparator();
    button("tbRead", QStringLiteral("Read"), Glyph::Read, CmdRead);
    tbar->addSeparator();
    button("tbWrite", QStringLiteral("Write"), Glyph::Write, CmdWrite);
    tbar->addSeparator();
    button("tbHelp", QStringLiteral("Help"), Glyph::Help, CmdHelp);
}

// --- commands ----------------------------------------------------------------------------------

void TfMainFrm::RunCommand(int command) {
    // A command may use the port: the first show's settling must not change it afterwards.
    ListStartUpPorts(true);
    // An edit still open in the channel window is finished before any command reads or replaces
    // the channel table.
    if (m_chInfo)
        m_chInfo->EndEditing();
    switch (command) {
    case CmdNew:
        NewCommand();
        break;
    case CmdOpen:
        OpenCommand();
        break;
    case CmdSave:
        SaveCommand();
        break;
    case CmdSaveAs:
        // Clearing the name makes SaveCommand take its file-chooser branch, so Save As always asks
        // for a path.
        DataFileName.clear();
        SaveCommand();
        break;
    case CmdRead:
        ReadCommand();
        break;
    case CmdWrite:
        WriteCommand();
        break;
    case CmdCompare:
        CompareWithRadio(false);
        break;
    case CmdCommunicationPort:
        PortCommand();
        break;
    case CmdFunctionSetting:
        // Running the dialog inside ChangeRecord makes everything it changes one recorded change
        // under the given undo text key.
        ChangeRecord(QStringLiteral("UndoFunctionSetting"), [this] { ShowDialog<TfBFunSet>(); });
        break;
    case CmdTestFrequency:
        ChangeRecord(QStringLiteral("UndoTestFrequency"),
                     [this] { ShowDialog<TfTestFrequency>(); });
        break;
    case CmdEmbeddedMessage:
        ChangeRecord(QStringLiteral("UndoEmbeddedMessage"),
                     [this] { ShowDialog<TfEmbeddedMessage>(); });
        break;
    case CmdUndo:
        // The guards make the Undo and Redo commands do nothing when the stack has no step in that
        // direction.
        if (m_undoStack->canUndo())
            m_undoStack->undo();
        break;
    case CmdRedo:
        if (m_undoStack->canRedo())
            m_undoStack->redo();
        break;
    case CmdCascade:
        // Minimised windows are restored first so that the cascade includes them too.
        RestoreMinimizedWindows();
        MdiArea->cascadeSubWindows();
        break;
    case CmdTileHorizontally:
        TileWindows(Qt::Horizontal);
        break;
    case CmdTileVertically:
        TileWindows(Qt::Vertical);
        break;
    case CmdArrangeIcons:
        ArrangeIcons();
        break;
    case CmdCloseAll:
        CloseAllWindows();
        break;
    case CmdHelp:
        HelpCommand();
        break;
    case CmdModelInformation:
        ModelCommand();
        break;
    case CmdLanguage:
        LanguageCommand();
        break;
    case CmdAbout:
        AboutCommand();
        break;
    case CmdChannelEdit:
        // Everything one session of the editor changes is one step.
        ChangeRecord(QStringLiteral("UndoChannelEdit"), [this] {
            // SelectedRow is one higher than the editor's channel index, so selected row 1 opens
            // channel 0. With a 50-row table the spin box allows channels up to 48.
            TfBInfoEdit dialog(m_db, m_chInfo->Table(), m_chInfo->NoneText(), this);
            dialog.InitialChannel = m_chInfo->SelectedRow() - 1;
            dialog.sexd->setMaximum(m_chInfo->Table().RowCount() - 2);
            dialog.exec();
        });
        break;
    case CmdBatchEdit:
        ChangeRecord(QStringLiteral("UndoBatchEdit"), [this] {
            TfBBatchEdit dialog(m_db, m_chInfo->Table(), m_chInfo->NoneText(), this);
            dialog.SetChannelCount(m_chInfo->Table().RowCount() - 2);
            dialog.exec();
        });
        break;
    case CmdPrint:
        PrintCommand();
        break;
    case CmdPrintPreview:
        PreviewCommand();
        break;
    case CmdExportPdf:
        ExportPdfCommand();
        break;
    case CmdCopy:
        CopyCommand();
        break;
    case CmdPaste:
        PasteCommand();
        break;
    case CmdExportCsv:
        ExportCsvCommand();
        break;
    case CmdImportCsv:
        ImportCsvCommand();
        break;
    case CmdOpenBackup:
        OpenBackupCommand();
        break;
    default:
        // The recent-file tags are consecutive, so CmdRecentFile3 opens entry 2 of the list,
        // counting from 0.
        if (command >= CmdRecentFile1 && command <= CmdRecentFile8)
            OpenRecentFile(command - CmdRecentFile1);
        break; // Test Online and the unused numbers
    }
}

// Returns true when the caller may discard the data. That is when nothing is modified or the user
// answers anything but Yes; after Yes, it returns the result of SaveCommand, which is false when
// the chooser is cancelled or the write fails.
bool TfMainFrm::SaveBeforeDiscard() {
    if (!m_db.All->Modified)
        return true;
    const TLanguage &texts = *m_db.Language;
    if (ShowMsgBox(texts.Confirmation, texts.SaveProgram, MsgBoxKind::YesNo) != MsgBoxResult::Yes)
        return true;
    // The user asked to keep the data: when they could not be saved, nothing may be discarded.
    return SaveCommand();
}

// The starting folder is the given folder if there is one, otherwise the current file's folder,
// otherwise the dialog's own default. An empty return means cancel, and callers treat it that way.
QString TfMainFrm::ChooseFile(bool forSaving, const QString &folder) {
    QFileDialog dialog(this, forSaving ? QStringLiteral("Save As") : QStringLiteral("Open"));
    dialog.setObjectName(forSaving ? QStringLiteral("sdSave") : QStringLiteral("odOpen"));
    dialog.setNameFilter(kFileFilter);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    else if (!DataFileName.isEmpty())
        dialog.setDirectory(QFileInfo(DataFileName).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Returns whether the file was written; the status is refreshed on success and on failure, so the
// caption always matches DataFileName.
bool TfMainFrm::SaveCommand() {
    bool saved = false;
    if (!DataFileName.isEmpty()) {
        saved = SaveDataFile();
    } else {
        const QString path = ChooseFile(true);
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

// ApplyModelChoice calls this from inside its own ChangeRecord, and it marks the data clean itself
// once that step is done.
void TfMainFrm::NewCommand() {
    if (!SaveBeforeDiscard())
        return;
    // Undoable, so the cleared data can come back; the empty data count as saved.
    ChangeRecord(QStringLiteral("UndoNew"), [this] {
        m_db.ResetRadioData();
        m_chInfo->ResetChannels();
    });
    // The file name is cleared after the reset, so a later Save asks for a new path instead of
    // overwriting the file that was open.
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
    const QString path = ChooseFile(false);
    if (!path.isEmpty())
        OpenDataFile(path);
}

// Gathers the channel table, the m_db records and the given texts into one RadioData for the file
// and backup routines. Every caller keeps the ChannelTexts in a local that lives as long as the
// returned value.
RadioData TfMainFrm::CurrentData(const ChannelTexts &texts) {
    return RadioData{m_chInfo->Table(), *m_db.Fun,     *m_db.EnMsg, *m_db.All,
                     *m_db.MacList,     *m_db.FrqList, texts,       *m_db.Language};
}

bool TfMainFrm::SaveDataFile() {
    const ChannelTexts texts = m_chInfo->Texts();
    RadioData data = CurrentData(texts);
    // Only DataFileResult::Ok counts as saved. Only then is the data marked clean and the name
    // passed to RememberFile.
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
    // An UnknownModel result also drops the file name, so the caption and a later Save do not
    // point at a file that was not loaded. Other failures keep the name.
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

// Asks up to two questions, first whether to clear the modified data and then whether to save it;
// declining either one, or a model name missing from MacList, returns false with nothing changed.
// Inside the step, Modified is set to false so that NewCommand's SaveBeforeDiscard returns at once
// without asking again.
bool TfMainFrm::ApplyModelChoice(const QString &modelName, const QString &bandText) {
    TALL &all = *m_db.All;
    const TLanguage &texts = *m_db.Language;
    if (all.Modified &&
        ShowMsgBox(texts.Confirmation, texts.ClearData, MsgBoxKind::YesNo) != MsgBoxResult::Yes)
        return false;
    // Ask about saving before anything changes, so a save that does not happen keeps it all.
    if (!SaveBeforeDiscard())
        return false;
    const TMacType *model = m_db.MacList->FindModelByName(modelName);
    if (!model)
        return false;
    ChangeRecord(QStringLiteral("UndoModel"), [&] {
        SelectModel(all, *model);
        SelectBand(all, bandText);
        m_db.ResetRadioData();
        all.Modified = false; // already asked; New must not ask a second time
        NewCommand();
    });
    MarkClean();
    return true;
}

// The language records are loaded first, because the Qt translation, the widget texts and the undo
// texts that follow are all taken from the newly loaded language file.
void TfMainFrm::LanguageChanged() {
    TALL &all = *m_db.All;
    LoadLanguage(all, *m_db.Language);
    InstallQtTranslation(all.AppPath, all.LangName, *all.LanguageFile);
    ApplyLanguage(this, *all.LanguageFile, true);
    m_undoTexts.Load(all.LanguageFile);
    RefreshUndoActions();
    RefreshStatus();
    if (m_chInfo)
        m_chInfo->RefreshChannelTexts();
}

// The dialog sits in its own block, so it is destroyed before the read channels are moved out of
// tvData. When the read is not completed, the lambda returns early and neither the file name nor
// the status is touched.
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
    // Clearing the name after a read keeps Save from overwriting the file that was open before
    // with the radio's contents.
    DataFileName.clear();
    RefreshStatus();
}

// The verify step runs only after the write dialog has been closed and destroyed, and
// CompareWithRadio is called with true in that case.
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

void TfMainFrm::PortCommand() {
    {
        TfSetPort dialog(*m_db.All, *m_db.Language, this);
        dialog.exec();
    }
    RefreshStatus();
}

// The chosen model and band are copied out of the dialog's combo boxes before the dialog is
// destroyed at the end of the block.
void TfMainFrm::ModelCommand() {
    QString modelName;
    QString bandText;
    {
        TfModel dialog(*m_db.All, *m_db.MacList, this);
        dialog.exec();
        if (!dialog.Accepted)
            return;
        modelName = dialog.cbCopmut->currentText();
        bandText = dialog.cbPd->currentText();
    }
    // Confirming what is already chosen changes nothing, so there is nothing to clear.
    if (modelName == m_db.All->ModelName && bandText == m_db.All->BandText)
        return;
    ApplyModelChoice(modelName, bandText);
}

void TfMainFrm::LanguageCommand() {
    bool changed = false;
    {
        TfSetLanguage dialog(*m_db.All, this);
        dialog.exec();
        changed = dialog.Changed;
    }
    if (changed)
        LanguageChanged();
}

void TfMainFrm::AboutCommand() {
    TfFrmAbout dialog(*m_db.All, this);
    dialog.exec();
}

void TfMainFrm::HelpCommand() {
    // Desktops other than Windows have no way to find another program's window by its title,
    // so the viewer is simply asked to open the file; a second request usually raises it.
    const TALL &all = *m_db.All;
    // The message box below is shown only when HelpLauncher reports that it opened nothing.
    if (HelpLauncher().open(all.AppPath, all.HelpName, all.LangName) !=
        HelpLauncher::Opened::Nothing)
        return;
    // Pages that are there but that nothing can show can still be opened by hand.
    QString text = m_db.Language->HelpMissing;
    // The path of the HTML index is added on its own line only when the file exists, in the
    // platform's separator style.
    const QString pages = HelpLauncher::HtmlIndexPath(all.AppPath, all.LangName);
    if (QFileInfo::exists(pages))
        text += QLatin1Char('\n') + QDir::toNativeSeparators(pages);
    ShowMsgBox(m_db.Language->Confirmation, text, MsgBoxKind::Info);
}

void TfMainFrm::RestoreMinimizedWindows() {
    for (QMdiSubWindow *w : MdiArea->subWindowList())
        if (w->isMinimized())
            w->showNormal();
}

// With 3 windows and a viewport 600 pixels high, horizontal tiling gives rows at y 0, 200 and 400,
// each 200 high. Integer division leaves any leftover pixels unused, so a height of 601 leaves 1
// pixel at the bottom.
void TfMainFrm::TileWindows(Qt::Orientation orientation) {
    // Horizontal tiling stacks the windows one above the other, vertical tiling side by side.
    RestoreMinimizedWindows();
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : MdiArea->subWindowList())
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    if (windows.isEmpty())
        return;
    const QRect area = MdiArea->viewport()->rect();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        QRect r;
        if (orientation == Qt::Horizontal) {
            const int h = area.height() / count;
            r = QRect(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / count;
            r = QRect(i * w, 0, w, area.height());
        }
        // showNormal comes before setGeometry so that a maximised window accepts the new
        // rectangle.
        windows[i]->showNormal();
        windows[i]->setGeometry(r);
    }
}

// Minimised windows are lined up left to right along the bottom of the viewport. With two icons
// 160 pixels wide, they land at x 0 and x 160; windows that are not minimised are left where they
// are.
void TfMainFrm::ArrangeIcons() {
    const QRect area = MdiArea->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow *w : MdiArea->subWindowList()) {
        if (!w->isMinimized())
            continue;
        w->move(x, area.height() - w->height());
        x += w->width();
    }
}

void TfMainFrm::CloseAllWindows() {
    // The list is copied before any window closes, and windows are closed newest first, in reverse
    // creation order.
    const QList<QMdiSubWindow *> windows = MdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->close();
}

// Returns the text of the first action carrying the tag whose text is not empty, or an empty
// string when none matches. Callers remove the '&', so "Export P&DF..." becomes "Export PDF...".
QString TfMainFrm::CommandCaption(int command) const {
    for (QAction *action : findChildren<QAction *>())
        if (TagOf(action) == command && !action->text().isEmpty())
            return action->text();
    return {};
}

// --- printing ----------------------------------------------------------------------------------

void TfMainFrm::FillReport() {
    const TALL &all = *m_db.All;
    // The header is built from the mode and frequency labels the main window currently shows, so
    // the printout matches what is on screen.
    TReportHeader header = MakeReportHeader(all, lMode->text(), Label4->text());
    header.CValue = stFreq->text();
    // The printout shows what the function settings window shows: the chosen language's texts,
    // whatever its place in the list, like every window.
    TFunSetTexts funSetTexts = TFunSetTexts::BuiltIn();
    // The built-in texts are the base, and the language file's entries override them.
    funSetTexts.ApplyLanguageFile(LanguageFilePath(all.AppPath, all.LangName));
    m_report.Fill({header, funSetTexts, *m_db.Fun, *m_db.Language, m_chInfo->Table()});
}

namespace {

// Without any printer installed, printing writes a PDF file: Qt's print dialog then offers
// only that, and the preview's print button asks for the file name.
bool NoPrinterInstalled() {
    // Checked again on every print or preview, so a printer installed while the program is running
    // is picked up.
    return QPrinterInfo::availablePrinterNames().isEmpty();
}

// "/data/shop.dat" gives "/data/shop.pdf". completeBaseName drops only the last suffix, so
// "a.b.dat" gives "a.b.pdf". With no file open, the result is RVK-48.pdf in the Documents folder.
QString DefaultPdfPath(const QString &dataFileName) {
    const QString base = dataFileName.isEmpty() ? QStringLiteral("RVK-48")
                                                : QFileInfo(dataFileName).completeBaseName();
    QString folder = dataFileName.isEmpty()
                         ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                         : QFileInfo(dataFileName).absolutePath();
    return QDir(folder).filePath(base + QStringLiteral(".pdf"));
}

} // namespace

void TfMainFrm::PrintCommand() {
    FillReport();
    QPrinter printer(QPrinter::HighResolution);
    const TLanguage &texts = *m_db.Language;
    // Without a printer, the user is told so and the printer is preset to write a PDF at the
    // default path, which the print dialog then offers.
    if (NoPrinterInstalled()) {
        ShowMsgBox(texts.Confirmation, texts.NoPrinter, MsgBoxKind::Info);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(DefaultPdfPath(DataFileName));
    }
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("frxPrintDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A failed render reports either a PDF error or a print error, depending on the printer's
    // output format.
    if (!TfrxReport(m_report).Render(printer))
        ReportPrintFailed(printer);
}

void TfMainFrm::ReportPrintFailed(const QPrinter &printer) {
    const TLanguage &texts = *m_db.Language;
    // PDF output means the failure was in writing the file, so the PDF error text is shown; any
    // other format gets the print error text.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    ShowMsgBox(texts.Confirmation, toFile ? texts.PdfError : texts.PrintError, MsgBoxKind::Info);
}

void TfMainFrm::PreviewCommand() {
    FillReport();
    QPrinter printer(QPrinter::HighResolution);
    const bool noPrinter = NoPrinterInstalled();
    if (noPrinter) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(DefaultPdfPath(DataFileName));
    }
    // The preview gets the export caption without its '&', the no-printer notice only when there
    // is no printer, and a callback that runs ExportPdfCommand. The printer captured by reference
    // stays alive because exec returns before it goes out of scope.
    TfReportPreview preview(
        m_report, &printer, CommandCaption(CmdExportPdf).remove(u'&'),
        noPrinter ? m_db.Language->NoPrinter : QString(), [this] { ExportPdfCommand(); }, this);
    connect(&preview, &TfReportPreview::renderFailed, this,
            [this, &printer] { ReportPrintFailed(printer); });
    preview.exec();
}

void TfMainFrm::ExportPdfCommand() {
    // The preview exports the pages it shows; from the menu the report is made now.
    if (!qobject_cast<TfReportPreview *>(QApplication::activeModalWidget()))
        FillReport();
    QFileDialog dialog(this, CommandCaption(CmdExportPdf).remove(u'&'));
    dialog.setObjectName(QStringLiteral("sdExportPdf"));
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(DefaultPdfPath(DataFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    // Any error detail from ExportReportPdf is added on its own line below the language's PDF
    // error text.
    if (!ExportReportPdf(m_report, dialog.selectedFiles().constFirst(), &error))
        ShowMsgBox(m_db.Language->Confirmation, m_db.Language->PdfError + QLatin1Char('\n') + error,
                   MsgBoxKind::Info);
}
