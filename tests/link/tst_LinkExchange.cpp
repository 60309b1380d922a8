// Full read and write exchanges through the real QSerialPort path against the virtual radio.

#include "LinkRig.h"

#include "app/MsgBox.h"
#include "link/ReadSequence.h"
#include "link/WriteSequence.h"
#include "radio/ValueForms.h"
#include "support/ChannelOf.h"

using namespace LinkProtocol;

namespace {

// Every frame the radio receives during a read, in order: the wake-up, a lone STX, an ACK, then a
// read request and an ACK for each of the 48 half-block addresses, then END (3 + 96 + 1 = 100
// frames).
QList<QByteArray> ExpectedReadFrames() {
    QList<QByteArray> frames{WakeFrame(), QByteArray(1, char(kStx)), QByteArray(1, char(kAck))};
    for (int address : ReadHalfAddresses()) {
        frames.append(ReadFrame(address));
        frames.append(QByteArray(1, char(kAck)));
    }
    frames.append(QByteArray(1, char(kEnd)));
    return frames;
}

// Runs one read on a fresh session; true when it completed.
// readBuffer > 0: the port takes at most that many bytes from the line at a time.
bool RunRead(LinkRig &rig, TChannelTable &staging, QList<bool> *ends = nullptr,
             int readBuffer = 0) {
    // Each call builds its own session and destroys it on return, so no state carries from one
    // read into the next.
    TReadSession session(rig.db, staging);
    // The spy is attached before the session opens, so an attempt that ends early is still
    // recorded.
    QSignalSpy ended(&session, &TLinkSession::attemptEnded);
    if (!session.openForRead())
        return false;
    // QSerialPort treats 0 as no limit; 1 makes the port take the line one byte at a time.
    session.port().setReadBufferSize(readBuffer);
    session.pressOk();
    // No attemptEnded within the bound counts as a failed read.
    if (!ended.wait(kExchangeBound))
        return false;
    // The first argument of the first emission, which tells whether the attempt succeeded.
    if (ends)
        ends->append(ended.first().first().toBool());
    // The caller gets ReadCompleted; the signal's own argument is only recorded when ends is
    // given.
    return session.ReadCompleted();
}

// The blocks a 16-channel radio exchanges: the first block, the channels, four message blocks,
// the basic settings, the model ident and the option settings.
constexpr int kBlocksExchanged = 1 + 16 + 4 + 1 + 1 + 1;

// The bar moves one step a block and is full with the last one, not before.
bool ProgressCountsEveryBlock(const QSignalSpy &progress) {
    // Only emissions whose maximum is 24 and whose position is above 0 are kept. They must be
    // exactly 1, 2, ... 24, so a skipped, repeated or early full step fails the check.
    QList<int> positions;
    for (const QList<QVariant> &change : progress)
        if (change.at(0).toInt() == kBlocksExchanged && change.at(1).toInt() > 0)
            positions.append(change.at(1).toInt());
    QList<int> expected;
    for (int block = 1; block <= kBlocksExchanged; ++block)
        expected.append(block);
    if (positions != expected)
        qWarning() << "progress positions" << positions;
    return positions == expected;
}

// True only when the attempt ended successfully, the bar's maximum was 24 and every block moved it
// one step.
bool RunWrite(LinkRig &rig, const TChannelTable &channels) {
    TWriteSession session(rig.db, channels);
    QSignalSpy ended(&session, &TLinkSession::attemptEnded);
    // Attached before open, so the first progress emission is also counted.
    QSignalSpy progress(&session, &TLinkSession::progressChanged);
    if (!session.open())
        return false;
    session.pressOk();
    if (!ended.wait(kExchangeBound))
        return false;
    return ended.first().first().toBool() && session.progressMaximum() == kBlocksExchanged &&
           ProgressCountsEveryBlock(progress);
}

} // namespace

