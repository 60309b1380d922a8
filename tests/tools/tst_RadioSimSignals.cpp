// rvk48-radio-sim is stopped the way scripts and terminals stop programs, and ends cleanly.

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

class tst_RadioSimSignals : public QObject {
    Q_OBJECT
private slots:
    void stopSignalEndsWithStatusZero_data();
    void stopSignalEndsWithStatusZero();
};

void tst_RadioSimSignals::stopSignalEndsWithStatusZero_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("stuck");
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGINT") << int(SIGINT) << false;
    // A program asked for many blocks and stopped reading: the radio cannot get its answers out.
    QTest::newRow("SIGTERM, answers not taken") << int(SIGTERM) << true;
}

void tst_RadioSimSignals::stopSignalEndsWithStatusZero() {
    QFETCH(int, signal);
    QFETCH(bool, stuck);
    QProcess radio;
    radio.start(QStringLiteral(RVK48_BIN_DIR "/rvk48-radio-sim"), {"--model", "R451"});
    QVERIFY(radio.waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(radio.canReadLine() || radio.waitForReadyRead(100), 30000);
    const QByteArray line = radio.readLine().trimmed();
    QVERIFY(line.startsWith("PORT "));
    int fd = -1;
    if (stuck) {
        fd = ::open(line.mid(5).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        const QByteArray start("\x02PROGRAM\x02", 9);
        QCOMPARE(::write(fd, start.constData(), size_t(start.size())), ssize_t(start.size()));
        // Read requests until the line takes no more for a while: the radio is stuck sending.
        const QByteArray request("R\x00\x00\x08", 4);
        QElapsedTimer refused;
        refused.start();
        while (refused.elapsed() < 500) {
            if (::write(fd, request.constData(), 4) == 4)
                refused.restart();
            else
                QTest::qWait(10);
        }
    }
    ::kill(pid_t(radio.processId()), signal);
    QVERIFY(radio.waitForFinished(30000));
    QCOMPARE(radio.exitStatus(), QProcess::NormalExit);
    QCOMPARE(radio.exitCode(), 0);
    if (fd >= 0)
        ::close(fd);
}

QTEST_GUILESS_MAIN(tst_RadioSimSignals)
#include "tst_RadioSimSignals.moc"
