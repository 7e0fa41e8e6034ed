/*
 * Checks that a registry hive keeps its keys, value names, types and raw bytes through serialize
 * and parse. It also checks that parse creates any missing parent keys and merges paths that
 * differ only in case. Malformed input, or input with the wrong version, must give an empty
 * optional. Key paths are lists of segments, and an empty list is the root key.
 */
#include "RegistryHive.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(RegistryHive, FileRoundTripKeepsKeysValuesAndBytes)
{
    RegistryHive hive;
    const QStringList key{u"EUDC"_s, u"950"_s};
    hive.createKey(key);
    // The explicit length of 3 keeps the trailing zero byte in the data; a plain C-string
    // constructor would stop before it.
    hive.setValue(key, {u"細明體"_s, 1, QByteArray("\xA4\xA4\x00", 3)});
    // An empty path sets a value on the root key, here with an empty name and no data.
    hive.setValue({}, {u""_s, 3, QByteArray()});
    const std::optional<RegistryHive> back = RegistryHive::parse(hive.serialize());
    ASSERT_TRUE(back);
    // The path differs from the stored one only in case, so key lookup ignores case.
    ASSERT_TRUE(back->value({u"eudc"_s, u"950"_s}, u"細明體"_s));
    EXPECT_EQ(back->value(key, u"細明體"_s)->data, QByteArray("\xA4\xA4\x00", 3));
    EXPECT_EQ(back->value(key, u"細明體"_s)->type, 1u);
    // The root value stored under an empty name is found again under a null QString name.
    ASSERT_TRUE(back->value({}, QString()));
    // Creating the two-segment key also created its parent.
    EXPECT_TRUE(back->hasKey({u"EUDC"_s}));
    // Serializing the parsed hive gives the same bytes, so the output depends only on the content.
    EXPECT_EQ(back->serialize(), hive.serialize());
}

// A file mended by hand may list a key before the keys above it, and spell a
// path in another case than before: the keys above are made, each path is
// one key without case, spelt as it first came.
TEST(RegistryHive, KeysListedOutOfOrderAndInOtherCasesAreOneKeyEach)
{
    const std::optional<RegistryHive> hive = RegistryHive::parse(
        u"{\"glyphkeep-registry\": 1, \"keys\": [{\"key\": \"Software\\\\ÄBC\\\\Ω\"},"
        " {\"key\": \"SOFTWARE\\\\äbc\", \"values\": [{\"name\": \"v\", \"type\": 1, \"data\": \"41\"}]}]}"_s
            .toUtf8());
    ASSERT_TRUE(hive);
    EXPECT_TRUE(hive->hasKey({u"software"_s}));
    // Only the deepest key was listed, yet both of its ancestors exist. The later SOFTWARE\äbc
    // entry matched the existing key even though the non-ASCII letters differ in case.
    EXPECT_TRUE(hive->hasKey({u"software"_s, u"äbc"_s, u"ω"_s}));
    // Value names are also matched without case: the value was written as "v" and is read here as
    // "V".
    ASSERT_TRUE(hive->value({u"Software"_s, u"ÄBC"_s}, u"V"_s));
    EXPECT_EQ(hive->value({u"Software"_s, u"ÄBC"_s}, u"V"_s)->data, "A");
    const QString file = QString::fromUtf8(hive->serialize());
    // The written names keep the spelling they had when first seen, and each of the three keys is
    // written once.
    EXPECT_TRUE(file.contains(u"\"Software\\\\ÄBC\""_s)) << file.toStdString();
    EXPECT_FALSE(file.contains(u"SOFTWARE"_s)) << file.toStdString();
    EXPECT_EQ(file.count(u"\"key\""_s), 3);
}

TEST(RegistryHive, EmptyFileIsAnEmptyHive)
{
    // Input that holds only whitespace is an empty hive, not an error.
    const std::optional<RegistryHive> hive = RegistryHive::parse("  \n");
    ASSERT_TRUE(hive);
    EXPECT_FALSE(hive->hasKey({u"a"_s}));
}

class NotAHive : public testing::TestWithParam<QByteArray> {};

TEST_P(NotAHive, IsRefused)
{
    EXPECT_FALSE(RegistryHive::parse(GetParam()));
}

// Each of these is refused: a top-level array; no version field; version 2; a key path with an
// empty segment between two separators; data that is not whole pairs of hex digits ("4g", "414");
// a negative type; and JSON cut off part way.
INSTANTIATE_TEST_SUITE_P(
    Files, NotAHive,
    testing::Values(QByteArray("[1, 2]"), QByteArray("{\"keys\": []}"),
                    QByteArray("{\"glyphkeep-registry\": 2, \"keys\": []}"),
                    QByteArray("{\"glyphkeep-registry\": 1, \"keys\": [{\"key\": \"a\\\\\\\\b\"}]}"),
                    QByteArray("{\"glyphkeep-registry\": 1, \"keys\": [{\"key\": \"a\", \"values\":"
                               " [{\"name\": \"v\", \"type\": 1, \"data\": \"4g\"}]}]}"),
                    QByteArray("{\"glyphkeep-registry\": 1, \"keys\": [{\"key\": \"a\", \"values\":"
                               " [{\"name\": \"v\", \"type\": -1, \"data\": \"\"}]}]}"),
                    QByteArray("{\"glyphkeep-registry\": 1, \"keys\": [{\"key\": \"a\", \"values\":"
                               " [{\"name\": \"v\", \"type\": 1, \"data\": \"414\"}]}]}"),
                    QByteArray("{\"glyphkeep-registry\": 1, \"keys\": [")));

} // namespace
