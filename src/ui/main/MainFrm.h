#pragma once

#include "app/RecentFiles.h"
#include "lang/UndoTexts.h"
#include "link/SerialPorts.h"
#include "print/ReportData.h"
#include "radio/ChannelTable.h"
#include "radio/DataFile.h"
#include "radio/DataSnapshot.h"
#include "radio/ProgrammingLog.h"
#include "ui/dialogs/ElidedLabel.h"
#include "ui/exchange/WriteNumbering.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QPrinter;
class QStatusBar;
class QTimer;
class QUrl;
class QToolBar;
class QUndoStack;
class HelpWindow;
class PortWatcher;
class TExchangeDialog;
class TfChInfo;
class ProgramData;
struct TCommandTable;

// The main window: menus, toolbar, read-outs and status bar around the channel window; runs
// every command and asks before unsaved data would be lost. Also keeps the hidden staging
// table that a read from the radio fills.
class TfMainFrm : public QMainWindow {
    Q_OBJECT
public:
    // The command numbers carried by menu entries and toolbar buttons in "Tag".
    enum Command {
        CmdNew = 1,
        CmdOpen = 2,
        CmdSave = 3,
        CmdSaveAs = 4,
        CmdPrint = 7,
        CmdPrintPreview = 8,
        CmdModelInformation = 9,
        CmdChannelEdit = 10,
        CmdTestFrequency = 18,
        CmdEmbeddedMessage = 19,
        CmdRead = 20,
        CmdWrite = 21,
        CmdTestOnline = 22,
        CmdCommunicationPort = 24,
        CmdLanguage = 25,
        CmdCascade = 29,
        CmdTileHorizontally = 30,
        CmdTileVertically = 31,
        CmdArrangeIcons = 32,
        CmdCloseAll = 33,
        CmdHelp = 34,
        CmdAbout = 35,
        CmdBatchEdit = 36,
        CmdFunctionSetting = 37,
        CmdExportPdf = 40, // beside Print and Print Preview, numbered after the others
        CmdUndo = 41,
        CmdRedo = 42,
        CmdCopy = 43,
        CmdPaste = 44,
        CmdExportCsv = 45,
        CmdImportCsv = 46,
        CmdCompare = 48,
        CmdOpenBackup = 47,
        CmdCompareFile = 55, // beside Compare With Radio
        CmdProgrammingLog = 49,
        CmdRecentFile1 = 60, // the file history: 60 to 67, most recent first
        CmdRecentFile8 = 67,
    };

    // ports: where the first show's port list comes from.
    explicit TfMainFrm(ProgramData &maindb, QWidget *parent = nullptr,
                       PortSource ports = PortSource::System());
    ~TfMainFrm() override;

    // Runs the numbered command of a menu entry or toolbar button; a number without a command
    // only ends the grid's editing.
    void RunCommand(int command);
    // Every menu entry and toolbar button of the window, with the handler of each command.
    static const TCommandTable &Commands();
    void RefreshStatus();
    // A remark on what was just done (how a typed value was stored) in the status bar's last
    // panel, until the next one or half a minute later.
    void ShowNote(const QString &text);
    void ApplyModelLayout();
    void ShowChannelWindow();

    // Save and load of DataFileName; false when nothing was written or read.
    bool SaveDataFile();
    bool LoadDataFile();

    // What follows a change of language: messages, window texts, status, channel texts.
    void LanguageChanged();
    // Opens a data file named when the program was started, once the window is up: the same
    // as Open with that file chosen, and a file that is not there is told like a missing
    // recent file.
    void OpenStartFile(const QString &path);
    // The data file among the program's arguments (Qt's own already taken out): the first
    // that is no option, made absolute; empty when there is none.
    static QString StartFileArgument(const QStringList &arguments);
    // The program's own help window, once the Help command has opened it.
    HelpWindow *Help() const;
    // What follows an accepted model dialog (model and band chosen there); false when the user
    // kept the data.
    bool ApplyModelChoice(const QString &modelName, const QString &bandText);