class tst_LinkExchange : public QObject {
    Q_OBJECT
private slots:
    void readTakesWholeRadio_data();
    void readTakesWholeRadio();
    void writeThenReadGivesBackTheData_data();
    void writeThenReadGivesBackTheData();
    void replyShapesAreAccepted_data();
    void replyShapesAreAccepted();
    void modelCheck_data();
    void modelCheck();
    void otherModelAsksBeforeWriting_data();
    void otherModelAsksBeforeWriting();
    void readRefusesUnknownModel();
    void radioModelMessagesSayWhichCase_data();
    void radioModelMessagesSayWhichCase();
    void portThatCannotOpenIsReportedOnce();
    void closingWhileWorkerWaitsIsClean();
};

void tst_LinkExchange::readTakesWholeRadio_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("bandCode");
    QTest::addColumn<QString>("bandText");
    // The band code goes into the sample image, and the read must turn it into this band text.
    QTest::newRow("UHF") << "R451" << 245 << "450 - 490MHz";
    QTest::newRow("VHF") << "R151" << 242 << "136 - 174MHz";
}

void tst_LinkExchange::readTakesWholeRadio() {
    QFETCH(QString, model);
    QFETCH(int, bandCode);
    QFETCH(QString, bandText);
    // Start from the other model so that the read visibly changes it.
    LinkRig rig({}, model == "R451" ? "R151" : "R451");
    QVERIFY(rig.started);
    // The rig's radio is replaced by one that reports the row's model, so it differs from the
    // model the program has selected.
    rig.radio.reset();
    RadioSimulator::Options options;
    options.modelCode = model;
    rig.radio = std::make_unique<RadioSimulator>(options);
    QVERIFY(rig.radio->start());
    rig.radio->setImage(SampleImage(model, quint8(bandCode)));
    // The new simulator opens a new pseudo-terminal, so the program must be pointed at its path.
    rig.db.All->ComPort = rig.radio->portPath();

    TChannelTable staging(TChannelTable::kStagingColumnCount);
    TReadSession session(rig.db, staging);
    QSignalSpy progress(&session, &TLinkSession::progressChanged);
    QSignalSpy ended(&session, &TLinkSession::attemptEnded);
    // After a successful read the session asks to be closed; this is checked at the end with
    // close.wait.
    QSignalSpy close(&session, &TLinkSession::closeRequested);
    QVERIFY(session.openForRead());
    session.pressOk();
    QVERIFY(ended.wait(kExchangeBound));
    QCOMPARE(ended.first().first().toBool(), true);
    QVERIFY(session.ReadCompleted());
    QCOMPARE(rig.presenter.texts(), QStringList{rig.db.Language->ReadOk});
    QCOMPARE(rig.presenter.calls().first().kind, int(MsgBoxKind::Info));
    // The radio takes END on its own thread after attemptEnded, so comparing the frames any
    // earlier would race with it.
    QVERIFY(WaitForEndFrame(*rig.radio));
    QCOMPARE(rig.radio->frames(), ExpectedReadFrames());
    QCOMPARE(session.progressMaximum(), kBlocksExchanged);
    QCOMPARE(session.progressPosition(), kBlocksExchanged);
    QVERIFY(ProgressCountsEveryBlock(progress));
    QVERIFY(close.wait(kExchangeBound));

    const double base = model == "R451" ? 450.0 : 150.0;
    // Channel n sits at address 0x10*n and shows in row n+1. The sample's channels at 0x0010,
    // 0x0030 and 0x0100 therefore land in rows 2, 4 and 17, and row 3 (channel 2) stays empty.
    QCOMPARE(staging.RowCount(), 18);
    QCOMPARE(staging.DisplayText(TChannelTable::ColRx, 2), FormatFrequency(base + 0.05));
    QCOMPARE(staging.DisplayText(TChannelTable::ColTx, 2), FormatFrequency(base + 5.05));
    QCOMPARE(staging.DisplayText(TChannelTable::ColDecode, 2), QString("67.0"));
    QCOMPARE(staging.DisplayText(TChannelTable::ColEncode, 2), QString("D023N"));
    QCOMPARE(staging.CodeText(TChannelTable::ColPower, 2), QString("1"));
    QCOMPARE(staging.CodeText(TChannelTable::ColBandwidth, 2), QString("1"));
    QCOMPARE(staging.CodeText(TChannelTable::ColBusyLockout, 2), QString("1"));
    QVERIFY(!staging.HoldsChannel(3));
    // Channel 3 was encoded with a transmit frequency of -1, which reads back as an empty Tx cell.
    QCOMPARE(staging.DisplayText(TChannelTable::ColTx, 4), QString());
    QCOMPARE(staging.DisplayText(TChannelTable::ColDecode, 17), QString("D754I"));

    const AppState &all = *rig.db.All;
    QCOMPARE(all.ModelCode, model);
    QCOMPARE(all.Model->ModelCode, model);
    QCOMPARE(all.BandText, bandText);
    // The read replaced the program's model with the radio's, so the data count as changed.
    QVERIFY(all.Modified);
    // The message blocks at 0x0380 ("HELLO RADIO 1234") and 0x0390 ("5678") join into LineA, and
    // the one at 0x03A0 gives LineB.
    QCOMPARE(rig.db.EnMsg->LineA, QString("HELLO RADIO 12345678"));
    QCOMPARE(rig.db.EnMsg->LineB, QString("LINE TWO"));
    // These come from the basic settings at 0x03C0 and the option settings at 0x02B0 that
    // SampleImage wrote.
    QCOMPARE(rig.db.Fun->SquelchLevel, 3);
    QCOMPARE(rig.db.Fun->VoxGainLevel, 3);
    QCOMPARE(rig.db.Fun->VoiceAnnunciation, 2);
}

