#include "ui/exchange/WriteRadio.h"

#include "link/WriteSequence.h"
#include "radio/ChannelTexts.h"

#include <QPushButton>

TfWriteRadio::TfWriteRadio(TfMaindb &db, const TChannelTable &channels, const ChannelTexts &texts,
                           QWidget *parent)
    : TExchangeDialog(db, QStringLiteral("fWriteRadio"), QStringLiteral("Write data to radio"),
                      parent),
      m_session(std::make_unique<TWriteSession>(db, channels, texts.NoneText)) {
    bindSession(*m_session);

    btnVerify = new QPushButton(QStringLiteral("&Verify"), this);
    btnVerify->setObjectName(QStringLiteral("btnVerify"));
    btnVerify->setEnabled(false);
    addButton(btnVerify);
    // Only what a completed write put into the radio is worth reading back; while a write runs
    // the dialog must not close under it.
    connect(m_session.get(), &TLinkSession::attemptEnded, btnVerify, &QWidget::setEnabled);
    connect(m_session.get(), &TLinkSession::okEnabledChanged, btnVerify, [this](bool enabled) {
        if (!enabled)
            btnVerify->setEnabled(false);
    });
    connect(btnVerify, &QPushButton::clicked, this, [this] {
        m_verifyRequested = true;
        accept();
    });
}

TfWriteRadio::~TfWriteRadio() = default;

void TfWriteRadio::openSession() {
    m_session->open();
}
