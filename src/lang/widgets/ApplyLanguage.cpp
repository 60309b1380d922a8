/*
 * Collects every text of a window that a language file may replace as a list of slots, each with
 * its key, the text shown now, the control's name and a setter. ApplyLanguage then reads each key
 * from the window's section, with the shown text as default, and hands the result to the setter.
 * The slots start with the window's title and follow a depth-first walk over the object tree that
 * leaves out child windows and everything under them. The setters capture the objects and indexes
 * seen while collecting, so a slot list fits the window only as it was at that moment.
 */
#include "lang/widgets/ApplyLanguage.h"

#include "app/AppState.h"
#include "app/IniFile.h"
#include "lang/Language.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kTagKeepItems = -2;
constexpr int kTagFirstItemOnly = -3;

using Slots = QList<WindowTextSlot>;

// An action in a menu and on a toolbar is associated with both; one toolbar is enough for a hint.
bool isOnToolBar(const QAction *action) {
    for (const QObject *owner : action->associatedObjects())
        if (qobject_cast<const QToolBar *>(owner))
            return true;
    return false;
}

// "combo" and 2 give "combo.2".
QString numbered(const QObject *object, int number) {
    return object->objectName() + QLatin1Char('.') + QString::number(number);
}

void addCaption(Slots &out, QObject *object, const QString &shown,
                std::function<void(const QString &)> set) {
    out.append({object->objectName() + QLatin1String(".Caption"), shown, object->objectName(),
                std::move(set)});
}

void addHint(Slots &out, QObject *object, const QString &shown,
             std::function<void(const QString &)> set) {
    out.append({object->objectName() + QLatin1String(".Hint"), shown, object->objectName(),
                std::move(set)});
}

void addAction(Slots &out, QAction *action) {
    // Separators carry no text and give no slot.
    if (action->isSeparator())
        return;
    addCaption(out, action, action->text(), [action](const QString &t) { action->setText(t); });
    if (isOnToolBar(action))
        addHint(out, action, action->toolTip(),
                [action](const QString &t) { action->setToolTip(t); });
}

void addGrid(Slots &out, QAbstractItemView *view) {
    QAbstractItemModel *model = view->model();
    // Without a model there are no columns; Tag -2 keeps the headers as they are.
    if (!model || TagOf(view) == kTagKeepItems)
        return;
    // Keys count columns from 1: key "grid.1" sets model column 0.
    for (int c = 1; c <= model->columnCount(); ++c) {
        const QString current = model->headerData(c - 1, Qt::Horizontal).toString();
        out.append(
            {numbered(view, c), current, view->objectName(), [model, c, current](const QString &t) {
                 // The header is set only when the text differs from the one read while
                 // collecting, so an unchanged title leaves the model alone.
                 if (t != current)
                     model->setHeaderData(c - 1, Qt::Horizontal, t);
             }});
    }
}

void addComboBox(Slots &out, QComboBox *box, bool withItems) {
    const int tag = TagOf(box);
    if (!withItems || tag == kTagKeepItems)
        return;
    // Tag -3 on an empty box gives no item, as qMin(1, 0) is 0.
    const int count = tag == kTagFirstItemOnly ? qMin(1, box->count()) : box->count();
    for (int i = 0; i < count; ++i)
        out.append(
            {numbered(box, i), box->itemText(i), box->objectName(), [box, i](const QString &t) {
                 // A new text must not move the selection.
                 const int selected = box->currentIndex();
                 box->setItemText(i, t);
                 box->setCurrentIndex(selected);
             }});
}

void addListWidget(Slots &out, QListWidget *list) {
    if (TagOf(list) == kTagKeepItems)
        return;
    // withItems is not consulted here; list items always get slots.
    for (int i = 0; i < list->count(); ++i)
        out.append({numbered(list, i), list->item(i)->text(), list->objectName(),
                    [list, i](const QString &t) { list->item(i)->setText(t); }});
}

void addTabs(Slots &out, QTabWidget *tabs) {
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget *page = tabs->widget(i);
        // A page without a name gets no slot; the key is the page's name, not the tab widget's.
        if (!page->objectName().isEmpty())
            addCaption(out, page, tabs->tabText(i),
                       [tabs, i](const QString &t) { tabs->setTabText(i, t); });
    }
}

