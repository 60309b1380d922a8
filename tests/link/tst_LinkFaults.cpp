// Every fault of the virtual radio at frame positions of a read and of a write: the program shows
// exactly the expected messages, a failed read leaves the program's data alone, and a retry
// completes the exchange.
//
// CI runs each fault at the first, a middle and the last frame. RVK48_FAULTS=full runs every
// frame position, RVK48_LINE_SPEED=1 paces the radio at the real line speed (scripts/faults.sh).

#include "LinkRig.h"

#include "app/MsgBox.h"
#include "link/ReadSequence.h"
#include "link/WriteSequence.h"
#include "support/ChannelOf.h"

using namespace LinkProtocol;

namespace {

// Frames of a session that the radio answers: wake-up 0, identification 1, first acknowledge 2,
// then a read takes R and acknowledge in turn, a write one W or Y frame per half.
constexpr int kLastReadFrame = 2 + 48 * 2;
constexpr int kFirstWriteFrame = 3; // after the wake-up, the identification and its acknowledge
constexpr int kLastWriteFrame = 2 + 48;

bool fullMatrix() {
    return qEnvironmentVariable("RVK48_FAULTS") == QLatin1String("full");
}
bool lineSpeed() {
    return qEnvironmentVariableIntValue("RVK48_LINE_SPEED") != 0;
}

QList<int> positions(QList<int> all) {
    if (fullMatrix() || all.size() <= 3)
        return all;
    return {all.first(), all[all.size() / 2], all.last()};
}

QList<int> range(int first, int last, int step = 1) {
    QList<int> list;
    for (int k = first; k <= last; k += step)
        list.append(k);
    return list;
}

void addCases(bool read) {
    QTest::addColumn<QString>("fault");
    const int last = read ? kLastReadFrame : kLastWriteFrame;
    QTest::newRow("nowake") << QString("nowake");
    QTest::newRow("model") << QString(read ? "model=X999" : "model=R151");
    for (const char *kind : {"noreply", "short", "hangup"})
        for (int k : positions(range(0, last)))
            QTest::addRow("%s@%d", kind, k) << QString("%1@%2").arg(kind).arg(k);
    // Acknowledge frames: the wake-up answer and every acknowledge exchange.
    QList<int> acks{0};
    acks += read ? range(2, last, 2) : QList<int>{2};
    for (int k : positions(acks))
        QTest::addRow("badack@%d", k) << QString("badack@%1").arg(k);
}

struct Expectation {
    QList<QPair<QString, int>> boxes; // text, kind
    bool retry = false;               // the failure offers Retry, and the test takes it
    bool newSession = false;          // read: the dialog is left and opened again
    bool pressAgain = false;          // write: OK is pressed again
};

} // namespace

class tst_LinkFaults : public QObject {
    Q_OBJECT
private slots:
    void readFaults_data() { addCases(true); }
    void readFaults();
    void writeFaults_data() { addCases(false); }
    void writeFaults();
};

void tst_LinkFaults::readFaults() {
    QFETCH(QString, fault);
    RadioSimulator::Options options;
    options.modelCode = "R151";
    options.lineSpeed = lineSpeed();
    options.faults = *RadioSimulator::ParseFaults(fault);
    LinkRig rig(options, "R451");
    QVERIFY(rig.started);
    rig.radio->setImage(SampleImage("R151", 242));
    const TLanguage &text = *rig.db.Language;
    const auto kind = options.faults.first().kind;
    const int frame = options.faults.first().frame;
    using K = RadioSimulator::Fault::Kind;

    Expectation expect;
    if (kind == K::Model) {
        expect.boxes = {{text.ModError, MsgBoxKind::Info}};
        expect.newSession = true;
    } else if (kind == K::HangUp) {
        expect.boxes = {}; // the first line error restarts the read without a word
    } else if (kind == K::BadAck && frame >= 2) {
        expect.boxes = {{text.ComError, MsgBoxKind::Info}};
        expect.newSession = true;
    } else {
        expect.boxes = {{text.ComError, MsgBoxKind::RetryCancel}};
        expect.retry = true;
    }
    if (expect.retry)
        rig.presenter.script({MsgBoxResult::Retry});

    const AppState before = *rig.db.All;
    const FunctionSettings funBefore = *rig.db.Fun;
    const EmbeddedMessage msgBefore = *rig.db.EnMsg;
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    {
        TReadSession session(rig.db, staging);
        QSignalSpy ended(&session, &TLinkSession::attemptEnded);
        QVERIFY(session.openForRead());
        session.pressOk();
        QVERIFY(ended.wait(kExchangeBound));
        const bool completed = ended.first().first().toBool();
        QCOMPARE(completed, !expect.newSession);
        if (!completed) {
            // A failed read leaves every piece of the program's data as it was.
            QCOMPARE(boxesOf(rig.presenter), expect.boxes);
            QCOMPARE(rig.db.All->ModelCode, before.ModelCode);
            QCOMPARE(rig.db.All->Model, before.Model);
            QCOMPARE(rig.db.All->ChannelCount, before.ChannelCount);
            QCOMPARE(rig.db.All->BandText, before.BandText);
            QCOMPARE(rig.db.All->BandLow, before.BandLow);
            QCOMPARE(rig.db.All->Modified, false);
            QCOMPARE(rig.db.EnMsg->LineA, msgBefore.LineA);
            QCOMPARE(rig.db.Fun->SquelchLevel, funBefore.SquelchLevel);
            QCOMPARE(rig.db.Fun->VoxGainLevel, funBefore.VoxGainLevel);
            QVERIFY(!session.ReadCompleted());
        }
    }
    if (expect.newSession) {
        TReadSession session(rig.db, staging);
        QSignalSpy ended(&session, &TLinkSession::attemptEnded);
        QVERIFY(session.openForRead());
        session.pressOk();
        QVERIFY(ended.wait(kExchangeBound));
        QVERIFY(ended.first().first().toBool());
    }
    expect.boxes.append({text.ReadOk, MsgBoxKind::Info});
    QCOMPARE(boxesOf(rig.presenter), expect.boxes);
    QCOMPARE(rig.db.All->ModelCode, QString("R151"));
    QCOMPARE(rig.db.All->BandText, QString("136 - 174MHz"));
    QCOMPARE(rig.db.EnMsg->LineB, QString("LINE TWO"));
    QVERIFY(rig.db.All->Modified);
}

