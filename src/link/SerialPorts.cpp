/*
 * Names, lists and opens serial ports. presentPorts reads Qt's port details, probePort tries to
 * open each port, and PortListFrom drops busy ports and repeated names and sorts the rest
 * naturally. ListSerialPorts joins these steps through a PortSource, which lets a test replace
 * both of them. PortDevicePath turns a ComPort text into a device path, which SettleComPort uses
 * to match ports and OpenLink uses to open one. PortLabel and PortTable turn entries into text for
 * a list and for a console table.
 */
#include "link/SerialPorts.h"

#include "link/SerialPortsPlatform.h"

#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>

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
    // "com 3" gives 3, because the captured text is trimmed. "comx" and "com0" both give 0, which
    // PortDevicePath treats as no device.
    return ok && number > 0 ? number : 0;
}

bool isComName(const QString &comPort) {
    return comPort.startsWith(QLatin1String("com"), Qt::CaseInsensitive);
}

// Sorts "ttyS2" before "ttyS10" and "COM2" before "COM10".
bool naturalLess(const QString &a, const QString &b) {
    // The lazy prefix leaves every trailing digit to the second capture: "ttyS10" splits into
    // "ttyS" and "10". A name with no trailing digits compares as number 0.
    static const QRegularExpression split(QStringLiteral("^(.*?)(\\d*)$"));
    const auto ma = split.match(a);
    const auto mb = split.match(b);
    if (ma.captured(1) != mb.captured(1))
        return ma.captured(1) < mb.captured(1);
    return ma.captured(2).toLongLong() < mb.captured(2).toLongLong();
}

PortProbe probePort(const PortEntry &entry) {
    // The device path is used when known, otherwise the name.
    const QString device = entry.location.isEmpty() ? entry.name : entry.location;
    QSerialPort port;
    port.setPortName(device);
    // The port is closed again at once: the probe only tells whether it could be opened at this
    // moment.
    if (port.open(QIODevice::ReadWrite)) {
        port.close();
        return PortProbe::Free;
    }
    // Any failure other than a barred device counts as busy, and PortListFrom drops busy ports.
    return UserMayNotUsePort(device) ? PortProbe::NoAccess : PortProbe::Busy;
}

QList<PortEntry> presentPorts() {
    QList<PortEntry> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        PortEntry port;
        port.name = info.portName();
        port.location = info.systemLocation();
        port.description = info.description().trimmed();
        port.manufacturer = info.manufacturer().trimmed();
        port.serialNumber = info.serialNumber().trimmed();
        // The ids are taken only as a pair; otherwise both stay -1 and PortUsbIds gives an empty
        // text.
        if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
            port.vendorId = info.vendorIdentifier();
            port.productId = info.productIdentifier();
        }
        ports.append(port);
    }
    return ports;
}

QString orDash(const QString &text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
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
        // On these systems "COM1" becomes "/dev/ttyS0": the numbers count from 1, the devices from
        // 0.
        return QStringLiteral("/dev/ttyS%1").arg(number - 1);
#endif
    }
#ifdef Q_OS_WIN
    return name;
#else
    // "ttyUSB0" becomes "/dev/ttyUSB0"; a full path is kept as given.
    return name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
#endif
}

QString UpperCaseComPort(const QString &comPort) {
    // The test is only for the prefix, so "comfoo" becomes "COMFOO" too.
    return isComName(comPort) ? comPort.toUpper() : comPort;
}

QList<PortEntry> PortListFrom(const QList<QPair<PortEntry, PortProbe>> &probed) {
    QList<PortEntry> ports;
    for (const auto &[entry, state] : probed) {
        // Not every compiler lets a lambda capture a structured binding.
        const QString &name = entry.name;
        const bool seen = std::any_of(ports.cbegin(), ports.cend(),
                                      [&](const PortEntry &p) { return p.name == name; });
        // A busy entry is skipped before it counts as seen, so a later free entry of the same name
        // is still listed; among free entries the first of a name wins.
        if (state == PortProbe::Busy || seen)
            continue;
        ports.append(entry);
        ports.last().noAccess = state == PortProbe::NoAccess;
    }
    std::sort(ports.begin(), ports.end(),
              [](const PortEntry &a, const PortEntry &b) { return naturalLess(a.name, b.name); });
    return ports;
}

PortSource PortSource::System() {
    return PortSource{presentPorts, probePort};
}

QList<PortEntry> ListSerialPorts(const PortSource &source) {
    QList<QPair<PortEntry, PortProbe>> probed;
    for (const PortEntry &port : source.present())
        probed.append({port, source.probe(port)});
    return PortListFrom(probed);
}

QString PortUsbIds(const PortEntry &port) {
    if (port.vendorId < 0 || port.productId < 0)
        return {};
    // Four lower-case hex digits each, zero-padded: vendor 0x1a86 and product 0x7523 give
    // "1a86:7523".
    return QStringLiteral("%1:%2")
        .arg(port.vendorId, 4, 16, QLatin1Char('0'))
        .arg(port.productId, 4, 16, QLatin1Char('0'));
}

