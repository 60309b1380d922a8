#include "ui/grid/ChInfo.h"

#include "lang/Language.h"
#include "lang/widgets/ApplyLanguage.h"
#include "radio/Maindb.h"
#include "radio/ValueForms.h"
#include "ui/grid/ChannelTableModel.h"
#include "ui/grid/Glyphs.h"
#include "ui/grid/ToneOption.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace {

constexpr int kRowHeight = 20;

// Frequencies are typed with digits and a point only.
bool isFrequencyKey(QChar c) {
    return c.isDigit() || c == QLatin1Char('.');
}

bool isToneKey(QChar c) {
    return isFrequencyKey(c) || QStringLiteral("DINdin").contains(c);
}

// A typed character that the filter decides about; navigation and control keys always pass.
std::optional<QChar> typedCharacter(const QKeyEvent *key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt; // a shortcut or an editing key, not a typed character
    const QString text = key->text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return std::nullopt;
    return text.at(0);
}

// Select all, copy, cut, paste and undo: in a text field they act on the text.
bool isTextEditingKey(QKeyEvent *key) {
    return key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy) ||
           key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste) ||
           key->matches(QKeySequence::Undo);
}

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

TfChInfo::TfChInfo(TfMaindb &maindb, QWidget *parent)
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
    // is a member: take them away while it exists, without our filter seeing half-gone widgets.
    m_tearingDown = true;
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

    const auto makeSelector = [this](const char *name, const QStringList &items, bool free) {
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
        box->installEventFilter(this);
        if (free) {
            box->lineEdit()->installEventFilter(this);
            connect(box, &QComboBox::editTextChanged, this,
                    [this, box] { selectorToneChanged(box); });
        } else {
            connect(box, &QComboBox::currentIndexChanged, this,
                    [this, box] { selectorOptionChanged(box); });
        }
        return box;
    };
    const ChannelTexts builtIn = ChannelTexts::BuiltIn();
    cbHave = makeSelector("cbHave", builtIn.YesNoItems, false);
    cbDQT = makeSelector("cbDQT", ToneList(builtIn.NoneText), true);
    cbQT = makeSelector("cbQT", ToneList(builtIn.NoneText), true);
    cbfsgl = makeSelector("cbfsgl", builtIn.PowerItems, false);
    cbkz = makeSelector("cbkz", builtIn.BandwidthItems, false);
    SetTag(cbQT, -3); // only the none text is translated
    SetTag(cbDQT, -3);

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
    // After a reset the selectors would point at cells that may no longer hold a channel.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TfChInfo::HideSelectors);
    connect(gvData->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &TfChInfo::HideSelectors);
    connect(gvData->verticalScrollBar(), &QScrollBar::valueChanged, this, &TfChInfo::HideSelectors);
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
        // The layout's width is a floor: a title wider than it in this font is not cut.
        const int width = qMax(BColText->item(n + c - 1)->text().trimmed().toInt(),
                               gvData->horizontalHeader()->sectionSizeHint(c - 1));
        gvData->setColumnWidth(c - 1, width);
        sum += width;
        alignments[c] = BColText->item(2 * n + c - 1)->text().trimmed().toInt();
    }
    m_model->SetAlignmentCodes(alignments);
    resize(sum + 30, height());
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
    m_db.All->GridRefreshing = true;
    const ChannelTexts oldTexts = Texts();
    ApplyCurrentLanguage(this, *m_db.All, true);
    ChannelTexts newTexts = Texts();
    newTexts.NoneText = cbQT->itemText(0);
    m_table.RefreshChannelTexts(oldTexts, newTexts);
    lNone->setText(newTexts.NoneText);
    m_db.All->GridRefreshing = false;
}

void TfChInfo::EndEditing() {
    gvData->EndEdit();
    handlePendingEdits();
    HideSelectors();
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
    // The cell just left may have made a new channel: its defaults must exist before the new
    // cell's selector is loaded from the row.
    handlePendingEdits();
    HideSelectors();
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
        gvData->edit(index); // opens with the whole text selected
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
        record(QStringLiteral("UndoCellEdit"), [&] {
            m_table.SetDisplayText(edit.column, edit.row, edit.typed);
            m_db.All->Modified = true;
            applyCellRule(edit.column, edit.row);
        });
    }
}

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
    m_table.SetDisplayText(column, row, CheckFrequency(text, *m_db.All, *m_db.Language));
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

void TfChInfo::ShowSelector() {
    const int column = m_selectedColumn;
    const int row = m_selectedRow;
    QComboBox *box = selectorFor(column);
    if (!box || !rowHoldsChannel(row))
        return;
    if (column == TChannelTable::ColEncode &&
        m_table.DisplayText(TChannelTable::ColTx, row).isEmpty())
        return;
    const QRect cell = gvData->visualRect(m_model->IndexOf(column, row));
    box->setGeometry(cell.left() + 2, cell.top() + 2, gvData->columnWidth(column - 1),
                     cell.height() - 2);

    // Loading shows the cell's own value: not a change the user made.
    const QSignalBlocker blocker(box);
    m_loadingSelector = true;
    const QString display = m_table.DisplayText(column, row);
    if (box->isEditable()) {
        box->setCurrentIndex(box->findText(display, Qt::MatchExactly));
        box->setEditText(display);
    } else {
        const int index = m_table.CodeText(column, row).toInt();
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
    }
    m_loadingSelector = false;
    m_shownDisplay = display;
    m_shownCode = m_table.CodeText(column, row);
    m_shownModified = m_db.All->Modified;
    ++m_selectorShowing; // never 0, which would mean "no folding"
    box->show();
    box->raise();
    box->setFocus(Qt::OtherFocusReason);
}

