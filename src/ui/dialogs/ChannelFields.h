#pragma once

#include "radio/ChannelTexts.h"

#include <QHash>
#include <QObject>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;
class TChannelTable;
class ProgramData;

// A line edit for a frequency in MHz: it takes digits and "." only.
QLineEdit *MakeFrequencyBox(const char *name, QWidget *parent);

// The channel values that the channel editor and the batch edit both offer: the two tone boxes
// (free text, tone rule, picker on double click), W/N, TX Power and the three Yes/No check
// boxes with the hidden lists that carry their option index. The controls are children of the
// dialog, named as the language files know them; this object keeps their rules in one place.
class ChannelFields : public QObject {
    Q_OBJECT
public:
    ChannelFields(ProgramData &maindb, QWidget *dialog);

    QComboBox *cbQT = nullptr;   // decode tone
    QComboBox *cbDQT = nullptr;  // encode tone
    QComboBox *cbkz = nullptr;   // W/N
    QComboBox *cbfsgl = nullptr; // TX Power
    QCheckBox *chsmtj = nullptr; // Scan Add
    QCheckBox *chpppy = nullptr; // Beat Shift
    QCheckBox *chfm = nullptr;   // Busy Lockout
    QComboBox *cbsmtj = nullptr; // hidden "Yes"/"No" behind chsmtj
    QComboBox *cbpppy = nullptr;
    QComboBox *cbfm = nullptr;

    // Runs the tone rule on what a tone box holds now: empty gives the none text, a tone its
    // tone text; a text that is no tone is refused with a message and the box goes back to its
    // last tone. Emits toneChanged when the result differs from the last one.
    void CommitTone(QComboBox *box);
    void CommitTones();
    // Sets a tone box to the none text without a change being reported.
    void ClearTone(QComboBox *box);

    // The empty-channel state: no tones and the options of a new channel.
    void Reset();
    // The option texts of these controls, in the form the channel table's operations take.
    ChannelTexts Texts(const QString &noneText) const;
    // Shows the values of a row; a tone cell holding noneText shows the box's own none text.
    void LoadRow(const TChannelTable &table, int row, const QString &noneText);
    // Writes columns 4 to 10 of a row. A box at its none text writes noneText, the text the
    // channel table compares tones with; anything else passes the tone rule once more, so a
    // tone cell only ever receives a tone text (CommitTones first, so a refusal is told).
    void WriteRow(TChannelTable &table, int row, const QString &noneText) const;

signals:
    void toneChanged(QComboBox *box);
    void optionChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *makeToneBox(const char *name, QWidget *dialog);
    QComboBox *makeOptionBox(const char *name, const QStringList &items, QWidget *dialog);
    QCheckBox *makeYesNo(const char *name, const QString &caption, QComboBox *list,
                         QWidget *dialog);
    void pickTone(QComboBox *box);
    void setTone(QComboBox *box, const QString &text);
    QString toneText(const QComboBox *box, const QString &noneText) const;

    ProgramData &m_db;
    QHash<const QComboBox *, QString> m_committed; // the last tone each box reported
    bool m_applying = false;
};
