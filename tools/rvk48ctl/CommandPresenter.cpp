#include "CommandPresenter.h"

CommandPresenter::CommandPresenter(bool force, std::FILE *out) : m_force(force), m_out(out) {
    m_previous = SetMsgBoxPresenter(this);
}

CommandPresenter::~CommandPresenter() {
    SetMsgBoxPresenter(m_previous);
}

int CommandPresenter::present(const MsgKey &key, const QString &caption, const QString &text,
                              int kind) {
    const QString subject = key.subject.isEmpty() ? m_port : key.subject;
    // The window shows one text for a data file and a radio of a model it does not know, and
    // asks to force a write; a command says plainly which it is and asks nothing.
    if (key.name == QLatin1String("ModError")) {
        std::fprintf(m_out,
                     "rvk48ctl: \"%s\" holds the data of a radio model this program does not "
                     "know\n",
                     qPrintable(key.subject));
        return MsgBoxResult::No;
    }
    if (key.name == QLatin1String("RadioModelUnknown")) {
        tell(subject,
             QStringLiteral("the radio is a model this program does not know (%1)").arg(key.value));
        return MsgBoxResult::No;
    }
    if (key.name == QLatin1String("RadioModelMismatch")) {
        tell(subject, QStringLiteral("the radio is a %1, which cannot take the data of this "
                                     "file's model")
                          .arg(key.value));
        return MsgBoxResult::No;
    }
    if (key.name == QLatin1String("Modforce")) {
        if (m_force)
            return MsgBoxResult::Yes;
        tell(subject, text + QStringLiteral(" (the radio is a %1, another model than the data "
                                            "file's: use --force to write)")
                                 .arg(key.value));
        return MsgBoxResult::No;
    }
    if (subject.isEmpty())
        std::fprintf(m_out, "%s: %s\n", qPrintable(caption), qPrintable(text));
    else
        tell(subject, text);
    return UnaskedAnswer(kind);
}

void CommandPresenter::tell(const QString &subject, const QString &problem) const {
    std::fprintf(m_out, "rvk48ctl: %s: %s\n", qPrintable(subject), qPrintable(problem));
}