void tst_LinkExchange::writeThenReadGivesBackTheData_data() {
    QTest::addColumn<QString>("model");
    QTest::newRow("UHF") << "R451";
    QTest::newRow("VHF") << "R151";
}

void tst_LinkExchange::writeThenReadGivesBackTheData() {
    QFETCH(QString, model);
    LinkRig rig({}, model);
    QVERIFY(rig.started);
    const ChannelTexts texts = ChannelTexts::BuiltIn();
    // The bases differ from SampleImage's, so values already in a blank image cannot pass for
    // written ones.
    const double base = model == "R451" ? 460.0 : 160.0;
    TChannelTable channels;
    channels.ResetChannels(16, texts);
    // Only channels 1 and 16 are loaded; channels 2 to 15 stay empty after ResetChannels.
    channels.LoadChannel(TChannelTable::RowOf(1),
                         ChannelOf(base + 0.0125, base + 1.0125, "88.5", "", {1, 0, 1, 0, 1}),
                         texts);
    channels.LoadChannel(TChannelTable::RowOf(16),
                         ChannelOf(base + 0.5, -1, "", "D125I", {0, 1, 0, 1, 0}), texts);
    rig.db.EnMsg->LineA = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    rig.db.EnMsg->LineB = "SHORT LINE";
    rig.db.Fun->SquelchLevel = 7;
    rig.db.Fun->FmFunction = 0;
    // A known band is chosen so that its text can be compared after the read-back.
    SelectBand(*rig.db.All, rig.db.All->Model->Bands.first());
    const QString bandText = rig.db.All->BandText;

    QVERIFY(RunWrite(rig, channels));
    QCOMPARE(rig.presenter.texts(), QStringList{rig.db.Language->WriteOk});
    QVERIFY(WaitForEndFrame(*rig.radio));

    // The frames: wake-up, identification, acknowledge, 48 halves, end.
    const QList<QByteArray> frames = rig.radio->frames();
    // A write sends the same three opening frames, one write frame per half-block address (48) and
    // END, so 52 frames in all.
    QCOMPARE(frames.size(), 3 + 48 + 1);
    const QList<int> addresses = ReadHalfAddresses();
    const QByteArray image = rig.radio->image();
    for (int i = 0; i < 48; ++i) {
        const QByteArray frame = frames[3 + i];
        QCOMPARE(frame.size(), 12);
        // The last two addresses, 0x02B0 and 0x02B8, hold option settings and are sent with
        // kWriteOption; every other half uses kWrite.
        QCOMPARE(quint8(frame[0]), quint8(i >= 46 ? kWriteOption : kWrite));
        // Bytes 1 and 2 carry the address high byte first; 0x0380, for example, arrives as 0x03,
        // 0x80.
        QCOMPARE((quint8(frame[1]) << 8) | quint8(frame[2]), addresses[i]);
        // From byte 4 on, the frame carries the 8 data bytes, which must equal what the radio
        // stored at that address; byte 3 is not checked.
        QCOMPARE(frame.mid(4), image.mid(addresses[i], 8));
    }
    QCOMPARE(frames.last(), QByteArray(1, char(kEnd)));
    QCOMPARE(image.mid(0, 16), QByteArray(16, char(0xFF)));
    // One character per channel, channel 1 first: the used bits mark the two loaded channels, 1
    // and 16, while scan-add marks only channel 1.
    QCOMPARE(rig.db.All->ChannelUsedBits, QString("1000000000000001"));
    QCOMPARE(rig.db.All->ScanAddBits, QString("1000000000000000"));

    // Reading it back into a program whose data were reset gives the same data.
    const EmbeddedMessage written = *rig.db.EnMsg;
    rig.db.ResetRadioData();
    rig.presenter.clear();
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    QVERIFY(RunRead(rig, staging));
    QCOMPARE(rig.db.EnMsg->LineA, written.LineA);
    QCOMPARE(rig.db.EnMsg->LineB, written.LineB);
    QCOMPARE(rig.db.Fun->SquelchLevel, 7);
    QCOMPARE(rig.db.Fun->FmFunction, 0);
    QCOMPARE(rig.db.All->BandText, bandText);
    TChannelTable back;
    // The staging table is moved into a normal table, so its cells can be compared one by one with
    // the written table.
    back.TransferReadChannels(staging, 16, texts);
    // Rows 2 to 17 are channels 1 to 16; both the shown text and the stored code must survive the
    // round trip.
    for (int row = 2; row <= 17; ++row)
        for (int column = TChannelTable::ColRx; column <= TChannelTable::ColBusyLockout; ++column) {
            QCOMPARE(back.DisplayText(column, row), channels.DisplayText(column, row));
            QCOMPARE(back.CodeText(column, row), channels.CodeText(column, row));
        }
}

