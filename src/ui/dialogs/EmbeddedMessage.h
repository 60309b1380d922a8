#pragma once

#include "ui/dialogs/RecordDialog.h"

class QLabel;
class QLineEdit;
class ProgramData;

// The modal dialog "Embedded Message": edits the two message lines of EmbeddedMessage. The lines
// take only what the radio can show, whether typed or pasted; OK with a changed line marks the data
// modified, since the message is saved and written to the radio with them.
class TfEmbeddedMessage : public TRecordDialog {
    Q_OBJECT
public:
    explicit TfEmbeddedMessage(ProgramData &maindb, QWidget *parent = nullptr);

    QLabel *lLineA = nullptr;
    QLineEdit *edEMA = nullptr;
    QLabel *lLineB = nullptr;
    QLineEdit *edEMB = nullptr;
    // What a line may hold, and what the counters {n}, {nn} and {nnn} become.
    QLabel *lHint = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *createLineEdit(const char *name);
    QLabel *createLabel(const char *name, const QString &text, QLineEdit *buddy);
    void btnOkClick();
};
