// The main window's command table and what is made from it: the menus, the toolbar, the
// shortcuts and RunCommand.

#include "ui/main/CommandTable.h"

#include "lang/widgets/ApplyLanguage.h"
#include "ui/grid/ChInfo.h"
#include "ui/main/MainFrm.h"

#include <QAction>
#include <QHash>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// A toolbar that draws no panel of its own: it sits in the strip above the child windows,
// whose background shows through. Done in code, as a style sheet would bring in the whole
// style-sheet machinery before the first paint, a cost that showed in the start-up time.
class FlatToolBar : public QToolBar {
public:
    using QToolBar::QToolBar;

protected:
    // Nothing is painted for the bar itself; the buttons are their own widgets and still paint
    // themselves.
    void paintEvent(QPaintEvent *) override {}
};

// Each toolbar button's minimum size, around its 16 by 16 icon.
constexpr QSize kToolButtonSize(26, 21);
// Room between neighbouring toolbar items, set on the toolbar's layout.
constexpr int kToolButtonSpacing = 2;

} // namespace

// A linear search over the entries that returns the first with this tag. Tags of 0 or below return
// nullptr at once, so separators and unnumbered entries are never found by it.
const TCommandEntry *TCommandTable::find(int tag) const {
    if (tag <= 0)
        return nullptr;
    for (const TCommandEntry &entry : entries)
        if (entry.tag == tag)
            return &entry;
    return nullptr;
}

