#include "Commands.h"

// TEMPORARY until the data file lands.
int runDump(const QStringList &) { return usageError(QStringLiteral("dump is not available yet")); }
int runNew(const QStringList &) { return usageError(QStringLiteral("new is not available yet")); }
