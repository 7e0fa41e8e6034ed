/*
 * Table-driven check of EntryKey: each entry either yields no key or a key of a kind and a body,
 * and the cases spell out how the composition symbols decide both.
 */
#include "EntryKey.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// The composition symbols by what they do.
const QString kind1 = QString(QChar(0xF6A4)), kind2 = QString(QChar(0xF6A3)), kind3 = QString(QChar(0xF6A5)),
              twice = QString(QChar(0xF6A6)), open = QString(QChar(0xF6AE)), close = QString(QChar(0xF6AF));

// A kind of nullopt expects EntryKey to return nothing, and key is then unused.
struct KeyCase {
    const char *name;
    QString entry;
    std::optional<std::int16_t> kind; // nullopt: never sought
    QString key;
};

void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class EntryKeys : public testing::TestWithParam<KeyCase> {};

// Presence is asserted first so the dereferences below only run when a key exists.
TEST_P(EntryKeys, FollowTheViewersKeyRule)
{
    const KeyCase &c = GetParam();
    const std::optional<formulaExtent::Key> key = EntryKey(c.entry);
    ASSERT_EQ(key.has_value(), c.kind.has_value());
    if (!key)
        return;
    EXPECT_EQ(key->kind, *c.kind);
    EXPECT_EQ(key->body, c.key);
}

// From the cases: the last join operator sets the kind and every join operator is dropped from the
// key; a bracket as the second character gives kind 4 with one character cut from each end; a
// repeat symbol alone or a lone closing bracket gives kind 5 with the whole entry; commas and
// quotes stay in the key.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryKeys,
    testing::Values(
        KeyCase{"plain characters are never sought", u"木目"_s, std::nullopt, {}},
        KeyCase{"an empty entry is never sought", u""_s, std::nullopt, {}},
        KeyCase{"kind 1", u"木"_s + kind1 + u"目"_s, 1, u"木目"_s},
        KeyCase{"kind 2", u"木"_s + kind2 + u"目"_s, 2, u"木目"_s},
        KeyCase{"kind 3", u"木"_s + kind3 + u"目"_s, 3, u"木目"_s},
        KeyCase{"the last join operator gives the kind", u"木"_s + kind1 + u"目"_s + kind2 + u"火"_s, 2, u"木目火"_s},
        KeyCase{"a repeat symbol alone keeps kind 5 and the whole entry", twice + u"木"_s, 5, twice + u"木"_s},
        KeyCase{"a bracketed entry is kind 4 with the text inside", open + u"木"_s + kind1 + u"目"_s + close, 4,
                u"木"_s + kind1 + u"目"_s},
        KeyCase{"a bracket after a join operator is no bracketed entry", u"木"_s + kind1 + open + u"目"_s + close, 1,
                u"木"_s + open + u"目"_s + close},
        KeyCase{"the first symbol a bracket: one character cut at each end", u"x"_s + open + u"木"_s + close, 4,
                open + u"木"_s},
        KeyCase{"a lone opening bracket is kind 4 with an empty key", open, 4, u""_s},
        KeyCase{"a lone closing bracket is kind 5", close, 5, close},
        KeyCase{"a comma is part of the key", u"木,"_s + kind1 + u"目"_s, 1, u"木,目"_s},
        KeyCase{"a quote is part of the key", u"a\""_s + kind1 + u"b"_s, 1, u"a\"b"_s}));

} // namespace
