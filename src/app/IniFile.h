#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// An INI file as the program's settings and language files are written: sections and keys
// matched without regard to case. Any file without NUL bytes is text: UTF-8 or UTF-16 behind a
// byte-order mark, plain UTF-8, the legacy Chinese code page (GB18030), else the system's 8-bit
// code page or Latin-1, whichever gives the bytes back unchanged. A write changes only the line
// of its key and keeps every other byte, the line breaks and the encoding of the file. QSettings
// can do none of this, hence our own small class.
class IniFile {
public:
    enum class Status {
        Ok,         // read, or absent and about to be created by a write
        Missing,    // no such file: every read gives its default
        Unreadable, // exists but cannot be opened or read
        NotText,    // holds NUL bytes outside a valid UTF-16 text
    };

    // legacyCodePage names the 8-bit code page tried before Latin-1 (empty: none).
    explicit IniFile(const QString &path, const QByteArray &legacyCodePage = systemCodePage());

    // The contents of a file that is not on disk, read as a file with these bytes would be.
    static IniFile fromBytes(const QByteArray &bytes,
                             const QByteArray &legacyCodePage = systemCodePage());

    // The 8-bit code page of the system's locale, empty where there is none (a UTF-8 locale).
    static QByteArray systemCodePage();

    QString path() const { return m_path; }
    Status status() const { return m_status; }
    // The code page the text was read with, as Qt names it ("UTF-8", "GB18030", ...).
    QByteArray codec() const { return m_codec; }

    // The value of key in section (blanks around it removed), or def when either is absent.
    QString readString(const QString &section, const QString &key, const QString &def) const;

    // The section names in file order, and the keys of a section in file order (the section a
    // read finds). Repeats are kept, so a checker can see a name that hides another.
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // Sets the value in memory, adding section and key as needed. False, and nothing changed,
    // when the file's encoding cannot hold the value or the file is no usable text.
    bool setString(const QString &section, const QString &key, const QString &value);

    // Writes the value straight to the file, creating file, section and key as needed.
    // False when the file cannot be written; the file then stays as it was.
    bool writeString(const QString &section, const QString &key, const QString &value);

    // Writes what is in memory to the file in one go, so that a failure leaves the file as it
    // was rather than half changed. False when the file cannot be written or is no usable text.
    bool save();

    // The bytes of the file as a write stores them.
    QByteArray contents() const;

private:
    struct Line {
        QString text;
        QString lineBreak; // empty only on a last line without a break
    };

    IniFile(const QString &path, const QByteArray &legacyCodePage, const QByteArray &bytes);
    void load();
    void parse(const QByteArray &bytes);
    qsizetype findSection(const QString &section) const;
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(qsizetype header, const QString &key) const;
    bool canEncode(const QString &text) const;
    void insertLine(qsizetype at, const QString &text);
    void reindex();

    QString m_path;
    QByteArray m_legacyCodePage;
    Status m_status = Status::Missing;
    QByteArray m_codec = "UTF-8"; // the name the file was decoded with
    QByteArray m_byteOrderMark;
    QString m_lineBreak = QStringLiteral("\r\n"); // for lines a write adds
    QList<Line> m_lines;
    // Where each section and key is, by case-folded name: the program reads a few hundred texts
    // from its language file at every start, and a walk through the lines for each of them
    // showed in the start-up time. Only the first section of a name and the first key of a name
    // in it count, as a walk would find them. Rebuilt whenever the lines change.
    QHash<QString, qsizetype> m_sectionAt;
    QHash<qsizetype, QHash<QString, qsizetype>> m_keyAt; // by header line
};

// A text written to an INI file is one line: line breaks in a value would start new keys.
QString iniSafeValue(const QString &value);
