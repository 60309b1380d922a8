#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Points the programs' data folder (backups, the programming log) at a folder of the test while
// it lives; programs started meanwhile inherit it.
class DataHome {
public:
    explicit DataHome(const QString &path) : m_old(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", path.toLocal8Bit());
    }
    ~DataHome() { qputenv("XDG_DATA_HOME", m_old); }
    DataHome(const DataHome &) = delete;
    DataHome &operator=(const DataHome &) = delete;

private:
    QByteArray m_old;
};
