#include "ui/grid/ChInfo.h"

#include "lang/Language.h"
#include "lang/widgets/ApplyLanguage.h"
#include "radio/ProgramData.h"
#include "radio/ValueForms.h"
#include "ui/grid/CellKeys.h"
#include "ui/grid/ChannelTableModel.h"
#include "ui/grid/ChoiceDelegate.h"
#include "ui/grid/Glyphs.h"
#include "ui/grid/ToneOption.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 20;

// The cell editor: a line edit that accepts what a frequency can hold.
class FrequencyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        auto *edit =
            qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(parent, option, index));
        if (edit) {
            edit->setObjectName(QStringLiteral("gvDataEditor"));
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9.]*")), edit));
        }
        return edit;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------

TfChInfo::TfChInfo(ProgramData &maindb, QWidget *parent)
    : QMdiSubWindow(parent), m_db(maindb), m_table(TChannelTable::kColumnCount) {
    setObjectName(QStringLiteral("fChInfo"));
    setWindowTitle(QStringLiteral("Channel Information"));
    setWindowIcon(ProgramIcon());
    m_table.setObjectName(QStringLiteral("ChannelTable"));
    createControls();
    // Every shortcut of the program belongs to the main window's commands: the system menu's
    // own (Ctrl+W closes, Ctrl+F4…) would make them ambiguous while this window is active.
    if (QMenu *menu = systemMenu())
        for (QAction *action : menu->actions())
            action->setShortcuts({});
}

TfChInfo::~TfChInfo() {
    // The grid and its selectors still read the table while they are torn down, and the table
    // is a member: take them away while it exists.
    delete widget();
}

void TfChInfo::createControls() {
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);

    gvData = new TChannelGrid(body);
    gvData->setObjectName(QStringLiteral("gvData"));
    SetTag(gvData, -2); // titles come from BColText, not from the grid's own keys
    m_model = new ChannelTableModel(m_table, this);
    gvData->setModel(m_model);
    gvData->setItemDelegate(new FrequencyDelegate(gvData));
    gvData->verticalHeader()->hide();
    gvData->verticalHeader()->setDefaultSectionSize(kRowHeight);
    gvData->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gvData->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    gvData->horizontalHeader()->setHighlightSections(false);
    // Several cells or rows can be selected for copying; the current cell stays the one edited.
    gvData->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gvData->setSelectionBehavior(QAbstractItemView::SelectItems);
    gvData->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    gvData->setShowGrid(true);
    gvData->setWordWrap(false);
    gvData->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    gvData->installEventFilter(this);
    layout->addWidget(gvData);

    const ChannelTexts builtIn = ChannelTexts::BuiltIn();
    cbHave = makeSelector(
        "cbHave", builtIn.YesNoItems, false,
        {TChannelTable::ColScanAdd, TChannelTable::ColBeatShift, TChannelTable::ColBusyLockout});
    cbDQT = makeSelector("cbDQT", ToneList(builtIn.NoneText), true, {TChannelTable::ColEncode});
    cbQT = makeSelector("cbQT", ToneList(builtIn.NoneText), true, {TChannelTable::ColDecode});
    cbfsgl = makeSelector("cbfsgl", builtIn.PowerItems, false, {TChannelTable::ColPower});
    cbkz = makeSelector("cbkz", builtIn.BandwidthItems, false, {TChannelTable::ColBandwidth});
    SetTag(cbQT, -3); // only the none text is translated
    SetTag(cbDQT, -3);
    m_model->SetChoiceColumns({TChannelTable::ColDecode, TChannelTable::ColEncode,
                               TChannelTable::ColPower, TChannelTable::ColBandwidth,
                               TChannelTable::ColScanAdd, TChannelTable::ColBeatShift,
                               TChannelTable::ColBusyLockout});

    BColText = new QListWidget(body);
    BColText->setObjectName(QStringLiteral("BColText"));
    BColText->addItems(builtIn.ColumnLayout);
    BColText->hide();
    lNone = new QLabel(builtIn.NoneText, body);
    lNone->setObjectName(QStringLiteral("lNone"));
    lNone->hide();

    setWidget(body);
    resize(870, 521);

    connect(gvData->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { gvDataCurrentChanged(current); });
    connect(gvData, &QAbstractItemView::pressed, this, &TfChInfo::gvDataPressed);
    connect(m_model, &ChannelTableModel::cellEdited, this, &TfChInfo::gvDataCellEdited);
}

