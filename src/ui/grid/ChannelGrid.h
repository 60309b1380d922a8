#pragma once

#include <QTableView>

// The channel grid: a table view whose editor the window can open and end from outside, as
// every command ends it before it runs. Its first column ("Channel No.") is a second view laid
// over the left edge, so it stays in place when the grid scrolls sideways.
class TChannelGrid : public QTableView {
    Q_OBJECT
public:
    explicit TChannelGrid(QWidget *parent = nullptr);
    ~TChannelGrid() override;
    void setModel(QAbstractItemModel *model) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    // Opens the cell's editor where the model lets the cell be edited; false otherwise.
    bool OpenEditor(const QModelIndex &index);
    // Commits and closes an open cell editor; false when none was open.
    bool EndEdit();
    // The open cell editor (a text field or a drop-down box), if any.
    QWidget *Editor() const;
    // The view that shows the fixed first column.
    QTableView *FixedColumn() const { return m_fixed; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    void placeFixedColumn();
    void dropEditor();

    QTableView *m_fixed = nullptr;
};
