#pragma once

#include "ui/dialogs/RecordDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QFrame;
class ProgramData;

// The modal dialog "Function Settings": edits the fifteen function settings of FunctionSettings in
// place and marks the data modified on OK. Its built-in texts come from TFunSetTexts, which
// printing reads as well.
class TfBFunSet : public TRecordDialog {
    Q_OBJECT
public:
    explicit TfBFunSet(ProgramData &maindb, QWidget *parent = nullptr);

    // The language (when one is chosen), then the values of FunctionSettings into the controls.
    void FormShow() override;

    QLabel *Label1 = nullptr;
    QComboBox *cbSQvelch = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *cbMonikey = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *cbTxTimeout = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *cxScan = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *cxWaveof = nullptr;
    QLabel *Label10 = nullptr;
    QComboBox *cbVoice = nullptr;
    QLabel *Label6 = nullptr;
    QComboBox *cxAlt = nullptr;
    QLabel *Label7 = nullptr;
    QComboBox *cxFM = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QCheckBox *chVoxFun = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *Label8 = nullptr;
    QSpinBox *seVoxLevel = nullptr;
    QCheckBox *chVoxInhibit = nullptr;
    QFrame *Bevel1 = nullptr;
    QCheckBox *cbBattSave = nullptr;
    QCheckBox *cbBeepTone = nullptr;
    QCheckBox *cbVolhigh = nullptr;
    QCheckBox *cbVolLow = nullptr;

    // Hidden: carries the translatable mark of a stored value that a list does not offer.
    QLabel *lNotListed = nullptr;

private:
    void createControls();
    void loadList(QComboBox *box, qint32 value);
    void loadVoxLevel(qint32 value);
    void chVoxFunClick();
    void btnOkClick();
};
