/*
 * Takes a file's bytes and uses the first encoding whose decode and re-encode reproduce them
 * exactly. Splits the text into lines that each remember their own break, then indexes the first
 * section of each case-folded name and the first key of each name inside it. Reads go through that
 * index. setString edits one line or inserts new ones and rebuilds the index. save encodes the
 * lines again with the same codec, puts back the byte-order mark and replaces the file through
 * QSaveFile.
 */
#include "app/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

#ifdef Q_OS_WIN
#define NOMINMAX
#include <windows.h>
#else
#include <langinfo.h>
#endif

namespace {

// Stateless makes each call stand alone. ConvertInitialBom keeps a leading byte-order mark in the
// body as a character instead of dropping it, so it survives the round trip.
constexpr auto kExact =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

// Qt's decoders replace bad input without a word (the GB18030 one even maps it to private-use
// characters), so a text counts as written in a code page only when encoding it again gives
// back the very same bytes. That is also what lets a write keep every byte it does not change.
std::optional<QString> decodeExactly(const QByteArray &bytes, const QByteArray &codec) {
    QStringDecoder decoder(codec.constData(), kExact);
    QStringEncoder encoder(codec.constData(), kExact);
    if (!decoder.isValid() || !encoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    const QByteArray back = encoder.encode(text);
    // A decoder that replaced a bad byte without flagging an error is caught here, because its
    // text encodes back to different bytes.
    if (encoder.hasError() || back != bytes)
        return std::nullopt;
    return text;
}

QString sectionName(const QString &line) {
    const QString t = line.trimmed();
    // A trimmed line must start with '[' to be a header.
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return {};
    // "  [ Main ] x" gives "Main": blanks inside the brackets and anything after ']' are dropped.
    return t.mid(1, close - 1).trimmed();
}

bool isSectionLine(const QString &line) {
    const QString t = line.trimmed();
    // "[]" counts too; its section name is then empty.
    return t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'));
}

QString stripQuotes(const QString &value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        // Only a matching pair of quotes is removed: 'abc" and a lone quote stay as they are.
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

QString iniSafeValue(const QString &value) {
    QString v = value;
    // "a\r\nb" becomes "a  b", one blank for each break character.
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

IniFile::IniFile(const QString &path, const QByteArray &legacyCodePage)
    : m_path(path), m_legacyCodePage(legacyCodePage) {
    load();
}

IniFile IniFile::fromBytes(const QByteArray &bytes, const QByteArray &legacyCodePage) {
    // No path is given, so nothing is read from disk and the status comes from parse alone.
    return IniFile(QString(), legacyCodePage, bytes);
}

IniFile::IniFile(const QString &path, const QByteArray &legacyCodePage, const QByteArray &bytes)
    : m_path(path), m_legacyCodePage(legacyCodePage) {
    parse(bytes);
}

QByteArray IniFile::systemCodePage() {
#ifdef Q_OS_WIN
    // GetACP gives a number such as 1252, which becomes "windows-1252".
    return QByteArray("windows-") + QByteArray::number(uint(GetACP()));
#else
    // A UTF-8 locale gives no legacy page, since UTF-8 is tried anyway.
    const QByteArray codeset = nl_langinfo(CODESET);
    if (codeset.compare("UTF-8", Qt::CaseInsensitive) == 0 ||
        codeset.compare("UTF8", Qt::CaseInsensitive) == 0)
        return {};
    return codeset;
#endif
}

void IniFile::load() {
    QFile file(m_path);
    if (!file.exists()) {
        // Parsing no bytes leaves zero lines. The status is then set to Missing, which setString
        // and save still accept, so a write can create the file.
        parse(QByteArray());
        m_status = Status::Missing;
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        // The index is rebuilt over no lines so every read gives its default. setString and save
        // refuse this status.
        m_lines.clear();
        reindex();
        m_status = Status::Unreadable;
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_lines.clear();
        reindex();
        m_status = Status::Unreadable;
        return;
    }
    parse(bytes);
}

void IniFile::parse(const QByteArray &bytes) {
    m_lines.clear();
    reindex();
    // Lines and mark are cleared first, so a text that fails to decode leaves an empty file with
    // no mark.
    m_byteOrderMark.clear();
    QByteArray marked; // the encoding a byte-order mark names, tried first
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_byteOrderMark = bytes.left(3);
        marked = "UTF-8";
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        m_byteOrderMark = bytes.left(2);
        // FF FE is little-endian and FE FF big-endian.
        marked = bytes.startsWith("\xFF\xFE") ? "UTF-16LE" : "UTF-16BE";
    }
    const QByteArray body = bytes.mid(m_byteOrderMark.size());

    QList<QByteArray> codecs;
    if (!marked.isEmpty())
        codecs << marked;
    // Past a wide encoding a NUL byte is no text in any code page we know.
    if (!body.contains('\0')) {
        // Plain ASCII already round-trips as UTF-8, so it is read as UTF-8. GB18030 comes before
        // the legacy page.
        codecs << "UTF-8"
               << "GB18030";
        if (!m_legacyCodePage.isEmpty())
            codecs << m_legacyCodePage;
        codecs << "ISO-8859-1"; // takes any bytes, so ASCII keys always work
    }
    std::optional<QString> text;
    for (const QByteArray &codec : codecs) {
        text = decodeExactly(body, codec);
        if (text) {
            m_codec = codec;
            break;
        }
    }
    // A UTF-16 text that decodes to U+0000 is refused as well.
    if (!text || text->contains(QChar(0))) {
        m_byteOrderMark.clear();
        m_status = Status::NotText;
        return;
    }

    m_status = Status::Ok;
    // Any CRLF, or no line break at all, makes new lines use CRLF. Only a text whose every break
    // is a bare LF gets LF.
    m_lineBreak = text->contains(QLatin1String("\r\n")) || !text->contains(QLatin1Char('\n'))
                      ? QStringLiteral("\r\n")
                      : QStringLiteral("\n");
    qsizetype start = 0;
    // A text ending in a break adds no empty last line. Only a final line without a break gets an
    // empty lineBreak.
    while (start < text->size()) {
        const qsizetype newline = text->indexOf(QLatin1Char('\n'), start);
        if (newline < 0) {
            m_lines.append({text->mid(start), QString()});
            break;
        }
        // The '\r' must lie inside the current line: newline > start rules out an empty line.
        const bool crlf = newline > start && text->at(newline - 1) == QLatin1Char('\r');
        m_lines.append({text->mid(start, newline - start - (crlf ? 1 : 0)),
                        crlf ? QStringLiteral("\r\n") : QStringLiteral("\n")});
        start = newline + 1;
    }
    reindex();
}

void IniFile::reindex() {
    m_sectionAt.clear();
    m_keyAt.clear();
    // A repeated section leaves keys null, so its keys stay out of the index.
    QHash<QString, qsizetype> *keys = nullptr; // of the section being walked, if it counts
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines[i].text;
        if (isSectionLine(line)) {
            const QString name = sectionName(line).toCaseFolded();
            keys = nullptr;
            if (!m_sectionAt.contains(name)) {
                m_sectionAt.insert(name, i);
                // The pointer is used only until the next section line, which is the only place
                // m_keyAt grows. Growing it could move its values.
                keys = &m_keyAt[i];
            }
            continue;
        }
        if (!keys)
            continue;
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
            continue;
        // The '=' is found on the untrimmed line. A line such as "=x" indexes an empty key name.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString name = line.left(eq).trimmed().toCaseFolded();
        if (!keys->contains(name))
            keys->insert(name, i);
    }
}

qsizetype IniFile::findSection(const QString &section) const {
    return m_sectionAt.value(section.trimmed().toCaseFolded(), -1);
}

qsizetype IniFile::sectionEnd(qsizetype header) const {
    // Returns the index of the next header line, or the line count when the section runs to the
    // end.
    qsizetype i = header + 1;
    while (i < m_lines.size() && !isSectionLine(m_lines[i].text))
        ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype header, const QString &key) const {
    const auto keys = m_keyAt.constFind(header);
    return keys == m_keyAt.cend() ? -1 : keys->value(key.trimmed().toCaseFolded(), -1);
}

QStringList IniFile::sections() const {
    QStringList names;
    // Duplicates are listed here, unlike in the index.
    for (const Line &line : m_lines)
        if (isSectionLine(line.text))
            names << sectionName(line.text);
    return names;
}

QStringList IniFile::keys(const QString &section) const {
    QStringList names;
    const qsizetype header = findSection(section);
    if (header < 0)
        return names;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const QString t = m_lines[i].text.trimmed();
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        // eq > 0 on the trimmed text leaves out lines that start with '=', which reindex would
        // still index.
        if (eq > 0 && !t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('#')))
            names << t.left(eq).trimmed();
    }
    return names;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const {
    const qsizetype header = findSection(section);
    if (header < 0)
        return def;
    const qsizetype line = findKey(header, key);
    if (line < 0)
        return def;
    const QString &text = m_lines[line].text;
    // The value is everything after the first '=', trimmed and then unquoted: Name = "A b" gives A
    // b.
    return stripQuotes(text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed());
}

QByteArray IniFile::contents() const {
    QString text;
    // Each line keeps its own break, so mixed breaks come back unchanged.
    for (const Line &line : m_lines)
        text += line.text + line.lineBreak;
    QStringEncoder encoder(m_codec.constData(), kExact);
    return m_byteOrderMark + QByteArray(encoder.encode(text));
}

bool IniFile::canEncode(const QString &text) const {
    QStringEncoder encoder(m_codec.constData(), kExact);
    QStringDecoder decoder(m_codec.constData(), kExact);
    const QByteArray bytes = encoder.encode(text);
    // The text must encode without error and decode back to itself.
    return !encoder.hasError() && decoder.decode(bytes) == text && !decoder.hasError();
}

void IniFile::insertLine(qsizetype at, const QString &text) {
    // Only the last line can lack a break; a line added behind it gives it one.
    if (at > 0 && m_lines[at - 1].lineBreak.isEmpty())
        m_lines[at - 1].lineBreak = m_lineBreak;
    m_lines.insert(at, {text, m_lineBreak});
}

bool IniFile::setString(const QString &section, const QString &key, const QString &value) {
    // No edit is allowed on a file that could not be read as text, since saving would overwrite
    // bytes that were never understood.
    if (m_status == Status::Unreadable || m_status == Status::NotText)
        return false;
    const QString safe = iniSafeValue(value);
    const qsizetype header = findSection(section);
    const qsizetype existing = header < 0 ? -1 : findKey(header, key);
    if (existing >= 0) {
        const QString &old = m_lines[existing].text;
        // The key part is kept as written, spacing and case included: "Port = 3" set to 5 becomes
        // "Port =5".
        const QString text = old.left(old.indexOf(QLatin1Char('='))) + QLatin1Char('=') + safe;
        if (!canEncode(text))
            return false;
        m_lines[existing].text = text;
        // Line positions and key names are unchanged, so the index stays valid without a rebuild.
        return true;
    }

    const QString keyLine = key + QLatin1Char('=') + safe;
    const QString headerLine = QLatin1Char('[') + section + QLatin1Char(']');
    // The check runs before any line changes, so a refused value leaves the lines as they were.
    if (!canEncode(header < 0 ? headerLine + keyLine : keyLine))
        return false;
    if (header < 0) {
        // A blank line separates a new section from a last line that has text.
        if (!m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty())
            insertLine(m_lines.size(), QString());
        insertLine(m_lines.size(), headerLine);
        insertLine(m_lines.size(), keyLine);
    } else {
        // A new key goes after the last non-blank line of its section.
        qsizetype at = sectionEnd(header);
        // With a header at 0, a key at 1, blanks at 2 and 3 and the next header at 4, at goes from
        // 4 back to 2. The new key lands at 2 and the blanks stay before the next section.
        while (at > header + 1 && m_lines[at - 1].text.trimmed().isEmpty())
            --at;
        insertLine(at, keyLine);
    }
    // Inserted lines shift the positions of later sections and keys, so the index is rebuilt.
    reindex();
    return true;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value) {
    // Start from what is on disk now, so that edits made since we read it are kept.
    load();
    // save runs only when setString succeeded.
    return setString(section, key, value) && save();
}

bool IniFile::save() {
    if (m_status == Status::Unreadable || m_status == Status::NotText)
        return false;
    const QByteArray bytes = contents();
    QSaveFile file(m_path);
    // A folder where the file may be replaced but no file created still gets its settings.
    file.setDirectWriteFallback(true);
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    // A file that was Missing is now on disk.
    m_status = Status::Ok;
    return true;
}
