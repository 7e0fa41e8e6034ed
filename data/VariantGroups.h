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

// The variant groups of the standard Big5 characters: characters linked by
// Unihan's kSimplifiedVariant, kTraditionalVariant, kSemanticVariant or
// kZVariant (characters of the Basic Multilingual Plane only), one group
// per connected set that holds a standard Big5 character. The head is the
// member that is no simplified form, standard Big5 first, lowest number
// first; a member that is the simplified form of another member is of
// category 2 (簡化字), any other of category 4 (或體).
class VariantGroups
{
public:
    VariantGroups(const UnihanProperties &unihan, const std::vector<char32_t> &big5Characters);

    // Every member of every group, in the order found.
    const std::vector<char32_t> &members() const { return m_members; }
    // A character that is the simplified form of another (anywhere in
    // Unihan, not only in the groups).
    bool isSimplified(char32_t character) const { return m_simplified.contains(character); }

    // The rows of 異體字表, groups numbered from 1 in the order of their
    // heads' numbers. numberOf gives a member's 編號.
    std::vector<VariantMember> rows(const std::function<int(char32_t)> &numberOf) const;

private:
    QHash<char32_t, QSet<char32_t>> m_links;
    QHash<char32_t, QSet<char32_t>> m_simplifiedForms; // character -> its simplified forms
    QSet<char32_t> m_simplified;
    QSet<char32_t> m_big5;
    std::vector<std::vector<char32_t>> m_groups;
    std::vector<char32_t> m_members;
};
