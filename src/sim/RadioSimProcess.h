#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

// The virtual radio as a program of its own, as a dealer runs it beside rvk48 or rvk48ctl. It
// prints "PORT <path>" once its port is open; port() is empty when that line never came.
class RadioSimProcess {
public:
    RadioSimProcess(const QString &program, const QStringList &args, int startMs = 30000) {
        m_process.start(program, args);
        QElapsedTimer clock;
        clock.start();
        while (!m_process.canReadLine() && clock.elapsed() < startMs)
            m_process.waitForReadyRead(100);
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        if (line.startsWith(QLatin1String("PORT ")))
            m_port = line.mid(5);
    }
    ~RadioSimProcess() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    RadioSimProcess(const RadioSimProcess &) = delete;
    RadioSimProcess &operator=(const RadioSimProcess &) = delete;

    QString port() const { return m_port; }

private:
    QProcess m_process;
    QString m_port;
};