void tst_LinkExchange::replyShapesAreAccepted_data() {
    QTest::addColumn<bool>("stray");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("strayAfter");
    QTest::addColumn<int>("delay");
    QTest::newRow("stray byte before the wake-up answer") << true << 0 << 0 << 0 << 0;
    QTest::newRow("replies byte by byte") << false << 1 << 0 << 0 << 0;
    QTest::newRow("replies in pieces of five") << false << 5 << 0 << 0 << 0;
    // Each reply carries 30 bytes more than the request asked for.
    QTest::newRow("replies longer than asked") << false << 0 << 30 << 0 << 0;
    // A USB adapter holds every reply until its latency timer (16 ms by default) runs out.
    QTest::newRow("replies after an adapter's latency") << false << 0 << 0 << 0 << 16;
    // The noise is on the line with the reply, before the program can ask again; taken a byte
    // at a time, it reaches the program after the reply is complete, while the worker has yet
    // to take the reply, or is emptied away before the next request.
    QTest::newRow("two stray bytes after every reply") << false << 0 << 0 << 2 << 0;
}

void tst_LinkExchange::replyShapesAreAccepted() {
    QFETCH(bool, stray);
    QFETCH(int, chunk);
    QFETCH(int, extra);
    QFETCH(int, strayAfter);
    QFETCH(int, delay);
    RadioSimulator::Options options;
    options.replyDelayMs = delay;
    options.strayAfterReply = strayAfter;
    options.strayBeforeWakeAck = stray;
    options.chunkSize = chunk;
    options.extraReplyBytes = extra;
    LinkRig rig(options);
    QVERIFY(rig.started);
    rig.radio->setImage(SampleImage("R451", 244));
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    // With stray bytes after each reply, the port reads one byte at a time, which gives the timing
    // the row's comment describes.
    QVERIFY(RunRead(rig, staging, nullptr, strayAfter > 0 ? 1 : 0));
    QCOMPARE(rig.presenter.texts(), QStringList{rig.db.Language->ReadOk});
    QVERIFY(WaitForEndFrame(*rig.radio));
    // Whatever the shape of the replies, the frames must match a clean read, so no request may be
    // repeated and no extra ACK sent.
    QCOMPARE(rig.radio->frames(), ExpectedReadFrames());
    QCOMPARE(rig.db.EnMsg->LineA, QString("HELLO RADIO 12345678"));
    QCOMPARE(rig.db.EnMsg->LineB, QString("LINE TWO"));
    QCOMPARE(rig.db.Fun->SquelchLevel, 3);
    QCOMPARE(staging.DisplayText(TChannelTable::ColRx, 2), FormatFrequency(450.05));
    QCOMPARE(staging.DisplayText(TChannelTable::ColDecode, 17), QString("D754I"));
}

