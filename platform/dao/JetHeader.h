#pragma once

#include <QByteArrayView>

#include <filesystem>
#include <optional>

namespace dao {

// What the first page of a Jet database file tells before any table is read:
// the format version, and whether the pages are encoded with a database key
// or a database password is set.
//
// Layout (offsets in bytes): 0 the bytes 00 01 00 00; 4 the signature
// "Standard Jet DB\0" (Access 97 to 2003) or "Standard ACE DB\0" (Access 2007
// and later); 0x14 the version (0 Jet 3, 1 Jet 4). From 0x18 on, 128 bytes
// are RC4-encoded with a key that every file shares; decoded, they hold the
// database key at 0x3E (4 bytes, 0 when the pages are plain), the password
// at 0x42 (Jet 3: 20 bytes; Jet 4: 40 bytes, masked with the creation date)
// and, in Jet 4, the creation date at 0x72 (a double, days since 1899-12-30).
class JetHeader
{
public:
    enum class Version {
        Jet3,
        Jet4,
        Ace, // Access 2007 and later: not read by the engine
    };

    // The bytes at the start of a file that the header takes.
    static constexpr qsizetype size = 0x18 + 128;

    // nullopt when the bytes do not begin a Jet or ACE file. A header cut
    // short tells its version only: it reads as plain and without a
    // password, and the file is left to the reader to find damaged.
    static std::optional<JetHeader> parse(QByteArrayView bytes);
    // The header of the file; nullopt also when the file cannot be read.
    static std::optional<JetHeader> read(const std::filesystem::path &file);

    Version version() const { return m_version; }
    bool isEncrypted() const { return m_encrypted; }
    bool hasPassword() const { return m_password; }

private:
    explicit JetHeader(Version version);

    Version m_version;
    bool m_encrypted = false;
    bool m_password = false;
};

} // namespace dao
