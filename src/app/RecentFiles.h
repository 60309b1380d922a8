#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// The data files last opened or saved, most recent first, for the File menu. Kept in the
// settings file in a section of its own ("RecentFiles", keys File1..File8); the main window
// owns the one list of a run.
class TRecentFiles {
public:
    static constexpr int kMax = 8;
    static const QString kSection;

    QStringList Files() const { return m_files; }

    // Puts path first; the same file under another spelling (a relative path, a link) is
    // not listed twice.
    void Add(const QString &path);
    void Remove(const QString &path);

    // Takes the list from the settings file; empty and repeated entries are skipped.
    void Load(const IniFile &file);
    // Sets every key of the section in memory, emptying those beyond the list.
    bool Store(IniFile &file) const;

    // Load and save the section of the settings file at path. Save keeps every other line and
    // gives false when the file cannot be written.
    void Load(const QString &path);
    bool Save(const QString &path) const;

    // The same file: compared by its canonical path where it exists, else its clean absolute one.
    static bool SameFile(const QString &a, const QString &b);

private:
    QStringList m_files;
};
