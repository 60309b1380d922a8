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
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kTagKeepItems = -2;
constexpr int kTagFirstItemOnly = -3;

class TextLookup {
public:
    TextLookup(const QString &path, const QString &section) : m_file(path), m_section(section) {}

    // The file's text for the key, or current when the file lacks it.
    QString text(const QString &key, const QString &current) const {
        return m_file.readString(m_section, key, current);
    }
    QString caption(const QObject *object, const QString &current) const {
        return text(object->objectName() + QLatin1String(".Caption"), current);
    }
    QString item(const QObject *object, int number, const QString &current) const {
        return text(object->objectName() + QLatin1Char('.') + QString::number(number), current);
    }

private:
    IniFile m_file;
    QString m_section;
};

bool isOnToolBar(const QAction *action) {
    for (const QObject *owner : action->associatedObjects())
        if (qobject_cast<const QToolBar *>(owner))
            return true;
    return false;
}

void applyToAction(QAction *action, const TextLookup &lookup) {
    if (action->objectName().isEmpty())
        return;
    action->setText(lookup.caption(action, action->text()));
    if (isOnToolBar(action))
        action->setToolTip(
            lookup.text(action->objectName() + QLatin1String(".Hint"), action->toolTip()));
}

void applyToGrid(QAbstractItemView *view, const TextLookup &lookup) {
    QAbstractItemModel *model = view->model();
    if (!model || TagOf(view) == kTagKeepItems)
        return;
    for (int c = 1; c <= model->columnCount(); ++c) {
        const QString current = model->headerData(c - 1, Qt::Horizontal).toString();
        const QString text = lookup.item(view, c, current);
        if (text != current)
            model->setHeaderData(c - 1, Qt::Horizontal, text);
    }
}

void applyToComboBox(QComboBox *box, const TextLookup &lookup, bool withItems) {
    const int tag = TagOf(box);
    if (!withItems || tag == kTagKeepItems)
        return;
    const int selected = box->currentIndex();
    const int count = tag == kTagFirstItemOnly ? qMin(1, box->count()) : box->count();
    for (int i = 0; i < count; ++i)
        box->setItemText(i, lookup.item(box, i, box->itemText(i)));
    box->setCurrentIndex(selected);
}

void applyToListWidget(QListWidget *list, const TextLookup &lookup) {
    if (TagOf(list) == kTagKeepItems)
        return;
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setText(lookup.item(list, i, list->item(i)->text()));
}

void applyToTabs(QTabWidget *tabs, const TextLookup &lookup) {
    for (int i = 0; i < tabs->count(); ++i) {
        const QWidget *page = tabs->widget(i);
        if (!page->objectName().isEmpty())
            tabs->setTabText(i, lookup.caption(page, tabs->tabText(i)));
    }
}

// The first matching kind wins, as a component has one kind.
void applyToComponent(QObject *object, const TextLookup &lookup, bool withItems) {
    // Tab pages carry their own names; the tab widget itself needs none.
    if (auto *tabs = qobject_cast<QTabWidget *>(object)) {
        applyToTabs(tabs, lookup);
        return;
    }
    if (object->objectName().isEmpty())
        return;
    if (auto *label = qobject_cast<QLabel *>(object)) {
        label->setText(lookup.caption(label, label->text()));
    } else if (auto *action = qobject_cast<QAction *>(object)) {
        applyToAction(action, lookup);
    } else if (auto *menu = qobject_cast<QMenu *>(object)) {
        menu->setTitle(lookup.caption(menu, menu->title()));
    } else if (auto *toolButton = qobject_cast<QToolButton *>(object)) {
        toolButton->setText(lookup.caption(toolButton, toolButton->text()));
        toolButton->setToolTip(
            lookup.text(toolButton->objectName() + QLatin1String(".Hint"), toolButton->toolTip()));
    } else if (auto *button = qobject_cast<QAbstractButton *>(object)) {
        button->setText(lookup.caption(button, button->text()));
    } else if (auto *combo = qobject_cast<QComboBox *>(object)) {
        applyToComboBox(combo, lookup, withItems);
    } else if (auto *group = qobject_cast<QGroupBox *>(object)) {
        group->setTitle(lookup.caption(group, group->title()));
    } else if (auto *list = qobject_cast<QListWidget *>(object)) {
        applyToListWidget(list, lookup);
    } else if (auto *view = qobject_cast<QAbstractItemView *>(object)) {
        applyToGrid(view, lookup);
    }
}

// A dialog or an MDI sub-window inside this window is a window of its own.
bool isOtherWindow(const QObject *object) {
    if (qobject_cast<const QMdiSubWindow *>(object))
        return true;
    const auto *widget = qobject_cast<const QWidget *>(object);
    return widget && widget->isWindow() && !qobject_cast<const QMenu *>(widget);
}

void walk(QObject *parent, const TextLookup &lookup, bool withItems) {
    for (QObject *child : parent->children()) {
        if (isOtherWindow(child))
            continue;
        applyToComponent(child, lookup, withItems);
        walk(child, lookup, withItems);
    }
}

} // namespace

int TagOf(const QObject *object) {
    const QVariant tag = object->property(kTagProperty);
    return tag.isValid() ? tag.toInt() : 0;
}

void SetTag(QObject *object, int tag) {
    object->setProperty(kTagProperty, tag);
}

void ApplyLanguage(QWidget *window, const QString &languageFilePath, bool withItems) {
    if (!window)
        return;
    const TextLookup lookup(languageFilePath, window->objectName());
    window->setWindowTitle(lookup.caption(window, window->windowTitle()));
    walk(window, lookup, withItems);
}

void ApplyCurrentLanguage(QWidget *window, const TALL &all, bool withItems) {
    ApplyLanguage(window, LanguageFilePath(all.AppPath, all.LangName), withItems);
}
