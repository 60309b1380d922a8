// How the link session holds up on a real line: a window thread held up past the reply
// time-out, line errors at every step of an attempt, a cable pulled while a box is open, and a
// person who takes their time to answer. All through the real QSerialPort path.

#include "LinkRig.h"

#include "app/MsgBox.h"
#include "link/LinkWorker.h"
#include "link/ReadSequence.h"
#include "link/WriteSequence.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QScopeGuard>

#include <atomic>
#include <thread>

#include <poll.h>

using namespace LinkProtocol;

namespace {

bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

// Holds the window thread up while the radio answers chosen frames, until the reply time-out
// has passed and the reply lies waiting in the port: the expired timer and the complete reply
// then reach the program together, as after a stall of the machine.
class WindowStall {
public:
    explicit WindowStall(QList<int> frames) : m_frames(std::move(frames)) {}

    // For the radio's options; runs on the radio's thread before it answers.
    std::function<void(int)> hook() {
        return [this](int index) {
            if (m_frames.contains(index))
                stallWhileAnswering();
        };
    }
    void attach(TLinkSession *session) { m_session = session; }
    int stalls() const { return m_stalls; }

private:
    void stallWhileAnswering() {
        TLinkSession *session = m_session.load();
        if (!session)
            return;
        auto holding = std::make_shared<std::atomic<bool>>(false);
        session->windowCalls()->post([session, holding] {
            *holding = true;
            const int fd = session->port().handle();
            QElapsedTimer held;
            held.start();
            while ((held.elapsed() < 2 * kTryTime || !readable(fd)) &&
                   held.elapsed() < kExchangeBound) {
            }
        });
        // Answer only once the window thread is held, so the reply cannot be taken in time.
        QElapsedTimer waited;
        waited.start();
        while (!*holding && waited.elapsed() < kExchangeBound)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++m_stalls;
    }

    const QList<int> m_frames;
    std::atomic<TLinkSession *> m_session{nullptr};
    std::atomic<int> m_stalls{0};
};

int wakeFrames(const RadioSimulator &radio) {
    int count = 0;
    for (const QByteArray &frame : radio.frames())
        count += frame == WakeFrame() ? 1 : 0;
    return count;
}

// A read or a write session with the tables it works on.
struct Exchange {
    Exchange(LinkRig &rig, bool read) {
        channels.ResetChannels(16, ChannelTexts::BuiltIn());
        if (read)
            session = std::make_unique<TReadSession>(rig.db, staging);
        else
            session = std::make_unique<TWriteSession>(rig.db, channels);
    }
    TChannelTable staging{TChannelTable::kStagingColumnCount};
    TChannelTable channels;
    std::unique_ptr<TLinkSession> session;
};

bool openSession(TLinkSession &session, bool read) {
    return read ? static_cast<TReadSession &>(session).openForRead() : session.open();
}

} // namespace

class tst_LinkSession : public QObject {
    Q_OBJECT
private slots:
    void completeReplyOutlivesLateTimeOut_data();
    void completeReplyOutlivesLateTimeOut();
    void emptyReadOnAHealthyLineIsNoLineError_data();
    void emptyReadOnAHealthyLineIsNoLineError();
    void lineErrorEndsTheAttempt_data();
    void lineErrorEndsTheAttempt();
    void pulledCableShowsComErrorOnce();
    void failedWorkerLogsWhy();
    void pulledCableUnderOpenBoxShowsNoSecondBox();
    void shutdownStopsTheRestartTimer();
    void radioWaitsForAnAnswerAtHumanSpeed_data();
    void radioWaitsForAnAnswerAtHumanSpeed();
};

void tst_LinkSession::completeReplyOutlivesLateTimeOut_data() {
    QTest::addColumn<bool>("read");
    QTest::addColumn<QList<int>>("frames");
    // Frame 2 is the first acknowledge, 3 the first block frame.
    QTest::newRow("read") << true << QList<int>{2, 3, 50};
    QTest::newRow("write") << false << QList<int>{2, 3, 30};
}

