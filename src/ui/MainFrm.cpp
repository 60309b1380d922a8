/*
 * Main window of the programmer: it builds the menus, the toolbar, a strip of model, port and band
 * readouts, an MDI area holding the single channel window, and a five-panel status bar. Every menu
 * item and toolbar button carries an integer command tag and is routed through RunCommand, which
 * first ends any edit in the channel window. State is shared through m_db, mostly its All
 * settings, and through DataFileName, the current data file. FormShow runs once on first show to
 * pick the model, port and band and to create the channel window; later commands rely on that
 * window existing. RefreshStatus rebuilds the caption and readouts from All, and SaveBeforeDiscard
 * guards every step that would drop unsaved data.
 */
#include "ui/MainFrm.h"

#include "app/Catalogue.h"
#include "app/FrqList.h"
#include "app/Maindb.h"
#include "app/Settings.h"
#include "lang/Language.h"
#include "lang/MsgBox.h"
#include "lang/widgets/ApplyLanguage.h"
#include "link/SerialPorts.h"
#include "radio/DataFile.h"
#include "ui/ChInfo.h"
#include "ui/Glyphs.h"
#include "ui/ReadRadio.h"
#include "ui/SetPort.h"
#include "ui/WriteRadio.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Minimum widths of the five status-bar panels, in order; the last panel also gets the stretch, so
// extra width always goes to it.
constexpr int kPanelWidths[5] = {50, 80, 120, 180, 200};
// Panel 1 shows the date and panel 2 the time; the timer rewrites only the time.
const QString kDateFormat = QStringLiteral("yyyy/MM/dd");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");
// Used by both the open and the save dialogs; ChooseFile also adds "dat" as the default suffix.
const QString kFileFilter = QStringLiteral("Data File(*.dat)");

} // namespace

// tvData is sized for the staging columns: the read dialog fills it, and only a completed read
// copies it into the channel window.
TfMainFrm::TfMainFrm(TfMaindb &maindb, QWidget *parent)
    : QMainWindow(parent), m_db(maindb), tvData(TChannelTable::kStagingColumnCount) {
    setObjectName(QStringLiteral("fMainFrm"));
    tvData.setObjectName(QStringLiteral("tvData"));
    SetTag(&tvData, -2);
    resize(896, 612);
    // The toolbar must exist before createReadouts runs, because that step places tbar inside
    // pBar.
    createMenus();
    createToolbar();
    createReadouts();
    createStatusBar();

    // Ticks once a second and only rewrites the clock panel; FormClose stops it.
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &TfMainFrm::TimerTimer);
    Timer->start();
}

// --- construction ---------------------------------------------------------------------------

