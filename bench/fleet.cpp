// Fleet programming: rvk48ctl writes one data file into one virtual radio, then into eight at
// once, each radio a rvk48-radio-sim of its own paced at the real line speed. Prints both times and
// their ratio; the eight should take hardly longer than the one, since each exchange mostly waits
// on its own line.
//   bench_fleet [RADIOS]

#include "sim/RadioSimProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Outcome {
    double seconds = 0.0;
    int exitCode = -1;
    QByteArray out;
};

Outcome rvk48ctl(const QStringList &args) {
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/rvk48ctl"), args);
    process.waitForFinished(600000);
    return {static_cast<double>(clock.nsecsElapsed()) / 1e9,
            process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput() + process.readAllStandardError()};
}

// A virtual radio as a dealer runs it, paced at the real line speed.
class Radio : public RadioSimProcess {
public:
    Radio()
        : RadioSimProcess(QCoreApplication::applicationDirPath() +
                              QStringLiteral("/rvk48-radio-sim"),
                          {QStringLiteral("--line-speed")}) {}
};

Outcome writeInto(const std::vector<std::unique_ptr<Radio>> &radios, int count,
                  const QString &file) {
    QStringList args{QStringLiteral("write")};
    for (int i = 0; i < count; ++i)
        args << QStringLiteral("--port") << radios.at(i)->port();
    return rvk48ctl(args << file);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(2, QString::fromLocal8Bit(argv[1]).toInt()) : 8;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fleet.dat"));
    if (rvk48ctl({QStringLiteral("new"), file}).exitCode != 0) {
        std::fprintf(stderr, "bench_fleet: rvk48ctl new failed\n");
        return 1;
    }
    std::vector<std::unique_ptr<Radio>> radios;
    for (int i = 0; i < count; ++i) {
        radios.push_back(std::make_unique<Radio>());
        if (radios.back()->port().isEmpty()) {
            std::fprintf(stderr, "bench_fleet: rvk48-radio-sim did not start\n");
            return 1;
        }
    }
    writeInto(radios, 1, file); // the first start of the programs pays for loading them
    const Outcome one = writeInto(radios, 1, file);
    const Outcome all = writeInto(radios, count, file);
    if (one.exitCode != 0 || all.exitCode != 0) {
        std::fprintf(stderr, "bench_fleet: a write failed\n%s%s", one.out.constData(),
                     all.out.constData());
        return 1;
    }
    std::printf("write, 1 radio at line speed:   %6.2f s\n", one.seconds);
    std::printf("write, %d radios at line speed:  %6.2f s\n", count, all.seconds);
    std::printf("ratio %d/1: %.2f (target: at most 1.20)\n", count, all.seconds / one.seconds);
    std::printf("%s", all.out.constData());
    return 0;
}
