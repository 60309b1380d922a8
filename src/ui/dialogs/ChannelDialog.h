#pragma once

#include <QDialog>
#include <QSpinBox>
#include <QString>

#include <initializer_list>

class ChannelFields;
class QCheckBox;
class QComboBox;
class QLabel;
class TChannelTable;
class ProgramData;

// What the channel editor and the batch edit share: the channel table they write, the grid
// window's none text, the channel value controls, and a fixed-size window that takes its
// language texts and its size once, when it is first shown.
class TChannelDialog : public QDialog {
    Q_OBJECT
public:
    QComboBox *cbQT = nullptr;
    QComboBox *cbDQT = nullptr;
    QComboBox *cbkz = nullptr;
    QComboBox *cbfsgl = nullptr;
    QCheckBox *chsmtj = nullptr;
    QCheckBox *chpppy = nullptr;
    QCheckBox *chfm = nullptr;
    QComboBox *cbsmtj = nullptr;
    QComboBox *cbpppy = nullptr;
    QComboBox *cbfm = nullptr;

protected:
    TChannelDialog(ProgramData &maindb, TChannelTable &table, const char *name,
                   const QString &caption, QWidget *parent);

    void showEvent(QShowEvent *event) override;
    // On the first showing, once the language texts are in: a last touch to the layout.
    virtual void arrange() {}
    // The first showing, after the language texts and the size are settled.
    virtual void FormShow() {}
    // Size at design time; the window grows where this platform's fonts need more room.
    virtual QSize designSize() const = 0;

    // Every derived dialog calls this first in its destructor: the controls are destroyed
    // after it, and one that loses the focus then must not reach a dialog that is half gone.
    void disconnectControls();

    // The order the Tab key visits the controls in; the first one has the focus at the start.
    void setTabChain(std::initializer_list<QWidget *> controls);

    ProgramData &m_db;
    TChannelTable &m_table;
    ChannelFields *m_fields = nullptr;
    bool m_loading = false; // set while the language texts are applied

private:
    bool m_shown = false;
    QWidget *m_firstControl = nullptr;
};

// A channel number box. A typed number past either end is moved to that end when the entry is
// complete (17 of 16 channels gives 16), instead of the keystroke being refused and the
// number read as what was left of it.
class TChannelNumberBox : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};

// A label for a control, named for the language files; its mnemonic moves to the control.
QLabel *MakeLabel(const char *name, const QString &caption, QWidget *buddy, QWidget *parent);
