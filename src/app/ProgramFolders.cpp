#include "app/ProgramFolders.h"

#include "app/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QString withSeparator(const QString &dir) {
    return QDir::cleanPath(dir) + QLatin1Char('/');
}

// A folder the program was unpacked or built into carries its own settings or language files.
bool holdsProgramFiles(const QString &dir) {
    return QFileInfo::exists(SettingsFilePath(withSeparator(dir))) ||
           QFileInfo::exists(withSeparator(dir) + QStringLiteral("English.Ini"));
}

} // namespace

bool FolderIsWritable(const QString &dir) {
    // Permission bits say little on read-only mounts or for root; trying to create a file does.
    QTemporaryFile probe(withSeparator(dir) + QStringLiteral(".rvk48-write-probe-XXXXXX"));
    return probe.open();
}

ProgramFolders ChooseProgramFolders(const ProgramFolderFacts &facts) {
    const auto writable = facts.isWritable ? facts.isWritable : FolderIsWritable;
    const bool portable = holdsProgramFiles(facts.programDir) || facts.installedDir.isEmpty() ||
                          !QFileInfo(facts.installedDir).isDir();
    ProgramFolders folders;
    folders.files = withSeparator(portable ? facts.programDir : facts.installedDir);
    // An installed program never writes beside itself, not even when run by root.
    folders.settings =
        portable && writable(facts.programDir) ? folders.files : withSeparator(facts.userConfigDir);
    return folders;
}

ProgramFolders PrepareProgramFolders(const ProgramFolderFacts &facts) {
    ProgramFolders folders = ChooseProgramFolders(facts);
    if (folders.settings != folders.files) {
        QDir().mkpath(folders.settings);
        const QString settings = SettingsFilePath(folders.settings);
        const QString seed = SettingsFilePath(folders.files);
        // A failed copy is not fatal: missing keys take their defaults and the first save
        // creates the file.
        if (!QFileInfo::exists(settings) && QFileInfo::exists(seed) &&
            QFile::copy(seed, settings)) {
            QFile::setPermissions(settings, QFile::permissions(settings) | QFile::WriteOwner);
            folders.settingsCreated = true;
        }
    }
    return folders;
}

ProgramFolderFacts RunningProgramFacts() {
    ProgramFolderFacts facts;
    facts.programDir = QCoreApplication::applicationDirPath();
    if (facts.programDir.isEmpty())
        facts.programDir = QDir::currentPath();
    facts.installedDir =
        QDir::cleanPath(facts.programDir + QLatin1Char('/') + QStringLiteral(RVK48_INSTALLED_DATA));
    // The window program and the command-line tools share one settings file, so the folder is
    // named after the program rather than after each tool's application name.
    facts.userConfigDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                          QStringLiteral("/rvk48");
    return facts;
}
