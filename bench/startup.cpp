// Start-up time and memory of the program: from process start to the main window shown and the
// event loop idle, offscreen. The bench starts itself as a child several times; each child
// builds the data module and the main window exactly as the program does, reports once the
// window is up, and quits.

#include "app/MsgBox.h"
#include "radio/Maindb.h"
#include "ui/main/MainFrm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 9;
const char kChildFlag[] = "--child";

// Peak resident memory of this process in kB.
long PeakMemoryKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

int RunChild(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RVK-48"));
    static TfMaindb maindb;
    fMaindb = &maindb;
    maindb.DataModuleCreate();
    StderrPresenter quiet;
    SetMsgBoxPresenter(&quiet);
    TfMainFrm window(maindb);
    window.showMaximized();
    // A zero timer fires once every event queued by the showing has been handled.
    QTimer::singleShot(0, [] {
        std::printf("ready %ld\n", PeakMemoryKb());
        std::fflush(stdout);
        std::_Exit(0); // the settings file must stay as it was
    });
    return app.exec();
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc > 1 && qstrcmp(argv[1], kChildFlag) == 0)
        return RunChild(argc, argv);

    QCoreApplication app(argc, argv);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::vector<double> times;
    long peakKb = 0;
    for (int run = 0; run < kRuns; ++run) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildFlag)});
        if (!child.waitForStarted(10000)) {
            std::fprintf(stderr, "cannot start the child\n");
            return 1;
        }
        QByteArray out;
        while (!out.contains('\n') && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        const double ms = clock.nsecsElapsed() / 1e6;
        child.waitForFinished(10000);
        if (!out.startsWith("ready ")) {
            std::fprintf(stderr, "the child did not report: %s\n", out.constData());
            return 1;
        }
        times.push_back(ms);
        peakKb = std::max(peakKb, out.mid(6).trimmed().toLong());
    }
    std::sort(times.begin(), times.end());
    std::printf("startup: median %.1f ms over %d runs (min %.1f, max %.1f); peak memory %.1f MB\n",
                times[times.size() / 2], kRuns, times.front(), times.back(), peakKb / 1024.0);
    std::printf("targets: < 300 ms, < 80 MB\n");
    return 0;
}
