#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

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
// a port that another program holds is not listed. The details are what the system says about
// the device, so that a user with several adapters can tell which cable is which.
struct PortEntry {
    QString name{};
    bool noAccess = false;
    QString description{};  // "USB Serial"; empty for most built-in ports
    QString manufacturer{}; // "QinHeng"
    int vendorId = -1;      // USB ids; -1 when the port is not on USB
    int productId = -1;
    QString serialNumber{};
    QString location{}; // the device path; empty: the name is enough to open it

    bool operator==(const PortEntry &other) const = default;
};

// What probing a present port found.
enum class PortProbe {
    Free,
    NoAccess,
    Busy,
};

// The list made from probed ports: busy ones dropped, the rest in ascending order, each once.
QList<PortEntry> PortListFrom(const QList<QPair<PortEntry, PortProbe>> &probed);

// Where the port list comes from: the system, or a test's stand-in for it.
struct PortSource {
    // The ports present now, with their details; cheap, opens nothing.
    std::function<QList<PortEntry>()> present;
    // Tries to open one of them.
    std::function<PortProbe(const PortEntry &)> probe;

    static PortSource System();
};

// The present ports, probed now.
QList<PortEntry> ListSerialPorts(const PortSource &source = PortSource::System());

// "1a86:7523", or an empty text for a port that is not on USB.
QString PortUsbIds(const PortEntry &port);

// The port as a list shows it: the name, the mark when the user may not open it, then what
// the system says about the device: "ttyUSB0 — USB Serial (QinHeng, 1a86:7523)".
QString PortLabel(const PortEntry &port, const QString &noAccessMark);

// One line per port in aligned columns under a header line: name, USB ids, manufacturer,
// description, serial number and whether this user may open it. Nothing when there is no port.
QStringList PortTable(const QList<PortEntry> &ports);

// Appends the names of ListSerialPorts() in order. Does nothing when given no list.
void ListComPorts(QStringList *list);

// The ComPort to use once the present ports are known: a "COMn" name in upper case. A saved
// port that is not present now (a cable not yet plugged in, a typed device path) is kept as it
// is. Only the built-in default "Com1", or no port at all, gives way: to the listed port of
// the same device when this user can open it, else to the first port that can be opened. Where
// none can, Windows keeps "COM1"; other systems, whose port names differ, have no port.
QString SettleComPort(const QString &comPort, const QList<PortEntry> &ports);

// Why opening a port failed, when it did.
enum class OpenFailure {
    None,
    BadName,    // the name names no device
    NoAccess,   // the device exists but this user may not open it (not in the dialout group)
    OpenFailed, // absent or busy
};

// Asks the driver of an open port to pass received bytes on at once instead of gathering them
// for a few milliseconds, as USB adapters do by default (up to 16 ms a reply). Linux only.
// Returns false where the driver refuses or has no such setting (a pseudo-terminal); the port
// works as before then.
bool SetLowLatency(QSerialPort &port);

// Closes the port if it is open and opens it on comPort with the line settings. The read
// dialog empties both port buffers here, the write dialog does not. Low latency is asked for
// where the driver allows it.
OpenFailure OpenLink(QSerialPort &port, const QString &comPort, bool clearBuffers);
