#pragma once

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

// Appends the present ports that could be opened now, in ascending order. Does nothing when
// given no list.
void ListComPorts(QStringList *list);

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

// The advice added to the open failure message when the user lacks the rights to the device.
QString NoAccessHint();
