#include "ui/grid/ChoiceDelegate.h"

#include "ui/grid/CellKeys.h"
#include "ui/grid/ChannelTableModel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

ChoiceDelegate::ChoiceDelegate(QComboBox *box, QObject *parent)
    : QStyledItemDelegate(parent), m_box(box), m_text(box->lineEdit()) {
    // Every change of an open box reaches its cell at once, as a commit of the view: the title
    // bar's modified mark and the undo step follow the choice, not the closing.
    const auto changed = [this] {
        if (m_cell.isValid())
            emit commitData(m_box);
    };
    if (m_text)
        connect(m_box, &QComboBox::editTextChanged, this, changed);
    else
        connect(m_box, &QComboBox::currentIndexChanged, this, changed);
}

QWidget *ChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                      const QModelIndex &index) const {
    if (m_cell.isValid())
        return nullptr; // already lent to another cell
    if (m_box->parentWidget() != parent)
        m_box->setParent(parent);
    m_cell = index;
    if (m_text)
        m_text->installEventFilter(const_cast<ChoiceDelegate *>(this));
    return m_box;
}

void ChoiceDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const {
    if (editor != m_box) {
        QStyledItemDelegate::destroyEditor(editor, index);
        return;
    }
    if (m_text && m_cell.isValid() && !m_discarded)
        emit const_cast<ChoiceDelegate *>(this)->finished(m_cell, m_box->currentText());
    // The box belongs to the window and outlives its showings: it is only put away.
    m_box->hide();
    m_box->removeEventFilter(const_cast<ChoiceDelegate *>(this));
    if (m_text)
        m_text->removeEventFilter(const_cast<ChoiceDelegate *>(this));
    m_cell = QPersistentModelIndex();
    m_typing = false;
    m_discarded = false;
}

void ChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    // Only a box that is opening is loaded. An open box is the user's: its cell holds the
    // normalised form of what was typed, and loading that back would rewrite the typing.
    if (editor != m_box || !m_box->isHidden())
        return;
    m_typing = false;
    m_discarded = false;
    {
        const QSignalBlocker quiet(m_box); // showing the cell's own value is no change
        const QString display = index.data(Qt::EditRole).toString();
        if (m_text) {
            m_box->setCurrentIndex(m_box->findText(display, Qt::MatchExactly));
            m_box->setEditText(display);
        } else {
            const int item = index.data(ChannelTableModel::CodeRole).toString().toInt();
            m_box->setCurrentIndex(item >= 0 && item < m_box->count() ? item : 0);
        }
    }
    emit const_cast<ChoiceDelegate *>(this)->opened(index);
}

void ChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *,
                                  const QModelIndex &index) const {
    if (editor == m_box)
        emit const_cast<ChoiceDelegate *>(this)->chosen(index, m_box->currentText(),
                                                        m_box->currentIndex());
}

void ChoiceDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                          const QModelIndex &) const {
    editor->setGeometry(option.rect);
}

void ChoiceDelegate::stepOption(int step) {
    // Two items: either arrow always changes the value, whichever end it stands at.
    const int count = m_box->count();
    if (count > 0)
        m_box->setCurrentIndex(((m_box->currentIndex() + step) % count + count) % count);
}

bool ChoiceDelegate::editorKey(QKeyEvent *key, bool onText) {
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // At once, where the base class queues it: the next key already belongs to the grid.
        emit commitData(m_box);
        emit closeEditor(m_box, NoHint);
        return true;
    case Qt::Key_Escape:
        m_discarded = true;
        emit reverted(m_cell);
        emit closeEditor(m_box, RevertModelCache);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!plain || m_text)
            return false; // Alt+Down opens the list; the tone list steps on its own
        stepOption(key->key() == Qt::Key_Down ? 1 : -1);
        return true;
    case Qt::Key_T:
        if (m_text && key->modifiers() == Qt::ControlModifier) {
            emit pickRequested(m_cell);
            return true;
        }
        break;
    default:
        // The combo box keeps some editing keys for itself; the text field is where they belong.
        if (m_text && !onText && IsTextEditingKey(key)) {
            QCoreApplication::sendEvent(m_text, key);
            return true;
        }
        break;
    }
    const auto c = TypedCharacter(key);
    if (c && m_text && IsToneKey(*c) && !m_typing) {
        // Typing replaces what the cell shows, as in a spreadsheet: "None" never becomes
        // "None88.5".
        m_typing = true;
        m_text->selectAll();
    }
    return c && m_text && !IsToneKey(*c);
}

bool ChoiceDelegate::eventFilter(QObject *watched, QEvent *event) {
    const bool onBox = watched == m_box;
    const bool onText = m_text && watched == m_text;
    if (!m_cell.isValid() || (!onBox && !onText))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (editorKey(static_cast<QKeyEvent *>(event), onText))
            return true;
        break;
    case QEvent::ShortcutOverride:
        // In the tone text the editing keys act on the text, not as the program's commands.
        if (onBox && m_text && IsTextEditingKey(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::FocusOut: {
        // The drop-down list and the tone picker take the focus for a moment only.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        break;
    }
    case QEvent::MouseButtonPress:
        m_typing = true; // the user places the caret: typing goes where it stands
        break;
    case QEvent::MouseButtonDblClick:
        if (onText) {
            emit pickRequested(m_cell);
            return true;
        }
        break;
    default:
        break;
    }
    // Tab and Backtab commit and move on, a click elsewhere commits and closes; the base class
    // knows the box only, not its text field.
    return onBox && QStyledItemDelegate::eventFilter(watched, event);
}
