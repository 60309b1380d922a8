#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TALL;

// The modal port dialog "Communication Port": lists the present, free ports and sets ComPort on
// OK. A device path can also be typed (pseudo-terminals are never listed).
class TfSetPort : public QDialog {
    Q_OBJECT
public:
    explicit TfSetPort(TALL &all, QWidget *parent = nullptr);

    QLabel *lbName = nullptr;
    QComboBox *cbCom = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    // Fills cbCom from the given list and selects ComPort's entry (the first one when absent).
    void FillPorts(const QStringList &ports);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnOkClick();

    TALL &m_all;
    bool m_shown = false;
};
