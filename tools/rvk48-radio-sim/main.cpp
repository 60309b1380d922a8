// rvk48-radio-sim: a virtual RVK-48 radio on a pseudo-terminal. Prints "PORT <path>" first, then
// answers the programming protocol until it is stopped (SIGINT or SIGTERM).
//
// A Unix program, built only where the virtual radio is: it catches the stop signals through a
// POSIX pipe of its own (below). The programs a user runs have no such calls.

#include "app/Version.h"
#include "sim/RadioSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace {

// Well past any adapter's latency timer and the program's reply time-out, so that a radio
// too slow to answer can be tried as well.
constexpr int kMaxReplyDelayMs = 1000;

// A signal handler may only write to a file descriptor; the event loop watches the other end.
int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

// Before anything else: a stop request that comes while the radio is starting up (a script
// that gives up at once) must still end it cleanly, and a shell's "ignore SIGINT" for
// background jobs must not make it unstoppable.
bool catchStopSignals() {
    if (::pipe(g_signalPipe) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) == 0 &&
           ::sigaction(SIGTERM, &action, nullptr) == 0;
}

int fail(const QString &message, int code = 1) {
    std::fprintf(stderr, "rvk48-radio-sim: %s\n", qPrintable(message));
    return code;
}

// Wrong arguments: named on stderr with exit code 2, as rvk48ctl does.
int usageError(const QString &problem) {
    return fail(problem + QStringLiteral("\nTry 'rvk48-radio-sim --help' for more."), 2);
}

} // namespace

int main(int argc, char *argv[]) {
    if (!catchStopSignals())
        return fail(QStringLiteral("cannot catch SIGINT and SIGTERM"));
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rvk48-radio-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RVK48_VERSION));
    // Set up before the first event, so that a signal that came early is seen by exec().
    QSocketNotifier notifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A virtual RVK-48 radio on a pseudo-terminal. Prints \"PORT <path>\" "
                       "first, then answers the programming protocol until it is stopped."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("Model code."),
                                   QStringLiteral("CODE"), QStringLiteral("R451"));
    const QCommandLineOption band(QStringLiteral("band-code"),
                                  QStringLiteral("Band code of a blank image."),
                                  QStringLiteral("N"));
    const QCommandLineOption image(QStringLiteral("image"),
                                   QStringLiteral("Memory image to start from (1024 bytes)."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption lineSpeed(QStringLiteral("line-speed"),
                                       QStringLiteral("Pace every byte at 9600 baud, 8N2."));
    const QCommandLineOption fault(
        QStringLiteral("fault"),
        QStringLiteral("nowake, model=CODE, noreply@K, short@K, badack@K, hangup@K (the line "
                       "drops and comes back), unplug@K (the line drops for good), badecho@K "
                       "(with --echo: the frame's echo comes back changed) (K: frame of a "
                       "session, 0 the wake-up); comma-separated, each fires once."),
        QStringLiteral("FAULTS"));
    const QCommandLineOption log(QStringLiteral("log"),
                                 QStringLiteral("Write every received frame as a line of hex."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption idleReset(
        QStringLiteral("idle-reset"),
        QStringLiteral("Go back to sleep after this many milliseconds of silence (default %1).")
            .arg(RadioSimulator::kIdleResetMs),
        QStringLiteral("MS"));
    const QCommandLineOption replyDelay(
        QStringLiteral("reply-delay"),
        QStringLiteral("Wait this many milliseconds before each reply, as a USB adapter's "
                       "latency timer does (0 to %1, default 0).")
            .arg(kMaxReplyDelayMs),
        QStringLiteral("MS"));
    const QCommandLineOption saveImage(
        QStringLiteral("save-image"),
        QStringLiteral("Write the memory image to this file after every completed session and "
                       "when stopped."),
        QStringLiteral("FILE"));
    const QCommandLineOption echo(
        QStringLiteral("echo"),
        QStringLiteral("A one-wire cable: every byte sent comes straight back, and the radio "
                       "answers too."));
    const QCommandLineOption loopback(
        QStringLiteral("loopback"),
        QStringLiteral("TX joined to RX and no radio: every byte sent comes back, nothing "
                       "answers."));
    parser.addOptions({model, band, image, saveImage, lineSpeed, echo, loopback, fault, log,
                       idleReset, replyDelay});
    const bool parsed = parser.parse(app.arguments());
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(0);
    if (!parsed)
        return usageError(parser.errorText());
    if (parser.isSet(version))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument \"%1\"")
                              .arg(parser.positionalArguments().constFirst()));

    RadioSimulator::Options options;
    options.modelCode = parser.value(model);
    if (parser.isSet(band)) {
        bool ok = false;
        options.bandCode = parser.value(band).toInt(&ok);
        if (!ok || options.bandCode < 0 || options.bandCode > 255)
            return usageError(QStringLiteral("--band-code needs a number 0..255"));
    }
    options.lineSpeed = parser.isSet(lineSpeed);
    options.echo = parser.isSet(echo);
    options.loopback = parser.isSet(loopback);
    if (options.echo && options.loopback)
        return usageError(QStringLiteral("--echo and --loopback exclude each other"));
    if (parser.isSet(fault)) {
        QString error;
        const auto faults = RadioSimulator::ParseFaults(parser.value(fault), &error);
        if (!faults)
            return usageError(error);
        options.faults = *faults;
    }
    options.logPath = parser.value(log);
    if (parser.isSet(idleReset)) {
        bool ok = false;
        options.idleResetMs = parser.value(idleReset).toInt(&ok);
        if (!ok || options.idleResetMs < 1)
            return usageError(
                QStringLiteral("--idle-reset needs a number of milliseconds above 0"));
    }
    if (parser.isSet(replyDelay)) {
        bool ok = false;
        options.replyDelayMs = parser.value(replyDelay).toInt(&ok);
        if (!ok || options.replyDelayMs < 0 || options.replyDelayMs > kMaxReplyDelayMs)
            return usageError(QStringLiteral("--reply-delay needs a number of milliseconds "
                                             "from 0 to %1")
                                  .arg(kMaxReplyDelayMs));
    }

    RadioSimulator radio(options);
    if (parser.isSet(image)) {
        QFile file(parser.value(image));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(file.fileName()));
        const QByteArray bytes = file.readAll();
        if (bytes.size() > 1024)
            return fail(QStringLiteral("%1 is larger than 1024 bytes").arg(file.fileName()));
        radio.setImage(bytes);
    }
    QString error;
    if (!radio.start(&error))
        return fail(error);
    // The radio's thread knows when a session ends; looking a few times a second is enough for a
    // person who wants to see what a write left behind.
    const QString savePath = parser.value(saveImage);
    int savedSessions = 0;
    const auto save = [&] {
        QSaveFile file(savePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(radio.image()) < 0 || !file.commit())
            std::fprintf(stderr, "rvk48-radio-sim: cannot write %s\n", qPrintable(savePath));
    };
    QTimer saver;
    if (!savePath.isEmpty()) {
        save();
        QObject::connect(&saver, &QTimer::timeout, [&] {
            if (radio.completedSessions() == savedSessions)
                return;
            savedSessions = radio.completedSessions();
            save();
        });
        saver.start(200);
    }
    std::printf("PORT %s\n", qPrintable(radio.portPath()));
    std::fflush(stdout);
    app.exec();
    radio.stop();
    if (!savePath.isEmpty())
        save();
    return 0;
}
