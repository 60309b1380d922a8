// Settings and language file reader: any bytes are either no text, or text whose lines give back
// the very same bytes, and a write changes only the key it writes. The file history read from
// the settings file is a short list of distinct names that a store gives back unchanged.

#include "FuzzSupport.h"

#include "app/IniFile.h"
#include "app/RecentFiles.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // A single-byte code page other than Latin-1, so that the step before the last one runs too.
    IniFile file = IniFile::fromBytes(bytes, "windows-1251");
    if (file.status() != IniFile::Status::Ok) {
        FUZZ_CHECK(file.status() == IniFile::Status::NotText);
        FUZZ_CHECK(!file.setString(QStringLiteral("SysInfo"), QStringLiteral("Com"),
                                   QStringLiteral("COM7")));
        return 0;
    }
    FUZZ_CHECK(file.contents() == bytes);
    TRecentFiles recent;
    recent.Load(file);
    const QStringList files = recent.Files();
    FUZZ_CHECK(files.size() <= TRecentFiles::kMax);
    FUZZ_CHECK(!files.contains(QString()));
    IniFile stored = file;
    if (recent.Store(stored)) {
        // The history itself is ASCII wherever a code page could be in doubt, but emptying an old
        // entry can take away the one byte that ruled out another reading of the whole file
        // (a byte-order mark the rest did not match, say); then every text reads differently.
        const IniFile reread = IniFile::fromBytes(stored.contents(), "windows-1251");
        if (reread.codec() == stored.codec()) {
            TRecentFiles again;
            again.Load(reread);
            FUZZ_CHECK(again.Files() == files);
        }
    }
    // Every key the listing names is one a read finds: two defaults give the same value.
    for (const QString &section : file.sections())
        for (const QString &key : file.keys(section))
            FUZZ_CHECK(file.readString(section, key, QStringLiteral("a")) ==
                       file.readString(section, key, QStringLiteral("b")));
    const QString help =
        file.readString(QStringLiteral("SysInfo"), QStringLiteral("Help"), QStringLiteral("QZ"));

    // ASCII values always fit, and a write changes no other key.
    FUZZ_CHECK(
        file.setString(QStringLiteral("SysInfo"), QStringLiteral("Com"), QStringLiteral("COM7")));
    const IniFile written = IniFile::fromBytes(file.contents(), "windows-1251");
    FUZZ_CHECK(written.status() == IniFile::Status::Ok);
    FUZZ_CHECK(written.contents() == file.contents());
    // Without the old value the rest may read as a text of another code page (the old value held
    // the only byte that is no GB18030, say): the bytes stay, but they read differently then.
    if (written.codec() != file.codec())
        return 0;
    FUZZ_CHECK(written.readString(QStringLiteral("SysInfo"), QStringLiteral("Com"), QString()) ==
               QStringLiteral("COM7"));
    FUZZ_CHECK(written.readString(QStringLiteral("SysInfo"), QStringLiteral("Help"),
                                  QStringLiteral("QZ")) == help);
    return 0;
}
