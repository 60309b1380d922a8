// Start-up time and memory of the program beside a bare Qt window (a menu bar and a table), from
// process start to the window shown and the event loop idle, offscreen. The bench starts itself
// as a child many times, taking turns between the two so that a busy neighbour on the machine
// slows both alike. A program child builds the data module and the main window exactly as the
// program does; each child reports once its window is up, and quits.

#include "app/IniFile.h"
#include "app/MsgBox.h"
#include "lang/QtTranslation.h"
#include "radio/Maindb.h"
#include "ui/grid/Glyphs.h"
#include "ui/main/MainFrm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 15; // of each kind
const char kProgramFlag[] = "--program";
const char kBareFlag[] = "--bare";
constexpr double kRatioTarget = 1.25;
constexpr double kMemoryTargetMb = 30.0;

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

// A zero timer fires once every event queued by the showing has been handled.
void ReportWhenIdle() {
    QTimer::singleShot(0, [] {
        std::printf("ready %ld\n", PeakMemoryKb());
        std::fflush(stdout);
        std::_Exit(0); // the settings file must stay as it was
    });
}

// The steps of the program's main(), with a quiet presenter in place of message boxes.
int RunProgram(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RVK-48"));
    QApplication::setWindowIcon(ProgramIcon());
    QFont::insertSubstitutions(QStringLiteral("SimSun"),
                               {QStringLiteral("NSimSun"), QStringLiteral("WenQuanYi Micro Hei"),
                                QStringLiteral("Noto Sans CJK SC")});
    StderrPresenter quiet;
    SetMsgBoxPresenter(&quiet);
    static TfMaindb maindb;
    fMaindb = &maindb;
    maindb.DataModuleCreate();
    InstallQtTranslation(maindb.All->AppPath, maindb.All->LangName, *maindb.All->LanguageFile);
    TfMainFrm window(maindb);
    window.showMaximized();
    ReportWhenIdle();
    return app.exec();
}

// What any Qt program of this kind pays: a main window with a few menus and a table.
int RunBareWindow(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char *title : {"&File", "&Edit", "&Radio", "&Window", "&Help"}) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 6; ++i)
            menu->addAction(QStringLiteral("Command %1").arg(i + 1));
    }
    auto *table = new QTableWidget(128, 10, &window);
    window.setCentralWidget(table);
    window.showMaximized();
    ReportWhenIdle();
    return app.exec();
}

struct Run {
    double ms = 0;
    long peakKb = 0;
};

// Starts one child and waits for its report; false when it gave none.
bool RunChild(const char *flag, Run &run) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(flag)});
    if (!child.waitForStarted(10000))
        return false;
    QByteArray out;
    while (!out.contains('\n') && child.waitForReadyRead(30000))
        out += child.readAllStandardOutput();
    run.ms = clock.nsecsElapsed() / 1e6;
    child.waitForFinished(10000);
    if (!out.startsWith("ready ")) {
        std::fprintf(stderr, "the %s child did not report: %s\n", flag, out.constData());
        return false;
    }
    run.peakKb = out.mid(6).trimmed().toLong();
    return true;
}

template <class T> T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures {
    double medianMs;
    double minMs;
    double maxMs;
    double medianPeakMb;
    double maxPeakMb;
};

Figures Summarise(const std::vector<Run> &runs) {
    std::vector<double> ms;
    std::vector<long> kb;
    for (const Run &run : runs) {
        ms.push_back(run.ms);
        kb.push_back(run.peakKb);
    }
    return {Median(ms), *std::min_element(ms.begin(), ms.end()),
            *std::max_element(ms.begin(), ms.end()), Median(kb) / 1024.0,
            *std::max_element(kb.begin(), kb.end()) / 1024.0};
}

void PrintRow(const char *name, const Figures &f) {
    std::printf("%-12s %8.1f %8.1f %8.1f %10.1f %10.1f\n", name, f.medianMs, f.minMs, f.maxMs,
                f.medianPeakMb, f.maxPeakMb);
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc > 1 && qstrcmp(argv[1], kProgramFlag) == 0)
        return RunProgram(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kBareFlag) == 0)
        return RunBareWindow(argc, argv);

    QCoreApplication app(argc, argv);
    std::vector<Run> program, bare;
    for (int i = 0; i < kRuns; ++i) {
        Run run;
        if (!RunChild(kBareFlag, run))
            return 1;
        bare.push_back(run);
        if (!RunChild(kProgramFlag, run))
            return 1;
        program.push_back(run);
    }
    const Figures p = Summarise(program);
    const Figures b = Summarise(bare);
    std::printf("start-up to the first idle, offscreen, %d runs of each, taking turns\n", kRuns);
    std::printf("%-12s %8s %8s %8s %10s %10s\n", "", "median", "min", "max", "peak MB", "max peak");
    PrintRow("rvk48", p);
    PrintRow("bare window", b);
    std::printf("ratio: %.2f x the bare window (target <= %.2f); peak memory %.1f MB against "
                "%.1f MB (target <= %.0f MB)\n",
                p.medianMs / b.medianMs, kRatioTarget, p.medianPeakMb, b.medianPeakMb,
                kMemoryTargetMb);
    return 0;
}
