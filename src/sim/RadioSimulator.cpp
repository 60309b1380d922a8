#include "sim/RadioSimulator.h"

#include "app/AppState.h"
#include "app/Catalogue.h"
#include "app/RadioModel.h"
#include "link/LinkProtocol.h"
#include "radio/MemoryLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#ifdef Q_OS_MACOS
#include <util.h> // openpty
#else
#include <pty.h>
#endif

using namespace LinkProtocol;
using Clock = std::chrono::steady_clock;

namespace {

constexpr quint8 kNak = 0x15;
constexpr quint8 kNoise = 0x3F;
// A piece waits for the program to take the one before it, but no longer than this: a program
// held up must find the whole reply waiting when it runs again, as on a real line.
constexpr auto kChunkWaitLimit = std::chrono::milliseconds(2);

// The layout of the model the radio says it is; every catalogue model shares it today.
MemoryLayout layoutOf(const QString &modelCode) {
    RadioModelList models;
    AppState all;
    BuildModelCatalogue(models, all);
    const RadioModel *model = models.FindModelByCode(modelCode);
    return MemoryLayout::ForModel(model ? *model : *models.ModelAt(0));
}

int usualBandCode(const QString &modelCode) {
    return modelCode == QLatin1String("R151") ? 240 : 244;
}

Clock::duration byteTime(qint64 count) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::milli>(kByteTimeMs * double(count)));
}

} // namespace

struct RadioSimulator::Impl {
    enum class State { Asleep, AwaitIdentRequest, Session };

    Options options;
    mutable std::mutex mutex; // guards image, frames, faults, sessions, masterFd changes
    QByteArray image;
    QList<QByteArray> frames;
    QList<Fault> faults;
    int sessions = 0;

    QTemporaryDir dir;
    QString linkPath;
    int masterFd = -1;
    int slaveFd = -1;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<bool> unplugRequested{false};
    std::atomic<bool> unplugged{false};
    QFile log;

    // Protocol state, touched only by the radio's thread.
    State state = State::Asleep;
    QByteArray pending;
    int frameIndex = 0;
    Clock::time_point lastByte;
    Clock::time_point lineFree; // when the bytes received so far have finished arriving

