#pragma once

#include "link/SerialPorts.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class AppState;
class TLanguage;
class PortWatcher;

// The modal port dialog "Communication Port": lists the present, free ports and sets ComPort on
// OK. A device path can also be typed (pseudo-terminals are never listed). A port the user may
// not open is listed with the mark of lNoAccess, and choosing it tells the user why. Each port
// shows what the system says about its device, and the list follows adapters that are plugged
// in or out while the dialog is open.
class TfSetPort : public QDialog {
    Q_OBJECT
public:
    TfSetPort(AppState &all, const TLanguage &texts, QWidget *parent = nullptr,
              PortSource source = PortSource::System());

    QLabel *lbName = nullptr;
    QComboBox *cbCom = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    // Hidden: carries the translatable mark of a port the user may not open.
    QLabel *lNoAccess = nullptr;
    // Hidden: carries the translatable caption of a port's serial number in its tooltip.
    QLabel *lSerialNumber = nullptr;

    // Fills cbCom from the given list and selects ComPort's entry (when absent, the first one
    // the user may open).
    void FillPorts(const QList<PortEntry> &ports);
    void FillPorts(const QStringList &ports);

    // Shows a new list of present ports, keeping what is picked or typed; a port that went away
    // stays as its name. Until the user has chosen, the saved port is selected when it comes.
    void RefreshPorts(const QList<PortEntry> &ports);

    PortWatcher *portWatcher() const { return m_watcher; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void btnOkClick();
    void addPort(const PortEntry &port);
    bool typedText() const;
    // The first entry the user may open, else the first entry; -1 for an empty list.
    int firstUsable() const;

    // The port name of the shown text: a listed entry's name without its mark, or what was typed.
    QString chosenPort(bool *noAccess) const;

    AppState &m_all;
    const TLanguage &m_texts;
    PortWatcher *m_watcher = nullptr;
    bool m_shown = false;
    bool m_userChose = false;
};
