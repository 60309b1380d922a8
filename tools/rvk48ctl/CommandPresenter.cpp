#include "CommandPresenter.h"

#include "CtlMessages.h"
#include "link/SerialPorts.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The boxes that only say an exchange went well: a command tells them only when verbose.
bool isSuccess(const QString &key) {
    return key == QLatin1String("ReadOk") || key == QLatin1String("WriteOk");
}

QString fileProblem(const MsgKey &key, const char *textKey) {
    // Qt's reason is English; the commonest ones are told in the user's language.
    if (!QFileInfo::exists(key.subject) && key.name != QLatin1String("CannotSave"))
        return CtlMessages::text("NoSuchFile");
    if (QFileInfo(key.subject).isDir())
        return CtlMessages::text("IsAFolder");
    return CtlMessages::text(textKey).arg(key.value);
}

} // namespace

const char *PortProblemKey(const QString &port, bool refused) {
#ifdef Q_OS_UNIX
    Q_UNUSED(refused); // the device itself says why
    const QByteArray path = QFile::encodeName(PortDevicePath(port));
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return "NoSuchPort";
    if (!S_ISCHR(info.st_mode))
        return "NotSerial";
    if (::access(path.constData(), R_OK | W_OK) != 0)
        return "PortNoAccess";
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        const bool terminal = ::isatty(fd);
        ::close(fd);
        if (!terminal)
            return "NotSerial";
    }
    return "PortBusy";
#else
    return refused ? "PortNoAccess" : "PortBusy";
#endif
}

CommandPresenter::CommandPresenter(bool force, std::FILE *out)
    : m_force(force), m_ownStream(out != nullptr) {
    if (m_ownStream)
        m_previousStream = CtlMessages::setStream(out);
    m_previous = SetMsgBoxPresenter(this);
}

CommandPresenter::~CommandPresenter() {
    SetMsgBoxPresenter(m_previous);
    if (m_ownStream)
        CtlMessages::setStream(m_previousStream);
}

int CommandPresenter::present(const MsgKey &key, const QString &, const QString &text, int kind) {
    using CtlMessages::fail;
    const QString subject = key.subject.isEmpty() ? m_port : key.subject;
    const QString &name = key.name;
    const int answer = UnaskedAnswer(kind);
    if (isSuccess(name))
        CtlMessages::success(subject, text);
    else if (name == QLatin1String("CannotOpen"))
        fail(key.subject, fileProblem(key, "CannotOpen"));
    else if (name == QLatin1String("CannotRead"))
        fail(key.subject, fileProblem(key, "CannotRead"));
    else if (name == QLatin1String("CannotSave"))
        fail(key.subject, fileProblem(key, "CannotSave"));
    // The window shows one text for a data file and a radio of a model it does not know, and
    // asks to force a write; a command says plainly which it is and asks nothing.
    else if (name == QLatin1String("ModError")) {
        fail(key.subject, CtlMessages::text("UnknownFileModel"));
        return MsgBoxResult::No;
    } else if (name == QLatin1String("RadioModelUnknown")) {
        fail(subject, CtlMessages::text("RadioModelUnknown").arg(key.value));
        return MsgBoxResult::No;
    } else if (name == QLatin1String("RadioModelMismatch")) {
        fail(subject, CtlMessages::text("RadioModelMismatch").arg(key.value));
        return MsgBoxResult::No;
    } else if (name == QLatin1String("Modforce")) {
        if (m_force)
            return MsgBoxResult::Yes;
        fail(subject, CtlMessages::text("ForceNeeded").arg(key.value));
    } else if (name == QLatin1String("LPortError") || name == QLatin1String("PortNoAccess"))
        fail(subject,
             CtlMessages::text(PortProblemKey(subject, name == QLatin1String("PortNoAccess"))));
    else
        fail(subject, text);
    return answer;
}
