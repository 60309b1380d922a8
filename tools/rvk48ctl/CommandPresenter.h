#pragma once

#include "app/MsgBox.h"

#include <QString>

#include <cstdio>

// How rvk48ctl tells what the window program would show in a box. A command cannot be asked, so
// questions become statements answered No, except that --force answers the question about
// writing to another model with Yes. It decides by the message's key, never by its text, and
// says what a message is about first: "rvk48ctl: PORT: problem". Installed for as long as it
// lives.
class CommandPresenter : public MsgBoxPresenter {
public:
    // Tells on OUT (stderr but in tests).
    explicit CommandPresenter(bool force = false, std::FILE *out = stderr);
    ~CommandPresenter() override;
    CommandPresenter(const CommandPresenter &) = delete;
    CommandPresenter &operator=(const CommandPresenter &) = delete;

    int present(const MsgKey &key, const QString &caption, const QString &text, int kind) override;

    // The port whose radio the command works for now, named by the messages that do not come
    // from its exchange (such as a file that cannot be saved); empty when none.
    void setPort(const QString &port) { m_port = port; }

private:
    void tell(const QString &subject, const QString &problem) const;

    bool m_force;
    std::FILE *m_out;
    QString m_port;
    MsgBoxPresenter *m_previous = nullptr;
};
