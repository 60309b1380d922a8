#include "link/SerialPorts.h"
#include "link/SerialPortsPlatform.h"

#include <QFileInfo>
#include <QSerialPort>

bool UserMayNotUsePort(const QString &device) {
    // A Windows port ("COM3") is no file: it is never reported as barred, only as busy.
    const QFileInfo file(device);
    return file.exists() && !(file.isReadable() && file.isWritable());
}

// A gone line fails every read: looked at once more, it reports the error again at once. A line
// that is still there gives bytes or nothing (a time-out) instead.
bool LineHungUp(QSerialPort &port) {
    port.clearError();
    port.waitForReadyRead(0);
    const QSerialPort::SerialPortError error = port.error();
    return !port.isOpen() || error == QSerialPort::ReadError || error == QSerialPort::ResourceError;
}

// Only the Linux drivers have a setting for it that Qt does not offer.
bool SetLowLatency(QSerialPort &) {
    return false;
}
