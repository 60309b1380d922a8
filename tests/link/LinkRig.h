#pragma once

// A test bench for the link: a fresh data module in a temporary folder, a recording message-box
// presenter and an in-process virtual radio on a pseudo-terminal.

#include "QtRaceSuppressions.h"
#include "app/Catalogue.h"
#include "link/LinkProtocol.h"
#include "radio/BlockCodec.h"
#include "radio/ChannelTable.h"
#include "radio/ChannelTexts.h"
#include "radio/ProgramData.h"
#include "sim/RadioSimulator.h"
#include "support/ChannelOf.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

struct LinkRig {
    explicit LinkRig(RadioSimulator::Options options = {}, const QString &model = "R451") {
        db.DataModuleCreate(folder.path());
        const RadioModel *m = db.KnownModels->FindModelByCode(model);
        SelectModel(*db.All, *m);
        SelectBand(*db.All, m->DefaultBand);
        options.modelCode = options.modelCode.isEmpty() ? model : options.modelCode;
        radio = std::make_unique<RadioSimulator>(options);
        QString error;
        started = radio->start(&error);
        db.All->ComPort = radio->portPath();
    }

    TestFolder folder;
    ProgramData db;
    ScriptedPresenter presenter;
    std::unique_ptr<RadioSimulator> radio;
    bool started = false;
};

// Generous: the protocol's own time-outs are the only short times.
constexpr int kExchangeBound = 30000;

inline QList<int> ReadHalfAddresses() {
    QList<int> addresses;
    for (int a = 0x0000; a <= 0x0108; a += 8)
        addresses.append(a);
    for (int a = 0x0380; a <= 0x03D8; a += 8)
        addresses.append(a);
    addresses << 0x02B0 << 0x02B8;
    return addresses;
}

inline QByteArray WakeFrame() {
    return QByteArray("\x02PROGRAM");
}

// A radio holding three channels, a message, settings and its model ident.
inline QByteArray SampleImage(const QString &modelCode, quint8 bandCode) {
    QByteArray image = RadioSimulator::BlankImage(modelCode, bandCode);
    BlockCodec codec;
    Block block{};
    auto put = [&](int address) {
        image.replace(address, 16, reinterpret_cast<const char *>(block.data()), 16);
    };
    const double base = modelCode == "R151" ? 150.0 : 450.0;
    codec.EncodeChannel(block,
                        ChannelOf(base + 0.05, base + 5.05, "67.0", "D023N", {1, 1, 0, 0, 1}));
    put(0x0010);
    codec.EncodeChannel(block, ChannelOf(base + 1.0, -1, "", "", {0, 0, 1, 1, 0}));
    put(0x0030);
    codec.EncodeChannel(block,
                        ChannelOf(base + 2.5, base + 2.5, "D754I", "250.3", {0, 0, 0, 0, 0}));
    put(0x0100);
    codec.EncodeMessage(block, "HELLO RADIO 1234");
    put(0x0380);
    codec.EncodeMessage(block, "5678");
    put(0x0390);
    codec.EncodeMessage(block, "LINE TWO");
    put(0x03A0);
    FunctionSettings fun;
    fun.BatterySave = 1;
    fun.ClewVoice = 0;
    fun.SquelchLevel = 3;
    fun.SideKey = 2;
    fun.TxTimeOut = 4;
    fun.Voice = 0;
    fun.VoiceAnnunciation = 2;
    fun.Scan = 1;
    fun.VoxFunction = 1;
    fun.VoxGainLevel = 3;
    codec.EncodeBasicSettings(block, fun);
    put(0x03C0);
    codec.EncodeOptionSettings(block, fun);
    put(0x02B0);
    return image;
}

// The message boxes shown so far, as (text, kind).
inline QList<QPair<QString, int>> boxesOf(const ScriptedPresenter &presenter) {
    QList<QPair<QString, int>> boxes;
    for (const auto &call : presenter.calls())
        boxes.append({call.text, call.kind});
    return boxes;
}

// The radio takes the end command on its own thread, a moment after the program has sent it.
inline bool WaitForEndFrame(const RadioSimulator &radio, int sessions = 1) {
    return QTest::qWaitFor([&] { return radio.completedSessions() >= sessions; }, kExchangeBound);
}