void tst_LinkSession::completeReplyOutlivesLateTimeOut() {
    QFETCH(bool, read);
    QFETCH(QList<int>, frames);
    WindowStall stall(frames);
    RadioSimulator::Options options;
    options.onFrame = stall.hook();
    LinkRig rig(options);
    QVERIFY(rig.started);
    rig.radio->setImage(SampleImage("R451", 244));
    Exchange exchange(rig, read);
    auto &session = exchange.session;
    stall.attach(session.get());
    QSignalSpy ended(session.get(), &TLinkSession::attemptEnded);
    QVERIFY(openSession(*session, read));
    session->pressOk();
    QVERIFY(ended.wait(kExchangeBound));
    QCOMPARE(stall.stalls(), frames.size());
    QCOMPARE(ended.first().first().toBool(), true);
    QCOMPARE(rig.presenter.texts(),
             QStringList{read ? rig.db.Language->ReadOk : rig.db.Language->WriteOk});
    stall.attach(nullptr);
}

void tst_LinkSession::emptyReadOnAHealthyLineIsNoLineError_data() {
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("error");
    QTest::newRow("read, read error") << true << int(QSerialPort::ReadError);
    QTest::newRow("write, read error") << false << int(QSerialPort::ReadError);
    QTest::newRow("write, resource error") << false << int(QSerialPort::ResourceError);
}

// The port reports an error when it was woken for bytes that were taken before its own read
// (the time-out's look at the port, or the input emptied before a request). The line is still
// there: the exchange goes on and completes.
void tst_LinkSession::emptyReadOnAHealthyLineIsNoLineError() {
    QFETCH(bool, read);
    QFETCH(int, error);
    std::atomic<TLinkSession *> target{nullptr};
    std::atomic<int> reported{0};
    RadioSimulator::Options options;
    options.onFrame = [&](int index) {
        TLinkSession *session = target.load();
        if (!session || (index != 2 && index != 20))
            return;
        session->windowCalls()->post([session, error, &reported] {
            emit session->port().errorOccurred(QSerialPort::SerialPortError(error));
            ++reported;
        });
    };
    LinkRig rig(options);
    QVERIFY(rig.started);
    rig.radio->setImage(SampleImage("R451", 244));
    Exchange exchange(rig, read);
    auto &session = exchange.session;
    target = session.get();
    QSignalSpy ended(session.get(), &TLinkSession::attemptEnded);
    QVERIFY(openSession(*session, read));
    session->pressOk();
    QVERIFY(ended.wait(kExchangeBound));
    target = nullptr;
    QCOMPARE(ended.first().first().toBool(), true);
    QCOMPARE(reported.load(), 2);
    QCOMPARE(rig.presenter.texts(),
             QStringList{read ? rig.db.Language->ReadOk : rig.db.Language->WriteOk});
    QCOMPARE(wakeFrames(*rig.radio), 1);
    QVERIFY(session->isPortOpen());
}

void tst_LinkSession::lineErrorEndsTheAttempt_data() {
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("faults");
    QTest::addColumn<int>("boxKind"); // of the one ComError shown
    // A read restarts silently after its first line error: a hang-up at the wake-up uses that
    // allowance up, so the line error under test is a later one.
    QTest::newRow("write, pause after OK") << false << "pause"
                                           << "" << int(MsgBoxKind::Info);
    QTest::newRow("write, silent wait") << false << "silent"
                                        << "nowake" << int(MsgBoxKind::Info);
    // The first block went out: the radio may hold part of the data, and the box says so.
    QTest::newRow("write, Retry delay") << false << "retry"
                                        << "noreply@3" << int(MsgBoxKind::RetryCancel);
    QTest::newRow("read, silent wait") << true << "silent"
                                       << "hangup@0,nowake" << int(MsgBoxKind::Info);
    QTest::newRow("read, Retry delay") << true << "retry"
                                       << "hangup@0,noreply@3" << int(MsgBoxKind::RetryCancel);
}

