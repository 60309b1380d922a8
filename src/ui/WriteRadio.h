#pragma once

#include "ui/ExchangeDialog.h"

#include <memory>

class TChannelTable;
class TWriteSession;
struct ChannelTexts;

// The modal write dialog "Write data to radio": writes the channel table, the records and the
// model and band into the radio. Nothing is done with its outcome.
class TfWriteRadio : public TExchangeDialog {
    Q_OBJECT
public:
    TfWriteRadio(TfMaindb &db, const TChannelTable &channels, const ChannelTexts &texts,
                 QWidget *parent = nullptr);
    ~TfWriteRadio() override;

    TWriteSession &session() { return *m_session; }

protected:
    void openSession() override;

private:
    std::unique_ptr<TWriteSession> m_session;
};