void tst_LinkExchange::modelCheck_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("expected");
    using C = TWriteSession::ModelCheck;
    QTest::newRow("same model") << "R451"
                                << "R451" << int(C::Proceed);
    QTest::newRow("other model, same channel count") << "R451"
                                                     << "R151" << int(C::Ask);
    QTest::newRow("unlisted code") << "R151"
                                   << "X999" << int(C::Ask);
    // R320 is added below with 32 channels, so it differs from R451 in channel count and the write
    // is refused.
    QTest::newRow("other channel count") << "R451"
                                         << "R320" << int(C::Refuse);
}

void tst_LinkExchange::modelCheck() {
    QFETCH(QString, current);
    QFETCH(QString, radio);
    QFETCH(int, expected);
    TestFolder folder;
    ProgramData db;
    db.DataModuleCreate(folder.path());
    // CheckModel only looks at the known models, so adding R320 here is enough; no port or radio
    // is involved.
    db.KnownModels->AddModel(std::make_unique<RadioModel>("R320", "RVK-48(32)", 32));
    SelectModel(*db.All, *db.KnownModels->FindModelByCode(current));
    TChannelTable channels;
    TWriteSession session(db, channels);
    QCOMPARE(int(session.CheckModel(radio)), expected);
}

void tst_LinkExchange::otherModelAsksBeforeWriting_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes writes") << int(MsgBoxResult::Yes);
    QTest::newRow("No stops") << int(MsgBoxResult::No);
}

void tst_LinkExchange::otherModelAsksBeforeWriting() {
    QFETCH(int, answer);
    RadioSimulator::Options options;
    options.modelCode = "R151";
    // The program holds R451 and the radio reports R151, a model with the same channel count, so
    // the write asks first.
    LinkRig rig(options, "R451");
    QVERIFY(rig.started);
    // The recording presenter answers the YesNo box with the row's answer.
    rig.presenter.script({answer});
    TChannelTable channels;
    channels.ResetChannels(16, ChannelTexts::BuiltIn());
    TWriteSession session(rig.db, channels);
    QSignalSpy ended(&session, &TLinkSession::attemptEnded);
    QVERIFY(session.open());
    session.pressOk();
    QVERIFY(ended.wait(kExchangeBound));
    const bool wrote = answer == MsgBoxResult::Yes;
    QCOMPARE(ended.first().first().toBool(), wrote);
    QStringList expected{rig.db.Language->Modforce};
    if (wrote)
        expected << rig.db.Language->WriteOk;
    QCOMPARE(rig.presenter.texts(), expected);
    QCOMPARE(rig.presenter.calls().first().kind, int(MsgBoxKind::YesNo));
    if (wrote)
        QVERIFY(WaitForEndFrame(*rig.radio));
    // After No, only the wake-up and the identification request reach the radio; no ACK or block
    // follows. After Yes, all 52 frames of a full write are sent.
    QCOMPARE(rig.radio->frames().size(), wrote ? 52 : 2);
    QCOMPARE(session.okEnabled(), wrote);
}

void tst_LinkExchange::readRefusesUnknownModel() {
    RadioSimulator::Options options;
    options.modelCode = "X999";
    LinkRig rig(options);
    QVERIFY(rig.started);
    // A copy, so that the model code can be compared after the failed read.
    const AppState before = *rig.db.All;
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    QList<bool> ends;
    QVERIFY(!RunRead(rig, staging, &ends));
    // The attempt ended once, and unsuccessfully.
    QCOMPARE(ends, QList<bool>{false});
    QCOMPARE(rig.presenter.texts(), QStringList{rig.db.Language->ModError});
    // The unknown model is not applied, and nothing is marked as changed.
    QCOMPARE(rig.db.All->ModelCode, before.ModelCode);
    QVERIFY(!rig.db.All->Modified);
}

