#pragma once

#include <QString>
#include <QStringList>

// An INI file as the program's settings and language files are written: sections and keys
// matched without regard to case, UTF-8 or the legacy Chinese code page (GBK/GB18030) on input.
// A write changes only the line of its key and keeps every other line, comment, the order and
// the encoding of the file. QSettings can do none of this, hence our own small class.
class IniFile {
public:
    enum class Status {
        Ok,         // read, or absent and about to be created by a write
        Missing,    // no such file: every read gives its default
        Unreadable, // exists but cannot be opened or read
        NotText,    // the bytes are no text in any encoding we read
    };

    explicit IniFile(const QString &path);

    QString path() const { return m_path; }
    Status status() const { return m_status; }

    // The value of key in section (blanks around it removed), or def when either is absent.
    QString readString(const QString &section, const QString &key, const QString &def) const;

    // Writes the value straight to the file, creating file, section and key as needed.
    // False when the file cannot be written; the file then stays as it was.
    bool writeString(const QString &section, const QString &key, const QString &value);

private:
    enum class Encoding { Utf8, Utf8Bom, Utf16Le, Utf16Be, Gb18030 };

    void load();
    QByteArray encode() const;
    qsizetype findSection(const QString &section) const;
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(qsizetype header, const QString &key) const;

    QString m_path;
    Status m_status = Status::Missing;
    Encoding m_encoding = Encoding::Utf8;
    QString m_lineBreak = QStringLiteral("\r\n");
    bool m_endsWithBreak = true;
    QStringList m_lines;
};

// A text written to an INI file is one line: line breaks in a value would start new keys.
QString iniSafeValue(const QString &value);
