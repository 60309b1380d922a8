#pragma once

#include "ui/dialogs/RecordDialog.h"

class QLineEdit;
class TfMaindb;

// The modal dialog "Embedded Message": edits the two message lines of TEnMsg. The lines take
// only what the radio can show, whether typed or pasted; OK with a changed line marks the data
// modified, since the message is saved and written to the radio with them.
class TfEmbeddedMessage : public TRecordDialog {
    Q_OBJECT
public:
    explicit TfEmbeddedMessage(TfMaindb &maindb, QWidget *parent = nullptr);

    QLineEdit *edEMA = nullptr;
    QLineEdit *edEMB = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *createLineEdit(const char *name);
    void btnOkClick();
};