// The first matching kind wins, as a component has one kind.
void addComponent(Slots &out, QObject *object, bool withItems) {
    // Tab pages carry their own names; the tab widget itself needs none.
    if (auto *tabs = qobject_cast<QTabWidget *>(object)) {
        addTabs(out, tabs);
        return;
    }
    // An unnamed component gives no slot, yet walk still goes into its children.
    if (object->objectName().isEmpty())
        return;
    if (auto *label = qobject_cast<QLabel *>(object)) {
        addCaption(out, label, label->text(), [label](const QString &t) { label->setText(t); });
    } else if (auto *action = qobject_cast<QAction *>(object)) {
        addAction(out, action);
    } else if (auto *menu = qobject_cast<QMenu *>(object)) {
        addCaption(out, menu, menu->title(), [menu](const QString &t) { menu->setTitle(t); });
    } else if (auto *tool = qobject_cast<QToolButton *>(object)) {
        addCaption(out, tool, tool->text(), [tool](const QString &t) { tool->setText(t); });
        addHint(out, tool, tool->toolTip(), [tool](const QString &t) { tool->setToolTip(t); });
    } else if (auto *button = qobject_cast<QAbstractButton *>(object)) {
        addCaption(out, button, button->text(), [button](const QString &t) { button->setText(t); });
    } else if (auto *combo = qobject_cast<QComboBox *>(object)) {
        addComboBox(out, combo, withItems);
    } else if (auto *group = qobject_cast<QGroupBox *>(object)) {
        addCaption(out, group, group->title(), [group](const QString &t) { group->setTitle(t); });
    } else if (auto *list = qobject_cast<QListWidget *>(object)) {
        addListWidget(out, list);
    } else if (auto *view = qobject_cast<QAbstractItemView *>(object)) {
        addGrid(out, view);
    }
}

// A dialog or an MDI sub-window inside this window is a window of its own.
bool isOtherWindow(const QObject *object) {
    // An MDI sub-window is not a window in Qt's sense, so it is tested on its own.
    if (qobject_cast<const QMdiSubWindow *>(object))
        return true;
    const auto *widget = qobject_cast<const QWidget *>(object);
    // A QMenu is a popup window but belongs to this one, so it is walked.
    return widget && widget->isWindow() && !qobject_cast<const QMenu *>(widget);
}

void walk(Slots &out, QObject *parent, bool withItems) {
    for (QObject *child : parent->children()) {
        if (isOtherWindow(child))
            continue;
        addComponent(out, child, withItems);
        // Children are walked below components that gave slots too, such as the controls in a
        // group box.
        walk(out, child, withItems);
    }
}

} // namespace

int TagOf(const QObject *object) {
    const QVariant tag = object->property(kTagProperty);
    // A missing property counts as 0; one that is not a number also reads as 0 through toInt.
    return tag.isValid() ? tag.toInt() : 0;
}

void SetTag(QObject *object, int tag) {
    object->setProperty(kTagProperty, tag);
}

QList<WindowTextSlot> WindowTextSlots(QWidget *window, bool withItems) {
    Slots out;
    if (!window)
        return out;
    // The window title comes first, under the window's own name plus ".Caption".
    addCaption(out, window, window->windowTitle(),
               [window](const QString &t) { window->setWindowTitle(t); });
    walk(out, window, withItems);
    return out;
}

void ApplyLanguage(QWidget *window, const QString &languageFilePath, bool withItems) {
    if (window)
        ApplyLanguage(window, IniFile(languageFilePath), withItems);
}

void ApplyLanguage(QWidget *window, const IniFile &file, bool withItems) {
    if (!window)
        return;
    const QString section = window->objectName();
    // A key the file lacks returns the shown text, which the setter puts back unchanged.
    for (const WindowTextSlot &slot : WindowTextSlots(window, withItems))
        slot.set(file.readString(section, slot.key, slot.shown));
}

void ApplyCurrentLanguage(QWidget *window, const AppState &all, bool withItems) {
    ApplyLanguage(window, *CurrentLanguageFile(all), withItems);
}

QString WithoutAccessKey(QString caption) {
    // Removes a bracketed one-character access key such as "(&O)", or any single &: "打开(&O)" gives
    // "打开", "&Open" gives "Open".
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)|&"));
    return caption.remove(accessKey);
}

QString TitleOfCaption(const QString &caption) {
    QString title = WithoutAccessKey(caption);
    // Trailing dots and ellipses go one at a time: "Save As..." gives "Save As", and spaces are
    // trimmed after.
    while (title.endsWith(u'.') || title.endsWith(u'\u2026'))
        title.chop(1);
    return title.trimmed();
}