void TfChInfo::HideSelectors() {
    for (QComboBox *box : {cbHave, cbDQT, cbQT, cbfsgl, cbkz})
        if (box && box->isVisible())
            hideSelector(box);
}

void TfChInfo::hideSelector(QComboBox *box) {
    // Hiding a widget with the focus passes the focus on down the tab chain, which the grid
    // would take as a step to the next cell: the grid takes it back first.
    if (box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()))
        gvData->setFocus(Qt::OtherFocusReason);
    box->hide();
}

void TfChInfo::selectorOptionChanged(QComboBox *box) {
    if (m_db.All->GridRefreshing || m_loadingSelector || !box->isVisible())
        return;
    recordSelectorChange([&] {
        m_table.SetCodeText(m_selectedColumn, m_selectedRow, QString::number(box->currentIndex()));
        m_table.SetDisplayText(m_selectedColumn, m_selectedRow, box->currentText());
        m_db.All->Modified = true;
    });
}

void TfChInfo::selectorToneChanged(QComboBox *box) {
    if (m_db.All->GridRefreshing || m_loadingSelector || !box->isVisible())
        return;
    const QString text = box->currentText();
    const QString none = NoneText();
    const QString tone = text.isEmpty() || text == none ? none : NormalizeTone(text);
    recordSelectorChange([&] {
        m_table.SetDisplayText(m_selectedColumn, m_selectedRow, tone);
        m_db.All->Modified = true;
    });
}

void TfChInfo::selectorDoubleClick(QComboBox *box) {
    QString picked;
    {
        TfToneOption picker(m_db, window());
        picker.exec();
        picked = picker.PickedTone();
    }
    if (picked.isEmpty())
        return;
    recordSelectorChange([&] { m_table.SetDisplayText(m_selectedColumn, m_selectedRow, picked); });
    box->setEditText(picked);
}

void TfChInfo::stepOption(QComboBox *box, int step) {
    // Two items: either arrow always changes the value, whichever end it stands at.
    const int count = box->count();
    if (count > 0)
        box->setCurrentIndex(((box->currentIndex() + step) % count + count) % count);
}

void TfChInfo::restoreSelector(QComboBox *box) {
    const int column = m_selectedColumn;
    const int row = m_selectedRow;
    recordSelectorChange([&] {
        m_table.SetDisplayText(column, row, m_shownDisplay);
        m_table.SetCodeText(column, row, m_shownCode);
        m_db.All->Modified = m_shownModified;
    });
    hideSelector(box);
}

bool TfChInfo::selectorKey(QComboBox *box, QKeyEvent *key, bool onEdit) {
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        hideSelector(box);
        return true;
    case Qt::Key_Escape:
        restoreSelector(box);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!plain || box->isEditable())
            return false; // Alt+Down opens the list; the tone list steps on its own
        stepOption(box, key->key() == Qt::Key_Down ? 1 : -1);
        return true;
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_Z:
        // The combo box keeps some of these for itself; the text field is where they belong.
        if (box->isEditable() && !onEdit && isTextEditingKey(key)) {
            QCoreApplication::sendEvent(box->lineEdit(), key);
            return true;
        }
        break;
    case Qt::Key_T:
        if (box->isEditable() && key->modifiers() == Qt::ControlModifier) {
            selectorDoubleClick(box);
            return true;
        }
        break;
    default:
        break;
    }
    const auto c = typedCharacter(key);
    return c && box->isEditable() && !isToneKey(*c);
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
            if (box->isVisible())
                selectorDoubleClick(box);
        }
        return true;
    }
    if (const auto c = typedCharacter(key); c && !isFrequencyKey(*c))
        return true; // dropped
    return false;
}

bool TfChInfo::eventFilter(QObject *watched, QEvent *event) {
    if (m_tearingDown)
        return QMdiSubWindow::eventFilter(watched, event);
    if (watched == gvData) {
        if (event->type() == QEvent::KeyPress && gridKey(static_cast<QKeyEvent *>(event)))
            return true;
        return QMdiSubWindow::eventFilter(watched, event);
    }
    for (QComboBox *box : {cbHave, cbDQT, cbQT, cbfsgl, cbkz}) {
        const bool onBox = watched == box;
        const bool onEdit = box->isEditable() && watched == box->lineEdit();
        if (!onBox && !onEdit)
            continue;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (selectorKey(box, static_cast<QKeyEvent *>(event), onEdit))
                return true;
            break;
        case QEvent::FocusOut: {
            // The drop-down list and the tone picker take the focus for a moment only.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            const QWidget *now = QApplication::focusWidget();
            const bool toList = now && (now == box->view() || box->view()->isAncestorOf(now));
            if (onBox && !toList && reason != Qt::PopupFocusReason &&
                reason != Qt::ActiveWindowFocusReason)
                box->hide();
            break;
        }
        case QEvent::ShortcutOverride:
            // In the tone text the editing keys act on the text, not as the program's commands.
            if (onBox && box->isEditable() && isTextEditingKey(static_cast<QKeyEvent *>(event))) {
                event->accept();
                return true;
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (onEdit) {
                selectorDoubleClick(box);
                return true;
            }
            break;
        default:
            break;
        }
        break;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}