// The three arrays are function-local statics built once on the first call; the table's spans
// point into them, so they stay valid for the rest of the program.
const TCommandTable &TfMainFrm::Commands() {
    using K = TCommandEntry::Kind;
    using F = TfMainFrm;
    // Listed in menu bar order; each entry names its menu by the first field here.
    static const TMenuEntry menus[] = {
        {"mFile", "&File"}, {"mEdit", "&Edit"},     {"mProgram", "&Program"}, {"mSetup", "&Setup"},
        {"mView", "&View"}, {"mWindow", "&Window"}, {"mHelp", "&Help"},
    };
    // clang-format off
    static const TCommandEntry entries[] = {
        {K::Command,   "mFile", "N1",          CmdNew,       "&New",           "Ctrl+N", &F::NewCommand, true},
        {K::Command,   "mFile", "O1",          CmdOpen,      "&Open",          "Ctrl+O", &F::OpenCommand, true},
        // Right after Open, which it resembles.
        {K::Command,   "mFile", "nOpenBackup", CmdOpenBackup, "Open &Backup...", "",     &F::OpenBackupCommand, true},
        {K::Command,   "mFile", "S2",          CmdSave,      "&Save",          "Ctrl+S", &F::SaveCommand, true},
        {K::Command,   "mFile", "A1",          CmdSaveAs,    "Save &As",       "Ctrl+A", &F::SaveAsCommand, true},
        {K::Separator, "mFile", nullptr,       0,            nullptr,          "",       nullptr, true},
        {K::Command,   "mFile", "P2",          CmdPrint,     "&Print",         "Ctrl+P", &F::PrintCommand, true},
        {K::Command,   "mFile", "V2",          CmdPrintPreview, "Print Pre&view", "Ctrl+V", &F::PreviewCommand, true},
        {K::Command,   "mFile", "nExportPdf",  CmdExportPdf, "Export P&DF...", "",       &F::ExportPdfCommand, true},
        {K::Command,   "mFile", "nExportCsv",  CmdExportCsv, "E&xport CSV...", "",       &F::ExportCsvCommand, true},
        {K::Command,   "mFile", "nImportCsv",  CmdImportCsv, "&Import CSV...", "",       &F::ImportCsvCommand, true},
        {K::Command,   "mFile", "nProgrammingLog", CmdProgrammingLog, "Programming &Log...", "", &F::ProgrammingLogCommand, true},
        {K::Separator, "mFile", nullptr,       0,            nullptr,          "",       nullptr, true},
        // The file history; the language files hold no caption for a path. Shown with files.
        {K::Command,   "mFile", "nRecent1",    CmdRecentFile1,     "", "", &F::OpenRecentCommand<0>, false},
        {K::Command,   "mFile", "nRecent2",    CmdRecentFile1 + 1, "", "", &F::OpenRecentCommand<1>, false},
        {K::Command,   "mFile", "nRecent3",    CmdRecentFile1 + 2, "", "", &F::OpenRecentCommand<2>, false},
        {K::Command,   "mFile", "nRecent4",    CmdRecentFile1 + 3, "", "", &F::OpenRecentCommand<3>, false},
        {K::Command,   "mFile", "nRecent5",    CmdRecentFile1 + 4, "", "", &F::OpenRecentCommand<4>, false},
        {K::Command,   "mFile", "nRecent6",    CmdRecentFile1 + 5, "", "", &F::OpenRecentCommand<5>, false},
        {K::Command,   "mFile", "nRecent7",    CmdRecentFile1 + 6, "", "", &F::OpenRecentCommand<6>, false},
        {K::Command,   "mFile", "nRecent8",    CmdRecentFile8,     "", "", &F::OpenRecentCommand<7>, false},
        // The history's own separator, shown only with it.
        {K::Separator, "mFile", nullptr,       0,            nullptr,          "",       nullptr, false},
        {K::Command,   "mFile", "nExit",       0,            "&Exit",          "Ctrl+X", &F::ExitCommand, true},

        // The undo texts give Undo and Redo their captions as soon as the stack is there.
        {K::Command,   "mEdit", "nUndo",       CmdUndo,      "&Undo",          "Ctrl+Z", &F::UndoCommand, true},
        {K::Command,   "mEdit", "nRedo",       CmdRedo,      "&Redo",  "Ctrl+Y; Ctrl+Shift+Z", &F::RedoCommand, true},
        {K::Separator, "mEdit", nullptr,       0,            nullptr,          "",       nullptr, true},
        {K::Command,   "mEdit", "nCopy",       CmdCopy,      "C&opy",          "Ctrl+C", &F::CopyCommand, true},
        // Ctrl+V stays Print Preview, so paste takes the other common key.
        {K::Command,   "mEdit", "nPaste",      CmdPaste,     "&Paste",   "Shift+Insert", &F::PasteCommand, true},
        {K::Separator, "mEdit", nullptr,       0,            nullptr,          "",       nullptr, true},
        {K::Command,   "mEdit", "E1",          CmdChannelEdit, "&Channel Edit", "F11",   &F::ChannelEditCommand, true},
        {K::Command,   "mEdit", "E2",          CmdBatchEdit, "&Batch Channel Edit", "F10", &F::BatchEditCommand, true},
        {K::Separator, "mEdit", nullptr,       0,            nullptr,          "",       nullptr, true},
        {K::Command,   "mEdit", "E12",         CmdFunctionSetting, "Function &Settings", "", &F::FunctionSettingCommand, true},
        {K::Separator, "mEdit", nullptr,       0,            nullptr,          "",       nullptr, false},
        {K::Command,   "mEdit", "E10",         CmdTestFrequency, "&Test Frequency", "",  &F::TestFrequencyCommand, false},
        // The message is saved and written to the radio with the rest, so it must be editable.
        {K::Command,   "mEdit", "E11",         CmdEmbeddedMessage, "Embedded &Message", "", &F::EmbeddedMessageCommand, true},

        {K::Command,   "mProgram", "R1",       CmdRead,      "&Read From Radio", "Ctrl+R", &F::ReadCommand, true},
        {K::Command,   "mProgram", "W2",       CmdWrite,     "&Write To Radio",  "Ctrl+W", &F::WriteCommand, true},
        {K::Command,   "mProgram", "nCompare", CmdCompare,   "&Compare With Radio", "",    &F::CompareCommand, true},
        {K::Command,   "mProgram", "nCompareFile", CmdCompareFile, "Compare With &File...", "", &F::CompareFileCommand, true},
        {K::Separator, "mProgram", nullptr,    0,            nullptr,          "",       nullptr, true},
        // Shown when the settings ask for it; the command itself does nothing.
        {K::Command,   "mProgram", "T1",       CmdTestOnline, "&Test Online",  "",       nullptr, false},

        // Model Information and its separator show only when there is a model to choose.
        {K::Command,   "mSetup", "N4",         CmdModelInformation, "&Model Information", "", &F::ModelCommand, true},
        {K::Separator, "mSetup", "N9",         0,            nullptr,          "",       nullptr, true},
        {K::Command,   "mSetup", "C2",         CmdCommunicationPort, "&Communication Port", "", &F::PortCommand, true},
        {K::Command,   "mSetup", "nLanguage",  CmdLanguage,  "Language File Setup", "",   &F::LanguageCommand, true},

        {K::Command,   "mView", "T4",          0,            "Tree &View",     "",       nullptr, false},
        {K::Separator, "mView", nullptr,       0,            nullptr,          "",       nullptr, false},
        {K::Switch,    "mView", "nCool",       0,            "&Toolbar",       "",       &F::nCoolClick, true},
        {K::Switch,    "mView", "nBar",        0,            "&Status Bar",    "",       &F::nBarClick, true},

        // Shown: closing the channel window only minimises it, and this is where it comes back.
        {K::Command,   "mWindow", "nC",        CmdCascade,   "&Cascade",       "",       &F::CascadeCommand, true},
        {K::Command,   "mWindow", "nH",        CmdTileHorizontally, "Tile Windows &Horizontally", "", &F::TileHorizontallyCommand, true},
        {K::Command,   "mWindow", "nV",        CmdTileVertically, "Tile Windows &Vertically", "", &F::TileVerticallyCommand, true},
        {K::Command,   "mWindow", "npl",       CmdArrangeIcons, "&Arrange Icons", "",     &F::ArrangeIcons, true},
        {K::Separator, "mWindow", nullptr,     0,            nullptr,          "",       nullptr, true},
        {K::Command,   "mWindow", "nCloseAll", CmdCloseAll,  "Close All &Windows", "",   &F::CloseAllWindows, true},

        {K::Command,   "mHelp", "nHelpTopics", CmdHelp,      "&Help Topics",   "F1",     &F::HelpCommand, true},
        {K::Separator, "mHelp", nullptr,       0,            nullptr,          "",       nullptr, true},
        {K::Command,   "mHelp", "nAbout",      CmdAbout,     "About...",       "",       &F::AboutCommand, true},
    };
    // A row with tag 0 and no name becomes a toolbar separator; the other rows reuse the tag of a
    // menu command.
    static const TToolButton buttons[] = {
        {"tbNew",       "New",          Glyph::New,         CmdNew},
        {"tbOpen",      "Open",         Glyph::Open,        CmdOpen},
        {"tbSave",      "Save",         Glyph::Save,        CmdSave},
        {nullptr,       nullptr,        Glyph::Spare,       0},
        {"ToolButton3", "Channel Edit", Glyph::ChannelEdit, CmdChannelEdit},
        {nullptr,       nullptr,        Glyph::Spare,       0},
        {"tbPrint",     "Print",        Glyph::Print,       CmdPrint},
        {nullptr,       nullptr,        Glyph::Spare,       0},
        {"tbRead",      "Read",         Glyph::Read,        CmdRead},
        {nullptr,       nullptr,        Glyph::Spare,       0},
        {"tbWrite",     "Write",        Glyph::Write,       CmdWrite},
        {nullptr,       nullptr,        Glyph::Spare,       0},
        {"tbHelp",      "Help",         Glyph::Help,        CmdHelp},
    };
    // clang-format on
    static const TCommandTable table{menus, entries, buttons};
    // Every caller gets the same table object.
    return table;
}

