#include "CommandPresenter.h"

#include "lang/Language.h"

#include <cstdio>

CommandPresenter::CommandPresenter(const TLanguage &language, const QString &dataFile, bool force)
    : m_language(language), m_dataFile(dataFile), m_force(force) {
    m_previous = SetMsgBoxPresenter(this);
}

CommandPresenter::~CommandPresenter() {
    SetMsgBoxPresenter(m_previous);
}

int CommandPresenter::present(const QString &caption, const QString &text, int kind) {
    if (text == m_language.ModError) {
        std::fprintf(stderr,
                     "rvk48ctl: \"%s\" holds the data of a radio model this program does not "
                     "know\n",
                     qPrintable(m_dataFile));
        return MsgBoxResult::No;
    }
    if (kind == MsgBoxKind::YesNo && text == m_language.Modforce) {
        if (m_force)
            return MsgBoxResult::Yes;
        std::fprintf(stderr, "%s: %s\n(the radio is of another model: use --force to write)\n",
                     qPrintable(caption), qPrintable(text));
        return MsgBoxResult::No;
    }
    return m_stderr.present(caption, text, kind);
}
