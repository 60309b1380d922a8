#pragma once

#include "app/MsgBox.h"

#include <QString>

#include <cstdio>

// How rvk48ctl tells what the window program would show in a box. A command cannot be asked, so
// questions become statements answered No, except that --force answers the question about
// writing to another model with Yes. It decides by the message's key, never by its text, says
// what a message is about first ("rvk48ctl: PORT: problem") and never shows a box's caption.
// Installed for as long as it lives.
class CommandPresenter : public MsgBoxPresenter {
public:
    // Tells on OUT (stderr but in tests).
    explicit CommandPresenter(bool force = false, std::FILE *out = nullptr);
    ~CommandPresenter() override;
    CommandPresenter(const CommandPresenter &) = delete;
    CommandPresenter &operator=(const CommandPresenter &) = delete;

    int present(const MsgKey &key, const QString &caption, const QString &text, int kind) override;

    // The port whose radio the command works for now, named by the messages that do not come
    // from its exchange (such as a file that cannot be saved); empty when none.
    void setPort(const QString &port) { m_port = port; }

private:
    bool m_force;
    bool m_ownStream;
    std::FILE *m_previousStream = nullptr;
    QString m_port;
    MsgBoxPresenter *m_previous = nullptr;
};

// Why a port could not be opened, found on the device itself: the key of the text that says so
// ("NoSuchPort", "NotSerial", "PortNoAccess" or "PortBusy").
const char *PortProblemKey(const QString &port, bool refused);