// An in-place selector: the grid lends it to the cells of its columns as their editor.
QComboBox *TfChInfo::makeSelector(const char *name, const QStringList &items, bool free,
                                  const QList<int> &columns) {
    auto *box = new QComboBox(gvData->viewport());
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(free);
    if (free) {
        box->setInsertPolicy(QComboBox::NoInsert);
        // What is typed goes through the tone rule as typed: inline completion would turn
        // "88" into "88.5".
        box->setCompleter(nullptr);
    }
    box->addItems(items);
    box->setMaxVisibleItems(16);
    box->hide();
    auto *delegate = new ChoiceDelegate(box, gvData);
    for (const int column : columns)
        gvData->setItemDelegateForColumn(column - 1, delegate);
    connect(delegate, &ChoiceDelegate::opened, this, &TfChInfo::selectorOpened);
    connect(delegate, &ChoiceDelegate::chosen, this, &TfChInfo::selectorChosen);
    connect(delegate, &ChoiceDelegate::reverted, this, &TfChInfo::restoreSelector);
    connect(delegate, &ChoiceDelegate::finished, this, &TfChInfo::selectorFinished);
    connect(delegate, &ChoiceDelegate::pickRequested, this, &TfChInfo::pickTone);
    return box;
}

ChannelTexts TfChInfo::Texts() const {
    const auto itemsOf = [](const QComboBox *box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    };
    ChannelTexts texts;
    texts.NoneText = lNone->text();
    texts.PowerItems = itemsOf(cbfsgl);
    texts.BandwidthItems = itemsOf(cbkz);
    texts.YesNoItems = itemsOf(cbHave);
    for (int i = 0; i < BColText->count(); ++i)
        texts.ColumnLayout << BColText->item(i)->text();
    return texts;
}

QString TfChInfo::NoneText() const {
    return lNone->text();
}

void TfChInfo::FormShow() {
    ApplyCurrentLanguage(this, *m_db.All, true);
    lNone->setText(cbQT->itemText(0));
    setUpColumns();
}

void TfChInfo::setUpColumns() {
    const int n = BColText->count() / 3;
    m_table.SetColumnCount(n + 1);
    ResetChannels(); // also writes the titles of row 1
    int sum = 0;
    QVector<int> alignments(n + 1, 0);
    for (int c = 1; c <= n; ++c) {
        const int width = titleFit(c - 1, BColText->item(n + c - 1)->text().trimmed().toInt());
        gvData->setColumnWidth(c - 1, width);
        sum += width;
        alignments[c] = BColText->item(2 * n + c - 1)->text().trimmed().toInt();
    }
    m_model->SetAlignmentCodes(alignments);
    resize(sum + 30, height());
}

// The width is a floor: a title wider than it in this font is not cut.
int TfChInfo::titleFit(int section, int width) const {
    return qMax(width, gvData->horizontalHeader()->sectionSizeHint(section));
}

void TfChInfo::ResetChannels() {
    const bool rebuilt = m_table.RowCount() != m_db.All->ChannelCount + 2;
    m_table.ResetChannels(m_db.All->ChannelCount, Texts());
    if (rebuilt)
        applyHeightRule();
}

// Only a new row count sets the height; a size the user chose survives New and every read.
void TfChInfo::applyHeightRule() {
    const int wanted = 30 * m_db.All->ChannelCount;
    if (wanted > 0 && wanted < height())
        resize(width(), wanted);
}

void TfChInfo::TransferReadChannels(const TChannelTable &staging) {
    const bool rebuilt = m_table.RowCount() != m_db.All->ChannelCount + 2;
    m_table.TransferReadChannels(staging, m_db.All->ChannelCount, Texts());
    if (rebuilt)
        applyHeightRule();
}

void TfChInfo::RefreshChannelTexts() {
    m_refreshing = true;
    ApplyCurrentLanguage(this, *m_db.All, true);
    ChannelTexts newTexts = Texts();
    newTexts.NoneText = cbQT->itemText(0);
    m_table.RefreshChannelTexts(newTexts);
    lNone->setText(newTexts.NoneText);
    // The new titles may be wider; widths the user or the first layout chose stay otherwise.
    for (int section = 0; section < m_model->columnCount(); ++section)
        gvData->setColumnWidth(section, titleFit(section, gvData->columnWidth(section)));
    m_refreshing = false;
}

void TfChInfo::EndEditing() {
    gvData->EndEdit();
    handlePendingEdits();
}

void TfChInfo::SelectCell(int column, int row) {
    const QModelIndex index = m_model->IndexOf(column, row);
    gvData->setCurrentIndex(index);
    gvDataPressed(index);
}

