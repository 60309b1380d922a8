#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QVector>

class TChannelTable;

// Shows a TChannelTable in a QTableView: view column c - 1 is table column c, view row n - 1 is
// channel n (table row n + 1), and the title row 1 is the horizontal header. The table stays
// the owner of the texts; the model only follows its signals.
class ChannelTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The hidden companion text of a cell (used mark, option index).
    static constexpr int CodeRole = Qt::UserRole + 1;

    explicit ChannelTableModel(TChannelTable &table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

    // Alignment code per table column (1 left, 2 centred, 3 right, others the default).
    void SetAlignmentCodes(const QVector<int> &codes);
    // Columns (table numbering) whose cells are chosen from a list rather than typed: editable
    // wherever the row holds a channel, the encode tone only where the channel transmits.
    void SetChoiceColumns(const QList<int> &tableColumns) { m_choiceColumns = tableColumns; }
    // The column of the grid's current cell (table numbering); its title is drawn in cream.
    void SetFocusedColumn(int tableColumn);
    static const QColor kFocusedTitleColour;

    static int TableColumn(const QModelIndex &index) { return index.column() + 1; }
    static int TableRow(const QModelIndex &index) { return index.row() + 2; }
    QModelIndex IndexOf(int tableColumn, int tableRow) const;

signals:
    // The user typed a different text into a cell (table numbering); the text is already set,
    // previous is what the cell held before.
    void cellEdited(int column, int row, const QString &previous);

private:
    bool isCell(const QModelIndex &index) const;
    bool offersChoice(int column, int row) const;
    void tableCellChanged(int column, int row);
    void tableReset();

    TChannelTable &m_table;
    int m_rows = 0;
    int m_columns = 0;
    QVector<int> m_alignments; // by table column
    QList<int> m_choiceColumns;
    int m_focusedColumn = 0;
};
