/*
 * Sets up the read dialog for reading or comparing, with object name and title chosen by Purpose;
 * a compare also gets a note above the progress bar.
 */
#include "ui/exchange/ReadRadio.h"

#include "link/ReadSequence.h"

#include <QLabel>
#include <QPushButton>

TfReadRadio::TfReadRadio(ProgramData &db, TChannelTable &staging, QWidget *parent, Purpose purpose)
    : TExchangeDialog(db,
                      purpose == Purpose::Read ? QStringLiteral("fReadRadio")
                                               : QStringLiteral("fCompareRadio"),
                      purpose == Purpose::Read ? QStringLiteral("Read Data from Radio")
                                               : QStringLiteral("Compare with Radio"),
                      parent),
      m_session(std::make_unique<TReadSession>(db, staging)) {
    if (purpose == Purpose::Compare) {
        auto *note = new QLabel(QStringLiteral("Reads the radio and lists how it differs from the "
                                               "data in the program. Nothing is changed."),
                                this);
        note->setObjectName(QStringLiteral("lCompareNote"));
        addNote(note);
    }
    bindSession(*m_session);
}

TfReadRadio::~TfReadRadio() = default;

bool TfReadRadio::ReadCompleted() const {
    return m_session->ReadCompleted();
}

void TfReadRadio::openSession() {
    // The click runs the OK handler, so prepareAttempt and the attempt clock apply as for a
    // pressed OK; there is no click when the port fails to open.
    if (m_session->openForRead() && StartsAtOnce)
        btnOk->click();
}
