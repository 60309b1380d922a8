#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QSerialPort;

// Port names and opening the port with the radio's line settings (9600 baud, 8 data bits, no
// parity, 2 stop bits, no flow control).
//
// On Windows a port is "COMn". On Linux and macOS the names are the system's serial devices
// ("ttyUSB0") or full device paths (a pseudo-terminal); "COMn" there means /dev/ttyS(n-1).

// The device that a ComPort text names, or an empty text when it names none (a "COM" name
// whose number is not an integer, an empty text).
QString PortDevicePath(const QString &comPort);

// "com3" becomes "COM3"; device names and paths keep their case.
QString UpperCaseComPort(const QString &comPort);

// A port of the list. A port this user may not open (on Linux: not in the "dialout" group) is
// listed all the same, marked, so that the user sees it and can be told why it will not work;
// a port that another program holds is not listed.
struct PortEntry {
    QString name;
    bool noAccess = false;

    bool operator==(const PortEntry &other) const = default;
};

// What probing a present port found.
enum class PortProbe {
    Free,
    NoAccess,
    Busy,
};

// The list made from probed ports: busy ones dropped, the rest in ascending order, each once.
QList<PortEntry> PortListFrom(const QList<QPair<QString, PortProbe>> &probed);

// The present ports, probed now.
QList<PortEntry> ListSerialPorts();

// Appends the names of ListSerialPorts() in order. Does nothing when given no list.
void ListComPorts(QStringList *list);

// The ComPort to use once the present ports are known: a "COMn" name in upper case. A saved
// port that is not present now (a cable not yet plugged in, a typed device path) is kept as it
// is; only the built-in default "Com1", or no port at all, gives way to the first port that
// can be opened.
QString SettleComPort(const QString &comPort, const QList<PortEntry> &ports);

// Why opening a port failed, when it did.
enum class OpenFailure {
    None,
    BadName,    // the name names no device
    NoAccess,   // the device exists but this user may not open it (not in the dialout group)
    OpenFailed, // absent or busy
};

// Closes the port if it is open and opens it on comPort with the line settings. The read
// dialog empties both port buffers here, the write dialog does not.
OpenFailure OpenLink(QSerialPort &port, const QString &comPort, bool clearBuffers);
