/*
 * Unix helpers for serial ports. They check permission on a device node with access(2) and test
 * for a hang-up without blocking through poll(2) on the port's descriptor. On Linux they also set
 * the driver's low-latency flag by reading serial_struct with ioctl, adding the flag and writing
 * it back.
 */
#include "link/SerialPorts.h"
#include "link/SerialPortsPlatform.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>

#include <poll.h>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

bool UserMayNotUsePort(const QString &device) {
    const QByteArray path = QFile::encodeName(QFileInfo(device).absoluteFilePath());
    // A missing device returns false: only a node that exists and fails the read-write check
    // counts as refused.
    return QFileInfo::exists(device) && ::access(path.constData(), R_OK | W_OK) != 0;
}

// A pulled cable or a vanished device hangs the terminal up; an empty read does not.
bool LineHungUp(QSerialPort &port) {
    pollfd p{int(port.handle()), POLLIN, 0};
    // A zero timeout makes poll return at once. A closed port, whose handle is negative, or a
    // failed poll counts as hung up.
    if (p.fd < 0 || ::poll(&p, 1, 0) < 0)
        return true;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool SetLowLatency(QSerialPort &port) {
#ifdef Q_OS_LINUX
    if (!port.isOpen())
        return false;
    const int fd = static_cast<int>(port.handle());
    serial_struct settings{};
    if (::ioctl(fd, TIOCGSERIAL, &settings) != 0)
        return false;
    // When the flag is already set, no write is tried and the call succeeds.
    if (settings.flags & ASYNC_LOW_LATENCY)
        return true;
    settings.flags |= ASYNC_LOW_LATENCY;
    return ::ioctl(fd, TIOCSSERIAL, &settings) == 0;
#else
    Q_UNUSED(port);
    return false;
#endif
}
