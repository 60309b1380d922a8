// Start-up time and memory of the program beside a bare Qt window (a menu bar and a table), from
// process start to the window painted for the first time, offscreen. The bench starts itself
// as a child many times, taking turns between the two so that a busy neighbour on the machine
// slows both alike. A program child builds the data module and the main window exactly as the
// program does; each child reports once its window is painted, and quits.
//
// Both are measured in each language: Chinese texts need a second, much larger font, which any
// window showing them pays, so the bare window shows the language file's own menu texts. The
// runs use a copy of the program folder, so the user's settings are neither read nor changed.
// Beside the wall time the children report the processor time they used, which a busy machine
// disturbs far less.

#include "app/IniFile.h"
#include "app/MsgBox.h"
#include "lang/QtTranslation.h"
#include "radio/ProgramData.h"
#include "ui/grid/Glyphs.h"
#include "ui/main/MainFrm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 31; // of each kind, in each language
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

// Processor time of this process so far, all threads, in milliseconds.
double ProcessorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Reports twice: once the showing's own events are handled (the window is mapped but not yet
// painted, since painting waits for the low-priority update request), and again once the window
// has been painted and the events of that painting are handled: what the user sees, with the
// fonts, pictures and caches it needed.
class ReportShownAndPainted : public QObject {
public:
    explicit ReportShownAndPainted(QWidget &window) {
        window.installEventFilter(this);
        QTimer::singleShot(0, [] { Report("shown"); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, [] {
                Report("ready");
                std::_Exit(0); // the settings file must stay as it was
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void Report(const char *moment) {
        std::printf("%s %ld %.2f\n", moment, PeakMemoryKb(), ProcessorMs());
        std::fflush(stdout);
    }

    bool m_painted = false;
};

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
    static ProgramData maindb;
    maindb.DataModuleCreate();
    InstallQtTranslation(maindb.All->AppPath, maindb.All->LangName, *maindb.All->LanguageFile);
    TfMainFrm window(maindb);
    window.showMaximized();
    ReportShownAndPainted report(window); // the first paint waits for the event loop
    return app.exec();
}

// What any Qt program of this kind pays: a main window with a few menus and a table, its texts
// taken from the language file named after the flag.
int RunBareWindow(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QStringList texts;
    if (argc > 2) {
        const IniFile language(QString::fromLocal8Bit(argv[2]));
        for (const QString &key : language.keys(QStringLiteral("fMainFrm")))
            if (key.endsWith(QLatin1String(".Caption")))
                texts << language.readString(QStringLiteral("fMainFrm"), key, QString());
    }
    const auto text = [&texts](int i, const QString &otherwise) {
        return i < texts.size() ? texts[i] : otherwise;
    };
    QMainWindow window;
    window.setWindowTitle(text(0, QStringLiteral("Bare")));
    for (int m = 0; m < 5; ++m) {
        QMenu *menu = window.menuBar()->addMenu(text(1 + 7 * m, QStringLiteral("Menu %1").arg(m)));
        for (int i = 0; i < 6; ++i)
            menu->addAction(text(2 + 7 * m + i, QStringLiteral("Command %1").arg(i + 1)));
    }
    auto *table = new QTableWidget(128, 10, &window);
    window.setCentralWidget(table);
    window.showMaximized();
    ReportShownAndPainted report(window); // the first paint waits for the event loop
    return app.exec();
}

struct Run {
    double ms = 0;
    double processorMs = 0;
    long shownPeakKb = 0; // when the window is shown, before its first paint
    long peakKb = 0;      // once it is painted
};

// Starts one child and waits for its report; false when it gave none.
bool RunChild(const QString &program, const QStringList &arguments, Run &run) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    if (!child.waitForStarted(10000))
        return false;
    QByteArray out;
    while (!(out.contains("ready ") && out.endsWith('\n')) && child.waitForReadyRead(30000))
        out += child.readAllStandardOutput();
    run.ms = clock.nsecsElapsed() / 1e6;
    child.waitForFinished(10000);
    const QList<QByteArray> lines = out.trimmed().split('\n');
    if (lines.size() != 2 || !lines[0].startsWith("shown ") || !lines[1].startsWith("ready ")) {
        std::fprintf(stderr, "the %s child did not report: %s\n",
                     qPrintable(arguments.join(QLatin1Char(' '))), out.constData());
        return false;
    }
    run.shownPeakKb = lines[0].split(' ').value(1).toLong();
    const QList<QByteArray> painted = lines[1].split(' ');
    run.peakKb = painted.value(1).toLong();
    run.processorMs = painted.value(2).toDouble();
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
    double medianProcessorMs;
    double medianShownPeakMb;
    double medianPeakMb;
    double maxPeakMb;
};

Figures Summarise(const std::vector<Run> &runs) {
    std::vector<double> ms, processor;
    std::vector<long> shownKb, kb;
    for (const Run &run : runs) {
        ms.push_back(run.ms);
        processor.push_back(run.processorMs);
        shownKb.push_back(run.shownPeakKb);
        kb.push_back(run.peakKb);
    }
    return {Median(ms),
            *std::min_element(ms.begin(), ms.end()),
            *std::max_element(ms.begin(), ms.end()),
            Median(processor),
            Median(shownKb) / 1024.0,
            Median(kb) / 1024.0,
            *std::max_element(kb.begin(), kb.end()) / 1024.0};
}

void PrintRow(const QString &name, const Figures &f) {
    std::printf("%-20s %8.1f %8.1f %8.1f %9.1f %9.1f %9.1f %9.1f\n", qPrintable(name), f.medianMs,
                f.minMs, f.maxMs, f.medianProcessorMs, f.medianShownPeakMb, f.medianPeakMb,
                f.maxPeakMb);
}

// The program folder's copy: the bench itself, the language files and the settings file, whose
// language the runs set. Empty when it cannot be made.
QString CopyProgramFolder(const QTemporaryDir &copy) {
    const QDir from(QCoreApplication::applicationDirPath());
    const QString program =
        copy.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (!QFile::copy(QCoreApplication::applicationFilePath(), program))
        return {};
    for (const QString &name : from.entryList({QStringLiteral("*.Ini")}, QDir::Files))
        if (!QFile::copy(from.filePath(name), copy.filePath(name)))
            return {};
    return program;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc > 1 && qstrcmp(argv[1], kProgramFlag) == 0)
        return RunProgram(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kBareFlag) == 0)
        return RunBareWindow(argc, argv);

