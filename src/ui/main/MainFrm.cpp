#include "ui/main/MainFrm.h"

#include "app/BandList.h"
#include "app/Catalogue.h"
#include "app/MsgBox.h"
#include "app/Settings.h"
#include "app/TextWidth.h"
#include "lang/Language.h"
#include "lang/widgets/ApplyLanguage.h"
#include "link/PortWatcher.h"
#include "link/SerialPorts.h"
#include "radio/Backups.h"
#include "radio/DataFile.h"
#include "radio/ProgramData.h"
#include "ui/grid/ChInfo.h"
#include "ui/grid/Glyphs.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kPanelWidths[5] = {50, 80, 120, 180, 200};
constexpr int kPortPanel = 3;
const QString kDateFormat = QStringLiteral("yyyy/MM/dd");
constexpr qint64 kNoteSeconds = 30; // long enough to read after the next few keys
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// A language file cannot keep a blank at the end of a caption (its values are trimmed), so the
// value gets one unless the caption ends in a blank or in a full-width sign, which brings its
// own room.
QString captionThenValue(const QString &caption, const QString &value) {
    if (caption.isEmpty() || caption.back().isSpace() || IsFullWidth(caption.back()))
        return caption + value;
    return caption + QLatin1Char(' ') + value;
}

} // namespace

TfMainFrm::TfMainFrm(ProgramData &maindb, QWidget *parent, PortSource ports)
    : QMainWindow(parent), m_db(maindb), tvData(TChannelTable::kStagingColumnCount),
      m_startUpPorts(new PortWatcher(std::move(ports), this)) {
    setObjectName(QStringLiteral("fMainFrm"));
    setWindowIcon(ProgramIcon());
    tvData.setObjectName(QStringLiteral("tvData"));
    SetTag(&tvData, -2);
    resize(896, 612);
    createMenus();
    // The entries whose visibility, state or caption follows the data and the settings.
    const auto entry = [this](const char *name) {
        return findChild<QAction *>(QString::fromLatin1(name));
    };
    nExit = entry("nExit");
    nCool = entry("nCool");
    nBar = entry("nBar");
    m_testOnline = entry("T1");
    m_modelInformation = entry("N4");
    m_modelSeparator = entry("N9");
    m_undoAction = entry("nUndo");
    m_redoAction = entry("nRedo");
    createUndoStack();
    BackupFolder = TBackups::DefaultFolder();
    createFileHistory();
    createToolbar();
    createReadouts();
    createStatusBar();

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &TfMainFrm::TimerTimer);
    Timer->start();
    connect(m_startUpPorts, &PortWatcher::portsChanged, this, &TfMainFrm::SettleStartUpPort);
    // F1 in a modal dialog, where the main window's own key cannot be reached.
    QCoreApplication::instance()->installEventFilter(this);
}

TfMainFrm::~TfMainFrm() {
    // The stack, a child, clears itself when it goes and must not reach this half-gone window.
    m_undoStack->disconnect(this);
}

// --- construction ----------------------------------------------------------------------------

void TfMainFrm::createReadouts() {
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
        auto *l = new TElidedLabel(Panel5);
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
    lMode = label("lMode", QStringLiteral("Model Type:"));
    stModel = readout("stModel");
    lCom = label("lCom", QStringLiteral("Port:"));
    // What the port readouts show while no port can be used.
    lNoPort = label("lNoPort", QStringLiteral("(none)"));
    lNoPort->hide();
    Label4 = label("Label4", QStringLiteral("Band:"));
    stFreq = readout("stFreq");
    cbFreq = new QComboBox(Panel5);
    cbFreq->setObjectName(QStringLiteral("cbFreq"));
    SetTag(cbFreq, -2);
    cbFreq->setMinimumWidth(130);
    cbFreq->hide();
    connect(cbFreq, &QComboBox::currentTextChanged, this,
            &TfMainFrm::cbFreqPropertiesEditValueChanged);
    cbCom = new QComboBox(Panel5);
    cbCom->setObjectName(QStringLiteral("cbCom"));
    SetTag(cbCom, -2);
    cbCom->hide();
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
    MdiArea->setBackground(QBrush(BackgroundPicture())); // tiled
    column->addWidget(MdiArea, 1);
    setCentralWidget(central);
}

void TfMainFrm::createStatusBar() {
    MainBar = new QStatusBar(this);
    MainBar->setObjectName(QStringLiteral("MainBar"));
    m_portPanel = new TElidedLabel(MainBar);
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = i == kPortPanel ? m_portPanel : new QLabel(MainBar);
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
    return panel >= 0 && panel < 5 ? m_panels[panel]->text() : QString();
}

// --- showing and closing ------------------------------------------------------------------------

void TfMainFrm::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfMainFrm::FormShow() {
    AppState &all = *m_db.All;
    m_testOnline->setVisible(all.TestOnline);
    if (const RadioModel *first = m_db.KnownModels->ModelAt(0)) {
        SelectModel(all, *first);
        all.BandText = first->DefaultBand;
    }
    // Listing the ports walks the device tree with thousands of file opens, which would hold
    // back the first paint: the list is taken on a worker thread once the window is up, and
    // until it comes the port is the saved one.
    m_savedComPort = all.ComPort;
    all.ComPort = UpperCaseComPort(all.ComPort);
    m_startUpListDue = true;
    QTimer::singleShot(0, this, [this] { ListStartUpPorts(false); });
    if (const auto edges = ParseBand(all.BandText)) {
        all.BandLow = edges->low;
        all.BandHigh = edges->high;
    }
    DataFileName.clear();
    SingleModel = m_db.KnownModels->Count() == 1;
    if (SingleModel && all.Model) {
        // Nothing else fills the band selector of this layout: offer the model's bands.
        const QSignalBlocker blocker(cbFreq);
        cbFreq->addItems(all.Model->Bands);
    }
    ApplyCurrentLanguage(this, all, true);
    m_undoTexts.Load(CurrentLanguageFile(all));
    setWindowTitle(all.Title);
    ApplyModelLayout();
    RefreshStatus();
    ShowChannelWindow();
    m_recent.Load(SettingsFilePath(all));
    RefreshRecentMenu();
    all.Modified = false;
    MarkClean();
}

