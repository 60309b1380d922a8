#include "IdentifySession.h"

#include "app/MsgBox.h"
#include "app/RadioModel.h"
#include "lang/Language.h"
#include "radio/ProgramData.h"

TIdentifySession::TIdentifySession(ProgramData &db, QObject *parent) : TLinkSession(db, parent) {}

void TIdentifySession::identified(const QString &modelCode) {
    m_modelCode = modelCode;
    // The radio waits for blocks after its identification; the end command sends it back to
    // normal use at once.
    sendEnd();
    setPhase(Phase::Finished);
    if (!m_db.KnownModels->FindModelByCode(modelCode)) {
        reportFailure({QStringLiteral("RadioModelUnknown"), m_db.Language->ModError, modelCode},
                      MsgBoxKind::Info);
        endAttempt(false);
        return;
    }
    endAttempt(true);
}
