/*
 * Creates a write session from the database, the channel table and the channels' none-text, and
 * binds it to the shared exchange dialog. openSession starts it by calling its open.
 */
#include "ui/WriteRadio.h"

#include "link/WriteSequence.h"
#include "radio/ChannelTexts.h"

TfWriteRadio::TfWriteRadio(TfMaindb &db, const TChannelTable &channels, const ChannelTexts &texts,
                           QWidget *parent)
    : TExchangeDialog(db, QStringLiteral("fWriteRadio"), QStringLiteral("Write data to radio"),
                      parent),
      m_session(std::make_unique<TWriteSession>(db, channels, texts.NoneText)) {
    bindSession(*m_session);
}

TfWriteRadio::~TfWriteRadio() = default;

void TfWriteRadio::openSession() {
    m_session->open();
}
