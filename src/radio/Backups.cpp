#include "radio/Backups.h"

#include "app/AppState.h"
#include "radio/DataFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace {

const QString kStampFormat = QStringLiteral("yyyy-MM-dd_HHmmss");
// The name the window program runs under, which decides where its data folder is.
const QString kProgramName = QStringLiteral("RVK-48");
// Far more reads than fit in one second; past this the folder is taken to be unusable.
constexpr int kMaxSequence = 1000;

// stamp, optional "-sequence", model code.
const QRegularExpression &BackupName() {
    static const QRegularExpression name(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}_\\d{6})(?:-(\\d{1,4}))?_([A-Za-z0-9]+)\\.dat$"));
    return name;
}

// The model code comes from the radio: only letters and digits reach a file name.
QString SafeModelCode(const QString &modelCode) {
    QString safe;
    for (const QChar c : modelCode)
        if (c.unicode() < 0x80 && c.isLetterOrNumber())
            safe += c;
    return safe.isEmpty() ? QStringLiteral("unknown") : safe;
}

struct SortKey {
    QString stamp;
    int sequence = 1;
    QString name;
};

} // namespace

TBackups::TBackups(QString folder) : m_folder(std::move(folder)) {}

QString TBackups::DefaultFolder() {
    // rvk48ctl runs under its own name; both programs must find the same folder.
    const QString own = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(kProgramName);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setApplicationName(own);
    return data + QStringLiteral("/backups");
}

QString TBackups::FileName(const QDateTime &stamp, const QString &modelCode, int sequence) {
    const QString number = sequence > 1 ? QStringLiteral("-%1").arg(sequence) : QString();
    return stamp.toString(kStampFormat) + number + QLatin1Char('_') + SafeModelCode(modelCode) +
           QStringLiteral(".dat");
}

QString TBackups::Save(const QByteArray &bytes, const QString &modelCode, const QDateTime &stamp,
                       QString *error) const {
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return QString();
    };
    QDir dir(m_folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return fail(
            QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(m_folder)));
    // Another read in the same second (or another program) may hold a name: NewOnly takes a
    // name only when nobody has it.
    for (int sequence = 1; sequence <= kMaxSequence; ++sequence) {
        QFile file(dir.filePath(FileName(stamp, modelCode, sequence)));
        if (file.exists())
            continue;
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            return fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()),
                                                     file.errorString()));
        }
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            const QString reason = file.errorString();
            file.close();
            file.remove(); // a cut-off backup would later open as damaged
            return fail(
                QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()), reason));
        }
        file.close();
        Prune();
        return file.fileName();
    }
    return fail(QStringLiteral("no free name in %1").arg(QDir::toNativeSeparators(m_folder)));
}

bool TBackups::SaveCurrent(RadioData &data, QString *error) const {
    const QDateTime now = QDateTime::currentDateTime();
    const std::optional<QByteArray> bytes = EncodeDataFile(data, now, error);
    return bytes && !Save(*bytes, data.all.ModelCode, now, error).isEmpty();
}

QStringList TBackups::List() const {
    QList<SortKey> found;
    const QStringList names = QDir(m_folder).entryList({QStringLiteral("*.dat")}, QDir::Files);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = BackupName().match(name);
        if (!match.hasMatch())
            continue;
        const QString sequence = match.captured(2);
        found.append({match.captured(1), sequence.isEmpty() ? 1 : sequence.toInt(), name});
    }
    std::sort(found.begin(), found.end(), [](const SortKey &a, const SortKey &b) {
        if (a.stamp != b.stamp)
            return a.stamp > b.stamp;
        if (a.sequence != b.sequence)
            return a.sequence > b.sequence;
        return a.name > b.name;
    });
    QStringList paths;
    const QDir dir(m_folder);
    for (const SortKey &key : std::as_const(found))
        paths.append(dir.filePath(key.name));
    return paths;
}

void TBackups::Prune() const {
    const QStringList backups = List();
    for (qsizetype i = kKeep; i < backups.size(); ++i)
        QFile::remove(backups.at(i));
}
