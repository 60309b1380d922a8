#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class FunctionSettings;

// One printed function setting: the control's caption and the text the control shows.
struct FunSetLine {
    QString Caption;
    QString Value;
    qint32 Field = 0; // the setting's value behind the text, for telling two records apart
    QString Name;     // the setting's name in the JSON form ("SideKey")
};

// The texts of the function settings window (fBFunSet) without the window: its caption, the
// captions of its labels and check boxes and the items of its lists, built in and then replaced
// by the language file's section for that window exactly as the window's own texts would be.
// The window builds its controls from BuiltIn(), and printing, which runs without a display,
// reads the same texts from here instead of from a hidden window.
class TFunSetTexts {
public:
    // The window's texts as designed (English).
    static TFunSetTexts BuiltIn();

    // Applies section "fBFunSet" of a language file: "<control>.Caption" for the window and
    // every label and check box, "<list>.<n>" for list items (the squelch levels are never
    // translated, of the TX time-outs only "Off"). Keys the file lacks keep their text.
    void ApplyLanguageFile(const QString &languageFilePath);

    // The caption of a control by its name ("fBFunSet" for the window), or empty.
    QString Caption(const QString &control) const;
    // The items of a list control by its name, or an empty list.
    QStringList Items(const QString &control) const;

    // A value that a list or the VOX gain does not offer, shown as its number with the mark of
    // label lNotListed, so that it is never mistaken for a value of the list.
    QString NotListed(qint64 number) const;

    // A line for each setting, in the printed order. A check box
    // shows onText when its field is exactly 1; a list shows its item at the field's index; the
    // VOX gain shows the field plus one. A value outside the list or 1..5 shows as NotListed:
    // the report prints what the data hold, which is what a write sends.
    QList<FunSetLine> Lines(const FunctionSettings &fun, const QString &onText,
                            const QString &offText) const;

private:
    struct Text {
        QString control;
        QString caption;
        QStringList items;
        int tag = 0; // -2: items never translated, -3: only item 0 translated
    };
    const Text *find(const QString &control) const;

    QList<Text> m_texts;
};

// A stored value that a list does not offer: its number with the mark ("%1 (not in the list)").
QString NotListedText(const QString &mark, qint64 number);

// The name of the function settings window, the section of its texts in a language file.
inline constexpr char kFunSetWindowName[] = "fBFunSet";
