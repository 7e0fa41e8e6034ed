#pragma once

#include <QHash>
#include <QSet>

#include <functional>
#include <vector>

class UnihanProperties;

// A row of 異體字表 or 異體字根.
struct VariantMember {
    int group = 0;    // 組號
    int place = 0;    // 形碼: 1 the head, 2 and up the variants
    int number = 0;   // 編號
    int category = 0; // 類別: 2 簡化字, 4 或體; 0 (Null) for the head
};

// The variant groups of the standard Big5 characters: one group for each
// standard character with variants, headed by it, holding its own variants
// and nothing reached through them (characters of the Basic Multilingual
// Plane only):
// - its simplified forms (Unihan's kSimplifiedVariant, and kTraditionalVariant
//   read backwards), category 2 (簡化字), unless the simplified form is itself
//   a standard character: 里 is a word of its own, not only the simplified
//   form of 裡;
// - its semantic and shape variants (kSemanticVariant, kZVariant, either
//   way), category 4 (或體); a standard character counts among them only when
//   the Taiwan dictionary of variants pairs the two as well, as Unihan's
//   semantic variants also link words that merely share a use (只 and 子).
// A group with the same members as an earlier one is left out (裡 and 裏 make
// one group).
class VariantGroups
{
public:
    VariantGroups(const UnihanProperties &unihan, const QHash<char32_t, QSet<char32_t>> &taiwanVariants,
                  const std::vector<char32_t> &big5Characters);

    // Every member of every group, in the order found.
    const std::vector<char32_t> &members() const { return m_members; }
    // A character that is the simplified form of another (anywhere in
    // Unihan, not only in the groups).
    bool isSimplified(char32_t character) const { return m_simplified.contains(character); }

    // The rows of 異體字表, groups numbered from 1 in the order of their
    // heads' numbers. numberOf gives a member's 編號.
    std::vector<VariantMember> rows(const std::function<int(char32_t)> &numberOf) const;

private:
    struct Group {
        char32_t head;
        QSet<char32_t> simplified; // members of category 2
        QSet<char32_t> others;     // members of category 4
    };

    Group groupOf(char32_t head, const QHash<char32_t, QSet<char32_t>> &taiwanVariants) const;

    QHash<char32_t, QSet<char32_t>> m_variants;        // semantic and shape variants, both ways
    QHash<char32_t, QSet<char32_t>> m_simplifiedForms; // character -> its simplified forms
    QSet<char32_t> m_simplified;
    QSet<char32_t> m_big5;
    std::vector<Group> m_groups;
    std::vector<char32_t> m_members;
};
