#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// A virtual radio on a pseudo-terminal: answers the wake-up, identification, acknowledge, read,
// write and end frames from a 1 KB memory image, records every frame it receives, and can pace
// its bytes at the real line speed and inject faults. Runs on a thread of its own; the tests run
// it in-process, rvk48-radio-sim runs it as a program.
//
// The port to open is a symbolic link that stays put: after a simulated hang-up the radio comes
// back on a new pseudo-terminal behind the same link.
class RadioSimulator {
public:
    struct Fault {
        // HangUp: the line drops and the radio comes back at once; Unplug: it stays away.
        // BadEcho: through an echoing cable, the echo of the frame comes back changed.
        enum class Kind { NoWake, Model, NoReply, Short, BadAck, HangUp, Unplug, BadEcho };
        Kind kind = Kind::NoReply;
        int frame = 0;     // frame index within a session: 0 wake-up, 1 identification, ...
        QString modelCode; // Kind::Model: the code to report
    };

    struct Options {
        QString modelCode;      // empty: R451
        int bandCode = -1;      // -1: the model's usual band
        bool lineSpeed = false; // 9600 baud, 11 bits a byte, both ways
        // Every reply waits this long before its first byte goes out, as behind a USB adapter
        // that gathers received bytes until its latency timer runs out.
        int replyDelayMs = 0;
        // > 0: replies go out in pieces of this size, each once the program has taken the one
        // before it (or after a short gap, when the program is held up).
        int chunkSize = 0;
        int extraReplyBytes = 0;
        bool strayBeforeWakeAck = false;
        // A one-wire cable: every byte the program sends comes straight back to it, and the
        // radio answers as well.
        bool echo = false;
        // TX joined to RX and no radio: every byte comes back and nothing answers.
        bool loopback = false;
        // Bytes of noise sent right behind every reply in a session.
        int strayAfterReply = 0;
        int idleResetMs = kIdleResetMs;
        QList<Fault> faults; // each fires once
        QString logPath;     // every received frame as a line of hex
        // Called on the radio's thread when frame `index` of a session has come, before it is
        // answered.
        std::function<void(int index)> onFrame;
    };

    // A radio left alone this long goes back to sleep. Long enough for a person to answer a
    // question between the identification and the first block.
    static constexpr int kIdleResetMs = 5000;

    RadioSimulator();
    explicit RadioSimulator(Options options);
    ~RadioSimulator();
    RadioSimulator(const RadioSimulator &) = delete;
    RadioSimulator &operator=(const RadioSimulator &) = delete;

    bool start(QString *error = nullptr);
    void stop();
    // Pulls the cable: the port goes away for good. Returns once it has.
    void unplug();

    // The path a program opens.
    QString portPath() const;

    QByteArray image() const;
    void setImage(const QByteArray &image);
    // A blank radio: all 0xFF except the model ident block of its model and band.
    static QByteArray BlankImage(const QString &modelCode, int bandCode);

    QList<QByteArray> frames() const;
    void clearFrames();
    int completedSessions() const; // end commands received

    // "nowake", "model=CODE", "noreply@K", "short@K", "badack@K", "hangup@K", "unplug@K",
    // "badecho@K"; comma-separated.
    static std::optional<QList<Fault>> ParseFaults(const QString &list, QString *error = nullptr);
    static QString FaultName(Fault::Kind kind);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
