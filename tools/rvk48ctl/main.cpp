#include "Commands.h"

#include "lang/MsgBox.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

int usageError(const QString &problem) {
    if (!problem.isEmpty())
        std::fprintf(stderr, "rvk48ctl: %s\n", qPrintable(problem));
    std::fputs("usage: rvk48ctl dump FILE.dat [--json]\n"
               "       rvk48ctl new OUT.dat [--model R451|R151] [--band TEXT]\n"
               "       rvk48ctl read --port PORT OUT.dat\n"
               "       rvk48ctl write --port PORT IN.dat [--force]\n"
               "       rvk48ctl ports\n",
               stderr);
    return 2;
}

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.isEmpty())
        return usageError();
    const QString command = args.takeFirst();
    if (command == QLatin1String("dump"))
        return runDump(args);
    if (command == QLatin1String("new"))
        return runNew(args);
    if (command == QLatin1String("read"))
        return runRead(args);
    if (command == QLatin1String("write"))
        return runWrite(args);
    if (command == QLatin1String("ports"))
        return runPorts(args);
    return usageError(QStringLiteral("unknown command \"%1\"").arg(command));
}