// The menus are added to the bar first, and then each entry is appended to its menu in table
// order, so an entry's position in the table is its position in its menu.
void TfMainFrm::createMenus() {
    const TCommandTable &table = Commands();
    // Keyed by the menu's name bytes, which is how each entry refers to its menu.
    QHash<QByteArray, QMenu *> menus;
    for (const TMenuEntry &entry : table.menus) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(entry.title));
        menu->setObjectName(QString::fromLatin1(entry.name));
        menus.insert(entry.name, menu);
    }
    for (const TCommandEntry &entry : table.entries) {
        QMenu *menu = menus.value(entry.menu);
        // A separator gets an action as well, so it can carry a name and be hidden like a command.
        QAction *action = entry.kind == TCommandEntry::Kind::Separator
                              ? menu->addSeparator()
                              : menu->addAction(QString::fromUtf8(entry.caption));
        if (entry.name)
            action->setObjectName(QString::fromLatin1(entry.name));
        // This applies to separators too; the file history's separator, for example, starts
        // hidden.
        action->setVisible(entry.visible);
        if (entry.kind == TCommandEntry::Kind::Separator)
            continue;
        // An empty string gives no shortcut. "Ctrl+Y; Ctrl+Shift+Z" splits into two key sequences,
        // and the menu shows the first.
        if (*entry.shortcuts)
            action->setShortcuts(
                QKeySequence::listFromString(QString::fromLatin1(entry.shortcuts)));
        // Switches start checked, as the toolbar and the status bar start out shown.
        if (entry.kind == TCommandEntry::Kind::Switch) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // Numbered entries run through RunCommand, which ends the grid's editing and finds the
        // handler by tag. Entries with tag 0 (Exit and the two switches) connect their handler
        // straight to the action and skip that step. Tree View has neither a tag nor a handler and
        // triggers nothing.
        if (entry.tag > 0) {
            SetTag(action, entry.tag);
            connect(action, &QAction::triggered, this,
                    [this, tag = entry.tag] { RunCommand(tag); });
        } else if (entry.handler) {
            connect(action, &QAction::triggered, this, entry.handler);
        }
    }
}

