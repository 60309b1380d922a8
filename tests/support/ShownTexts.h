#pragma once

// What a window shows a reader, for checks that a window speaks one language. Header-only: only
// the window tests include it, and only they link the widgets.

#include "support/TempDir.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

// The window's caption and the texts of its visible labels, buttons and text boxes.
inline QStringList ShownTexts(const QWidget *window) {
    QStringList texts{window->windowTitle()};
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->isVisible())
            texts << button->text();
    for (const QPlainTextEdit *edit : window->findChildren<QPlainTextEdit *>())
        if (edit->isVisible())
            texts << edit->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return texts;
}

inline bool HasHan(const QString &text) {
    for (const QChar c : text)
        if (c.script() == QChar::Script_Han)
            return true;
    return false;
}

// The first text that is not in the expected language (Chinese: it has Han characters;
// English: it has none), or an empty text when all are.
inline QString TextInOtherLanguage(const QStringList &texts, bool chinese) {
    for (const QString &text : texts)
        if (HasHan(text) != chinese)
            return text;
    return {};
}

// Copies the shipped language files and settings file into a test's program folder.
inline void CopyShippedLanguageFiles(const TestFolder &folder) {
    for (const char *name : {"English.Ini", "Chinese.Ini", "SysInfo.Ini"})
        QFile::copy(QStringLiteral(RVK48_RESOURCES "/") + QLatin1String(name),
                    folder.file(QLatin1String(name)));
}
