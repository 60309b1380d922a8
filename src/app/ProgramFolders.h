#pragma once

#include <QString>

#include <functional>

// Where the program finds its own files (language files, help) and where it keeps SysInfo.Ini.
// A portable copy or the build tree keeps everything beside the program; an installed copy
// reads its files from the shared data folder and keeps the settings in the user's
// configuration folder, because the program folder there belongs to the system.
struct ProgramFolders {
    QString files;    // language files and help, trailing separator included
    QString settings; // folder of SysInfo.Ini, trailing separator included
    // This start made SysInfo.Ini for the user: the first start of a new user.
    bool settingsCreated = false;
};

struct ProgramFolderFacts {
    QString programDir;   // folder of the running program
    QString installedDir; // the shared data folder an installation puts beside bin/
    QString userConfigDir;
    // Whether the program may write its settings into a folder; the real check by default.
    std::function<bool(const QString &)> isWritable;
};

// Chooses the folders; nothing is created or copied.
ProgramFolders ChooseProgramFolders(const ProgramFolderFacts &facts);

// Chooses the folders and, when the settings live apart from the program's files, creates the
// settings folder and seeds SysInfo.Ini from the installed default the first time.
ProgramFolders PrepareProgramFolders(const ProgramFolderFacts &facts);

// The facts of the running program: its folder, the installed data folder relative to it, and
// the user's configuration folder of this application.
ProgramFolderFacts RunningProgramFacts();

// Whether a file can be created in the folder (a read-only mount or a system folder says no).
bool FolderIsWritable(const QString &dir);
