#pragma once

// Shared by the dialog tests: the texts a window shows, and which of them are left in the
// other language after a language file has been applied.

#include "lang/widgets/ApplyLanguage.h"
#include "radio/ProgramData.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>
#include <QtTest>

#include <functional>

// A program folder holding the shipped language files.
inline void CopyShippedLanguageFiles(const TestFolder &folder) {
    for (const char *name : {"English.Ini", "Chinese.Ini"}) {
        QFile file(QStringLiteral(RVK48_RESOURCES "/") + QLatin1String(name));
        if (file.open(QIODevice::ReadOnly))
            folder.write(QLatin1String(name), file.readAll());
    }
}

// "name: text" for every caption, item and column title the language step may replace.
inline QStringList WindowTexts(QWidget *window) {
    QStringList texts{window->objectName() + QStringLiteral(": ") + window->windowTitle()};
    const auto add = [&texts](const QObject *o, const QString &text) {
        texts << o->objectName() + QStringLiteral(": ") + text;
    };
    for (QObject *o : window->findChildren<QObject *>()) {
        if (o->objectName().isEmpty())
            continue;
        if (auto *label = qobject_cast<QLabel *>(o))
            add(o, label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(o))
            add(o, button->text());
        else if (auto *group = qobject_cast<QGroupBox *>(o))
            add(o, group->title());
        else if (auto *box = qobject_cast<QComboBox *>(o)) {
            const int tag = TagOf(box);
            const int count = tag == -2 ? 0 : tag == -3 ? qMin(1, box->count()) : box->count();
            for (int i = 0; i < count; ++i)
                add(o, box->itemText(i));
        } else if (auto *grid = qobject_cast<QTableWidget *>(o)) {
            for (int c = 0; c < grid->columnCount(); ++c)
                if (const QTableWidgetItem *title = grid->horizontalHeaderItem(c))
                    add(o, title->text());
        }
    }
    return texts;
}

// Texts with Chinese characters in an English window, or with English words in a Chinese one
// (accelerator letters, units, the names of radio functions and the message counters, which the
// user types as they are, aside).
inline QStringList TextsInTheOtherLanguage(QWidget *window, bool english) {
    static const QRegularExpression cjk(QStringLiteral("[\\x{2E80}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    static const QStringList kept{QStringLiteral("VOX"), QStringLiteral("FM"),
                                  QStringLiteral("MHz"), QStringLiteral("{nnn}"),
                                  QStringLiteral("{nn}")};
    QStringList wrong;
    for (const QString &entry : WindowTexts(window)) {
        const QString text = entry.section(QStringLiteral(": "), 1, -1);
        if (english) {
            if (text.contains(cjk))
                wrong << entry;
            continue;
        }
        QString stripped = text;
        stripped.remove(QRegularExpression(QStringLiteral("\\(&[A-Za-z]\\)")));
        for (const QString &k : kept)
            stripped.remove(k);
        if (stripped.contains(word))
            wrong << entry;
    }
    return wrong;
}

// The rows of a test that shows a dialog in each shipped language.
inline void AddShippedLanguageRows() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("English");
    QTest::newRow("Chinese") << QStringLiteral("Chinese");
}

// Shows the dialog with the shipped file of the language, fails on every text left in the
// other language, then hands the dialog to check.
template <class Dialog>
void ShowInShippedLanguage(const QString &language,
                           const std::function<void(ProgramData &)> &prepare = {},
                           const std::function<void(Dialog &)> &check = {}) {
    TestFolder folder;
    CopyShippedLanguageFiles(folder);
    ProgramData db;
    db.DataModuleCreate(folder.path());
    db.All->LangName = language;
    db.All->LangIndex = 1;
    if (prepare)
        prepare(db);
    Dialog dialog(db);
    dialog.show();
    const QStringList wrong = TextsInTheOtherLanguage(&dialog, language == "English");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    if (check)
        check(dialog);
}
