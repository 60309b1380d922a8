#pragma once

#include "ui/dialogs/ChannelDialog.h"

class QLineEdit;
class QPushButton;
class QSpinBox;

// The modal "Channel Edit" dialog: one channel of the channel table as a form. Every change is
// written into the table at once, so there is only "&Close". The opener creates one per use,
// calls SetChannels and shows it.
class TfBInfoEdit : public TChannelDialog {
    Q_OBJECT
public:
    TfBInfoEdit(ProgramData &maindb, TChannelTable &table, QWidget *parent = nullptr);
    ~TfBInfoEdit() override;

    // The channel shown first, and the number of channels sexd offers (its maximum).
    void SetChannels(int initialChannel, int channelCount);

    int InitialChannel = 1;

    QSpinBox *sexd = nullptr;
    QLineEdit *eReceive = nullptr;
    QWidget *pMain = nullptr;
    QLineEdit *eSend = nullptr;
    QPushButton *btnClose = nullptr;

    void done(int result) override;

protected:
    void arrange() override;
    void FormShow() override;
    QSize designSize() const override { return {353, 220}; }

private:
    void createControls();
    void LoadChannel();
    void StoreChannel();
    void ResetFields();
    void sexdChange();
    void eReceiveChange();
    void eSendChange();
    void setReceive(const QString &text);
    void setSend(const QString &text);
    int currentRow() const;

    // The frequency texts the table holds for the shown channel: typed text becomes one of
    // these only after the frequency rule has accepted it.
    QString m_rx;
    QString m_tx;
    bool m_txGuard = false;
    bool m_busy = false; // a change is being handled; its message boxes move the focus
};
