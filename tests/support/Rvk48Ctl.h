#pragma once

#include <QByteArray>
#include <QStringList>

// rvk48ctl run as a separate process, as a user runs it from a shell.
struct CtlRun {
    int exitCode = -1; // -1 when it did not end normally within the time allowed
    QByteArray out;
    QByteArray err;
};

CtlRun runRvk48Ctl(const QStringList &args, int timeoutMs = 60000);