    // --- undo and redo ---
    // Runs change, then records what it did as one undo step named by the message key.
    void ChangeRecord(const QString &undoTextKey, const std::function<void()> &change);
    // As ChangeRecord; steps with the same non-zero token that follow each other become one.
    void ChangeRecordMerged(const QString &undoTextKey, const std::function<void()> &change,
                            quintptr mergeToken);
    QUndoStack *UndoStack() const { return m_undoStack; }
    QAction *UndoAction() const { return m_undoAction; }
    QAction *RedoAction() const { return m_redoAction; }

    TfChInfo *ChInfo() const { return m_chInfo; }
    TChannelTable &StagingTable() { return tvData; }
    QString StatusPanelText(int panel) const;
    // Lists the ports for the first show after the window is up; its portsChanged settles
    // ComPort.
    PortWatcher *StartUpPorts() const { return m_startUpPorts; }
    // The report datasets; they keep the last report's records until the next fill.
    const TReportData &LastReport() const { return m_report; }

    QString DataFileName;
    bool SingleModel = false;
    // Where every completed read leaves a copy of the radio's data.
    QString BackupFolder;
    const TRecentFiles &RecentFiles() const { return m_recent; }

    QMdiArea *MdiArea = nullptr;
    QWidget *Panel4 = nullptr;
    QWidget *pBar = nullptr;
    QToolBar *tbar = nullptr;
    QWidget *Panel5 = nullptr;
    QLabel *lMode = nullptr;
    TElidedLabel *stModel = nullptr;
    QLabel *Label4 = nullptr;
    TElidedLabel *stFreq = nullptr;
    QComboBox *cbFreq = nullptr;
    QComboBox *cbCom = nullptr;
    QLabel *lCom = nullptr;
    QDateTime m_noteShownAt;
    QLabel *lNoPort = nullptr;
    QStatusBar *MainBar = nullptr;
    QTimer *Timer = nullptr;
    QAction *nCool = nullptr;
    QAction *nBar = nullptr;
    QAction *nExit = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Construction (MainFrm.cpp), and the menus and toolbar from the command table
    // (CommandTable.cpp).
    void createMenus();
    void createToolbar();
    void createReadouts();
    void createStatusBar();
    void FormShow();
    // ComPort as the first show settles it once the port list has come (the list is taken
    // after the window is up); a port set since then stands.
    void SettleStartUpPort(const QList<PortEntry> &ports);
    // Starts the first show's listing if it is still due; waitForTheList: and takes the list
    // in now, for a command that may use the port.
    void ListStartUpPorts(bool waitForTheList);
    bool FormCloseQuery();
    void FormClose();
    void TimerTimer();
    void cbFreqPropertiesEditValueChanged();
    QString CommandCaption(int command) const;
    // The caption as the title of the dialog the command opens.
    QString CommandTitle(int command) const;
    // Creates the dialog for one modal use; it is gone when this returns.
    template <class Dialog> void ShowDialog() {
        Dialog dialog(m_db, this);
        dialog.exec();
    }

    // --- file commands (FileCommands.cpp) ---
    void NewCommand();
    void OpenCommand();
    void SaveCommand();
    void SaveAsCommand();
    void ExitCommand();
    // The Save command; false when nothing was written.
    bool SaveData();
    // Asks "SaveProgram" (or another question) with Yes, No and Cancel when data are modified;
    // false when the command must stop: Cancel, or the data the user wanted saved were not.
    bool SaveBeforeDiscard(const QString &questionKey = QStringLiteral("SaveProgram"));
    // The data file to open or to save as (command CmdSaveAs); the dialog is titled after the
    // command and starts in folder, or in the current file's.
    QString ChooseFile(int command, const QString &folder = QString());
    // The name a data file is saved under: ".dat" added when the name does not end in it.
    // Empty when that name exists and the user does not want it replaced.
    QString DataFileSaveName(const QString &chosen);
    void OpenDataFile(const QString &path);
    // The program's current data for the data file operations; texts must outlive the result.
    RadioData CurrentData(const ChannelTexts &texts);
    // The file history and files dropped on the window.
    void createFileHistory();
    void RefreshRecentMenu();
    void RememberFile(const QString &path);
    template <int Index> void OpenRecentCommand() { OpenRecentFile(Index); }
    void OpenRecentFile(int index);
    void OpenDroppedFiles(const QList<QUrl> &urls);

