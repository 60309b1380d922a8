#include "app/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

namespace {

bool isValidUtf8(const QByteArray &bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError() && !text.contains(QChar::ReplacementCharacter);
}

// The GB18030 decoder never reports bad input, so a text counts as GB18030 when encoding it
// again gives back the same bytes.
std::optional<QString> decodeGb18030(const QByteArray &bytes) {
    QStringDecoder decoder("GB18030");
    QStringEncoder encoder("GB18030");
    if (!decoder.isValid() || !encoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    const QByteArray back = encoder.encode(text);
    if (back != bytes)
        return std::nullopt;
    return text;
}

QString sectionName(const QString &line) {
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return {};
    return t.mid(1, close - 1).trimmed();
}

bool isSectionLine(const QString &line) {
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'));
}

QString stripQuotes(const QString &value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

QString iniSafeValue(const QString &value) {
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

IniFile::IniFile(const QString &path) : m_path(path) {
    load();
}

void IniFile::load() {
    m_lines.clear();
    QFile file(m_path);
    if (!file.exists()) {
        m_status = Status::Missing;
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_status = Status::Unreadable;
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_status = Status::Unreadable;
        return;
    }

    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_encoding = Encoding::Utf8Bom;
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool le = bytes.startsWith("\xFF\xFE");
        m_encoding = le ? Encoding::Utf16Le : Encoding::Utf16Be;
        QStringDecoder decoder(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text = decoder.decode(bytes.mid(2));
    } else if (bytes.contains('\0')) {
        m_status = Status::NotText;
        return;
    } else if (isValidUtf8(bytes)) {
        m_encoding = Encoding::Utf8;
        text = QString::fromUtf8(bytes);
    } else if (auto gb = decodeGb18030(bytes)) {
        m_encoding = Encoding::Gb18030;
        text = *gb;
    } else {
        m_status = Status::NotText;
        return;
    }
    if (text.contains(QChar(0))) {
        m_status = Status::NotText;
        return;
    }

    m_status = Status::Ok;
    m_lineBreak = text.contains(QLatin1String("\r\n")) || !text.contains(QLatin1Char('\n'))
                      ? QStringLiteral("\r\n")
                      : QStringLiteral("\n");
    m_endsWithBreak = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_lines = text.split(QLatin1Char('\n'));
    if (m_endsWithBreak && !m_lines.isEmpty())
        m_lines.removeLast();
}

qsizetype IniFile::findSection(const QString &section) const {
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (isSectionLine(m_lines[i]) &&
            sectionName(m_lines[i]).compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const {
    qsizetype i = header + 1;
    while (i < m_lines.size() && !isSectionLine(m_lines[i]))
        ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype header, const QString &key) const {
    const qsizetype end = sectionEnd(header);
    const QString wanted = key.trimmed();
    for (qsizetype i = header + 1; i < end; ++i) {
        const QString &line = m_lines[i];
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (line.left(eq).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const {
    const qsizetype header = findSection(section);
    if (header < 0)
        return def;
    const qsizetype line = findKey(header, key);
    if (line < 0)
        return def;
    const QString &text = m_lines[line];
    return stripQuotes(text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed());
}

QByteArray IniFile::encode() const {
    QString text = m_lines.join(m_lineBreak);
    if (m_endsWithBreak && !m_lines.isEmpty())
        text += m_lineBreak;
    switch (m_encoding) {
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
        const bool le = m_encoding == Encoding::Utf16Le;
        QStringEncoder encoder(le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        return QByteArray(le ? "\xFF\xFE" : "\xFE\xFF") + QByteArray(encoder.encode(text));
    }
    case Encoding::Gb18030: {
        QStringEncoder encoder("GB18030");
        return encoder.encode(text);
    }
    }
    return text.toUtf8();
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value) {
    // Start from what is on disk now, so that edits made since we read it are kept.
    load();
    if (m_status == Status::Unreadable || m_status == Status::NotText)
        return false;

    const QString line = key + QLatin1Char('=') + iniSafeValue(value);
    qsizetype header = findSection(section);
    if (header < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(line);
    } else if (const qsizetype existing = findKey(header, key); existing >= 0) {
        const QString old = m_lines[existing];
        m_lines[existing] =
            old.left(old.indexOf(QLatin1Char('='))) + QLatin1Char('=') + iniSafeValue(value);
    } else {
        // A new key goes after the last non-blank line of its section.
        qsizetype at = sectionEnd(header);
        while (at > header + 1 && m_lines[at - 1].trimmed().isEmpty())
            --at;
        m_lines.insert(at, line);
    }
    m_endsWithBreak = true;

    QSaveFile file(m_path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(encode());
    if (!file.commit())
        return false;
    m_status = Status::Ok;
    return true;
}
