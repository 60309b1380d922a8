#pragma once

#include "app/IniFile.h"

#include <QString>
#include <QStringList>

#include <span>

// A set of texts held as the QString members of a struct. Each has its key in section "Language"
// of a language file and a built-in text that stands while no file is applied, or when the file
// lacks the key. Core code builds its texts in English this way, for rvk48ctl, and the window
// program applies the language file on top.
template <class Texts> struct TextKey {
    const char *key;
    QString Texts::*text;
    const char *builtIn; // UTF-8
};

template <class Texts> void SetBuiltInTexts(Texts &texts, std::span<const TextKey<Texts>> table) {
    for (const TextKey<Texts> &entry : table)
        texts.*entry.text = QString::fromUtf8(entry.builtIn);
}

template <class Texts> Texts BuiltInTexts(std::span<const TextKey<Texts>> table) {
    Texts texts;
    SetBuiltInTexts(texts, table);
    return texts;
}

// An unusable file was reported when the messages were loaded; here it only leaves the texts.
template <class Texts>
void ApplyLanguageFile(Texts &texts, std::span<const TextKey<Texts>> table,
                       const IniFile &languageFile) {
    for (const TextKey<Texts> &entry : table)
        texts.*entry.text = languageFile.readString(QStringLiteral("Language"),
                                                    QLatin1String(entry.key), texts.*entry.text);
}

template <class Texts>
void ApplyLanguageFile(Texts &texts, std::span<const TextKey<Texts>> table,
                       const QString &languageFilePath) {
    ApplyLanguageFile<Texts>(texts, table, IniFile(languageFilePath));
}

template <class Texts> QStringList TextKeys(std::span<const TextKey<Texts>> table) {
    QStringList keys;
    for (const TextKey<Texts> &entry : table)
        keys.append(QLatin1String(entry.key));
    return keys;
}

// A text's key in section "Language" and its built-in text.
struct KeyedText {
    QString key;
    QString builtIn;
};

template <class Texts> QList<KeyedText> KeyedBuiltInTexts(std::span<const TextKey<Texts>> table) {
    QList<KeyedText> texts;
    for (const TextKey<Texts> &entry : table)
        texts.append({QLatin1String(entry.key), QString::fromUtf8(entry.builtIn)});
    return texts;
}