    // The log record of a read dialog's exchange, the data's part still to be filled in;
    // nothing when OK was never pressed (RadioCommands.cpp).
    std::optional<LogRecord> ExchangeRecord(const TExchangeDialog &dialog,
                                            const QString &operation) const;
    void ProgrammingLogCommand();

    // --- backups of every read (BackupCommands.cpp) ---
    void OpenBackupCommand();
    // Keeps what a completed read brought; data is the program's own or a comparison's copy.
    void BackupRead(RadioData &data);

    // --- printing (PrintCommands.cpp) ---
    void FillReport();
    void PrintCommand();
    void PreviewCommand();
    void ExportPdfCommand();
    void ReportPrintFailed(const QPrinter &printer);
    // The texts of the one-page table layout in the current language.
    struct ReportTableTexts ReportTexts() const;

    // --- the dialogs that edit the data (EditCommands.cpp) ---
    void ChannelEditCommand();
    void BatchEditCommand();
    void FunctionSettingCommand();
    void TestFrequencyCommand();
    void EmbeddedMessageCommand();

    // --- copy and paste of grid cells, CSV export and import (ClipCommands.cpp) ---
    void attachClipCommands();
    void CopyCommand();
    void PasteCommand();
    void ExportCsvCommand();
    void ImportCsvCommand();
    QString ChooseCsvFile(int command);

    // --- undo and redo (UndoCommands.cpp) ---
    void createUndoStack();
    void UndoCommand();
    void RedoCommand();
    EditableData CurrentEditable(const ChannelTexts &texts);
    void RestoreSnapshot(const TDataSnapshot &target, const TDataSnapshot &current);
    // Modified, the caption and the Undo and Redo entries follow the undo stack.
    void UndoStateChanged();
    void RefreshUndoActions();
    // The data as they are now are what was saved, opened or started with.
    void MarkClean();

    // --- reading and writing the radio (RadioCommands.cpp, CompareCommands.cpp) ---
    void ReadCommand();
    void WriteCommand();
    void CompareCommand();
    // Reads the radio into a scratch copy and shows how it differs from the current data, which
    // stay as they are. startAtOnce: the read begins without waiting for OK (a verify).
    // written: the message lines a write sent instead of the data's (a numbered radio).
    void CompareWithRadio(bool startAtOnce,
                          const std::optional<EmbeddedMessage> &written = std::nullopt);
    // Compares the current data with a data file the user chooses, in the same window.
    void CompareFileCommand();

    // --- setup (SetupCommands.cpp) ---
    void ModelCommand();
    void PortCommand();
    void LanguageCommand();

    // --- view, child windows and help (WindowCommands.cpp) ---
    void nCoolClick();
    void nBarClick();
    void CascadeCommand();
    void TileHorizontallyCommand();
    void TileVerticallyCommand();
    void TileWindows(Qt::Orientation orientation);
    void ArrangeIcons();
    void CloseAllWindows();
    // Brings back minimised children (the channel window minimises when closed) before an
    // arrangement, which leaves minimised windows where they are.
    void RestoreMinimizedWindows();
    void HelpCommand();
    // Shows the help window above whatever window is in front, so that a modal dialog does
    // not block it.
    void ShowHelpWindow();
    void AboutCommand();

    ProgramData &m_db;
    TChannelTable tvData;
    TReportData m_report;
    TfChInfo *m_chInfo = nullptr;
    QLabel *m_panels[5] = {};
    TElidedLabel *m_portPanel = nullptr; // m_panels[3]
    QAction *m_testOnline = nullptr;
    QAction *m_modelInformation = nullptr;
    QAction *m_modelSeparator = nullptr;
    bool m_shown = false;
    PortWatcher *m_startUpPorts = nullptr;
    bool m_startUpListDue = false;
    QString m_savedComPort; // as the settings file had it, for the settling
    QUndoStack *m_undoStack = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    TUndoTexts m_undoTexts;
    int m_recording = 0; // changes nested in a recorded change are part of it
    TRecentFiles m_recent;
    QList<QAction *> m_recentActions;
    QAction *m_recentSeparator = nullptr;
    QPointer<HelpWindow> m_help;
    WriteNumbering m_numbering; // for the whole run, not kept in the settings
};