QMenu *TfMainFrm::addMenu(const char *name, const QString &title) {
    QMenu *menu = menuBar()->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The tag is stored on the action and captured by the lambda, so a click and ShowPlaceholder's
// caption lookup both find the command by this number.
QAction *TfMainFrm::addCommand(QMenu *menu, const char *name, const QString &caption,
                               const QKeySequence &shortcut, int tag) {
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    SetTag(action, tag);
    connect(action, &QAction::triggered, this, [this, tag] { RunCommand(tag); });
    return action;
}

void TfMainFrm::createMenus() {
    // An empty key sequence, for commands that have no shortcut.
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
    file->addSeparator();
    // Exit bypasses RunCommand and calls close(), so leaving still passes through closeEvent and
    // its questions.
    nExit = file->addAction(QStringLiteral("&Exit"));
    nExit->setObjectName(QStringLiteral("nExit"));
    nExit->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    connect(nExit, &QAction::triggered, this, &QWidget::close);

    QMenu *edit = addMenu("mEdit", QStringLiteral("&Edit"));
    addCommand(edit, "E1", QStringLiteral("&Channel Edit"), QKeySequence(Qt::Key_F11),
               CmdChannelEdit);
    addCommand(edit, "E2", QStringLiteral("&Batch Channel Edit"), QKeySequence(Qt::Key_F10),
               CmdBatchEdit);
    edit->addSeparator();
    addCommand(edit, "E12", QStringLiteral("Function &Setting"), none, CmdFunctionSetting);
    // These items are kept but hidden, so ShowPlaceholder can still find their captions by tag.
    edit->addSeparator()->setVisible(false);
    addCommand(edit, "E10", QStringLiteral("&Test Frequency"), none, CmdTestFrequency)
        ->setVisible(false);
    addCommand(edit, "E11", QStringLiteral("Embedded &Message"), none, CmdEmbeddedMessage)
        ->setVisible(false);

    QMenu *program = addMenu("mProgram", QStringLiteral("&Program"));
    addCommand(program, "R1", QStringLiteral("&Read From Radio"),
               QKeySequence(QStringLiteral("Ctrl+R")), CmdRead);
    addCommand(program, "W2", QStringLiteral("&Write To Radio"),
               QKeySequence(QStringLiteral("Ctrl+W")), CmdWrite);
    program->addSeparator();
    // Kept so FormShow can reveal it when All.TestOnline is set; RunCommand does nothing for this
    // tag.
    m_testOnline = addCommand(program, "T1", QStringLiteral("&Test Online"), none, CmdTestOnline);
    m_testOnline->setVisible(false);

    QMenu *setup = addMenu("mSetup", QStringLiteral("&Setup"));
    // The item and its separator are kept so ApplyModelLayout can hide both in the single-model
    // layout.
    m_modelInformation =
        addCommand(setup, "N4", QStringLiteral("&Model Information"), none, CmdModelInformation);
    m_modelSeparator = setup->addSeparator();
    m_modelSeparator->setObjectName(QStringLiteral("N9"));
    addCommand(setup, "C2", QStringLiteral("&Communication Port"), none, CmdCommunicationPort);
    addCommand(setup, "nLanguage", QStringLiteral("Language File Setup"), none, CmdLanguage);

    QMenu *view = addMenu("mView", QStringLiteral("&View"));
    // Hidden and connected to nothing.
    QAction *treeView = view->addAction(QStringLiteral("Tree &View"));
    treeView->setObjectName(QStringLiteral("T4"));
    treeView->setVisible(false);
    view->addSeparator()->setVisible(false);
    // Checking this shows or hides pBar, the host of the toolbar, rather than tbar itself.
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
    // Hiding the menu's action hides the whole Window menu; its commands still have handlers in
    // RunCommand.
    window->menuAction()->setVisible(false);

    QMenu *help = addMenu("mHelp", QStringLiteral("&Help"));
    addCommand(help, "nHelpTopics", QStringLiteral("&Help Topics"), none, CmdHelp);
    help->addSeparator();
    addCommand(help, "nAbout", QStringLiteral("About..."), none, CmdAbout);
}

void TfMainFrm::createToolbar() {
    tbar = new QToolBar(this);
    tbar->setObjectName(QStringLiteral("tbar"));
    tbar->setIconSize(QSize(16, 16));
    tbar->setMovable(false);
    tbar->setFloatable(false);
    tbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbar->setStyleSheet(QStringLiteral("QToolBar { border: none; spacing: 1px; }"
                                       "QToolButton { min-width: 21px; min-height: 21px; }"));
    // Buttons reuse the menu tags, so a button and its menu item take exactly the same path
    // through RunCommand.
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

void TfMainFrm::createReadouts() {
    // Column from top to bottom: the 29-pixel strip with toolbar and readouts, a sunken rule, and
    // the MDI area taking all spare height.
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel4 = new QWidget(central);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(29);
    auto *strip = new QHBoxLayout(Panel4);
    strip->setContentsMargins(2, 0, 6, 0);
    strip->setSpacing(0);

    pBar = new QWidget(Panel4);
    pBar->setObjectName(QStringLiteral("pBar"));
    auto *barLayout = new QHBoxLayout(pBar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    // Adding tbar to pBar's layout reparents it, which is why hiding pBar hides the toolbar.
    barLayout->addWidget(tbar);
    strip->addWidget(pBar);

    Panel5 = new QWidget(Panel4);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto *readouts = new QHBoxLayout(Panel5);
    readouts->setContentsMargins(12, 0, 0, 0);
    readouts->setSpacing(4);
    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, Panel5);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const auto readout = [this](const char *name) {
        auto *l = new QLabel(Panel5);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        l->setMinimumWidth(110);
        l->setFixedHeight(21);
        l->setContentsMargins(4, 0, 4, 0);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        return l;
    };
    // ApplyModelLayout decides which of these are visible; in the single-model layout stModel
    // shows the port after lCom instead of the model name.
    lMode = label("lMode", QStringLiteral("Model Type: "));
    stModel = readout("stModel");
    lCom = label("lCom", QStringLiteral("Port: "));
    Label4 = label("Label4", QStringLiteral("Frequency: "));
    stFreq = readout("stFreq");
    cbFreq = new QComboBox(Panel5);
    cbFreq->setObjectName(QStringLiteral("cbFreq"));
    SetTag(cbFreq, -2);
    cbFreq->setMinimumWidth(130);
    cbFreq->hide();
    // currentTextChanged also fires on changes made in code, which is why FormShow and
    // RefreshStatus block its signals while filling or selecting.
    connect(cbFreq, &QComboBox::currentTextChanged, this,
            &TfMainFrm::cbFreqPropertiesEditValueChanged);
    // Never shown; it only holds the listed ports so FormShow can match the saved port against
    // them.
    cbCom = new QComboBox(Panel5);
    cbCom->setObjectName(QStringLiteral("cbCom"));
    SetTag(cbCom, -2);
    cbCom->hide();
    // lMode and lCom both sit before stModel; ApplyModelLayout shows exactly one of them.
    readouts->addWidget(lMode);
    readouts->addWidget(lCom);
    readouts->addWidget(stModel);
    readouts->addSpacing(16);
    readouts->addWidget(Label4);
    readouts->addWidget(stFreq);
    readouts->addWidget(cbFreq);
    strip->addWidget(Panel5);
    strip->addStretch();
    column->addWidget(Panel4);

    auto *rule = new QFrame(central);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    column->addWidget(rule);

    MdiArea = new QMdiArea(central);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    // A brush made from a pixmap repeats the picture across the whole area.
    MdiArea->setBackground(QBrush(BackgroundPicture())); // tiled
    column->addWidget(MdiArea, 1);
    setCentralWidget(central);
}

void TfMainFrm::createStatusBar() {
    MainBar = new QStatusBar(this);
    MainBar->setObjectName(QStringLiteral("MainBar"));
    // Panels 0 and 4 are cleared, 1 holds the date, 2 the time, and 3 the port in the multi-model
    // layout only.
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel(MainBar);
        m_panels[i]->setObjectName(QStringLiteral("MainBarPanel%1").arg(i));
        m_panels[i]->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        m_panels[i]->setContentsMargins(4, 0, 4, 0);
        // The design widths are a floor: a larger font must not cut the date.
        m_panels[i]->setMinimumWidth(kPanelWidths[i]);
        MainBar->addWidget(m_panels[i], i == 4 ? 1 : 0);
    }
    setStatusBar(MainBar);
}

QString TfMainFrm::StatusPanelText(int panel) const {
    // Any number outside 0 to 4 gives an empty string rather than touching the array.
    return panel >= 0 && panel < 5 ? m_panels[panel]->text() : QString();
}

// --- showing and closing ------------------------------------------------------------------------

void TfMainFrm::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // showEvent runs again after, for example, a restore from minimized; m_shown keeps FormShow to
    // the first time only.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfMainFrm::FormShow() {
    TALL &all = *m_db.All;
    m_testOnline->setVisible(all.TestOnline);
    // With no model at position 0, the model and band keep the values they already had.
    if (const TMacType *first = m_db.MacList->ModelAt(0)) {
        SelectModel(all, *first);
        all.BandText = first->DefaultBand;
    }
    QStringList ports;
    ListComPorts(&ports);
    cbCom->clear();
    cbCom->addItems(ports);
    // The saved port is uppercased and then compared case-sensitively; with no match the first
    // listed port replaces the setting, and with no ports at all the setting stays as it was.
    all.ComPort = UpperCaseComPort(all.ComPort);
    const int match = cbCom->findText(all.ComPort, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (match >= 0) {
        cbCom->setCurrentIndex(match);
    } else if (cbCom->count() > 0) {
        cbCom->setCurrentIndex(0);
        all.ComPort = cbCom->itemText(0);
    }
    // When the band text cannot be parsed, BandLow and BandHigh keep their previous values.
    if (const auto edges = ParseBand(all.BandText)) {
        all.BandLow = edges->low;
        all.BandHigh = edges->high;
    }
    DataFileName.clear();
    // One model in the list selects the single-model layout for the rest of the session.
    SingleModel = m_db.MacList->Count() == 1;
    if (SingleModel && all.Model) {
        // Nothing else fills the band selector of this layout: offer the model's bands.
        const QSignalBlocker blocker(cbFreq);
        cbFreq->addItems(all.Model->Bands);
    }
    // Language texts are applied only when LangIndex is positive; otherwise the built-in captions
    // stay.
    if (all.LangIndex > 0)
        ApplyLanguage(this, LanguageFilePath(all.AppPath, all.LangName), true);
    setWindowTitle(all.Title);
    ApplyModelLayout();
    RefreshStatus();
    ShowChannelWindow();
    // Cleared last, so nothing done during startup leaves the data flagged as changed.
    all.Modified = false;
}

// Single-model layout: port label and band combo; multi-model layout: model label, fixed band
// readout and the Model Information item.
void TfMainFrm::ApplyModelLayout() {
    lMode->setVisible(!SingleModel);
    lCom->setVisible(SingleModel);
    cbFreq->setVisible(SingleModel);
    stFreq->setVisible(!SingleModel);
    m_modelInformation->setVisible(!SingleModel);
    m_modelSeparator->setVisible(!SingleModel);
}

void TfMainFrm::RefreshStatus() {
    const TALL &all = *m_db.All;
    const QDateTime now = QDateTime::currentDateTime();
    m_panels[0]->clear();
    m_panels[1]->setText(now.toString(kDateFormat));
    m_panels[2]->setText(now.toString(kTimeFormat));
    m_panels[4]->clear();
    // For example, a file "a.dat" gives the suffix " [a.dat]", and no file gives nothing.
    const QString file =
        DataFileName.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(DataFileName);
    // Multi-model caption reads "Title [a.dat]"; single-model reads "Title--Model [a.dat]".
    if (!SingleModel) {
        stModel->setText(all.ModelName);
        stFreq->setText(all.BandText);
        m_panels[3]->setText(lCom->text() + all.ComPort);
        setWindowTitle(all.Title + file);
    } else {
        setWindowTitle(all.Title + QStringLiteral("--") + all.ModelName + file);
        const QSignalBlocker blocker(cbFreq);
        const int index = cbFreq->findText(all.BandText);
        // A band missing from the combo selects its first entry on screen, but the blocker keeps
        // SelectBand from running, so BandText is left unchanged.
        cbFreq->setCurrentIndex(index >= 0 ? index : 0);
        stModel->setText(all.ComPort);
        m_panels[3]->clear();
    }
}

void TfMainFrm::ShowChannelWindow() {
    // The channel window is created once; every later call only shows it again.
    if (!m_chInfo) {
        m_chInfo = new TfChInfo(m_db);
        MdiArea->addSubWindow(m_chInfo);
        m_chInfo->FormShow();
    }
    m_chInfo->show();
}

void TfMainFrm::closeEvent(QCloseEvent *event) {
    // Ignoring the event keeps the window open; nothing is saved in that case.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TfMainFrm::FormCloseQuery() {
    // The edit in progress is ended first, so the data is judged after it.
    if (m_chInfo)
        m_chInfo->EndEditing();
    const TLanguage &texts = *m_db.Language;
    // Two questions in order: confirm leaving, then, if the data changed, offer to save it.
    if (ShowMsgBox(texts.Confirmation, texts.ExitProgram, MsgBoxKind::YesNo) != MsgBoxResult::Yes)
        return false;
    return SaveBeforeDiscard();
}

void TfMainFrm::FormClose() {
    Timer->stop();
    // Settings are written only on an accepted close.
    SaveSettings(*m_db.All);
}

void TfMainFrm::TimerTimer() {
    m_panels[2]->setText(QDateTime::currentDateTime().toString(kTimeFormat));
}

// Runs for user choices and for any change in code that is not signal-blocked, and moves the
// selected band into All.
void TfMainFrm::cbFreqPropertiesEditValueChanged() {
    stFreq->setText(cbFreq->currentText());
    SelectBand(*m_db.All, cbFreq->currentText());
}

void TfMainFrm::nCoolClick() {
    pBar->setVisible(nCool->isChecked());
}

void TfMainFrm::nBarClick() {
    MainBar->setVisible(nBar->isChecked());
}

// --- commands ----------------------------------------------------------------------------------

void TfMainFrm::RunCommand(int command) {
    // Every command first ends the channel edit in progress, so it works on the data as shown.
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
        // Clearing the name makes SaveCommand ask for a path; if that dialog is cancelled, the
        // data is left with no file name.
        DataFileName.clear();
        SaveCommand();
        break;
    case CmdRead:
        ReadCommand();
        break;
    case CmdWrite:
        WriteCommand();
        break;
    case CmdCommunicationPort:
        PortCommand();
        break;
    case CmdCascade:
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
    // These commands only show a "not available" message with their caption.
    case CmdPrint:
    case CmdPrintPreview:
    case CmdModelInformation:
    case CmdChannelEdit:
    case CmdTestFrequency:
    case CmdEmbeddedMessage:
    case CmdLanguage:
    case CmdAbout:
    case CmdBatchEdit:
    case CmdFunctionSetting:
        ShowPlaceholder(command);
        break;
    default:
        break; // Test Online and the unused numbers
    }
}

