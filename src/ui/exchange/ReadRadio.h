#pragma once

#include "ui/exchange/ExchangeDialog.h"

#include <memory>

class TChannelTable;
class TReadSession;

// The modal read dialog "Read Data from Radio". The main window creates one per read, shows it
// and afterwards moves the staging table into the channel table when ReadCompleted(). A compare
// reads with the same dialog under its own title, which says that nothing is changed.
class TfReadRadio : public TExchangeDialog {
    Q_OBJECT
public:
    enum class Purpose { Read, Compare };
    TfReadRadio(ProgramData &db, TChannelTable &staging, QWidget *parent = nullptr,
                Purpose purpose = Purpose::Read);
    ~TfReadRadio() override;

    bool ReadCompleted() const;
    // The read starts as soon as the port is open, as if OK had been pressed (a read-back
    // that the user has already asked for).
    bool StartsAtOnce = false;
    TReadSession &session() { return *m_session; }

protected:
    void openSession() override;

private:
    std::unique_ptr<TReadSession> m_session;
};