void TfChInfo::closeEvent(QCloseEvent *event) {
    event->ignore();
    showMinimized();
}

// --- cells ------------------------------------------------------------------------------------

void TfChInfo::gvDataCurrentChanged(const QModelIndex &current) {
    if (!current.isValid())
        return;
    // The grid has committed and closed the editor of the cell just left. That cell may have
    // made a new channel: its defaults must exist before the new cell's selector is loaded.
    handlePendingEdits();
    m_model->SetFocusedColumn(ChannelTableModel::TableColumn(current));
    m_selectedColumn = ChannelTableModel::TableColumn(current);
    m_selectedRow = ChannelTableModel::TableRow(current);
    ShowSelector();
}

void TfChInfo::gvDataPressed(const QModelIndex &index) {
    if (!index.isValid())
        return;
    handlePendingEdits(); // a TX cell becomes editable only once RX has made the channel
    const int column = ChannelTableModel::TableColumn(index);
    const int row = ChannelTableModel::TableRow(index);
    if (column == TChannelTable::ColRx ||
        (column == TChannelTable::ColTx && rowHoldsChannel(row))) {
        gvData->OpenEditor(index); // opens with the whole text selected
        return;
    }
    ShowSelector();
}

bool TfChInfo::rowHoldsChannel(int row) const {
    return !m_table.DisplayText(TChannelTable::ColRx, row).isEmpty();
}

void TfChInfo::gvDataCellEdited(int column, int row, const QString &previous) {
    // The rule may show a message box; running it from the editor's commit would let the box
    // steal the editor's focus and commit a second time, so it runs once the editor is closed.
    m_pendingEdits.append({column, row, m_table.DisplayText(column, row), previous});
    QTimer::singleShot(0, this, &TfChInfo::handlePendingEdits);
}

void TfChInfo::handlePendingEdits() {
    while (!m_pendingEdits.isEmpty()) {
        const PendingEdit edit = m_pendingEdits.takeFirst();
        // The editor has already written the typed text; the undo step starts from the text
        // before it, so the typing and the rule that follows are taken back together.
        m_table.SetDisplayText(edit.column, edit.row, edit.previous);
        const std::optional<QString> value = checkedCellText(edit.column, edit.typed);
        if (!value)
            continue; // refused: the cell keeps what it held, and nothing is recorded
        record(QStringLiteral("UndoCellEdit"), [&] {
            m_table.SetDisplayText(edit.column, edit.row, *value);
            m_db.All->Modified = true;
            applyCellRule(edit.column, edit.row);
        });
    }
}

std::optional<QString> TfChInfo::checkedCellText(int column, const QString &typed) const {
    if ((column != TChannelTable::ColRx && column != TChannelTable::ColTx) ||
        typed.trimmed().isEmpty())
        return typed;
    return CheckFrequency(typed, *m_db.All, *m_db.Language);
}

// The cell holds a checked value: an empty one empties the channel or its TX, an RX typed into an
// empty row makes a new channel.
void TfChInfo::applyCellRule(int column, int row) {
    if (column != TChannelTable::ColRx && column != TChannelTable::ColTx)
        return;
    const QString text = m_table.DisplayText(column, row);
    if (text.trimmed().isEmpty()) {
        if (column == TChannelTable::ColRx)
            m_table.ClearChannel(row);
        else
            m_table.SetDisplayText(column, row, QString());
        return;
    }
    if (column == TChannelTable::ColRx &&
        m_table.CodeText(TChannelTable::ColChannel, row) != QLatin1String("1"))
        m_table.FillNewChannel(row, Texts());
}

void TfChInfo::record(const QString &undoTextKey, const std::function<void()> &change,
                      quintptr mergeToken) {
    if (m_recorder)
        m_recorder(undoTextKey, change, mergeToken);
    else
        change();
}

void TfChInfo::recordSelectorChange(const std::function<void()> &change) {
    record(QStringLiteral("UndoCellEdit"), change, m_selectorShowing);
}

// --- in-place selectors -------------------------------------------------------------------------

QComboBox *TfChInfo::selectorFor(int column) const {
    switch (column) {
    case TChannelTable::ColDecode:
        return cbQT;
    case TChannelTable::ColEncode:
        return cbDQT;
    case TChannelTable::ColPower:
        return cbfsgl;
    case TChannelTable::ColBandwidth:
        return cbkz;
    case TChannelTable::ColScanAdd:
    case TChannelTable::ColBeatShift:
    case TChannelTable::ColBusyLockout:
        return cbHave;
    default:
        return nullptr;
    }
}

