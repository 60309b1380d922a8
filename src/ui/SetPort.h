#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TALL;
class TLanguage;
struct PortEntry;

// The modal port dialog "Communication Port": lists the present, free ports and sets ComPort on
// OK. A device path can also be typed (pseudo-terminals are never listed). A port the user may
// not open is listed with the mark of lNoAccess, and choosing it tells the user why.
class TfSetPort : public QDialog {
    Q_OBJECT
public:
    TfSetPort(TALL &all, const TLanguage &texts, QWidget *parent = nullptr);

    QLabel *lbName = nullptr;
    QComboBox *cbCom = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    // Hidden: carries the translatable mark of a port the user may not open.
    QLabel *lNoAccess = nullptr;

    // Fills cbCom from the given list and selects ComPort's entry (the first one when absent).
    void FillPorts(const QList<PortEntry> &ports);
    void FillPorts(const QStringList &ports);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnOkClick();

    // The port name of the shown text: a listed entry's name without its mark, or what was typed.
    QString chosenPort(bool *noAccess) const;

    TALL &m_all;
    const TLanguage &m_texts;
    bool m_shown = false;
};