// The window shows one model-error text for several cases; the key tells them apart, with the
// port that speaks and the model code the radio sent, so that rvk48ctl can say which it is.
void tst_LinkExchange::radioModelMessagesSayWhichCase_data() {
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("radioModel");
    QTest::addColumn<QString>("key");
    QTest::newRow("read, unknown model") << false << "X999"
                                         << "RadioModelUnknown";
    QTest::newRow("write, unknown model") << true << "X999"
                                          << "Modforce";
    QTest::newRow("write, other model, same channel count") << true << "R151"
                                                            << "Modforce";
    QTest::newRow("write, other channel count") << true << "R320"
                                                << "RadioModelMismatch";
}

void tst_LinkExchange::radioModelMessagesSayWhichCase() {
    QFETCH(bool, write);
    QFETCH(QString, radioModel);
    RadioSimulator::Options options;
    options.modelCode = radioModel;
    LinkRig rig(options, "R451");
    QVERIFY(rig.started);
    // Added after the rig is built, so the "other channel count" row has a known model with 32
    // channels.
    rig.db.KnownModels->AddModel(std::make_unique<RadioModel>("R320", "RVK-48(32)", 32));
    // None completes: the model message ends the attempt.
    if (write) {
        TChannelTable channels;
        channels.ResetChannels(16, ChannelTexts::BuiltIn());
        QVERIFY(!RunWrite(rig, channels));
    } else {
        TChannelTable staging(TChannelTable::kStagingColumnCount);
        QVERIFY(!RunRead(rig, staging));
    }
    const QList<ScriptedPresenter::Call> calls = rig.presenter.calls();
    // Exactly one box: the model message ends the attempt without any further message.
    QCOMPARE(calls.size(), 1);
    // The key names the case, its subject is the port that answered, and its value is the model
    // code the radio sent.
    QTEST(calls.first().key.name, "key");
    QCOMPARE(calls.first().key.subject, rig.db.All->ComPort);
    QCOMPARE(calls.first().key.value, radioModel);
}

void tst_LinkExchange::portThatCannotOpenIsReportedOnce() {
    LinkRig rig;
    // A path inside the temporary folder that was never created, so opening the port fails.
    rig.db.All->ComPort = rig.folder.file("no-such-port");
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    TReadSession session(rig.db, staging);
    QSignalSpy close(&session, &TLinkSession::closeRequested);
    QVERIFY(!session.openForRead());
    // The session asks to close even though the port never opened, and exactly one port error is
    // shown.
    QVERIFY(close.wait(kExchangeBound));
    QCOMPARE(rig.presenter.texts(), QStringList{rig.db.Language->LPortError});
}

void tst_LinkExchange::closingWhileWorkerWaitsIsClean() {
    RadioSimulator::Options options;
    // A reply is left out partway through the read, so the worker is left waiting.
    options.faults = *RadioSimulator::ParseFaults("noreply@20");
    LinkRig rig(options);
    QVERIFY(rig.started);
    rig.radio->setImage(SampleImage("R451", 244));
    const AppState before = *rig.db.All;
    const EmbeddedMessage msgBefore = *rig.db.EnMsg;
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    auto session = std::make_unique<TReadSession>(rig.db, staging);
    QVERIFY(session->openForRead());
    session->pressOk();
    // More than 20 frames on the line shows that the worker is in the middle of the exchange.
    QTRY_VERIFY_WITH_TIMEOUT(rig.radio->frames().size() > 20, kExchangeBound);
    session.reset(); // the dialog closes while the worker waits for the missing reply
    // Leaves time for anything the worker still delivers after the session is gone; none of it may
    // show a box or change the program's data.
    QTest::qWait(300);
    QVERIFY(rig.presenter.texts().isEmpty());
    QCOMPARE(rig.db.All->ModelCode, before.ModelCode);
    QCOMPARE(rig.db.All->BandText, before.BandText);
    QCOMPARE(rig.db.EnMsg->LineA, msgBefore.LineA);
    QVERIFY(!rig.db.All->Modified);
}

QTEST_GUILESS_MAIN(tst_LinkExchange)
#include "tst_LinkExchange.moc"
