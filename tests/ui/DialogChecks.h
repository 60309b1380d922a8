#pragma once

// Checks shared by the dialog tests: texts left in the other language, and controls that are
// clipped or overlap.

#include "app/AppState.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace DialogChecks {

// Puts the program's language file beside a test's program folder and makes it current, as
// a user who chose it would have it.
inline void UseLanguage(const TestFolder &folder, AppState &all, const QString &name) {
    QFile source(QStringLiteral(RVK48_RESOURCES "/") + name + QStringLiteral(".Ini"));
    if (source.open(QIODevice::ReadOnly))
        folder.write(name + QStringLiteral(".Ini"), source.readAll());
    all.LangName = name;
    all.LangIndex = 1;
}

// Every text a user reads in the window: its caption, labels, buttons, group titles and the
// items of the visible drop-down lists. Tone lists count with their none text only: their
// other items are tone values in every language.
inline QStringList VisibleTexts(const QWidget *window) {
    QStringList texts{window->windowTitle()};
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            texts << label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            texts << button->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(w))
            texts << group->title();
        else if (const auto *box = qobject_cast<const QComboBox *>(w))
            for (int i = 0; i < (box->isEditable() ? 1 : box->count()); ++i)
                texts << box->itemText(i);
    }
    texts.removeAll(QString());
    return texts;
}

// Texts written in the other language: Latin words in Chinese (units, tone kinds and
// mnemonics aside), Chinese characters in English.
inline QStringList ForeignTexts(const QWidget *window, bool chinese) {
    static const QRegularExpression neutral(
        QStringLiteral("\\(&[A-Za-z]\\)|&[A-Za-z]|MHz|KHz|QT/DQT|CTCSS|DCS"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression han(QStringLiteral("[\\x{2E80}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    QStringList foreign;
    for (const QString &text : VisibleTexts(window)) {
        const bool bad =
            chinese ? QString(text).remove(neutral).contains(latin) : text.contains(han);
        if (bad)
            foreign << text;
    }
    return foreign;
}

// Visible controls that show less than they need or that overlap another control. Widgets
// that only hold others (panels) are not controls.
inline QStringList LayoutFaults(const QWidget *window) {
    QList<const QWidget *> controls;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->objectName().isEmpty() ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w) ||
            qobject_cast<const QComboBox *>(w) || w->inherits("QAbstractSpinBox") ||
            w->inherits("QLineEdit"))
            controls << w;
    }
    QStringList faults;
    const QRect inside = window->rect();
    const auto placed = [window](const QWidget *w) {
        return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    };
    for (const QWidget *w : controls) {
        const QSize need = w->minimumSizeHint().isValid() ? w->minimumSizeHint() : w->sizeHint();
        const bool text =
            qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w);
        const QSize full = text ? w->sizeHint() : need;
        if (w->width() < full.width() || w->height() < need.height())
            faults << QStringLiteral("%1 clipped").arg(w->objectName());
        if (!inside.contains(placed(w)))
            faults << QStringLiteral("%1 outside").arg(w->objectName());
    }
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            if (placed(controls[i]).intersects(placed(controls[j])) &&
                !controls[i]->isAncestorOf(controls[j]) && !controls[j]->isAncestorOf(controls[i]))
                faults << QStringLiteral("%1 overlaps %2")
                              .arg(controls[i]->objectName(), controls[j]->objectName());
    return faults;
}

} // namespace DialogChecks