// Whatever step is pending when the line goes, the attempt ends: OK usable again, phase 5, one
// ComError, and nothing of the cancelled steps comes later.
void tst_LinkSession::lineErrorEndsTheAttempt() {
    QFETCH(bool, read);
    QFETCH(QString, step);
    QFETCH(QString, faults);
    QFETCH(int, boxKind);
    RadioSimulator::Options options;
    options.faults = *RadioSimulator::ParseFaults(faults);
    LinkRig rig(options);
    QVERIFY(rig.started);
    rig.presenter.script({MsgBoxResult::Retry});
    Exchange exchange(rig, read);
    auto &session = exchange.session;
    QSignalSpy ended(session.get(), &TLinkSession::attemptEnded);
    QVERIFY(openSession(*session, read));
    session->pressOk();

    const int wakes = read ? 2 : 1;
    if (step == "silent") {
        // The wake-up went unanswered: the report is due 2.5 s after the time-out.
        QTRY_VERIFY_WITH_TIMEOUT(wakeFrames(*rig.radio) == wakes &&
                                     session->phase() == TLinkSession::Phase::Finished,
                                 kExchangeBound);
        QVERIFY(rig.presenter.calls().isEmpty());
    } else if (step == "retry") {
        // Retry was chosen: the new attempt is due 1 s later.
        QTRY_VERIFY_WITH_TIMEOUT(rig.presenter.calls().size() == 1, kExchangeBound);
    }
    QVERIFY(ended.isEmpty());
    rig.radio->unplug();
    QVERIFY(ended.wait(kExchangeBound));

    QCOMPARE(ended.first().first().toBool(), false);
    QVERIFY(session->okEnabled());
    QCOMPARE(session->phase(), TLinkSession::Phase::Finished);
    const bool partial = QLatin1String(QTest::currentDataTag()) == "write, Retry delay";
    const QString comError =
        partial ? rig.db.Language->ComError + QLatin1Char('\n') + rig.db.Language->WritePartial
                : rig.db.Language->ComError;
    const QList<QPair<QString, int>> boxes{{comError, boxKind}};
    QCOMPARE(boxesOf(rig.presenter), boxes);
    // Past the moment the cancelled report or restart would have come.
    QTest::qWait(kHeadTimeReportDelay + 500);
    QCOMPARE(boxesOf(rig.presenter), boxes);
    QCOMPARE(ended.size(), 1);
    QVERIFY(session->okEnabled());
}

void tst_LinkSession::pulledCableShowsComErrorOnce() {
    RadioSimulator::Options options;
    options.faults = *RadioSimulator::ParseFaults("unplug@20");
    LinkRig rig(options);
    QVERIFY(rig.started);
    rig.radio->setImage(SampleImage("R451", 244));
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    TReadSession session(rig.db, staging);
    QSignalSpy ended(&session, &TLinkSession::attemptEnded);
    QVERIFY(session.openForRead());
    session.pressOk();
    // The first line error restarts the read silently; the port does not come back.
    QVERIFY(ended.wait(kExchangeBound));
    QCOMPARE(ended.first().first().toBool(), false);
    const QList<QPair<QString, int>> boxes{{rig.db.Language->ComError, MsgBoxKind::Info}};
    QCOMPARE(boxesOf(rig.presenter), boxes);
    QVERIFY(session.okEnabled());
    QVERIFY(!session.ReadCompleted());
    QVERIFY(!rig.db.All->Modified);
}

// The user is shown the usual ComError; why the worker stopped goes to the link's log.
void tst_LinkSession::failedWorkerLogsWhy() {
    RadioSimulator::Options options;
    options.faults = *RadioSimulator::ParseFaults("hangup@6"); // a block of the write
    LinkRig rig(options);
    QVERIFY(rig.started);
    QLoggingCategory::setFilterRules(QStringLiteral("rvk48.link.info=true"));
    const auto rules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    QTest::ignoreMessage(
        QtInfoMsg, QRegularExpression(QStringLiteral("^the exchange with .+ ended: no reply$")));
    Exchange exchange(rig, false);
    auto &session = exchange.session;
    QSignalSpy ended(session.get(), &TLinkSession::attemptEnded);
    QVERIFY(openSession(*session, false));
    session->pressOk();
    QVERIFY(ended.wait(kExchangeBound));
    QCOMPARE(ended.first().first().toBool(), false);
    // Blocks had gone out: the warning that the radio must be written again.
    const QList<QPair<QString, int>> boxes{
        {rig.db.Language->ComError + QLatin1Char('\n') + rig.db.Language->WritePartial,
         MsgBoxKind::Warning}};
    QCOMPARE(boxesOf(rig.presenter), boxes);
    // The log keeps the message's key and what went wrong on the line.
    QVERIFY2(session->failureReason().startsWith(QStringLiteral("ComError: the line was lost")),
             qPrintable(session->failureReason()));
}