void TfMainFrm::ListStartUpPorts(bool waitForTheList) {
    if (m_startUpListDue) {
        m_startUpListDue = false;
        m_startUpPorts->lookInBackground();
    }
    if (waitForTheList)
        m_startUpPorts->finishLook();
}

void TfMainFrm::SettleStartUpPort(const QList<PortEntry> &ports) {
    AppState &all = *m_db.All;
    cbCom->clear();
    for (const PortEntry &port : ports)
        cbCom->addItem(port.name);
    // Unless something set the port meanwhile.
    if (all.ComPort == UpperCaseComPort(m_savedComPort))
        all.ComPort = SettleComPort(m_savedComPort, ports);
    cbCom->setCurrentIndex(cbCom->findText(all.ComPort, Qt::MatchExactly | Qt::MatchCaseSensitive));
    RefreshStatus();
}

void TfMainFrm::ApplyModelLayout() {
    lMode->setVisible(!SingleModel);
    lCom->setVisible(SingleModel);
    cbFreq->setVisible(SingleModel);
    m_modelInformation->setVisible(!SingleModel);
    m_modelSeparator->setVisible(!SingleModel);
}

void TfMainFrm::RefreshStatus() {
    const AppState &all = *m_db.All;
    const QDateTime now = QDateTime::currentDateTime();
    m_panels[0]->clear();
    m_panels[1]->setText(now.toString(kDateFormat));
    m_panels[2]->setText(now.toString(kTimeFormat));
    const QString file =
        DataFileName.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(DataFileName);
    // Unsaved changes show as a leading "*", as in most editors.
    const QString title = all.Modified ? QStringLiteral("*") + all.Title : all.Title;
    const QString port = all.ComPort.isEmpty() ? lNoPort->text() : all.ComPort;
    // A long device path is cut in its middle, and the whole of it shows as a tooltip.
    if (!SingleModel) {
        stModel->SetFullText(all.ModelName, all.ModelName);
        stFreq->SetFullText(all.BandText, all.BandText);
        m_portPanel->SetFullText(captionThenValue(lCom->text(), port), port);
        setWindowTitle(title + file);
    } else {
        setWindowTitle(title + QStringLiteral("--") + all.ModelName + file);
        const QSignalBlocker blocker(cbFreq);
        const int index = cbFreq->findText(all.BandText);
        cbFreq->setCurrentIndex(index >= 0 ? index : 0);
        stModel->SetFullText(port, port);
        m_portPanel->SetFullText(QString(), QString());
    }
}

void TfMainFrm::ShowChannelWindow() {
    if (!m_chInfo) {
        m_chInfo = new TfChInfo(m_db);
        MdiArea->addSubWindow(m_chInfo);
        m_chInfo->FormShow();
        m_chInfo->SetChangeRecorder(
            [this](const QString &key, const std::function<void()> &change, quintptr token) {
                ChangeRecordMerged(key, change, token);
            });
        attachClipCommands();
    }
    m_chInfo->show();
}

void TfMainFrm::closeEvent(QCloseEvent *event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TfMainFrm::FormCloseQuery() {
    if (m_chInfo)
        m_chInfo->EndEditing();
    const TLanguage &texts = *m_db.Language;
    if (ShowMsgBox({QStringLiteral("ExitProgram")}, texts.Confirmation, texts.ExitProgram,
                   MsgBoxKind::YesNo) != MsgBoxResult::Yes)
        return false;
    return SaveBeforeDiscard();
}

void TfMainFrm::FormClose() {
    Timer->stop();
    ListStartUpPorts(true); // the port is saved as it would have been settled
    const QString settings = SettingsFilePath(*m_db.All);
    // One report is enough: a file that took no settings takes no file history either.
    if (SaveSettings(*m_db.All) && !m_recent.Save(settings))
        ShowErrorBox(
            {QStringLiteral("SettingsNotWritten")},
            QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(settings)));
}

void TfMainFrm::TimerTimer() {
    const QDateTime now = QDateTime::currentDateTime();
    m_panels[2]->setText(now.toString(kTimeFormat));
    if (m_noteShownAt.isValid() && m_noteShownAt.secsTo(now) >= kNoteSeconds) {
        m_panels[4]->clear();
        m_panels[4]->setToolTip(QString());
        m_noteShownAt = QDateTime();
    }
}

void TfMainFrm::ShowNote(const QString &text) {
    m_panels[4]->setText(text);
    m_panels[4]->setToolTip(text);
    m_noteShownAt = QDateTime::currentDateTime();
}

void TfMainFrm::cbFreqPropertiesEditValueChanged() {
    stFreq->SetFullText(cbFreq->currentText(), cbFreq->currentText());
    SelectBand(*m_db.All, cbFreq->currentText());
}
