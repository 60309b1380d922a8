/*
 * Builds the write dialog on the shared exchange dialog, adding Verify, the numbering checkbox and
 * spin box, and a warning that shows while numbering is on but no message line holds a counter.
 * The session's signals keep Verify and the numbering controls disabled while a write runs.
 * prepareAttempt decides on each OK which message lines the session sends. attemptFinished logs
 * each attempt and moves the number on after a completed numbered write.
 */
#include "ui/exchange/WriteRadio.h"

#include "app/AppState.h"
#include "app/MsgBox.h"
#include "lang/Language.h"
#include "link/WriteSequence.h"
#include "radio/ChannelTexts.h"
#include "radio/MessageCounter.h"
#include "radio/ProgramData.h"
#include "radio/ProgrammingLog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kHighestNumber = 99999;

} // namespace

TfWriteRadio::TfWriteRadio(ProgramData &db, const TChannelTable &channels,
                           const ChannelTexts &texts, QWidget *parent)
    : TExchangeDialog(db, QStringLiteral("fWriteRadio"), QStringLiteral("Write Data to Radio"),
                      parent),
      m_session(std::make_unique<TWriteSession>(db, channels)) {
    bindSession(*m_session);

    btnVerify = new QPushButton(QStringLiteral("&Verify"), this);
    btnVerify->setObjectName(QStringLiteral("btnVerify"));
    btnVerify->setEnabled(false);
    addButton(btnVerify);
    // Only what a completed write put into the radio is worth reading back; while a write runs
    // the dialog must not close under it.
    connect(m_session.get(), &TLinkSession::attemptEnded, btnVerify, &QWidget::setEnabled);
    // OK disabled means an attempt runs. OK enabled again does not re-enable Verify; only a
    // completed attempt does that through attemptEnded, and a failed one disables it.
    connect(m_session.get(), &TLinkSession::okEnabledChanged, btnVerify, [this](bool enabled) {
        if (!enabled)
            btnVerify->setEnabled(false);
    });
    connect(btnVerify, &QPushButton::clicked, this, [this] {
        // Set before accept so that VerifyRequested already reads true when the caller gets the
        // dialog back.
        m_verifyRequested = true;
        accept();
    });

    cbNumber = new QCheckBox(QStringLiteral("&Number the radios, next number:"), this);
    cbNumber->setObjectName(QStringLiteral("cbNumber"));
    seNumber = new QSpinBox(this);
    seNumber->setObjectName(QStringLiteral("seNumber"));
    seNumber->setRange(0, kHighestNumber);
    seNumber->setValue(1);
    seNumber->setEnabled(false);
    connect(cbNumber, &QCheckBox::toggled, seNumber, &QWidget::setEnabled);
    // The number is not changed under a write that runs.
    connect(m_session.get(), &TLinkSession::okEnabledChanged, this, [this](bool enabled) {
        cbNumber->setEnabled(enabled);
        seNumber->setEnabled(enabled && cbNumber->isChecked());
    });
    auto *numbering = new QHBoxLayout;
    numbering->addWidget(cbNumber);
    numbering->addWidget(seNumber);
    numbering->addStretch();
    // Index 1 places the numbering row below the progress bar, ahead of the warning at index 2 and
    // the buttons.
    static_cast<QVBoxLayout *>(layout())->insertLayout(1, numbering);

    lCounterMissing = new QLabel(QStringLiteral("Neither message line holds the counter {n}: "
                                                "every radio would get the same message."),
                                 this);
    lCounterMissing->setObjectName(QStringLiteral("lCounterMissing"));
    lCounterMissing->setWordWrap(true);
    const int lines = 2 * lCounterMissing->fontMetrics().lineSpacing();
    lCounterMissing->setFixedHeight(lines);
    // The dialog keeps its size whether or not the warning shows.
    QSizePolicy keepSpace = lCounterMissing->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    lCounterMissing->setSizePolicy(keepSpace);
    static_cast<QVBoxLayout *>(layout())->insertWidget(2, lCounterMissing);
    connect(cbNumber, &QCheckBox::toggled, this, &TfWriteRadio::showCounterWarning);
    showCounterWarning();
    // Replaces the base size; the warning's two lines are counted in even while it is hidden.
    setFixedSize(400, 140 + lines);
}

bool TfWriteRadio::numbersWithoutCounter() const {
    const EmbeddedMessage &lines = *m_db.EnMsg;
    return cbNumber->isChecked() && !MessageCounter::HasCounter(lines.LineA) &&
           !MessageCounter::HasCounter(lines.LineB);
}

void TfWriteRadio::showCounterWarning() {
    lCounterMissing->setVisible(numbersWithoutCounter());
}

TfWriteRadio::~TfWriteRadio() = default;

void TfWriteRadio::SetNumbering(const WriteNumbering &numbering) {
    // The message lines may have changed since the last toggle, and setChecked signals only on a
    // change, so the warning is updated here.
    seNumber->setValue(numbering.next);
    cbNumber->setChecked(numbering.on);
    showCounterWarning();
}

WriteNumbering TfWriteRadio::Numbering() const {
    return {cbNumber->isChecked(), seNumber->value()};
}

void TfWriteRadio::openSession() {
    m_session->open();
}

bool TfWriteRadio::prepareAttempt() {
    const EmbeddedMessage &lines = *m_db.EnMsg;
    const TLanguage &language = *m_db.Language;
    if (!cbNumber->isChecked()) {
        // No numbered message is handed to the session for this attempt.
        m_session->setMessage(std::nullopt);
        if (!MessageCounter::HasCounter(lines.LineA) && !MessageCounter::HasCounter(lines.LineB))
            return true;
        // Numbering is off but a line holds the counter, so the write is refused.
        ShowMsgBox({QStringLiteral("CounterNotNumbered")}, language.Caution,
                   language.CounterNotNumbered, MsgBoxKind::Info);
        return false;
    }
    if (numbersWithoutCounter()) {
        // The number would advance for radios that all show the same message.
        ShowMsgBox({QStringLiteral("CounterMissing")}, language.Caution, language.CounterMissing,
                   MsgBoxKind::Info);
        return false;
    }
    const int number = seNumber->value();
    // The counter in the lines is replaced by this radio's number; if that fails, the box names
    // the number and nothing is written.
    const MessageExpansion expansion = ExpandMessageCounters(lines, number);
    if (!expansion.ok()) {
        ShowMsgBox({QStringLiteral("CounterProblem"), QString(), QString::number(number)},
                   language.Caution, CounterProblemText(expansion, number, language),
                   MsgBoxKind::Info);
        return false;
    }
    m_session->setMessage(expansion.msg);
    return true;
}

void TfWriteRadio::attemptFinished(AttemptResult result, qint64 ms) {
    TExchangeDialog::attemptFinished(result, ms);
    // The lines the session was last given are what the log records and the hash covers.
    const EmbeddedMessage sent = m_session->message();
    LogRecord record;
    record.operation = QStringLiteral("write");
    record.port = m_db.All->ComPort;
    record.model = m_db.All->ModelCode;
    record.file = DataFileName;
    record.hash = HashOf ? HashOf(sent) : QString();
    record.lineA = sent.LineA;
    record.lineB = sent.LineB;
    record.result = AttemptResultName(result);
    if (result == AttemptResult::Failed)
        record.detail = m_session->failureReason();
    record.durationMs = ms;
    AppendToProgrammingLog(record, *m_db.Language);
    if (result == AttemptResult::Completed && cbNumber->isChecked())
        seNumber->setValue(seNumber->value() + 1);
}