    bool openPty(QString *error) {
        int master = -1, slave = -1;
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        termios tio{};
        ::tcgetattr(slave, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        const QString target = QString::fromLocal8Bit(::ttyname(slave));
        // Point the stable link at the new terminal in one step.
        const QString temp = linkPath + QStringLiteral(".new");
        QFile::remove(temp);
        if (!QFile::link(target, temp) || ::rename(QFile::encodeName(temp).constData(),
                                                   QFile::encodeName(linkPath).constData()) != 0) {
            if (error)
                *error = QStringLiteral("cannot link %1 to %2").arg(linkPath, target);
            ::close(master);
            ::close(slave);
            return false;
        }
        std::lock_guard lock(mutex);
        masterFd = master;
        slaveFd = slave; // kept open so that the master does not see a hang-up before use
        return true;
    }

    void closePty() {
        std::lock_guard lock(mutex);
        if (masterFd >= 0)
            ::close(masterFd);
        if (slaveFd >= 0)
            ::close(slaveFd);
        masterFd = slaveFd = -1;
    }

    // The line drops; the radio comes back on a new terminal behind the same link, or stays away.
    void hangUp(bool comeBack) {
        closePty();
        state = State::Asleep;
        pending.clear();
        if (comeBack) {
            openPty(nullptr);
        } else {
            QFile::remove(linkPath);
            unplugged = true;
        }
    }

    // True once the program has read everything sent to it. Polling the terminal's far end
    // first pushes through what the kernel still holds, so "nothing to read" is exact.
    bool waitTaken(Clock::duration limit) {
        const Clock::time_point until = Clock::now() + limit;
        for (;;) {
            pollfd p{slaveFd, POLLIN, 0};
            if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN))
                return true;
            if (stopping || Clock::now() >= until)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    void logFrame(const QByteArray &frame) {
        {
            std::lock_guard lock(mutex);
            frames.append(frame);
        }
        if (log.isOpen()) {
            log.write(frame.toHex(' ').toUpper() + '\n');
            log.flush();
        }
    }

    // The fault of this kind armed for this frame, taken out so that it fires once.
    std::optional<Fault> takeFault(std::initializer_list<Fault::Kind> kinds, int frame) {
        std::lock_guard lock(mutex);
        for (int i = 0; i < faults.size(); ++i) {
            const Fault &f = faults[i];
            const bool anyFrame = f.kind == Fault::Kind::Model || f.kind == Fault::Kind::NoWake;
            if (std::find(kinds.begin(), kinds.end(), f.kind) != kinds.end() &&
                (anyFrame || f.frame == frame))
                return faults.takeAt(i);
        }
        return std::nullopt;
    }

    // Sleeps in short steps, so that stopping the radio is not held up.
    void replyDelay() {
        const Clock::time_point until =
            Clock::now() + std::chrono::milliseconds(options.replyDelayMs);
        while (!stopping && Clock::now() < until)
            std::this_thread::sleep_for(
                std::min<Clock::duration>(until - Clock::now(), std::chrono::milliseconds(5)));
    }

    void send(const QByteArray &bytes) {
        if (bytes.isEmpty())
            return;
        if (options.lineSpeed) {
            // The answer starts once the request has crossed the line and the reply delay has
            // passed, then goes byte by byte: the delay adds to the line time, as an adapter's.
            const Clock::time_point start =
                std::max(Clock::now(), lineFree) + std::chrono::milliseconds(options.replyDelayMs);
            for (qsizetype i = 0; i < bytes.size(); ++i) {
                std::this_thread::sleep_until(start + byteTime(i + 1));
                writeAll(bytes.mid(i, 1));
            }
            return;
        }
        if (options.replyDelayMs > 0)
            replyDelay();
        if (options.chunkSize > 0) {
            for (qsizetype i = 0; i < bytes.size(); i += options.chunkSize) {
                if (i > 0)
                    waitTaken(kChunkWaitLimit);
                writeAll(bytes.mid(i, options.chunkSize));
            }
            return;
        }
        writeAll(bytes);
    }

    void writeAll(const QByteArray &bytes) {
        qsizetype done = 0;
        // A program that stopped reading must not keep the radio from being stopped.
        while (done < bytes.size() && masterFd >= 0 && !stopping) {
            const ssize_t n =
                ::write(masterFd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0) {
                done += n;
            } else if (n < 0 && errno == EAGAIN) {
                pollfd p{masterFd, POLLOUT, 0};
                ::poll(&p, 1, 10);
            } else {
                return;
            }
        }
    }

    // Answers one complete frame, with whatever fault is armed for it.
    void answer(const QByteArray &frame, QByteArray reply, bool isAck) {
        logFrame(frame);
        const int index = frameIndex++;
        if (options.onFrame)
            options.onFrame(index);
        if (takeFault({Fault::Kind::HangUp}, index)) {
            hangUp(true);
            return;
        }
        if (takeFault({Fault::Kind::Unplug}, index)) {
            hangUp(false);
            return;
        }
        // A radio that did not answer the wake-up properly has not woken up.
        const bool wake = index == 0;
        if (takeFault({Fault::Kind::NoReply}, index) ||
            (wake && takeFault({Fault::Kind::NoWake}, index))) {
            if (wake)
                state = State::Asleep;
            return;
        }
        if (isAck && takeFault({Fault::Kind::BadAck}, index)) {
            reply = QByteArray(1, char(kNak));
            if (wake)
                state = State::Asleep;
        }
        if (takeFault({Fault::Kind::Short}, index)) {
            reply.truncate(reply.size() / 2);
            if (wake)
                state = State::Asleep;
        } else if (options.extraReplyBytes > 0 && reply.size() > 1) {
            reply.append(QByteArray(options.extraReplyBytes, char(0x5A)));
        }
        // Noise goes out with the reply in one write: it is on the line before the program can
        // send its next request, so it can never be taken for the answer to that.
        if (options.strayAfterReply > 0 && index >= 2 && !reply.isEmpty())
            reply.append(QByteArray(options.strayAfterReply, char(kNoise)));
        send(reply);
    }

    QByteArray identification() {
        QString code = options.modelCode;
        if (auto fault = takeFault({Fault::Kind::Model}, 1))
            code = fault->modelCode;
        QByteArray ident = "P" + code.toLatin1().leftJustified(4, ' ', true);
        ident.append(char(0x00));
        ident.append(char(0x00));
        ident.append(char(kAck));
        return ident;
    }

    QByteArray memory(int address, int size) const {
        std::lock_guard lock(mutex);
        if (address < 0 || address + size > image.size())
            return QByteArray(size, char(0xFF));
        return image.mid(address, size);
    }

    void store(int address, const QByteArray &bytes) {
        std::lock_guard lock(mutex);
        if (address >= 0 && address + bytes.size() <= image.size())
            image.replace(address, bytes.size(), bytes);
    }

    void handleWake() {
        // Waiting for 0x02 followed by "PROGRAM"; anything else starts the search again.
        const QByteArray word = QByteArray(1, char(kStx)) + kWakeWord;
        while (!pending.isEmpty()) {
            if (!word.startsWith(pending.left(word.size()))) {
                const qsizetype next = pending.indexOf(char(kStx), 1);
                pending = next < 0 ? QByteArray() : pending.mid(next);
                continue;
            }
            if (pending.size() < word.size())
                return;
            pending.remove(0, word.size());
            wakeUp(word);
            return;
        }
    }

    void wakeUp(const QByteArray &word) {
        frameIndex = 0;
        state = State::AwaitIdentRequest;
        QByteArray ack(1, char(kAck));
        if (options.strayBeforeWakeAck)
            ack.prepend(char(kNoise));
        answer(word, ack, true);
    }

    // A program that gave up on a session starts again with a full wake-up, at any time. Its
    // 0x02 may already have been taken for the identification request, so "PROGRAM" alone counts
    // as well. Neither 0x02 nor "P" starts a session frame, so holding them back costs nothing.
    // Returns false while more bytes are needed to tell.
    bool handleWakeInSession() {
        const QByteArray word = QByteArray(1, char(kStx)) + kWakeWord;
        for (const QByteArray &form : {word, QByteArray(kWakeWord)}) {
            if (!form.startsWith(pending.left(form.size())))
                continue;
            if (pending.size() < form.size())
                return false;
            pending.remove(0, form.size());
            wakeUp(form);
            return true;
        }
        pending.remove(0, 1); // noise
        return true;
    }

    // Takes one frame off the front of the pending bytes; false when more bytes are needed.
    bool handleSessionFrame() {
        const quint8 command = quint8(pending[0]);
        switch (command) {
        case kAck:
            answer(pending.left(1), QByteArray(1, char(kAck)), true);
            pending.remove(0, 1);
            return true;
        case kRead: {
            if (pending.size() < kReadFrameSize)
                return false;
            const QByteArray frame = pending.left(kReadFrameSize);
            pending.remove(0, kReadFrameSize);
            const int address = (quint8(frame[1]) << 8) | quint8(frame[2]);
            answer(frame, frame + memory(address, kHalfSize), false);
            return true;
        }
        case kWrite:
        case kWriteOption: {
            if (pending.size() < kWriteFrameSize)
                return false;
            const QByteArray frame = pending.left(kWriteFrameSize);
            pending.remove(0, kWriteFrameSize);
            const int address = (quint8(frame[1]) << 8) | quint8(frame[2]);
            store(address, frame.mid(4, kHalfSize));
            answer(frame, QByteArray(1, char(kAck)), false);
            return true;
        }
        case kEnd:
            logFrame(pending.left(1));
            pending.remove(0, 1);
            state = State::Asleep;
            {
                std::lock_guard lock(mutex);
                ++sessions;
            }
            return true;
        default:
            return handleWakeInSession();
        }
    }

    void process() {
        while (!pending.isEmpty()) {
            switch (state) {
            case State::Asleep:
                handleWake();
                if (state == State::Asleep)
                    return;
                break;
            case State::AwaitIdentRequest:
                if (quint8(pending[0]) == kStx) {
                    const QByteArray frame = pending.left(1);
                    pending.remove(0, 1);
                    state = State::Session;
                    answer(frame, identification(), false);
                } else {
                    pending.remove(0, 1);
                }
                break;
            case State::Session:
                if (!handleSessionFrame())
                    return;
                break;
            }
        }
    }

    void loop() {
        char bytes[256];
        while (!stopping) {
            if (unplugRequested && !unplugged)
                hangUp(false);
            pollfd p{masterFd, POLLIN, 0};
            const int ready = ::poll(&p, 1, 20);
            const Clock::time_point now = Clock::now();
            if (state != State::Asleep &&
                now - lastByte > std::chrono::milliseconds(options.idleResetMs)) {
                state = State::Asleep;
                pending.clear();
            }
            if (ready <= 0 || !(p.revents & POLLIN)) {
                if (ready > 0 && (p.revents & (POLLHUP | POLLERR)))
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            const ssize_t n = ::read(masterFd, bytes, sizeof bytes);
            if (n <= 0)
                continue;
            // The cable returns the bytes as they cross it, before any answer of the radio.
            if (options.echo || options.loopback) {
                QByteArray echoed(bytes, n);
                if (options.echo && takeFault({Fault::Kind::BadEcho}, frameIndex))
                    echoed[0] = char(~echoed.at(0));
                writeAll(echoed);
            }
            if (options.loopback)
                continue;
            lastByte = now;
            if (options.lineSpeed)
                lineFree = std::max(now, lineFree) + byteTime(n);
            pending.append(bytes, n);
            process();
        }
    }
};

RadioSimulator::RadioSimulator() : RadioSimulator(Options()) {}

RadioSimulator::RadioSimulator(Options options) : d(std::make_unique<Impl>()) {
    if (options.modelCode.isEmpty())
        options.modelCode = QStringLiteral("R451");
    d->options = options;
    d->faults = options.faults;
    d->image = BlankImage(options.modelCode, options.bandCode);
}

RadioSimulator::~RadioSimulator() {
    stop();
}

bool RadioSimulator::start(QString *error) {
    if (!d->dir.isValid()) {
        if (error)
            *error = QStringLiteral("no temporary folder");
        return false;
    }
    d->linkPath = d->dir.filePath(QStringLiteral("rvk48-radio-%1").arg(::getpid()));
    if (!d->options.logPath.isEmpty()) {
        d->log.setFileName(d->options.logPath);
        if (!d->log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            if (error)
                *error = QStringLiteral("cannot write %1").arg(d->options.logPath);
            return false;
        }
    }
    if (!d->openPty(error))
        return false;
    d->stopping = false;
    d->thread = std::thread([this] { d->loop(); });
    return true;
}

void RadioSimulator::stop() {
    if (!d->thread.joinable())
        return;
    d->stopping = true;
    d->thread.join();
    d->closePty();
    QFile::remove(d->linkPath);
}

void RadioSimulator::unplug() {
    if (!d->thread.joinable())
        return;
    d->unplugRequested = true;
    while (!d->unplugged)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

QString RadioSimulator::portPath() const {
    return d->linkPath;
}

QByteArray RadioSimulator::image() const {
    std::lock_guard lock(d->mutex);
    // A deep copy: the radio's thread goes on writing into its own.
    return QByteArray(d->image.constData(), d->image.size());
}

void RadioSimulator::setImage(const QByteArray &image) {
    std::lock_guard lock(d->mutex);
    d->image = image.left(kMemorySize);
    if (d->image.size() < kMemorySize)
        d->image.append(QByteArray(kMemorySize - d->image.size(), char(0xFF)));
}

QByteArray RadioSimulator::BlankImage(const QString &modelCode, int bandCode) {
    QByteArray image(kMemorySize, char(0xFF));
    const QByteArray code = modelCode.toLatin1().leftJustified(4, ' ', true);
    const int band = bandCode >= 0 ? bandCode : usualBandCode(modelCode);
    const char ident[] = {0x00, 0x00, char(band), code[3], code[2], code[1], code[0], 'P'};
    const int identAddress = layoutOf(modelCode).region(MemoryRegionKind::ModelIdent).radioAddress;
    image.replace(identAddress, int(sizeof ident), ident, int(sizeof ident));
    return image;
}

QList<QByteArray> RadioSimulator::frames() const {
    std::lock_guard lock(d->mutex);
    // A list of its own: sharing the radio's list would let its next append race with the
    // caller's copy.
    QList<QByteArray> copy;
    copy.reserve(d->frames.size());
    for (const QByteArray &frame : d->frames)
        copy.append(QByteArray(frame.constData(), frame.size()));
    return copy;
}

void RadioSimulator::clearFrames() {
    std::lock_guard lock(d->mutex);
    d->frames.clear();
}

int RadioSimulator::completedSessions() const {
    std::lock_guard lock(d->mutex);
    return d->sessions;
}

QString RadioSimulator::FaultName(Fault::Kind kind) {
    switch (kind) {
    case Fault::Kind::NoWake:
        return QStringLiteral("nowake");
    case Fault::Kind::Model:
        return QStringLiteral("model");
    case Fault::Kind::NoReply:
        return QStringLiteral("noreply");
    case Fault::Kind::Short:
        return QStringLiteral("short");
    case Fault::Kind::BadAck:
        return QStringLiteral("badack");
    case Fault::Kind::HangUp:
        return QStringLiteral("hangup");
    case Fault::Kind::Unplug:
        return QStringLiteral("unplug");
    case Fault::Kind::BadEcho:
        return QStringLiteral("badecho");
    }
    return {};
}

std::optional<QList<RadioSimulator::Fault>> RadioSimulator::ParseFaults(const QString &list,
                                                                        QString *error) {
    QList<Fault> faults;
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        Fault fault;
        const QString item = part.trimmed();
        if (item == QLatin1String("nowake")) {
            fault.kind = Fault::Kind::NoWake;
        } else if (item.startsWith(QLatin1String("model="))) {
            fault.kind = Fault::Kind::Model;
            fault.modelCode = item.mid(6);
        } else {
            const qsizetype at = item.indexOf(QLatin1Char('@'));
            bool ok = at > 0;
            const int frame = ok ? item.mid(at + 1).toInt(&ok) : 0;
            const QString name = item.left(at);
            bool known = false;
            for (auto kind : {Fault::Kind::NoReply, Fault::Kind::Short, Fault::Kind::BadAck,
                              Fault::Kind::HangUp, Fault::Kind::Unplug, Fault::Kind::BadEcho}) {
                if (name == FaultName(kind)) {
                    fault.kind = kind;
                    known = true;
                }
            }
            if (!ok || !known || frame < 0) {
                if (error)
                    *error = QStringLiteral("unknown fault \"%1\"").arg(item);
                return std::nullopt;
            }
            fault.frame = frame;
        }
        faults.append(fault);
    }
    return faults;
}