// Returns true to mean "go ahead": nothing changed, or the user declined to save; false only when
// a wanted save was cancelled or failed.
bool TfMainFrm::SaveBeforeDiscard() {
    if (!m_db.All->Modified)
        return true;
    const TLanguage &texts = *m_db.Language;
    if (ShowMsgBox(texts.Confirmation, texts.SaveProgram, MsgBoxKind::YesNo) != MsgBoxResult::Yes)
        return true;
    // The user asked to keep the data: when they could not be saved, nothing may be discarded.
    return SaveCommand();
}

// Returns an empty string when the dialog is cancelled; it opens in the folder of the current file
// if there is one.
QString TfMainFrm::ChooseFile(bool forSaving) {
    QFileDialog dialog(this, forSaving ? QStringLiteral("Save As") : QStringLiteral("Open"));
    dialog.setObjectName(forSaving ? QStringLiteral("sdSave") : QStringLiteral("odOpen"));
    dialog.setNameFilter(kFileFilter);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!DataFileName.isEmpty())
        dialog.setDirectory(QFileInfo(DataFileName).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// With a file name it saves in place; without one it asks first, and cancelling returns false,
// which stops any caller of SaveBeforeDiscard.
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

void TfMainFrm::NewCommand() {
    if (!SaveBeforeDiscard())
        return;
    m_db.ResetRadioData();
    m_chInfo->ResetChannels();
    DataFileName.clear();
    RefreshStatus();
    m_db.All->Modified = false;
}

void TfMainFrm::OpenCommand() {
    if (!SaveBeforeDiscard())
        return;
    const QString path = ChooseFile(false);
    if (path.isEmpty())
        return;
    // The old name comes back on failure, unless LoadDataFile cleared the name for an unknown
    // model, in which case no file is current.
    const QString previous = DataFileName;
    DataFileName = path;
    if (LoadDataFile())
        RefreshStatus();
    else if (!DataFileName.isEmpty())
        DataFileName = previous; // a file that could not be read is not the current file
}

// Gathers the channel table, texts and database parts that the data-file routines read and fill.
RadioData TfMainFrm::CurrentData(const ChannelTexts &texts) {
    return RadioData{m_chInfo->Table(), *m_db.Fun,     *m_db.EnMsg, *m_db.All,
                     *m_db.MacList,     *m_db.FrqList, texts,       *m_db.Language};
}

bool TfMainFrm::SaveDataFile() {
    const ChannelTexts texts = m_chInfo->Texts();
    RadioData data = CurrentData(texts);
    return ::SaveDataFile(data, DataFileName) == DataFileResult::Ok;
}

bool TfMainFrm::LoadDataFile() {
    const ChannelTexts texts = m_chInfo->Texts();
    RadioData data = CurrentData(texts);
    const DataFileResult result = ::LoadDataFile(data, DataFileName);
    // An unknown model clears the name, so OpenCommand does not put the previous name back.
    if (result == DataFileResult::UnknownModel)
        DataFileName.clear();
    if (result != DataFileResult::Ok)
        return false;
    RefreshStatus();
    return true;
}

// Returns false, with nothing changed, when either question is declined, a wanted save fails, or
// the model name is unknown. For example, with changed data, "yes" to clearing and "no" to saving
// goes on to switch models.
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
    SelectModel(all, *model);
    SelectBand(all, bandText);
    m_db.ResetRadioData();
    // NewCommand calls SaveBeforeDiscard again; with Modified false that returns true at once.
    all.Modified = false; // already asked; New must not ask a second time
    NewCommand();
    return true;
}

