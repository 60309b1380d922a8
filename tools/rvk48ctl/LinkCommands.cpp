#include "Commands.h"

// TEMPORARY until the radio link lands.
int runRead(const QStringList &) { return usageError(QStringLiteral("read is not available yet")); }
int runWrite(const QStringList &) { return usageError(QStringLiteral("write is not available yet")); }
int runPorts(const QStringList &) { return usageError(QStringLiteral("ports is not available yet")); }
