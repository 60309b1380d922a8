#pragma once

// A stand-in for the system's serial ports, for tests of the port list and the port dialog.
// Header only: it needs the link layer, which the support library does not link.

#include "link/SerialPorts.h"

#include <QHash>

// The ports "present" now, and the probe's answer per name (free when not named). Counts the
// probes, since each one opens a device.
struct FakePorts {
    QList<PortEntry> present;
    QHash<QString, PortProbe> probes;
    int probed = 0;

    PortSource source() {
        return PortSource{[this] { return present; },
                          [this](const PortEntry &port) {
                              ++probed;
                              return probes.value(port.name, PortProbe::Free);
                          }};
    }
};

// A USB adapter as the system describes a common one.
inline PortEntry UsbPort(const QString &name, const QString &serial = QString()) {
    PortEntry port;
    port.name = name;
    port.location = QStringLiteral("/dev/") + name;
    port.description = QStringLiteral("USB Serial");
    port.manufacturer = QStringLiteral("QinHeng");
    port.vendorId = 0x1a86;
    port.productId = 0x7523;
    port.serialNumber = serial;
    return port;
}
