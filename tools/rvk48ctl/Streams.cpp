/*
 * Reads and writes the files named on the command line, where "-" means standard input or output.
 * Every failure is reported through CtlMessages::fail with the shown name and a translated text,
 * and then returns false or nullopt. loadData and saveData hand real paths straight to the
 * data-file functions. They handle only the stream case here, by reading the bytes whole or by
 * encoding them first.
 */
#include "Streams.h"

#include "CtlMessages.h"
#include "radio/DataFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

using CtlMessages::fail;
using CtlMessages::shownName;
using CtlMessages::text;

bool isStream(const QString &path) {
    return path == QLatin1String("-");
}

std::optional<QByteArray> readInput(const QString &path) {
    QFile file;
    const bool opened = isStream(path) ? file.open(stdin, QIODevice::ReadOnly)
                                       : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        // A failed open on a path that exists points to its permissions rather than a wrong name.
        const char *key = QFileInfo::exists(path) ? "CannotOpen" : "NoSuchFile";
        fail(shownName(path, false), text(key).arg(file.errorString()));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll returns whatever arrived even after an error, so the error state is checked to keep
    // a partial read from passing as whole.
    if (file.error() != QFileDevice::NoError) {
        fail(shownName(path, false), text("CannotRead").arg(file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

bool writeOutput(const QString &path, const QByteArray &bytes) {
    if (isStream(path)) {
        if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) ==
                size_t(bytes.size()) &&
            std::fflush(stdout) == 0)
            return true;
        fail(shownName(path, true), text("CannotSave").arg(QStringLiteral("write error")));
        return false;
    }
    QSaveFile file(path);
    // Where no temporary file can be made in the folder, QSaveFile writes into the target itself.
    // This matches checkOutput, which accepts a writable existing file in such a folder.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        fail(path, text("CannotSave").arg(file.errorString()));
        return false;
    }
    return true;
}

bool checkOutput(const QString &path) {
    if (isStream(path))
        return true;
    const QFileInfo info(path);
    if (info.isDir()) {
        fail(path, text("IsAFolder"));
        return false;
    }
    // A file the user may replace is written in place where the folder takes no new file.
    if (info.exists() && info.isWritable())
        return true;
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    const QFileInfo folderInfo(info.absolutePath());
    if (!folderInfo.isDir()) {
        fail(path, text("NoSuchFolder").arg(folder));
        return false;
    }
    // The folder exists but the file in it may not be written.
    if (info.exists()) {
        fail(path, text("NoAccess"));
        return false;
    }
    // The folder's permission bits do not tell everything (a read-only mount, a folder of the
    // kernel's, the super-user): only making a file there does.
    // (A QTemporaryFile may open an unnamed file, which proves nothing.)
    QFile probe(info.absolutePath() +
                QStringLiteral("/.rvk48ctl-%1").arg(QCoreApplication::applicationPid()));
    // NewOnly fails when the name is already taken, so an existing file is never opened or
    // removed. The process id in the name keeps two running copies apart.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        fail(path, text("FolderNoAccess").arg(folder));
        return false;
    }
    // The probe is removed at once, so the folder is left as it was.
    probe.remove();
    return true;
}

bool loadData(RadioData &data, const QString &path) {
    if (!isStream(path))
        return LoadDataFile(data, path) == DataFileResult::Ok;
    const std::optional<QByteArray> bytes = readInput(path);
    // Without bytes, readInput has already reported the failure and the decode is skipped.
    return bytes && LoadDataBytes(data, *bytes, shownName(path, false)) == DataFileResult::Ok;
}

bool saveData(RadioData &data, const QString &path) {
    if (!isStream(path))
        return SaveDataFile(data, path) == DataFileResult::Ok;
    QString reason;
    // The encoded file carries the current time, as a saved file does.
    const std::optional<QByteArray> bytes =
        EncodeDataFile(data, QDateTime::currentDateTime(), &reason);
    if (!bytes) {
        fail(shownName(path, true), text("CannotSave").arg(reason));
        return false;
    }
    return writeOutput(path, *bytes);
}
