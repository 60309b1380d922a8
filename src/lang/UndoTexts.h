#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class IniFile;

// The captions of Undo and Redo and the names of the steps they take back or do again, read
// from section "Language" of the language file with built-in texts behind them. The main
// window keeps one and loads it again when the language changes.
struct TUndoTexts {
    TUndoTexts();
    // The built-in texts, replaced by those the language file has.
    void Load(const QString &appPath, const QString &langName);
    // The same from a language file already read (none: the built-in texts).
    void Load(const std::shared_ptr<const IniFile> &languageFile);
    // Every key read from the language file.
    static QStringList Keys();

    // The name of a step by its message key; a key without any text reads as itself.
    QString StepName(const QString &key) const;
    // "&Undo Batch Channel Edit", or the bare caption when there is no step (empty key).
    QString UndoCaption(const QString &stepKey) const;
    QString RedoCaption(const QString &stepKey) const;

    QString UndoWithStep; // %1: the step's name
    QString UndoBare;
    QString RedoWithStep; // %1: the step's name
    QString RedoBare;
    QString CellEdit;
    QString ChannelEdit;
    QString BatchEdit;
    QString FunctionSetting;
    QString TestFrequency;
    QString EmbeddedMessage;
    QString New;
    QString Read;
    QString Model;
    QString Paste;
    QString ImportCsv;

private:
    QString caption(const QString &withStep, const QString &bare, const QString &stepKey) const;
};
