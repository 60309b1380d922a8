#pragma once

#include <QString>

class QSerialPort;

// What each platform answers its own way about a serial device. SerialPortsUnix.cpp asks the
// system directly; SerialPortsPortable.cpp asks only Qt, and serves every other platform (and
// Unix too, in a build that tests it there). SetLowLatency (SerialPorts.h) is answered there too.

// The device exists but this user may not read and write it. A busy port also fails to open
// with PermissionError (the lock file); only this case needs the advice about the user's groups.
bool UserMayNotUsePort(const QString &device);

// An open port reported a read or resource error: true when the line is gone (a pulled cable,
// a vanished device, a pseudo-terminal whose far end closed), false for an empty read on a line
// that is still there. May read the port, so readyRead and errorOccurred can be emitted inside.
bool LineHungUp(QSerialPort &port);
