/*
 * Builds the shared exchange dialog and ties it to a link session. bindSession sends OK through
 * prepareAttempt to the session, and lets the session drive OK's enabled state, the progress bar
 * and closing. An attempt runs from an accepted OK until the session's attemptEnded or the
 * dialog's done, whichever comes first. Each attempt reaches attemptFinished once, with its time
 * less the time the session's message boxes stood open.
 */
#include "ui/exchange/ExchangeDialog.h"

#include "lang/widgets/ApplyLanguage.h"
#include "link/LinkSession.h"
#include "radio/ProgramData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TExchangeDialog::TExchangeDialog(ProgramData &db, const QString &name, const QString &caption,
                                 QWidget *parent)
    : QDialog(parent), m_db(db) {
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
    pBar = new QProgressBar(this);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setTextVisible(false);
    pBar->setValue(0);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // With auto-default off, focus moving to another button does not take the default from OK.
    btnOk->setAutoDefault(false);
    // Enter starts the exchange, as the highlighted button promises.
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    m_buttons->addWidget(btnOk);
    m_buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pBar);
    layout->addLayout(m_buttons);
    setFixedSize(360, 110);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TExchangeDialog::bindSession(TLinkSession &session) {
    m_session = &session;
    // The lambda's context is the session, so the connection goes when the session is destroyed. A
    // click while OK is disabled, or one refused by prepareAttempt, starts nothing.
    connect(btnOk, &QPushButton::clicked, &session, [this] {
        if (!btnOk->isEnabled() || !prepareAttempt())
            return;
        m_attemptRunning = true;
        m_attemptClock.start();
        // Snapshot of the session's box time; attemptMs subtracts what it grows by afterwards.
        // Example: 5000 ms on the clock with box time 8200 before and 9700 after gives 3500 ms.
        m_boxMsBefore = m_session->messageBoxMs();
        m_session->pressOk();
    });
    connect(&session, &TLinkSession::attemptEnded, this, [this](bool completed) {
        // An end without a running attempt, such as one done has already reported as cancelled, is
        // dropped.
        if (!m_attemptRunning)
            return;
        m_attemptRunning = false;
        attemptFinished(completed ? AttemptResult::Completed : AttemptResult::Failed, attemptMs());
    });
    connect(&session, &TLinkSession::okEnabledChanged, btnOk, &QWidget::setEnabled);
    connect(&session, &TLinkSession::progressChanged, pBar, [this](int maximum, int position) {
        pBar->setMaximum(maximum);
        pBar->setValue(position);
    });
    connect(&session, &TLinkSession::closeRequested, this, &QDialog::accept);
}

void TExchangeDialog::addNote(QLabel *note) {
    note->setWordWrap(true);
    const int height = 2 * note->fontMetrics().lineSpacing();
    note->setFixedHeight(height);
    // Index 0 puts the note above the progress bar, and the fixed height grows by the note plus
    // the layout spacing.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, note);
    setFixedSize(width(), this->height() + height + layout()->spacing());
}

void TExchangeDialog::addButton(QPushButton *button) {
    button->setAutoDefault(false);
    // Each new button goes directly before OK, so later ones sit to the right of earlier ones.
    m_buttons->insertWidget(m_buttons->indexOf(btnOk), button);
}

void TExchangeDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Language and session are set up on the first show only, not on any later show.
    if (m_shown)
        return;
    m_shown = true;
    const AppState &all = *m_db.All;
    ApplyCurrentLanguage(this, all, false);
    // After the show, so that a failure message appears over the dialog.
    QTimer::singleShot(0, this, [this] { openSession(); });
}

QString TExchangeDialog::LastFailure() const {
    return m_session ? m_session->failureReason() : QString();
}

qint64 TExchangeDialog::attemptMs() const {
    const qint64 reading = m_session ? m_session->messageBoxMs() - m_boxMsBefore : 0;
    return qMax<qint64>(0, m_attemptClock.elapsed() - reading);
}

void TExchangeDialog::attemptFinished(AttemptResult result, qint64 ms) {
    m_lastResult = result;
    m_lastMs = ms;
}

void TExchangeDialog::done(int result) {
    if (m_session)
        m_session->shutdown();
    if (m_attemptRunning) {
        // Clearing the flag first keeps a later attemptEnded from reporting this attempt a second
        // time.
        m_attemptRunning = false;
        attemptFinished(AttemptResult::Cancelled, attemptMs());
    }
    QDialog::done(result);
}

QString AttemptResultName(TExchangeDialog::AttemptResult result) {
    switch (result) {
    case TExchangeDialog::AttemptResult::Completed:
        return QStringLiteral("ok");
    case TExchangeDialog::AttemptResult::Cancelled:
        return QStringLiteral("cancelled");
    case TExchangeDialog::AttemptResult::Failed:
    // An attempt that never ran is named as failed.
    case TExchangeDialog::AttemptResult::None:
        break;
    }
    return QStringLiteral("failed");
}
