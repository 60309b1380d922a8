#pragma once

#include "app/MsgBox.h"

#include <QString>

class TLanguage;

// How rvk48ctl tells what the window program would show in a box. A command cannot be asked, so
// questions become statements answered No, except that --force answers the question about
// writing to another model with Yes. Installed for as long as it lives.
class CommandPresenter : public MsgBoxPresenter {
public:
    // dataFile names the file in the statement about a data file of an unknown model.
    CommandPresenter(const TLanguage &language, const QString &dataFile, bool force = false);
    ~CommandPresenter() override;
    CommandPresenter(const CommandPresenter &) = delete;
    CommandPresenter &operator=(const CommandPresenter &) = delete;

    int present(const QString &caption, const QString &text, int kind) override;

private:
    const TLanguage &m_language;
    QString m_dataFile;
    bool m_force;
    StderrPresenter m_stderr;
    MsgBoxPresenter *m_previous = nullptr;
};