// The model offers a choice only where the row holds a channel (and, for the encode tone, sends).
void TfChInfo::ShowSelector() {
    if (selectorFor(m_selectedColumn))
        gvData->OpenEditor(m_model->IndexOf(m_selectedColumn, m_selectedRow));
}

void TfChInfo::selectorOpened(const QModelIndex &cell) {
    const int column = ChannelTableModel::TableColumn(cell);
    const int row = ChannelTableModel::TableRow(cell);
    m_shownDisplay = m_table.StoredText(column, row);
    m_shownCode = m_table.CodeText(column, row);
    m_shownModified = m_db.All->Modified;
    ++m_selectorShowing; // never 0, which would mean "no folding"
}

void TfChInfo::selectorChosen(const QModelIndex &cell, const QString &text, int item) {
    if (m_refreshing)
        return;
    const int column = ChannelTableModel::TableColumn(cell);
    const int row = ChannelTableModel::TableRow(cell);
    const bool tone = column == TChannelTable::ColDecode || column == TChannelTable::ColEncode;
    const QString code = tone ? m_table.CodeText(column, row) : QString::number(item);
    // The grid commits a selector when it closes too: a box that still shows what its cell
    // holds changes nothing.
    if (text == m_table.DisplayText(column, row) && code == m_table.CodeText(column, row))
        return;
    const QString none = NoneText();
    QString display = text;
    if (tone) {
        const ToneEntry entry = ApplyToneRule(text);
        // While a tone is being typed, the cell follows only the steps that are tones; the
        // whole text is judged once the box closes.
        if (text.trimmed().isEmpty() || text == none)
            display = none;
        else if (entry.refused())
            return;
        else
            display = entry.text;
    }
    recordSelectorChange([&] {
        m_table.SetCodeText(column, row, code);
        m_table.SetDisplayText(column, row, display);
        m_db.All->Modified = true;
    });
}

void TfChInfo::selectorFinished(const QModelIndex &cell, const QString &typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty() || text == NoneText())
        return;
    const ToneEntry entry = ApplyToneRule(text);
    if (entry.verdict == ToneVerdict::Listed)
        return;
    if (entry.refused())
        restoreSelector(cell); // the cell keeps the value it had when the box opened
    // The box is closing; a message box now would take the focus from the grid in the middle.
    QTimer::singleShot(0, this, [this, text] { CheckTone(text, *m_db.Language); });
}

void TfChInfo::restoreSelector(const QModelIndex &cell) {
    const int column = ChannelTableModel::TableColumn(cell);
    const int row = ChannelTableModel::TableRow(cell);
    recordSelectorChange([&] {
        m_table.SetDisplayText(column, row, m_shownDisplay);
        m_table.SetCodeText(column, row, m_shownCode);
        m_db.All->Modified = m_shownModified;
    });
}

void TfChInfo::pickTone(const QModelIndex &cell) {
    QString picked;
    {
        TfToneOption picker(m_db, window());
        picker.exec();
        picked = picker.PickedTone();
    }
    const int column = ChannelTableModel::TableColumn(cell);
    const int row = ChannelTableModel::TableRow(cell);
    QComboBox *box = selectorFor(column);
    if (picked.isEmpty() || !box)
        return;
    recordSelectorChange([&] {
        m_table.SetDisplayText(column, row, picked);
        m_db.All->Modified = true;
    });
    box->setEditText(picked);
}

bool TfChInfo::gridKey(QKeyEvent *key) {
    if (gvData->Editor())
        return false;
    const int column = m_selectedColumn;
    const int row = m_selectedRow;
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier &&
        column == TChannelTable::ColRx) {
        const QString previous = m_table.DisplayText(column, row);
        if (!previous.isEmpty()) {
            m_pendingEdits.append({column, row, QString(), previous});
            handlePendingEdits(); // as emptying the cell in its editor does
        }
        return true;
    }
    if (key->key() == Qt::Key_T && key->modifiers() == Qt::ControlModifier) {
        QComboBox *box = selectorFor(column);
        if (box && box->isEditable()) {
            ShowSelector();
            if (gvData->Editor() == box)
                pickTone(gvData->currentIndex());
        }
        return true;
    }
    if (const auto c = TypedCharacter(key); c && !IsFrequencyKey(*c))
        return true; // dropped
    return false;
}

bool TfChInfo::eventFilter(QObject *watched, QEvent *event) {
    if (watched == gvData && event->type() == QEvent::KeyPress &&
        gridKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QMdiSubWindow::eventFilter(watched, event);
}
