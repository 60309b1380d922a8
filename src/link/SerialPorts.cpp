#include "link/SerialPorts.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The number of a "COMn" text (any case), or -1 when the text is not of that form.
int comNumber(const QString &comPort) {
    static const QRegularExpression com(QStringLiteral("^com(.*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto match = com.match(comPort);
    if (!match.hasMatch())
        return -1;
    bool ok = false;
    const int number = match.captured(1).trimmed().toInt(&ok);
    return ok && number > 0 ? number : 0;
}

bool isComName(const QString &comPort) {
    return comPort.startsWith(QLatin1String("com"), Qt::CaseInsensitive);
}

// Sorts "ttyS2" before "ttyS10" and "COM2" before "COM10".
bool naturalLess(const QString &a, const QString &b) {
    static const QRegularExpression split(QStringLiteral("^(.*?)(\\d*)$"));
    const auto ma = split.match(a);
    const auto mb = split.match(b);
    if (ma.captured(1) != mb.captured(1))
        return ma.captured(1) < mb.captured(1);
    return ma.captured(2).toLongLong() < mb.captured(2).toLongLong();
}

// A busy port also fails with PermissionError (the lock file); only a device this user may not
// read and write needs the dialout advice.
bool userMayNotUse(const QString &device) {
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(QFileInfo(device).absoluteFilePath());
    return QFileInfo::exists(device) && ::access(path.constData(), R_OK | W_OK) != 0;
#else
    Q_UNUSED(device);
    return false;
#endif
}

PortProbe probe(const QString &systemLocation) {
    QSerialPort port;
    port.setPortName(systemLocation);
    if (port.open(QIODevice::ReadWrite)) {
        port.close();
        return PortProbe::Free;
    }
    return userMayNotUse(systemLocation) ? PortProbe::NoAccess : PortProbe::Busy;
}

constexpr char kDefaultComPort[] = "Com1";

} // namespace

QString PortDevicePath(const QString &comPort) {
    const QString name = comPort.trimmed();
    if (name.isEmpty())
        return {};
    if (isComName(name)) {
        const int number = comNumber(name);
        if (number <= 0)
            return {};
#ifdef Q_OS_WIN
        return QStringLiteral("COM%1").arg(number);
#else
        return QStringLiteral("/dev/ttyS%1").arg(number - 1);
#endif
    }
#ifdef Q_OS_WIN
    return name;
#else
    return name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
#endif
}

QString UpperCaseComPort(const QString &comPort) {
    return isComName(comPort) ? comPort.toUpper() : comPort;
}

QList<PortEntry> PortListFrom(const QList<QPair<QString, PortProbe>> &probed) {
    QList<PortEntry> ports;
    for (const auto &[name, state] : probed) {
        const bool seen = std::any_of(ports.cbegin(), ports.cend(),
                                      [&](const PortEntry &p) { return p.name == name; });
        if (state != PortProbe::Busy && !seen)
            ports.append(PortEntry{name, state == PortProbe::NoAccess});
    }
    std::sort(ports.begin(), ports.end(),
              [](const PortEntry &a, const PortEntry &b) { return naturalLess(a.name, b.name); });
    return ports;
}

QList<PortEntry> ListSerialPorts() {
    QList<QPair<QString, PortProbe>> probed;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        probed.append({info.portName(), probe(info.systemLocation())});
    return PortListFrom(probed);
}

void ListComPorts(QStringList *list) {
    if (!list)
        return;
    for (const PortEntry &port : ListSerialPorts())
        list->append(port.name);
}

QString SettleComPort(const QString &comPort, const QList<PortEntry> &ports) {
    const QString upper = UpperCaseComPort(comPort);
    const bool present = std::any_of(ports.cbegin(), ports.cend(),
                                     [&](const PortEntry &p) { return p.name == upper; });
    const bool replaceable = upper.isEmpty() || comPort == QLatin1String(kDefaultComPort);
    if (present || !replaceable)
        return upper;
    const auto usable =
        std::find_if(ports.cbegin(), ports.cend(), [](const PortEntry &p) { return !p.noAccess; });
    return usable != ports.cend() ? usable->name : upper;
}

OpenFailure OpenLink(QSerialPort &port, const QString &comPort, bool clearBuffers) {
    if (port.isOpen())
        port.close();
    const QString device = PortDevicePath(comPort);
    if (device.isEmpty())
        return OpenFailure::BadName;
    port.setPortName(device);
    if (!port.open(QIODevice::ReadWrite)) {
        if (port.error() == QSerialPort::PermissionError && userMayNotUse(device))
            return OpenFailure::NoAccess;
        return OpenFailure::OpenFailed;
    }
    const bool set =
        port.setBaudRate(QSerialPort::Baud9600) && port.setDataBits(QSerialPort::Data8) &&
        port.setParity(QSerialPort::NoParity) && port.setStopBits(QSerialPort::TwoStop) &&
        port.setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        port.close();
        return OpenFailure::OpenFailed;
    }
    if (clearBuffers)
        port.clear(QSerialPort::AllDirections);
    return OpenFailure::None;
}
