#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QComboBox;
class QKeyEvent;
class QLineEdit;

// Edits the cells of a column by choosing from a list. The column's drop-down box is lent to the
// view as the cell's editor, so the view places it on the cell, moves it as the grid scrolls,
// commits it before the current cell changes and closes it. The box is a named control of the
// window and keeps the option list in the current language; one box may serve several columns.
// A box with free text (the tones) also takes typed values.
//
// The window writes the values: the box's value is reported as it changes and when the view
// commits it (chosen), so the cell follows the box while it is open.
class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ChoiceDelegate(QComboBox *box, QObject *parent = nullptr);

    QComboBox *Box() const { return m_box; }
    // The box is about to close without its value being taken (the cell is going away).
    void Discard() { m_discarded = true; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

signals:
    // The box has opened on the cell, showing the cell's value.
    void opened(const QModelIndex &cell);
    // The box's value for its cell: the current item, and its text or what was typed.
    void chosen(const QModelIndex &cell, const QString &text, int item);
    // Escape: the cell goes back to what it held when the box opened.
    void reverted(const QModelIndex &cell);
    // A double click on a tone box's text, or Ctrl+T in it: the tone picker.
    void pickRequested(const QModelIndex &cell);
    // A box with free text has closed with this text taken (not by Escape): the window checks
    // the whole of what was typed once, where the cell only followed the usable steps.
    void finished(const QModelIndex &cell, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool editorKey(QKeyEvent *key, bool onText);
    void stepOption(int step);

    QComboBox *m_box;
    QLineEdit *m_text;                    // the free text of a tone box; none for a fixed list
    mutable QPersistentModelIndex m_cell; // the cell the box is lent to, while it is
    mutable bool m_typing = false;        // a key has been typed into the text since it opened
    mutable bool m_discarded = false;     // Escape, or the cell went away
};