void tst_LinkSession::pulledCableUnderOpenBoxShowsNoSecondBox() {
    RadioSimulator::Options options;
    options.faults = *RadioSimulator::ParseFaults("noreply@3");
    LinkRig rig(options);
    QVERIFY(rig.started);
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    TReadSession session(rig.db, staging);
    // While the Retry/Cancel box is open the cable is pulled; the user looks on for a while
    // (longer than the automatic restart takes), then chooses Cancel.
    bool portClosed = false;
    rig.presenter.setHook([&](const ScriptedPresenter::Call &call) {
        if (call.kind != MsgBoxKind::RetryCancel)
            return;
        rig.radio->unplug();
        portClosed = QTest::qWaitFor([&] { return !session.isPortOpen(); }, kExchangeBound);
        QTest::qWait(kReTime + 500);
    });
    QSignalSpy ended(&session, &TLinkSession::attemptEnded);
    QVERIFY(session.openForRead());
    session.pressOk();
    QVERIFY(ended.wait(kExchangeBound));
    QVERIFY(portClosed);
    QCOMPARE(ended.first().first().toBool(), false);
    const QList<QPair<QString, int>> boxes{{rig.db.Language->ComError, MsgBoxKind::RetryCancel}};
    QCOMPARE(boxesOf(rig.presenter), boxes);
    QVERIFY(session.okEnabled());
}

void tst_LinkSession::shutdownStopsTheRestartTimer() {
    RadioSimulator::Options options;
    options.faults = *RadioSimulator::ParseFaults("hangup@3");
    LinkRig rig(options);
    QVERIFY(rig.started);
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    TReadSession session(rig.db, staging);
    // The dialog closes the moment the silent restart has been scheduled.
    bool restartWasDue = false;
    connect(&session, &TLinkSession::phaseChanged, this, [&](TLinkSession::Phase phase) {
        if (phase == TLinkSession::Phase::Finished && session.ReTime.isActive()) {
            restartWasDue = true;
            session.shutdown();
        }
    });
    QVERIFY(session.openForRead());
    session.pressOk();
    QTRY_VERIFY_WITH_TIMEOUT(restartWasDue, kExchangeBound);
    QVERIFY(!session.ReTime.isActive());
    QTest::qWait(kReTime + 300);
    QVERIFY(!session.isPortOpen());
    QCOMPARE(wakeFrames(*rig.radio), 1);
    QVERIFY(rig.presenter.calls().isEmpty());
}

void tst_LinkSession::radioWaitsForAnAnswerAtHumanSpeed_data() {
    QTest::addColumn<QList<int>>("answers");
    QTest::newRow("Yes after a while") << QList<int>{MsgBoxResult::Yes};
    // No, then a new dialog at once: the radio is still awake from the first wake-up.
    QTest::newRow("No, then again Yes") << QList<int>{MsgBoxResult::No, MsgBoxResult::Yes};
}

void tst_LinkSession::radioWaitsForAnAnswerAtHumanSpeed() {
    QFETCH(QList<int>, answers);
    RadioSimulator::Options options;
    options.modelCode = "R151";
    LinkRig rig(options, "R451");
    QVERIFY(rig.started);
    rig.presenter.script(answers);
    rig.presenter.setHook([](const ScriptedPresenter::Call &call) {
        if (call.kind == MsgBoxKind::YesNo)
            QTest::qWait(1500); // reading the question
    });
    TChannelTable channels;
    channels.ResetChannels(16, ChannelTexts::BuiltIn());
    QList<bool> ends;
    for (int attempt = 0; attempt < answers.size(); ++attempt) {
        TWriteSession session(rig.db, channels);
        QSignalSpy ended(&session, &TLinkSession::attemptEnded);
        QVERIFY(session.open());
        session.pressOk();
        QVERIFY(ended.wait(kExchangeBound));
        ends.append(ended.first().first().toBool());
    }
    QCOMPARE(ends.last(), true);
    QStringList expected(answers.size(), rig.db.Language->Modforce);
    expected << rig.db.Language->WriteOk;
    QCOMPARE(rig.presenter.texts(), expected);
    QVERIFY(WaitForEndFrame(*rig.radio));
}

QTEST_GUILESS_MAIN(tst_LinkSession)
#include "tst_LinkSession.moc"