// Messages are loaded before widgets are retranslated, so the refreshed status and channel texts
// use the new language.
void TfMainFrm::LanguageChanged() {
    TALL &all = *m_db.All;
    LoadMessages(*m_db.Language, all.AppPath, all.LangName);
    ApplyLanguage(this, LanguageFilePath(all.AppPath, all.LangName), true);
    RefreshStatus();
    if (m_chInfo)
        m_chInfo->RefreshChannelTexts();
}

void TfMainFrm::ReadCommand() {
    bool completed = false;
    {
        TfReadRadio dialog(m_db, tvData, this);
        dialog.exec();
        completed = dialog.ReadCompleted();
    }
    if (!completed)
        return; // the channel table is left as it was
    m_chInfo->TransferReadChannels(tvData);
    // Read data belongs to no file yet: it is marked changed and unnamed, so Save asks for a path.
    m_db.All->Modified = true;
    DataFileName.clear();
    RefreshStatus();
}

void TfMainFrm::WriteCommand() {
    const ChannelTexts texts = m_chInfo->Texts();
    // Writing sends the current table and texts but leaves Modified and the file name alone.
    TfWriteRadio dialog(m_db, m_chInfo->Table(), texts, this);
    dialog.exec();
}

void TfMainFrm::PortCommand() {
    {
        TfSetPort dialog(*m_db.All, this);
        dialog.exec();
    }
    RefreshStatus();
}

