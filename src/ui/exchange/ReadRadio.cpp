#include "ui/exchange/ReadRadio.h"

#include "link/ReadSequence.h"

#include <QPushButton>

TfReadRadio::TfReadRadio(TfMaindb &db, TChannelTable &staging, QWidget *parent)
    : TExchangeDialog(db, QStringLiteral("fReadRadio"), QStringLiteral("Read Data from Radio"),
                      parent),
      m_session(std::make_unique<TReadSession>(db, staging)) {
    bindSession(*m_session);
}

TfReadRadio::~TfReadRadio() = default;

bool TfReadRadio::ReadCompleted() const {
    return m_session->ReadCompleted();
}

void TfReadRadio::openSession() {
    if (m_session->openForRead() && StartsAtOnce)
        btnOk->click();
}
