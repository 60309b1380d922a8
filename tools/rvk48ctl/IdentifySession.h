#pragma once

#include "link/LinkSession.h"

#include <QString>

// The first steps of a read and nothing more: wakes the radio, takes its identification and
// ends the radio's programming session at once, so that a dealer learns which radio is on the
// bench in about a second instead of a full read.
class TIdentifySession : public TLinkSession {
public:
    explicit TIdentifySession(ProgramData &db, QObject *parent = nullptr);

    void pressOk() override { startAttempt(); }
    // The model code the radio reported; empty until it has.
    const QString &ModelCode() const { return m_modelCode; }

protected:
    bool clearsBuffersOnOpen() const override { return true; }
    bool flushesOnAttempt() const override { return false; }
    int attemptPause() const override { return LinkProtocol::kPauseBeforeWake; }
    int releasePause() const override { return 0; }
    void identified(const QString &modelCode) override;
    void completed(bool ok) override { endAttempt(ok); }

private:
    QString m_modelCode;
};