void TfMainFrm::HelpCommand() {
    // Desktops other than Windows have no way to find another program's window by its title,
    // so the viewer is simply asked to open the file; a second request usually raises it.
    const TALL &all = *m_db.All;
    // The path is AppPath, HelpName, "_", LangName and ".chm" joined as they are, so AppPath must
    // already end with a separator.
    const QString file =
        all.AppPath + all.HelpName + QLatin1Char('_') + all.LangName + QStringLiteral(".chm");
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void TfMainFrm::TileWindows(Qt::Orientation orientation) {
    // Horizontal tiling stacks the windows one above the other, vertical tiling side by side.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : MdiArea->subWindowList())
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    if (windows.isEmpty())
        return;
    // For example, three windows in a 601-pixel-high area get 200 pixels each at y 0, 200 and 400;
    // the last pixel stays empty.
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
        // A maximized or shaded window is returned to normal first, so setGeometry takes effect.
        windows[i]->showNormal();
        windows[i]->setGeometry(r);
    }
}

void TfMainFrm::ArrangeIcons() {
    // Minimized windows are lined up left to right along the bottom edge, each at its own width,
    // without wrapping.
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
    // A copy of the list is walked from newest to oldest, so closing a window does not disturb the
    // walk.
    const QList<QMdiSubWindow *> windows = MdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->close();
}

void TfMainFrm::ShowPlaceholder(int command) {
    QString caption;
    // The caption comes from the first action found with this tag and some text, which may be a
    // toolbar button whose text is its hint; "&Channel Edit" becomes "Channel Edit".
    for (QAction *action : findChildren<QAction *>())
        if (TagOf(action) == command && !action->text().isEmpty()) {
            caption = action->text();
            break;
        }
    caption.remove(QLatin1Char('&'));
    ShowMsgBox(m_db.Language->Confirmation,
               QStringLiteral("\"%1\" is not available in this version yet.").arg(caption),
               MsgBoxKind::Info);
}
