#include "app/RecentFiles.h"

#include "app/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

const QString TRecentFiles::kSection = QStringLiteral("RecentFiles");

namespace {

QString KeyOf(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

QString CanonicalPath(const QString &path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// A settings line cannot hold a control character, and its value loses blanks at either end and
// a pair of quotes around it, so such a path would come back as another path: it is not listed.
bool Storable(const QString &path) {
    if (path.isEmpty() || path != path.trimmed())
        return false;
    const QChar first = path.front();
    if (path.size() >= 2 && (first == QLatin1Char('"') || first == QLatin1Char('\'')) &&
        path.back() == first)
        return false;
    return std::none_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x20; });
}

} // namespace

bool TRecentFiles::SameFile(const QString &a, const QString &b) {
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
    return CanonicalPath(a).compare(CanonicalPath(b), kCase) == 0;
}

void TRecentFiles::Add(const QString &path) {
    if (!Storable(path))
        return;
    Remove(path);
    m_files.prepend(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    while (m_files.size() > kMax)
        m_files.removeLast();
}

void TRecentFiles::Remove(const QString &path) {
    m_files.removeIf([&path](const QString &file) { return SameFile(file, path); });
}

void TRecentFiles::Load(const IniFile &file) {
    m_files.clear();
    for (int i = 0; i < kMax; ++i) {
        const QString path = file.readString(kSection, KeyOf(i), QString());
        if (!Storable(path))
            continue;
        bool known = false;
        for (const QString &listed : std::as_const(m_files))
            known = known || SameFile(listed, path);
        if (!known)
            m_files.append(path);
    }
}

bool TRecentFiles::Store(IniFile &file) const {
    bool ok = true;
    for (int i = 0; i < kMax; ++i)
        ok = file.setString(kSection, KeyOf(i), i < m_files.size() ? m_files.at(i) : QString()) &&
             ok;
    return ok;
}

void TRecentFiles::Load(const QString &path) {
    Load(IniFile(path));
}

bool TRecentFiles::Save(const QString &path) const {
    IniFile file(path);
    TRecentFiles stored;
    stored.Load(file);
    if (stored.m_files == m_files)
        return true; // nothing new: a settings file without a history stays without one
    for (int i = 0; i < kMax; ++i)
        if (!file.writeString(kSection, KeyOf(i), i < m_files.size() ? m_files.at(i) : QString()))
            return false;
    return true;
}
