#pragma once

#include "ui/exchange/ExchangeDialog.h"
#include "ui/exchange/WriteNumbering.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QSpinBox;
class TChannelTable;
class EmbeddedMessage;
class TWriteSession;
struct ChannelTexts;

// The modal write dialog "Write Data to Radio": writes the channel table, the records and the
// model and band into the radio. After a completed write it offers to read the radio back and
// compare (Verify): the dialog then closes and the main window runs the comparison.
// It stays open for the next radio; with "Number the radios" each radio gets the message lines
// with its number put in, and the number counts up after every completed write only, so a
// radio that failed gets its number on the next try. Every attempt goes into the log.
class TfWriteRadio : public TExchangeDialog {
    Q_OBJECT
public:
    TfWriteRadio(ProgramData &db, const TChannelTable &channels, const ChannelTexts &texts,
                 QWidget *parent = nullptr);
    ~TfWriteRadio() override;

    TWriteSession &session() { return *m_session; }
    // The numbering the dialog opens with and the one it was left with, so that a box of radios
    // goes on counting after a Verify or a break with the dialog closed.
    void SetNumbering(const WriteNumbering &numbering);
    WriteNumbering Numbering() const;
    bool VerifyRequested() const { return m_verifyRequested; }

    QPushButton *btnVerify = nullptr;
    QCheckBox *cbNumber = nullptr;
    QSpinBox *seNumber = nullptr;
    QLabel *lCounterMissing = nullptr; // numbering is on, but no line has a counter

    // For the log: the data file the data came from, and the hash of the data with the lines
    // a write sends (the window's data, which the dialog only sees as the channel table).
    QString DataFileName;
    std::function<QString(const EmbeddedMessage &)> HashOf;

protected:
    void openSession() override;
    bool prepareAttempt() override;
    void attemptFinished(AttemptResult result, qint64 ms) override;

private:
    bool numbersWithoutCounter() const;
    void showCounterWarning();
    std::unique_ptr<TWriteSession> m_session;
    bool m_verifyRequested = false;
};
