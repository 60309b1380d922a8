#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

// The frames, addresses and pauses of the exchange with the radio. Shared by the link session,
// the read and write sequences and the virtual radio, so each value is named once.
namespace LinkProtocol {

constexpr quint8 kStx = 0x02;         // wake-up start and identification request
constexpr quint8 kAck = 0x06;         // acknowledge, both directions
constexpr quint8 kEnd = 0x45;         // "E": ends the programming session
constexpr quint8 kRead = 0x52;        // "R"
constexpr quint8 kWrite = 0x57;       // "W"
constexpr quint8 kWriteOption = 0x59; // "Y": the two halves of the option settings block
constexpr quint8 kHalfSize = 8;
constexpr char kWakeWord[] = "PROGRAM";

constexpr int kIdentSize = 8;
constexpr int kReadReplySize = 12;
constexpr int kReadFrameSize = 4;
constexpr int kWriteFrameSize = 12;
constexpr int kReplyDataOffset = 4;

// The receive buffer: 51 positions, of which only 0..48 are ever filled.
constexpr int kReceiveBufferSize = 51;
constexpr int kLastFillPosition = 48;
using ReceiveBuffer = std::array<quint8, kReceiveBufferSize>;

// Where each part of the memory lies is the model's MemoryLayout.
constexpr int kBlockSize = 16;
constexpr int kMemorySize = 1024;

// Pauses and time-outs in milliseconds.
constexpr int kCloseTime = 300;
constexpr int kTryTime = 100;
constexpr int kReTime = 500;
constexpr int kHeadTime = 500;
constexpr int kPauseBeforeWake = 500;     // read attempt
constexpr int kWritePauseOnOk = 450;      // write dialog's OK
constexpr int kWritePauseAfterFlush = 50; // write attempt
constexpr int kPauseAfterWakeStx = 200;
constexpr int kPauseBetweenLetters = 2;
constexpr int kPauseBeforeIdentRequest = 5;
constexpr int kPauseBeforeWorker = 5;
constexpr int kPauseBeforeReadRelease = 5;
constexpr int kPauseAfterWriteReply = 28;
constexpr int kHeadTimeReportDelay = 2500;
constexpr int kRetryDelay = 1000;
constexpr int kEndPollInterval = 50;
constexpr int kEndPollLimit = 101;

// Line time of one byte at 9600 baud with 8 data bits, no parity and 2 stop bits (11 bits).
constexpr double kByteTimeMs = 11.0 * 1000.0 / 9600.0;

inline QByteArray ReadFrame(int address) {
    QByteArray frame(kReadFrameSize, '\0');
    frame[0] = char(kRead);
    frame[1] = char((address >> 8) & 0xFF);
    frame[2] = char(address & 0xFF);
    frame[3] = char(kHalfSize);
    return frame;
}

inline QByteArray WriteFrame(quint8 command, int address, const quint8 *half) {
    QByteArray frame(kWriteFrameSize, '\0');
    frame[0] = char(command);
    frame[1] = char((address >> 8) & 0xFF);
    frame[2] = char(address & 0xFF);
    frame[3] = char(kHalfSize);
    for (int i = 0; i < kHalfSize; ++i)
        frame[4 + i] = char(half[i]);
    return frame;
}

} // namespace LinkProtocol
