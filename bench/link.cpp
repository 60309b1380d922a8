// A full read and a full write against the virtual radio paced at the real line speed, each
// timed from the OK press to the completion message, beside the protocol floor: the fixed
// pauses plus the line time of every byte at 9600 baud 8N2, plus the reply delay once per reply.
// Measured with replies at once and with replies held back as a USB adapter's latency timer
// holds them (16 ms by default), which is what low-latency mode saves.
// With --echo the radio sits behind a one-wire cable that returns every byte sent.
//   bench_link [--echo] [ROUNDS] [DELAY_MS...]     (defaults: 3 rounds, delays 0 and 16)

#include "BenchPlan.h"
#include "app/Catalogue.h"
#include "app/MsgBox.h"
#include "link/LinkProtocol.h"
#include "link/ReadSequence.h"
#include "link/WriteSequence.h"
#include "radio/ChannelTable.h"
#include "radio/ChannelTexts.h"
#include "radio/ProgramData.h"
#include "sim/RadioSimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <optional>

using namespace LinkProtocol;

namespace {

constexpr int kHalves = 48;

// Notes when the completion message comes; answers OK.
class ClockPresenter : public MsgBoxPresenter {
public:
    int present(const MsgKey &key, const QString &, const QString &text, int) override {
        if (!elapsed)
            elapsed = timer.nsecsElapsed() / 1e6;
        lastKey = key.name;
        last = text;
        return MsgBoxResult::Ok;
    }
    QElapsedTimer timer;
    double elapsed = 0;
    QString lastKey;
    QString last;
};

struct Floor {
    double pauses;
    int bytes;
    int replies;
    int delayMs = 0;
    double total() const { return pauses + bytes * kByteTimeMs + replies * delayMs; }
};

Floor readFloor() {
    const int releases = 1 + 2 * kHalves; // first acknowledge, then R and acknowledge per half
    const double pauses = kPauseBeforeWake + kPauseAfterWakeStx + 6 * kPauseBetweenLetters +
                          kPauseBeforeIdentRequest + kPauseBeforeWorker +
                          releases * kPauseBeforeReadRelease;
    const int sent = 8 + 1 + 1 + kHalves * (kReadFrameSize + 1) + 1;
    const int received = 1 + kIdentSize + 1 + kHalves * (kReadReplySize + 1);
    return {pauses, sent + received, 3 + 2 * kHalves};
}

Floor writeFloor() {
    const double pauses = kWritePauseOnOk + kWritePauseAfterFlush + kPauseAfterWakeStx +
                          6 * kPauseBetweenLetters + kPauseBeforeIdentRequest + kPauseBeforeWorker +
                          kHalves * kPauseAfterWriteReply;
    const int sent = 8 + 1 + 1 + kHalves * kWriteFrameSize + 1;
    const int received = 1 + kIdentSize + 1 + kHalves;
    return {pauses, sent + received, 3 + kHalves};
}

double timeExchange(TLinkSession &session, ClockPresenter &presenter, bool read) {
    QEventLoop loop;
    QObject::connect(&session, &TLinkSession::attemptEnded, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    const bool opened = read ? static_cast<TReadSession &>(session).openForRead() : session.open();
    if (!opened)
        return -1;
    presenter.elapsed = 0;
    presenter.timer.start();
    session.pressOk();
    loop.exec();
    session.shutdown();
    return presenter.elapsed;
}

void print(const char *name, double measured, Floor floor, int delayMs) {
    floor.delayMs = delayMs;
    std::printf("%-6s delay %2d ms  measured %8.1f ms   floor %8.1f ms (pauses %.0f ms + %d bytes "
                "x %.3f ms + %d replies x %d ms)   ratio %.3f\n",
                name, delayMs, measured, floor.total(), floor.pauses, floor.bytes, kByteTimeMs,
                floor.replies, delayMs, measured / floor.total());
}

struct Best {
    double read = 1e9;
    double write = 1e9;
};

// Writes the channels into a radio whose replies wait delayMs, reads them back, `rounds` times;
// the best of each. Nothing when an exchange failed.
std::optional<Best> measure(ProgramData &db, ClockPresenter &presenter,
                            const TChannelTable &channels, int delayMs, int rounds, bool echo) {
    RadioSimulator::Options options;
    options.lineSpeed = true;
    options.echo = echo;
    options.replyDelayMs = delayMs;
    RadioSimulator radio(options);
    QString error;
    if (!radio.start(&error)) {
        std::fprintf(stderr, "bench_link: %s\n", qPrintable(error));
        return std::nullopt;
    }
    db.All->ComPort = radio.portPath();
    Best best;
    for (int round = 0; round < std::max(rounds, 1); ++round) {
        TWriteSession writer(db, channels);
        const double write = timeExchange(writer, presenter, false);
        if (presenter.lastKey != QLatin1String("WriteOk") || write <= 0) {
            std::fprintf(stderr, "bench_link: the write failed (%s)\n", qPrintable(presenter.last));
            return std::nullopt;
        }
        TChannelTable staging(TChannelTable::kStagingColumnCount);
        TReadSession reader(db, staging);
        const double read = timeExchange(reader, presenter, true);
        if (presenter.lastKey != QLatin1String("ReadOk") || read <= 0) {
            std::fprintf(stderr, "bench_link: the read failed (%s)\n", qPrintable(presenter.last));
            return std::nullopt;
        }
        std::printf("delay %d ms, round %d: read %.1f ms, write %.1f ms\n", delayMs, round + 1,
                    read, write);
        best.read = std::min(best.read, read);
        best.write = std::min(best.write, write);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    ProgramData db;
    db.DataModuleCreate(folder.path() + QLatin1Char('/'));
    const RadioModel *model = db.KnownModels->FindModelByCode(QStringLiteral("R451"));
    SelectModel(*db.All, *model);
    SelectBand(*db.All, model->DefaultBand);
    ClockPresenter presenter;
    SetMsgBoxPresenter(&presenter);

    const ChannelTexts texts = ChannelTexts::BuiltIn();
    TChannelTable channels;
    channels.ResetChannels(16, texts);
    LoadBenchPlan(channels, 16,
                  {45000000, 45500000, 50000, Tone::Dcs(0x023, false), {1, 0, 0, 1, 0}}, texts);
    db.EnMsg->LineA = QStringLiteral("RVK-48 BENCHMARK");

    QStringList args = app.arguments().mid(1);
    const bool echo = args.removeAll(QStringLiteral("--echo")) > 0;
    if (echo)
        std::printf("through a cable that returns every byte sent\n");
    const int rounds = args.isEmpty() ? 3 : args.first().toInt();
    QList<int> delays;
    for (const QString &arg : args.mid(1))
        delays << arg.toInt();
    if (delays.isEmpty())
        delays = {0, 16};
    QList<Best> results;
    for (int delay : delays) {
        const auto best = measure(db, presenter, channels, delay, rounds, echo);
        if (!best)
            return 1;
        results << *best;
    }
    for (qsizetype i = 0; i < delays.size(); ++i) {
        print("read", results[i].read, readFloor(), delays[i]);
        print("write", results[i].write, writeFloor(), delays[i]);
    }
    SetMsgBoxPresenter(nullptr);
    return 0;
}
