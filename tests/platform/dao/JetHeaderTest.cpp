/*
 * Tests JetHeader::read and parse on fixture files whose header bytes are changed in place. Each
 * HeaderCase copies a file, applies its change if it has one, and compares the version, encryption
 * and password flags that read reports. A case whose version is nullopt expects read to reject the
 * file.
 */
#include "JetTestSupport.h"

#include "JetHeader.h"

#include <functional>
#include <optional>

namespace {

using dao::JetHeader;
using Version = JetHeader::Version;
using jettest::JetTest;

// The password and the database key lie in the header's RC4-encoded part:
// XOR-ing the stored bytes XORs the decoded ones, so a zero password or key
// becomes the mask. A Jet 4 password is UTF-16 and also masked with the
// creation date, over which the XOR passes as well.
const QByteArray jet3Password("secret");
// The UTF-16LE form of the same word, twelve bytes; the explicit length keeps the zero bytes that
// the literal holds.
const QByteArray jet4Password("s\0e\0c\0r\0e\0t\0", 12);
constexpr qint64 passwordOffset = 0x42;
constexpr qint64 databaseKeyOffset = 0x3E;

// change may be empty, and encrypted and password default to false, so a case names those flags
// only when it expects them set.
struct HeaderCase {
    const char *name;
    const char *file;
    std::function<void(const std::filesystem::path &)> change;
    std::optional<Version> version;
    bool encrypted = false;
    bool password = false;
};

void PrintTo(const HeaderCase &c, std::ostream *out)
{
    *out << c.name;
}

class JetHeaderRead : public JetTest, public ::testing::WithParamInterface<HeaderCase>
{
};

TEST_P(JetHeaderRead, TellsVersionEncryptionAndPassword)
{
    const HeaderCase &c = GetParam();
    const auto file = copyOf(c.file);
    if (c.change)
        c.change(file);
    const std::optional<JetHeader> header = JetHeader::read(file);
    // Checked before anything is dereferenced, so a rejected file that was expected to be rejected
    // ends the test here.
    ASSERT_EQ(header.has_value(), c.version.has_value());
    if (!header)
        return;
    EXPECT_EQ(header->version(), *c.version);
    EXPECT_EQ(header->isEncrypted(), c.encrypted);
    EXPECT_EQ(header->hasPassword(), c.password);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, JetHeaderRead,
    ::testing::Values(
        HeaderCase{"Jet3", "testV1997.mdb", {}, Version::Jet3},
        HeaderCase{"Jet4", "indexTestV2000.mdb", {}, Version::Jet4},
        HeaderCase{"Jet3Password", "testV1997.mdb",
                   [](const auto &file) { jettest::xorBytes(file, passwordOffset, jet3Password); }, Version::Jet3,
                   false, true},
        HeaderCase{"Jet4Password", "testUnicodeCompV2003.mdb",
                   [](const auto &file) { jettest::xorBytes(file, passwordOffset, jet4Password); }, Version::Jet4,
                   false, true},
        HeaderCase{"Jet4Encrypted", "indexTestV2000.mdb",
                   [](const auto &file) { jettest::xorBytes(file, databaseKeyOffset, "\x11\x22\x33\x44"); },
                   Version::Jet4, true, false},
        HeaderCase{"AceSignature", "indexTestV2000.mdb",
                   [](const auto &file) { jettest::patch(file, 4, "Standard Jet DB", "Standard ACE DB"); },
                   Version::Ace},
        HeaderCase{"VersionAfterJet4", "indexTestV2000.mdb",
                   [](const auto &file) { jettest::patch(file, 0x14, "\x01", "\x02"); }, Version::Ace},
        HeaderCase{"HeaderCutShortTellsTheVersionOnly", "indexTestV2000.mdb",
                   [](const auto &file) {
                       // The masked password bytes at 0x42 up to 0x4D still lie inside the first
                       // 100 bytes, yet the case expects a header this short to report Jet4 with
                       // no password and no encryption.
                       jettest::xorBytes(file, passwordOffset, jet4Password);
                       jettest::truncate(file, 100);
                   },
                   Version::Jet4},
        HeaderCase{"SignatureCutShort", "testV1997.mdb", [](const auto &file) { jettest::truncate(file, 16); },
                   std::nullopt},
        HeaderCase{"OtherSignature", "testV1997.mdb",
                   [](const auto &file) { jettest::patch(file, 4, "Standard", "Standart"); }, std::nullopt}),
    [](const ::testing::TestParamInfo<HeaderCase> &info) { return std::string(info.param.name); });

TEST(JetHeaderParse, AnSqliteFileIsNoJetFile)
{
    // A header with the SQLite signature and an empty buffer both yield no JetHeader.
    EXPECT_FALSE(JetHeader::parse(QByteArray("SQLite format 3\0", 16) + QByteArray(200, '\0')));
    EXPECT_FALSE(JetHeader::parse({}));
}

} // namespace
