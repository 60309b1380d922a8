#include "IdentifySession.h"

#include "app/MacType.h"
#include "app/MsgBox.h"
#include "lang/Language.h"
#include "radio/Maindb.h"

TIdentifySession::TIdentifySession(TfMaindb &db, QObject *parent) : TLinkSession(db, parent) {}

void TIdentifySession::identified(const QString &modelCode) {
    m_modelCode = modelCode;
    // The radio waits for blocks after its identification; the end command sends it back to
    // normal use at once.
    sendEnd();
    setPhase(Phase::Finished);
    if (!m_db.MacList->FindModelByCode(modelCode)) {
        reportFailure({QStringLiteral("RadioModelUnknown"), m_db.Language->ModError, modelCode},
                      MsgBoxKind::Info);
        endAttempt(false);
        return;
    }
    endAttempt(true);
}