// The toolbar is built from the same table, and its buttons run commands by tag.
void TfMainFrm::createToolbar() {
    tbar = new FlatToolBar(this);
    tbar->setObjectName(QStringLiteral("tbar"));
    tbar->setIconSize(QSize(16, 16));
    tbar->setMovable(false);
    tbar->setFloatable(false);
    tbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbar->layout()->setSpacing(kToolButtonSpacing);
    for (const TToolButton &button : Commands().buttons) {
        // Tag 0 marks a separator row, which has no name or hint.
        if (button.tag == 0) {
            tbar->addSeparator();
            continue;
        }
        const QString hint = QString::fromUtf8(button.hint);
        // The hint serves as both the action's text and its tooltip; the button shows only the
        // icon.
        QAction *action = tbar->addAction(ToolbarGlyph(button.glyph), hint);
        action->setObjectName(QString::fromLatin1(button.name));
        action->setToolTip(hint);
        // widgetForAction gives the button the toolbar made for this action, which is where the
        // minimum size has to go.
        tbar->widgetForAction(action)->setMinimumSize(kToolButtonSize);
        // The toolbar action carries the same tag as the menu action, so anything searching
        // actions by tag may meet either one.
        SetTag(action, button.tag);
        // A button click takes the same path as the menu entry, through RunCommand.
        connect(action, &QAction::triggered, this, [this, tag = button.tag] { RunCommand(tag); });
    }
}

// Every numbered command from the menus and the toolbar arrives here. The port listing and the end
// of grid editing both happen before the handler, even for a tag that has no handler.
void TfMainFrm::RunCommand(int command) {
    // A command may use the port: the first show's settling must not change it afterwards.
    ListStartUpPorts(true);
    // The channel window may not exist yet; when it does, any edit in progress in its grid is
    // ended before the command runs.
    if (m_chInfo)
        m_chInfo->EndEditing();
    // An unknown tag, or an entry without a handler such as Test Online, stops here with nothing
    // more done.
    if (const TCommandEntry *entry = Commands().find(command); entry && entry->handler)
        (this->*entry->handler)();
}

// The caption is read from the live actions, so a caption a language file has put on an action is
// the one returned. Actions with empty text, such as unused history entries, are skipped, and a
// tag without any action gives an empty string.
QString TfMainFrm::CommandCaption(int command) const {
    for (QAction *action : findChildren<QAction *>())
        if (TagOf(action) == command && !action->text().isEmpty())
            return action->text();
    return {};
}

// Dialog titles come from the command's current caption, so they follow the language in use.
QString TfMainFrm::CommandTitle(int command) const {
    return TitleOfCaption(CommandCaption(command));
}
