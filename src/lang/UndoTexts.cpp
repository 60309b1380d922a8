/*
 * Gives the undo and redo captions and the names of the steps; one table ties each field to its
 * key and its built-in text. The constructor and both Load overloads start from the built-in texts
 * and then overlay section "Language" of a language file. StepName finds a field through the same
 * table, and caption joins a step's name into the Undo or Redo text.
 */
#include "lang/UndoTexts.h"

#include "lang/Language.h"
#include "lang/TextTable.h"

namespace {

// The built-in texts are Chinese, as for every other message.
constexpr TextKey<TUndoTexts> kUndoTexts[] = {
    {"UndoCaption", &TUndoTexts::UndoWithStep, "撤销 %1(&U)"},
    {"UndoCaptionEmpty", &TUndoTexts::UndoBare, "撤销(&U)"},
    {"RedoCaption", &TUndoTexts::RedoWithStep, "重做 %1(&R)"},
    {"RedoCaptionEmpty", &TUndoTexts::RedoBare, "重做(&R)"},
    {"UndoCellEdit", &TUndoTexts::CellEdit, "单元格编辑"},
    {"UndoChannelEdit", &TUndoTexts::ChannelEdit, "信道编辑"},
    {"UndoBatchEdit", &TUndoTexts::BatchEdit, "批量信道编辑"},
    {"UndoFunctionSetting", &TUndoTexts::FunctionSetting, "功能设置"},
    {"UndoTestFrequency", &TUndoTexts::TestFrequency, "测试频率"},
    {"UndoEmbeddedMessage", &TUndoTexts::EmbeddedMessage, "嵌入信息"},
    {"UndoNew", &TUndoTexts::New, "新建"},
    {"UndoRead", &TUndoTexts::Read, "从电台读取"},
    {"UndoModel", &TUndoTexts::Model, "机型更改"},
    {"UndoPaste", &TUndoTexts::Paste, "粘贴"},
    {"UndoImportCsv", &TUndoTexts::ImportCsv, "导入CSV"},
};

} // namespace

TUndoTexts::TUndoTexts() {
    SetBuiltInTexts<TUndoTexts>(*this, kUndoTexts);
}

// In table order, the same order in which the texts are read.
QStringList TUndoTexts::Keys() {
    return TextKeys<TUndoTexts>(kUndoTexts);
}

void TUndoTexts::Load(const QString &appPath, const QString &langName) {
    // A key the new language lacks shows the built-in text, not the one of the language before.
    SetBuiltInTexts<TUndoTexts>(*this, kUndoTexts);
    ApplyLanguageFile<TUndoTexts>(*this, kUndoTexts, LanguageFilePath(appPath, langName));
}

void TUndoTexts::Load(const std::shared_ptr<const IniFile> &languageFile) {
    SetBuiltInTexts<TUndoTexts>(*this, kUndoTexts);
    // Without a file the built-in texts stand.
    if (languageFile)
        ApplyLanguageFile<TUndoTexts>(*this, kUndoTexts, *languageFile);
}

// A linear search by the exact key: "UndoPaste" gives the Paste text, and an unknown key such as
// "UndoX" comes back as "UndoX".
QString TUndoTexts::StepName(const QString &key) const {
    for (const TextKey<TUndoTexts> &entry : kUndoTexts)
        if (key == QLatin1String(entry.key))
            return this->*entry.text;
    return key;
}

QString TUndoTexts::caption(const QString &withStep, const QString &bare,
                            const QString &stepKey) const {
    // An empty key gives the bare caption, such as "撤销(&U)".
    if (stepKey.isEmpty())
        return bare;
    // A name with & in it must not take the caption's accelerator.
    QString name = StepName(stepKey);
    // "A&B" becomes "A&&B", which shows one & and marks no key.
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    // A caption without %1 gets the name after a space; with the built-in "撤销 %1(&U)" and step key
    // "UndoPaste" the result is "撤销 粘贴(&U)".
    return withStep.contains(QLatin1String("%1")) ? withStep.arg(name)
                                                  : withStep + QLatin1Char(' ') + name;
}

QString TUndoTexts::UndoCaption(const QString &stepKey) const {
    return caption(UndoWithStep, UndoBare, stepKey);
}

QString TUndoTexts::RedoCaption(const QString &stepKey) const {
    return caption(RedoWithStep, RedoBare, stepKey);
}
