/*
 * Reads and interprets the first page of a Jet or ACE file. read fetches at most size bytes with
 * pread. parse checks the start and the signature and takes the version byte. For a full Jet
 * header, it also decodes the RC4-encoded block to learn whether a database key or a password is
 * set. Offsets inside the decoded block are the file offsets minus encodedOffset.
 */
#include "JetHeader.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace dao {
namespace {

constexpr QByteArrayView fileStart("\x00\x01\x00\x00", 4);
constexpr qsizetype signatureOffset = 4;
constexpr QByteArrayView jetSignature("Standard Jet DB\0", 16);
constexpr QByteArrayView aceSignature("Standard ACE DB\0", 16);
constexpr qsizetype versionOffset = 0x14;

constexpr qsizetype encodedOffset = 0x18;
constexpr std::array<quint8, 4> encodingKey{0xC7, 0xDA, 0x39, 0x6B};
// Offsets in the decoded part, counted from the file's start.
constexpr qsizetype databaseKeyOffset = 0x3E;
constexpr qsizetype passwordOffset = 0x42;
constexpr qsizetype jet3PasswordLength = 20;
constexpr qsizetype jet4PasswordLength = 40;
constexpr qsizetype creationDateOffset = 0x72;

// RC4: the encoded bytes XOR the key stream.
QByteArray decodeRc4(QByteArrayView encoded)
{
    std::array<quint8, 256> state;
    for (int i = 0; i < 256; ++i)
        state[i] = quint8(i);
    quint8 j = 0;
    for (int i = 0; i < 256; ++i) {
        // Key scheduling swaps each state byte with one picked by the running sum of state and key
        // bytes, with the four-byte key repeating.
        j = quint8(j + state[i] + encodingKey[i % encodingKey.size()]);
        std::swap(state[i], state[j]);
    }
    QByteArray decoded(encoded.size(), Qt::Uninitialized);
    quint8 i = 0;
    j = 0;
    for (qsizetype n = 0; n < encoded.size(); ++n) {
        i = quint8(i + 1);
        j = quint8(j + state[i]);
        std::swap(state[i], state[j]);
        // Each output byte is the input XOR one key-stream byte, so the same steps both encode and
        // decode.
        decoded[n] = char(quint8(encoded[n]) ^ state[quint8(state[i] + state[j])]);
    }
    return decoded;
}

// Jet 4 masks each 4 bytes of the password with the creation date's whole
// days as a little-endian 32-bit number.
std::array<quint8, 4> jet4PasswordMask(const char *creationDate)
{
    const double days = qFromLittleEndian<double>(creationDate);
    // A NaN, infinite or out-of-range date gives a zero mask, which avoids an out-of-range
    // double-to-int conversion. In range, the value truncates: 36526.75 gives 36526.
    const bool fits = std::isfinite(days) && std::fabs(days) < double(std::numeric_limits<qint32>::max());
    std::array<quint8, 4> mask{};
    qToLittleEndian<qint32>(fits ? qint32(days) : 0, mask.data());
    return mask;
}

bool passwordIsSet(QByteArrayView decoded, JetHeader::Version version)
{
    const bool jet4 = version == JetHeader::Version::Jet4;
    const QByteArrayView password =
        decoded.sliced(passwordOffset - encodedOffset, jet4 ? jet4PasswordLength : jet3PasswordLength);
    const std::array<quint8, 4> mask =
        jet4 ? jet4PasswordMask(decoded.data() + (creationDateOffset - encodedOffset)) : std::array<quint8, 4>{};
    for (qsizetype i = 0; i < password.size(); ++i) {
        // Any byte that differs from its mask byte means a password is set. With Jet 3's zero
        // mask, this is a check for any nonzero byte.
        if ((quint8(password[i]) ^ mask[i % mask.size()]) != 0)
            return true;
    }
    return false;
}

} // namespace

JetHeader::JetHeader(Version version)
    : m_version(version)
{
}

std::optional<JetHeader> JetHeader::parse(QByteArrayView bytes)
{
    // More than versionOffset bytes are needed so that both the signature slice and the version
    // byte are in range.
    if (bytes.size() <= versionOffset || !bytes.startsWith(fileStart))
        return std::nullopt;
    const QByteArrayView signature = bytes.sliced(signatureOffset, jetSignature.size());
    if (signature == aceSignature)
        return JetHeader(Version::Ace);
    if (signature != jetSignature)
        return std::nullopt;
    const char version = bytes[versionOffset];
    // Any version byte other than 0 or 1 is treated as ACE.
    JetHeader header(version == 0 ? Version::Jet3 : version == 1 ? Version::Jet4 : Version::Ace);
    // ACE headers are not decoded. A Jet header shorter than size bytes returns with only its
    // version set.
    if (header.m_version == Version::Ace || bytes.size() < size)
        return header;

    const QByteArray decoded = decodeRc4(bytes.sliced(encodedOffset, size - encodedOffset));
    header.m_encrypted = qFromLittleEndian<quint32>(decoded.constData() + (databaseKeyOffset - encodedOffset)) != 0;
    header.m_password = passwordIsSet(decoded, header.m_version);
    return header;
}

// The header's bytes alone, read straight from the file: a buffered read
// would fetch many times as much of it.
std::optional<JetHeader> JetHeader::read(const std::filesystem::path &file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    std::array<char, std::size_t(size)> bytes;
    qsizetype got = 0;
    // pread may return fewer bytes than asked, so the loop resumes at the count got so far. EINTR
    // retries the same read.
    while (got < size) {
        const ssize_t read = ::pread(descriptor, bytes.data() + got, size_t(size - got), off_t(got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break; // the end of the file, or a file that cannot be read
        got += read;
    }
    ::close(descriptor);
    // A short read still parses what was got, so a truncated file yields its version or nullopt
    // rather than an error.
    return parse(QByteArrayView(bytes.data(), got));
}

} // namespace dao
