#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

struct RadioData;

// The backups folder: a data file of the radio's contents after every completed read, so that
// what a radio held before it was written over can always be found again. Named by the time of
// the read and the model ("2026-12-12_201533_R451.dat"); only the newest kKeep are kept. The
// window program and rvk48ctl share the folder; tests hand in a folder of their own.
class TBackups {
public:
    static constexpr int kKeep = 200;

    explicit TBackups(QString folder = DefaultFolder());

    // The program's own data folder (the window program's, also when rvk48ctl asks) + "backups".
    static QString DefaultFolder();

    QString Folder() const { return m_folder; }

    // Stores bytes as a new backup and deletes the oldest beyond kKeep. Gives the new file's
    // path, or an empty text and the reason in error when nothing could be written.
    QString Save(const QByteArray &bytes, const QString &modelCode, const QDateTime &stamp,
                 QString *error = nullptr) const;

    // The backups in the folder, newest first; other files there are not ours and not listed.
    QStringList List() const;

    // The file name of a backup; sequence 1 is the first of its second, later ones are numbered.
    static QString FileName(const QDateTime &stamp, const QString &modelCode, int sequence = 1);

    // A backup of the program's current data, taken now; false and the reason when none was
    // written. Both programs call it right after a read has completed.
    bool SaveCurrent(RadioData &data, QString *error) const;

private:
    void Prune() const;

    QString m_folder;
};
