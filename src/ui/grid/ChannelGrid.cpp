#include "ui/grid/ChannelGrid.h"

#include "ui/grid/ChoiceDelegate.h"

#include <QHeaderView>
#include <QScrollBar>

TChannelGrid::TChannelGrid(QWidget *parent) : QTableView(parent), m_fixed(new QTableView(this)) {
    // The fixed column takes no focus: the keyboard always stays with the grid, and a click in
    // it still moves the grid's current cell through the shared selection.
    m_fixed->setObjectName(QStringLiteral("gvDataFixed"));
    m_fixed->setFocusPolicy(Qt::NoFocus);
    m_fixed->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click on a channel number selects the whole channel, as a row header would.
    m_fixed->setSelectionMode(ExtendedSelection);
    m_fixed->setSelectionBehavior(SelectRows);
    m_fixed->verticalHeader()->hide();
    m_fixed->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_fixed->horizontalHeader()->setHighlightSections(false);
    m_fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->setVerticalScrollMode(ScrollPerPixel);
    m_fixed->setFrameShape(QFrame::NoFrame);
    m_fixed->setWordWrap(false);
    viewport()->stackUnder(m_fixed);
    setVerticalScrollMode(ScrollPerPixel);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                if (section == 0) {
                    m_fixed->setColumnWidth(0, size);
                    placeFixedColumn();
                }
            });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { m_fixed->setRowHeight(section, size); });
    connect(m_fixed->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_fixed->verticalScrollBar(),
            &QAbstractSlider::setValue);
}

TChannelGrid::~TChannelGrid() {
    // The editor's delegate would commit it into a view half torn down.
    dropEditor();
}

void TChannelGrid::setModel(QAbstractItemModel *model) {
    QTableView::setModel(model);
    m_fixed->setModel(model);
    m_fixed->setSelectionModel(selectionModel());
    m_fixed->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    const auto hideOthers = [this] {
        for (int column = 1; column < m_fixed->model()->columnCount(); ++column)
            m_fixed->setColumnHidden(column, true);
        m_fixed->setColumnWidth(0, columnWidth(0));
        placeFixedColumn();
    };
    connect(model, &QAbstractItemModel::modelReset, this, hideOthers);
    // A reset takes away the cell being edited, so its editor has nothing to write into.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &TChannelGrid::dropEditor);
    hideOthers();
}

// Closes the open editor without writing it. The grid takes the keyboard first: hiding an editor
// that has it would pass it down the tab chain, which the grid takes as Tab to the next cell.
void TChannelGrid::dropEditor() {
    if (QWidget *editor = Editor()) {
        if (auto *choice = qobject_cast<ChoiceDelegate *>(itemDelegateForIndex(currentIndex())))
            choice->Discard();
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TChannelGrid::resizeEvent(QResizeEvent *event) {
    QTableView::resizeEvent(event);
    placeFixedColumn();
}

void TChannelGrid::updateGeometries() {
    QTableView::updateGeometries();
    placeFixedColumn();
}

void TChannelGrid::placeFixedColumn() {
    if (!m_fixed)
        return;
    m_fixed->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_fixed->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                         viewport()->height() + horizontalHeader()->height());
    m_fixed->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    m_fixed->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void TChannelGrid::scrollTo(const QModelIndex &index, ScrollHint hint) {
    // The fixed column is always in view; scrolling to it would only hide the cells beside it.
    if (index.column() > 0)
        QTableView::scrollTo(index, hint);
}

QModelIndex TChannelGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    // A cell that would slip under the fixed column is scrolled out from under it.
    if (action == MoveLeft && next.column() > 0 && visualRect(next).left() < columnWidth(0)) {
        const int hidden = columnWidth(0) - visualRect(next).left();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
    }
    return next;
}

bool TChannelGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) {
    // A drop-down opens as soon as its cell is entered; asked again (Tab does), it is simply open.
    if (trigger == AllEditTriggers && state() == EditingState && indexWidget(index))
        return true;
    // A typed key would land in the drop-down's text: only a click, F2 or the window opens it.
    if (trigger == AnyKeyPressed && qobject_cast<ChoiceDelegate *>(itemDelegateForIndex(index)))
        return false;
    return QTableView::edit(index, trigger, event);
}

bool TChannelGrid::OpenEditor(const QModelIndex &index) {
    return edit(index, AllEditTriggers, nullptr) && state() == EditingState;
}

QWidget *TChannelGrid::Editor() const {
    return state() == EditingState ? indexWidget(currentIndex()) : nullptr;
}

bool TChannelGrid::EndEdit() {
    QWidget *editor = Editor();
    if (!editor || state() != EditingState)
        return false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}
