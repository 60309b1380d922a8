#pragma once

#include <QTableView>

// The channel grid: a table view whose editor the window can end from outside, as every
// command does before it runs. Its first column ("Channel No.") is a second view laid over the
// left edge, so it stays in place when the grid scrolls sideways.
class TChannelGrid : public QTableView {
    Q_OBJECT
public:
    explicit TChannelGrid(QWidget *parent = nullptr);
    void setModel(QAbstractItemModel *model) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    // Commits and closes an open cell editor; false when none was open.
    bool EndEdit();
    // The open cell editor, if any.
    QWidget *Editor() const;
    // The view that shows the fixed first column.
    QTableView *FixedColumn() const { return m_fixed; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void placeFixedColumn();

    QTableView *m_fixed = nullptr;
};