QString PortLabel(const PortEntry &port, const QString &noAccessMark) {
    QString label = port.name;
    if (port.noAccess)
        label += QLatin1Char(' ') + noAccessMark;
    // Without a name of its own, the system reports the vendor id as the manufacturer.
    const QString ids = PortUsbIds(port);
    QStringList inBrackets;
    // The manufacturer is dropped when it repeats the description or the start of the ids
    // (manufacturer "1a86" with ids "1a86:7523").
    if (!port.manufacturer.isEmpty() && port.manufacturer != port.description &&
        !ids.startsWith(port.manufacturer, Qt::CaseInsensitive))
        inBrackets << port.manufacturer;
    if (!ids.isEmpty())
        inBrackets << ids;
    QString about = port.description;
    // With no description, the brackets stand alone: "ttyUSB0 — (1a86:7523)". With neither, the
    // label is just the name and the mark.
    if (!inBrackets.isEmpty())
        about += (about.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('(') +
                 inBrackets.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!about.isEmpty())
        label += QStringLiteral(" \u2014 ") + about;
    return label;
}

QStringList PortTable(const QList<PortEntry> &ports) {
    if (ports.isEmpty())
        return {};
    QList<QStringList> rows{{QStringLiteral("PORT"), QStringLiteral("USB-ID"),
                             QStringLiteral("MANUFACTURER"), QStringLiteral("DESCRIPTION"),
                             QStringLiteral("SERIAL"), QStringLiteral("ACCESS")}};
    for (const PortEntry &port : ports)
        rows.append({port.name, orDash(PortUsbIds(port)), orDash(port.manufacturer),
                     orDash(port.description), orDash(port.serialNumber),
                     port.noAccess ? QStringLiteral("no") : QStringLiteral("yes")});
    // The widths are sized from the header's six columns, and every row has six.
    QList<qsizetype> widths(rows.first().size(), 0);
    for (const QStringList &row : rows)
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    QStringList lines;
    for (const QStringList &row : rows) {
        QString line;
        // Each column but the last is padded to its widest cell plus two spaces; the last is left
        // unpadded, so no line ends in spaces.
        for (qsizetype c = 0; c + 1 < row.size(); ++c)
            line += row[c].leftJustified(widths[c] + 2);
        lines.append(line + row.last());
    }
    return lines;
}

void ListComPorts(QStringList *list) {
    if (!list)
        return;
    // Uses the system source, so every present port is probed.
    for (const PortEntry &port : ListSerialPorts())
        list->append(port.name);
}

QString SettleComPort(const QString &comPort, const QList<PortEntry> &ports) {
    const QString upper = UpperCaseComPort(comPort);
    // The comparison is with the original text and is case-sensitive: only exactly "Com1" gives
    // way, and a typed "COM1" is kept.
    const bool replaceable = upper.isEmpty() || comPort == QLatin1String(kDefaultComPort);
    if (!replaceable)
        return upper;
    // The default names the first serial device, which on Linux is listed by its own name
    // ("ttyS0") and, on most machines, is absent behind it or not for this user.
    const QString device = PortDevicePath(upper);
    // Example on Linux: "Com1" maps to "/dev/ttyS0", which matches an entry named "ttyS0" through
    // its own device path, or any entry whose location is that path.
    const auto named = std::find_if(ports.cbegin(), ports.cend(), [&](const PortEntry &p) {
        return p.name == upper || (!device.isEmpty() && PortDevicePath(p.name) == device) ||
               (!device.isEmpty() && p.location == device);
    });
    // A matching port this user may not open falls through to the first port that can be opened.
    if (named != ports.cend() && !named->noAccess)
        return named->name;
    const auto usable =
        std::find_if(ports.cbegin(), ports.cend(), [](const PortEntry &p) { return !p.noAccess; });
    if (usable != ports.cend())
        return usable->name;
#ifdef Q_OS_WIN
    return upper;
#else
    // A port that cannot be opened is no better than none, and none is said as such.
    return {};
#endif
}

OpenFailure OpenLink(QSerialPort &port, const QString &comPort, bool clearBuffers) {
    // Closing first lets the same port object be reopened on another name.
    if (port.isOpen())
        port.close();
    const QString device = PortDevicePath(comPort);
    if (device.isEmpty())
        return OpenFailure::BadName;
    port.setPortName(device);
    if (!port.open(QIODevice::ReadWrite)) {
        // A busy port also fails with PermissionError, so NoAccess is reported only when the
        // device file itself is barred.
        if (port.error() == QSerialPort::PermissionError && UserMayNotUsePort(device))
            return OpenFailure::NoAccess;
        return OpenFailure::OpenFailed;
    }
    // The settings stop at the first one that fails, and the port is then closed, never left open
    // with only part of the settings applied.
    const bool set =
        port.setBaudRate(QSerialPort::Baud9600) && port.setDataBits(QSerialPort::Data8) &&
        port.setParity(QSerialPort::NoParity) && port.setStopBits(QSerialPort::TwoStop) &&
        port.setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        port.close();
        return OpenFailure::OpenFailed;
    }
    // The result is ignored: the port works without low latency, only with slower replies.
    SetLowLatency(port);
    if (clearBuffers)
        port.clear(QSerialPort::AllDirections);
    return OpenFailure::None;
}
