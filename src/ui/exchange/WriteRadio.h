#pragma once

#include "ui/exchange/ExchangeDialog.h"

#include <memory>

class TChannelTable;
class TWriteSession;
struct ChannelTexts;

// The modal write dialog "Write data to radio": writes the channel table, the records and the
// model and band into the radio. After a completed write it offers to read the radio back and
// compare (Verify): the dialog then closes and the main window runs the comparison.
class TfWriteRadio : public TExchangeDialog {
    Q_OBJECT
public:
    TfWriteRadio(TfMaindb &db, const TChannelTable &channels, const ChannelTexts &texts,
                 QWidget *parent = nullptr);
    ~TfWriteRadio() override;

    TWriteSession &session() { return *m_session; }
    bool VerifyRequested() const { return m_verifyRequested; }

    QPushButton *btnVerify = nullptr;

protected:
    void openSession() override;

private:
    std::unique_ptr<TWriteSession> m_session;
    bool m_verifyRequested = false;
};
