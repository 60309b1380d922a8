#pragma once

#include <QDialog>

class QHBoxLayout;
class QProgressBar;
class QPushButton;
class TfMaindb;
class TLinkSession;

// What the read and write dialogs share: a progress bar, OK and Cancel, and a link session that
// does the work. The dialog starts attempts and shows what the session reports; closing it ends
// the session (the port closes, a waiting worker is abandoned).
class TExchangeDialog : public QDialog {
    Q_OBJECT
public:
    QProgressBar *pBar = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    TExchangeDialog(TfMaindb &db, const QString &name, const QString &caption, QWidget *parent);
    // Called by the subclass once its session exists.
    void bindSession(TLinkSession &session);
    // Opens the port when the dialog is first shown.
    virtual void openSession() = 0;
    // Puts a button of the subclass before OK.
    void addButton(QPushButton *button);

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

    TfMaindb &m_db;

private:
    TLinkSession *m_session = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    bool m_shown = false;
};