void tst_LinkFaults::writeFaults() {
    QFETCH(QString, fault);
    RadioSimulator::Options options;
    options.lineSpeed = lineSpeed();
    options.faults = *RadioSimulator::ParseFaults(fault);
    LinkRig rig(options, "R451");
    QVERIFY(rig.started);
    const TLanguage &text = *rig.db.Language;
    const auto kind = options.faults.first().kind;
    const int frame = options.faults.first().frame;
    using K = RadioSimulator::Fault::Kind;

    // From the first block on, a failure also says that the radio may hold part of the data.
    const bool partial = kind != K::Model && kind != K::NoWake && frame > kFirstWriteFrame - 1;
    const QString comError =
        partial ? text.ComError + QLatin1Char('\n') + text.WritePartial : text.ComError;
    Expectation expect;
    if (kind == K::Model) {
        expect.boxes = {{text.Modforce, MsgBoxKind::YesNo}};
        rig.presenter.script({MsgBoxResult::Yes});
    } else if (kind == K::HangUp || (kind == K::BadAck && frame >= 2)) {
        expect.boxes = {{comError, partial ? MsgBoxKind::Warning : MsgBoxKind::Info}};
        expect.pressAgain = true;
    } else {
        expect.boxes = {{comError, MsgBoxKind::RetryCancel}};
        rig.presenter.script({MsgBoxResult::Retry});
    }

    const ChannelTexts texts = ChannelTexts::BuiltIn();
    TChannelTable channels;
    channels.ResetChannels(16, texts);
    channels.LoadChannel(TChannelTable::RowOf(5),
                         ChannelOf(455.5, 456.5, "100.0", "", {1, 1, 0, 0, 1}), texts);
    rig.db.EnMsg->LineA = "FAULT MATRIX";
    TWriteSession session(rig.db, channels);
    QSignalSpy ended(&session, &TLinkSession::attemptEnded);
    QVERIFY(session.open());
    session.pressOk();
    QVERIFY(ended.wait(kExchangeBound));
    if (expect.pressAgain) {
        QCOMPARE(ended.first().first().toBool(), false);
        QCOMPARE(boxesOf(rig.presenter), expect.boxes);
        QVERIFY(session.okEnabled());
        ended.clear();
        session.pressOk();
        QVERIFY(ended.wait(kExchangeBound));
    }
    QCOMPARE(ended.last().first().toBool(), true);
    expect.boxes.append({text.WriteOk, MsgBoxKind::Info});
    QCOMPARE(boxesOf(rig.presenter), expect.boxes);
    QVERIFY(session.okEnabled());

    // The radio holds what was written.
    BlockCodec codec;
    Block block{};
    codec.EncodeMessage(block, "FAULT MATRIX");
    const QByteArray image = rig.radio->image();
    QCOMPARE(image.mid(0x0380, 16), QByteArray(reinterpret_cast<const char *>(block.data()), 16));
    QCOMPARE(image.mid(0x0050, 4), QByteArray("\x00\x00\x55\x45", 4));
}

QTEST_GUILESS_MAIN(tst_LinkFaults)
#include "tst_LinkFaults.moc"
