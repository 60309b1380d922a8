#pragma once

#include <QStringList>

// The commands of rvk48ctl. Each takes the arguments after its name and returns the exit code:
// 0 success, 1 a failure it reported, 2 bad arguments (usage printed).

int runDump(const QStringList &args);
int runNew(const QStringList &args);
int runRead(const QStringList &args);
int runWrite(const QStringList &args);
int runPorts(const QStringList &args);

// Prints the usage text to stderr and returns 2.
int usageError(const QString &problem = QString());
