/*
 * Writes and reads whole files in the test folder by name; a file that cannot be opened writes
 * nothing or reads as empty.
 */
#include "support/TempDir.h"

#include <QFile>

void TestFolder::write(const QString &name, const QByteArray &bytes) const {
    QFile file(this->file(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray TestFolder::read(const QString &name) const {
    QFile file(this->file(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
