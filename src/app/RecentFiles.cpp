#include "app/RecentFiles.h"

#include "app/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>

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
// a pair of quotes around it. Outside a UTF-8 or UTF-16 file other letters may not fit, or may make
// the file read as another code page next time. Such a path is kept as "utf8:" and its UTF-8 bytes
// in percent form, plain ASCII that every code page reads the same; no absolute path starts so.
const QString kEncodedPrefix = QStringLiteral("utf8:");

bool StoredPlain(const QString &path, const IniFile &file) {
    if (path != path.trimmed() || path.startsWith(kEncodedPrefix))
        return false;
    const QChar first = path.front();
    if (path.size() >= 2 && (first == QLatin1Char('"') || first == QLatin1Char('\'')) &&
        path.back() == first)
        return false;
    const bool unicodeFile = file.codec().startsWith("UTF");
    return std::none_of(path.begin(), path.end(), [unicodeFile](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F || (!unicodeFile && c.unicode() > 0x7E);
    });
}

QString StoredValue(const QString &path, const IniFile &file) {
    if (path.isEmpty() || StoredPlain(path, file))
        return path;
    return kEncodedPrefix + QString::fromLatin1(QUrl::toPercentEncoding(path, "/\\:"));
}

// The path a stored value names; empty for no path, or for bytes that are no UTF-8.
QString PathOf(const QString &value) {
    if (!value.startsWith(kEncodedPrefix))
        return value;
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(value.mid(kEncodedPrefix.size()).toLatin1());
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString path = decoder.decode(bytes);
    return decoder.hasError() ? QString() : path;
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
    if (path.isEmpty())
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
        const QString path = PathOf(file.readString(kSection, KeyOf(i), QString()));
        if (path.isEmpty())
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
        ok = file.setString(kSection, KeyOf(i),
                            i < m_files.size() ? StoredValue(m_files.at(i), file) : QString()) &&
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
    return Store(file) && file.save();
}
