/*
 * Adapts a TChannelTable to Qt's item model, shifting coordinates so that table row 2 and column 1
 * become view cell (0, 0) and the title row becomes the horizontal header. The row and column
 * counts are cached and change only inside tableReset, so the view's idea of the shape stays
 * consistent with what it was last told. Table signals are translated into dataChanged,
 * headerDataChanged or a full reset. Edits go back through setData, which writes the table and
 * reports only real text changes as cellEdited.
 */
#include "ui/grid/ChannelTableModel.h"

#include "radio/ChannelTable.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

// The cream of the classic desktop palette.
const QColor ChannelTableModel::kFocusedTitleColour(255, 251, 240);

namespace {
// Table rows 0 and 1 are not channels, so RowCount 10 gives 8 view rows, table rows 2 to 9; an
// empty table gives 0, not a negative count.
int channelRowsOf(const TChannelTable &table) {
    return qMax(0, table.RowCount() - 2);
}
// Table column 0 is not shown: ColumnCount 12 gives 11 view columns.
int viewColumnsOf(const TChannelTable &table) {
    return qMax(0, table.ColumnCount() - 1);
}
} // namespace

ChannelTableModel::ChannelTableModel(TChannelTable &table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_rows(channelRowsOf(table)),
      m_columns(viewColumnsOf(table)) {
    connect(&m_table, &TChannelTable::cellChanged, this, &ChannelTableModel::tableCellChanged);
    connect(&m_table, &TChannelTable::tableReset, this, &ChannelTableModel::tableReset);
}

int ChannelTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int ChannelTableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_columns;
}

// Checks against the cached counts rather than the table, so a table that has grown or shrunk
// before the reset cannot be read through a stale index.
bool ChannelTableModel::isCell(const QModelIndex &index) const {
    return index.isValid() && index.model() == this && index.row() < m_rows &&
           index.column() < m_columns;
}

QModelIndex ChannelTableModel::IndexOf(int tableColumn, int tableRow) const {
    // QAbstractTableModel::index returns an invalid index outside the cached shape, so the title
    // row (row index -1) or an unknown column maps to nothing.
    return index(tableRow - 2, tableColumn - 1);
}

QVariant ChannelTableModel::data(const QModelIndex &index, int role) const {
    if (!isCell(index))
        return {};
    const int column = TableColumn(index);
    const int row = TableRow(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_table.DisplayText(column, row);
    case CodeRole:
        return m_table.CodeText(column, row);
    case Qt::TextAlignmentRole: {
        // A column beyond the codes vector reads as 0, and any code other than 1 to 3 returns no
        // alignment, leaving the view's default.
        const int code = m_alignments.value(column);
        const Qt::Alignment h = code == 1   ? Qt::AlignLeft
                                : code == 2 ? Qt::AlignHCenter
                                : code == 3 ? Qt::AlignRight
                                            : Qt::Alignment();
        if (!h)
            return {};
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
        // The channel number column looks like the title row: button face.
        if (column == TChannelTable::ColChannel)
            return QApplication::palette().brush(QPalette::Button);
        return {};
    default:
        return {};
    }
}

bool ChannelTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!isCell(index))
        return false;
    const int column = TableColumn(index);
    const int row = TableRow(index);
    // The companion text is written without a cellEdited signal; only typed display text counts as
    // a user edit.
    if (role == CodeRole) {
        m_table.SetCodeText(column, row, value.toString());
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    const QString previous = m_table.DisplayText(column, row);
    // An unchanged text still reports success, so the view closes its editor normally.
    if (text == previous)
        return true; // left unchanged: no commit to report
    m_table.SetDisplayText(column, row, text);
    emit cellEdited(column, row, previous);
    return true;
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex &index) const {
    if (!isCell(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int column = TableColumn(index);
    const int row = TableRow(index);
    // A read-only cell is still editable when it offers a choice list, because the drop-down is
    // its editor.
    if (!m_table.IsReadOnly(column, row) || offersChoice(column, row))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ChannelTableModel::offersChoice(int column, int row) const {
    if (!m_choiceColumns.contains(column) || !m_table.HoldsChannel(row))
        return false;
    // A receive-only channel sends no tone to choose.
    return column != TChannelTable::ColEncode ||
           !m_table.DisplayText(TChannelTable::ColTx, row).isEmpty();
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and out-of-range sections fall back to the base class; section s shows the
    // title of table column s + 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_table.DisplayText(section + 1, TChannelTable::kTitleRow);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role == Qt::BackgroundRole && section + 1 == m_focusedColumn)
        return QBrush(kFocusedTitleColour);
    return {};
}

bool ChannelTableModel::setHeaderData(int section, Qt::Orientation orientation,
                                      const QVariant &value, int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    // The table signals the change of row 1, which reaches the view as headerDataChanged.
    m_table.SetDisplayText(section + 1, TChannelTable::kTitleRow, value.toString());
    return true;
}

void ChannelTableModel::SetAlignmentCodes(const QVector<int> &codes) {
    m_alignments = codes;
    // With no rows or columns, index(m_rows - 1, ...) would be invalid, so nothing is emitted.
    if (m_rows > 0 && m_columns > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1), {Qt::TextAlignmentRole});
}

void ChannelTableModel::SetFocusedColumn(int tableColumn) {
    if (tableColumn == m_focusedColumn)
        return;
    const int previous = m_focusedColumn;
    m_focusedColumn = tableColumn;
    // Repaints both the old and the new title. Moving from column 3 to 5 emits sections 2 and 4,
    // and a previous value of 0 is skipped.
    for (const int column : {previous, tableColumn})
        if (column >= 1 && column <= m_columns)
            emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
}

void ChannelTableModel::tableCellChanged(int column, int row) {
    // The cached shape no longer matches the table, so per-cell updates would address the wrong
    // cells.
    if (channelRowsOf(m_table) != m_rows || viewColumnsOf(m_table) != m_columns) {
        tableReset(); // the shape changed without a reset: start over
        return;
    }
    // Column 0 and columns beyond the view have no cell to update.
    if (column < 1 || column > m_columns)
        return;
    if (row == TChannelTable::kTitleRow) {
        emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
        return;
    }
    const QModelIndex changed = IndexOf(column, row);
    // IndexOf is invalid for row 0, so such a change is dropped.
    if (changed.isValid())
        emit dataChanged(changed, changed);
}

void ChannelTableModel::tableReset() {
    beginResetModel();
    // The counts are recomputed between begin and end, so views never see them change outside a
    // reset.
    m_rows = channelRowsOf(m_table);
    m_columns = viewColumnsOf(m_table);
    endResetModel();
}
