#include "lang/UndoTexts.h"

#include "lang/Language.h"

#include <utility>

namespace {

struct BuiltInText {
    const char *key;
    const char *text; // UTF-8
};

// The built-in texts are Chinese, as for every other message.
const BuiltInText kBuiltIn[] = {
    {"UndoCaption", "撤销 %1(&U)"},
    {"UndoCaptionEmpty", "撤销(&U)"},
    {"RedoCaption", "重做 %1(&R)"},
    {"RedoCaptionEmpty", "重做(&R)"},
    {"UndoCellEdit", "单元格编辑"},
    {"UndoChannelEdit", "信道编辑"},
    {"UndoBatchEdit", "批量信道编辑"},
    {"UndoFunctionSetting", "功能设置"},
    {"UndoTestFrequency", "测试频率"},
    {"UndoEmbeddedMessage", "嵌入信息"},
    {"UndoNew", "新建"},
    {"UndoRead", "从电台读取"},
    {"UndoModel", "机型更改"},
    {"UndoPaste", "粘贴"},
    {"UndoImportCsv", "导入CSV"},
};

QString builtIn(const QString &key) {
    for (const BuiltInText &entry : kBuiltIn)
        if (key == QLatin1String(entry.key))
            return QString::fromUtf8(entry.text);
    return key;
}

const QString kSection = QStringLiteral("Language");

} // namespace

TUndoTexts::TUndoTexts() = default;

QStringList TUndoTexts::Keys() {
    QStringList keys;
    for (const BuiltInText &entry : kBuiltIn)
        keys.append(QLatin1String(entry.key));
    return keys;
}

void TUndoTexts::Load(const QString &appPath, const QString &langName) {
    // An unusable file was already reported when the messages were loaded.
    Load(std::make_shared<const IniFile>(LanguageFilePath(appPath, langName)));
}

void TUndoTexts::Load(std::shared_ptr<const IniFile> languageFile) {
    m_file = std::move(languageFile);
}

QString TUndoTexts::text(const QString &key) const {
    const QString fallback = builtIn(key);
    return m_file ? m_file->readString(kSection, key, fallback) : fallback;
}

QString TUndoTexts::StepName(const QString &key) const {
    return text(key);
}

QString TUndoTexts::caption(const char *withStep, const char *bare, const QString &stepKey) const {
    if (stepKey.isEmpty())
        return text(QString::fromLatin1(bare));
    // A name with & in it must not take the caption's accelerator.
    QString name = StepName(stepKey);
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    const QString format = text(QString::fromLatin1(withStep));
    return format.contains(QLatin1String("%1")) ? format.arg(name)
                                                : format + QLatin1Char(' ') + name;
}

QString TUndoTexts::UndoCaption(const QString &stepKey) const {
    return caption("UndoCaption", "UndoCaptionEmpty", stepKey);
}

QString TUndoTexts::RedoCaption(const QString &stepKey) const {
    return caption("RedoCaption", "RedoCaptionEmpty", stepKey);
}
