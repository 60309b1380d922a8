#pragma once

#include "ui/dialogs/ChannelDialog.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The modal "Batch Channel Edit" dialog: writes a run of channels from a start RX and TX
// frequency and a step, with one set of tones and options, into the channel table. "&Ok" may
// be pressed any number of times; the main window creates one per use and sets the maximum
// of seFrom and seTo.
class TfBBatchEdit : public TChannelDialog {
    Q_OBJECT
public:
    TfBBatchEdit(ProgramData &maindb, TChannelTable &table, QWidget *parent = nullptr);
    ~TfBBatchEdit() override;

    QLineEdit *eReceive = nullptr;
    QLineEdit *eSend = nullptr;
    QComboBox *cbStep = nullptr;
    QRadioButton *rall = nullptr;
    QRadioButton *rOne = nullptr;
    QWidget *pPd = nullptr;
    QSpinBox *seFrom = nullptr;
    QSpinBox *seTo = nullptr;
    QRadioButton *rasc = nullptr;
    QRadioButton *rdesc = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    // Sets the maximum of seFrom and seTo: the number of channels.
    void SetChannelCount(int count);

protected:
    QSize designSize() const override { return {490, 269}; }

private:
    void createControls();
    // The frequency rule on leaving a start box: a refused text goes back to the last kept one
    // (false).
    bool checkBox(QLineEdit *box);
    bool Check(double &rx, double &tx);
    // False when nothing was written: the step is no number, or the user went back.
    bool Write(double rx, double tx);
    void btnOkClick();

    QString m_keptRx = QStringLiteral("0.00000");
    QString m_keptTx = QStringLiteral("0.00000");
    bool m_checking = false;
};
