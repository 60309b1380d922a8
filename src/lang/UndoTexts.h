#pragma once

#include "app/IniFile.h"

#include <QString>
#include <QStringList>

#include <memory>

// The captions of Undo and Redo and the names of the steps they take back or do again, read
// from section "Language" of the language file with built-in texts behind them. The main
// window keeps one and loads it again when the language changes.
class TUndoTexts {
public:
    TUndoTexts();
    void Load(const QString &appPath, const QString &langName);
    // The same with the language's file already read.
    void Load(std::shared_ptr<const IniFile> languageFile);
    // Every key read from the language file.
    static QStringList Keys();

    // The name of a step by its message key; a key without any text reads as itself.
    QString StepName(const QString &key) const;
    // "&Undo Batch Channel Edit", or the bare caption when there is no step (empty key).
    QString UndoCaption(const QString &stepKey) const;
    QString RedoCaption(const QString &stepKey) const;

private:
    QString text(const QString &key) const;
    QString caption(const char *withStep, const char *bare, const QString &stepKey) const;

    std::shared_ptr<const IniFile> m_file;
};
