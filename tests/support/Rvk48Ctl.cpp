#include "support/Rvk48Ctl.h"

#include <QProcess>

CtlRun runRvk48Ctl(const QStringList &args, int timeoutMs) {
    QProcess process;
    process.start(QStringLiteral(RVK48_BIN_DIR "/rvk48ctl"), args);
    CtlRun run;
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