    QCoreApplication app(argc, argv);
    QTemporaryDir copy;
    const QString child = copy.isValid() ? CopyProgramFolder(copy) : QString();
    if (child.isEmpty()) {
        std::fprintf(stderr, "cannot copy the program folder to %s\n", qPrintable(copy.path()));
        return 1;
    }
    IniFile settings(copy.filePath(QStringLiteral("SysInfo.Ini")));
    const QStringList languages =
        settings.readString(QStringLiteral("SysInfo"), QStringLiteral("Language"), QString())
            .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (languages.isEmpty()) {
        std::fprintf(stderr, "the settings file names no language\n");
        return 1;
    }

    std::printf("start-up to the first paint, offscreen, %d runs of each, taking turns; peak "
                "memory when shown (before the first paint) and once painted\n",
                kRuns);
    std::printf("%-20s %8s %8s %8s %9s %9s %9s %9s\n", "", "median", "min", "max", "cpu ms",
                "MB shown", "MB paint", "max MB");
    bool timeMet = true;
    bool shownMet = true;
    bool paintedMet = true;
    for (int l = 0; l < languages.size(); ++l) {
        if (!settings.writeString(QStringLiteral("SysInfo"), QStringLiteral("DefaultLanguage"),
                                  QString::number(l)))
            return 1;
        const QString languageFile = copy.filePath(languages[l] + QStringLiteral(".Ini"));
        std::vector<Run> program, bare;
        for (int i = 0; i < kRuns; ++i) {
            Run run;
            if (!RunChild(child, {QString::fromLatin1(kBareFlag), languageFile}, run))
                return 1;
            bare.push_back(run);
            if (!RunChild(child, {QString::fromLatin1(kProgramFlag)}, run))
                return 1;
            program.push_back(run);
        }
        const Figures p = Summarise(program);
        const Figures b = Summarise(bare);
        PrintRow(QStringLiteral("rvk48, ") + languages[l], p);
        PrintRow(QStringLiteral("bare window, ") + languages[l], b);
        const double ratio = p.medianMs / b.medianMs;
        std::printf("%s: %.2f x the bare window (processor time %.2f x; target <= %.2f); peak "
                    "memory when shown %.1f MB against %.1f MB, once painted %.1f MB against "
                    "%.1f MB (target <= %.0f MB)\n",
                    qPrintable(languages[l]), ratio, p.medianProcessorMs / b.medianProcessorMs,
                    kRatioTarget, p.medianShownPeakMb, b.medianShownPeakMb, p.medianPeakMb,
                    b.medianPeakMb, kMemoryTargetMb);
        timeMet = timeMet && ratio <= kRatioTarget;
        shownMet = shownMet && p.medianShownPeakMb <= kMemoryTargetMb;
        paintedMet = paintedMet && p.medianPeakMb <= kMemoryTargetMb;
    }
    std::printf("time target %s; memory target %s when shown, %s once painted\n",
                timeMet ? "met" : "missed", shownMet ? "met" : "missed",
                paintedMet ? "met" : "missed");
    return 0;
}
