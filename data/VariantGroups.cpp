/*
 * Builds variant groups of standard Big5 characters from Unihan's variant properties. The
 * constructor first gathers two-way semantic and shape links, and traditional-to-simplified links
 * taken from kSimplifiedVariant forwards and kTraditionalVariant backwards. It then asks groupOf
 * for each Big5 character in input order, drops empty groups and any group whose member set
 * repeats an earlier one, and records members in first-seen order. rows later turns the kept
 * groups into numbered table rows, using the number the caller gives each character.
 */
#include "VariantGroups.h"

#include "UnihanProperties.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// The code points of the "U+XXXX" tokens of a variant value (which may
// carry source notes: "U+8AAA<kMatthews,kMeyerWempe").
std::vector<char32_t> codePointsOf(const QString &value)
{
    // Four to six uppercase hex digits after "U+" are matched, so trailing source notes are
    // skipped: "U+8AAA<kMatthews" yields only 0x8AAA.
    static const QRegularExpression token(u"U\\+[0-9A-F]{4,6}"_s);
    std::vector<char32_t> codePoints;
    for (const QRegularExpressionMatch &match : token.globalMatch(value))
        codePoints.push_back(parseCodePoint(match.capturedView()));
    return codePoints;
}

bool inBasicPlane(char32_t character)
{
    return character <= 0xFFFF;
}

} // namespace

VariantGroups::VariantGroups(const UnihanProperties &unihan, const QHash<char32_t, QSet<char32_t>> &taiwanVariants,
                             const std::vector<char32_t> &big5Characters)
    : m_big5(big5Characters.begin(), big5Characters.end())
{
    // Self-links are ignored; otherwise the simplified form goes both into the set behind
    // isSimplified and under its traditional character.
    const auto simplifies = [this](char32_t traditional, char32_t simplified) {
        if (traditional == simplified)
            return;
        m_simplified.insert(simplified);
        m_simplifiedForms[traditional].insert(simplified);
    };
    // Each link is stored both ways, so a variant that Unihan lists under only one of the two
    // characters still reaches the other's group.
    for (const QString &property : {unihan::semanticVariant, unihan::zVariant}) {
        const QHash<char32_t, QString> &values = unihan.values(property);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            for (const char32_t variant : codePointsOf(it.value())) {
                if (variant != it.key()) {
                    m_variants[it.key()].insert(variant);
                    m_variants[variant].insert(it.key());
                }
            }
        }
    }
    const QHash<char32_t, QString> &simplifiedValues = unihan.values(unihan::simplifiedVariant);
    for (auto it = simplifiedValues.cbegin(); it != simplifiedValues.cend(); ++it) {
        for (const char32_t simplified : codePointsOf(it.value()))
            simplifies(it.key(), simplified);
    }
    // kTraditionalVariant lists the traditional forms of its key, so here the key is the
    // simplified side.
    const QHash<char32_t, QString> &traditionalValues = unihan.values(unihan::traditionalVariant);
    for (auto it = traditionalValues.cbegin(); it != traditionalValues.cend(); ++it) {
        for (const char32_t traditional : codePointsOf(it.value()))
            simplifies(traditional, it.key());
    }

    // Groups are compared as sorted member sets that include the head: if head A gives {A, B} and
    // head B later gives {B, A}, the set is the same and B's group is skipped.
    std::set<std::set<char32_t>> seen;
    QSet<char32_t> listed;
    // The order of big5Characters decides which head keeps a repeated group and the order of
    // m_members.
    for (const char32_t head : big5Characters) {
        Group group = groupOf(head, taiwanVariants);
        if (group.simplified.isEmpty() && group.others.isEmpty())
            continue;
        std::set<char32_t> members(group.simplified.begin(), group.simplified.end());
        members.insert(group.others.begin(), group.others.end());
        members.insert(head);
        if (!seen.insert(members).second)
            continue;
        for (const char32_t member : members) {
            if (!listed.contains(member)) {
                listed.insert(member);
                m_members.push_back(member);
            }
        }
        m_groups.push_back(std::move(group));
    }
}

VariantGroups::Group VariantGroups::groupOf(char32_t head, const QHash<char32_t, QSet<char32_t>> &taiwanVariants) const
{
    Group group{head, {}, {}};
    // A head outside the Basic Multilingual Plane gets an empty group, which the constructor then
    // drops.
    if (!inBasicPlane(head))
        return group;
    for (const char32_t simplified : m_simplifiedForms.value(head)) {
        if (inBasicPlane(simplified) && !m_big5.contains(simplified))
            group.simplified.insert(simplified);
    }
    for (const char32_t variant : m_variants.value(head)) {
        // A variant outside Big5 is taken as is, and a Big5 one only when taiwanVariants lists it
        // under this head; a character already counted as simplified stays in category 2 only.
        const bool confirmed = !m_big5.contains(variant) || taiwanVariants.value(head).contains(variant);
        if (inBasicPlane(variant) && confirmed && !group.simplified.contains(variant))
            group.others.insert(variant);
    }
    return group;
}

std::vector<VariantMember> VariantGroups::rows(const std::function<int(char32_t)> &numberOf) const
{
    struct Numbered {
        int head;
        std::vector<std::pair<int, int>> variants; // number, category
    };
    std::vector<Numbered> groups;
    for (const Group &group : m_groups) {
        Numbered numbered{numberOf(group.head), {}};
        for (const char32_t member : group.simplified)
            numbered.variants.emplace_back(numberOf(member), 2);
        for (const char32_t member : group.others)
            numbered.variants.emplace_back(numberOf(member), 4);
        // Sorting the pairs orders variants by number, with category breaking ties; their
        // positions become places 2, 3 and so on.
        std::sort(numbered.variants.begin(), numbered.variants.end());
        groups.push_back(std::move(numbered));
    }
    // stable_sort keeps the constructor's order among groups whose heads get equal numbers.
    std::stable_sort(groups.begin(), groups.end(), [](const Numbered &a, const Numbered &b) { return a.head < b.head; });

    std::vector<VariantMember> rows;
    for (size_t g = 0; g < groups.size(); ++g) {
        // For example, a first group with head 50 and variants (12, category 4) and (7, category
        // 2) gives rows (1,1,50,0), (1,2,7,2) and (1,3,12,4).
        const int group = int(g) + 1;
        rows.push_back({group, 1, groups[g].head, 0});
        int place = 1;
        for (const auto &[number, category] : groups[g].variants)
            rows.push_back({group, ++place, number, category});
    }
    return rows;
}
