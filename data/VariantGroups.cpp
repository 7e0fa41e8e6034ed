#include "VariantGroups.h"

#include "UnihanProperties.h"

#include <QRegularExpression>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The code points of the "U+XXXX" tokens of a variant value (which may
// carry source notes: "U+8AAA<kMatthews,kMeyerWempe").
std::vector<char32_t> codePointsOf(const QString &value)
{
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

VariantGroups::VariantGroups(const UnihanProperties &unihan, const std::vector<char32_t> &big5Characters)
    : m_big5(big5Characters.begin(), big5Characters.end())
{
    const auto link = [this](char32_t a, char32_t b) {
        if (a != b && inBasicPlane(a) && inBasicPlane(b)) {
            m_links[a].insert(b);
            m_links[b].insert(a);
        }
    };
    const auto simplifies = [&](char32_t traditional, char32_t simplified) {
        if (traditional == simplified)
            return;
        m_simplified.insert(simplified);
        m_simplifiedForms[traditional].insert(simplified);
        link(traditional, simplified);
    };
    for (const QString &property : {unihan::semanticVariant, unihan::zVariant}) {
        const QHash<char32_t, QString> &values = unihan.values(property);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            for (const char32_t variant : codePointsOf(it.value()))
                link(it.key(), variant);
        }
    }
    const QHash<char32_t, QString> &simplifiedValues = unihan.values(unihan::simplifiedVariant);
    for (auto it = simplifiedValues.cbegin(); it != simplifiedValues.cend(); ++it) {
        for (const char32_t simplified : codePointsOf(it.value()))
            simplifies(it.key(), simplified);
    }
    const QHash<char32_t, QString> &traditionalValues = unihan.values(unihan::traditionalVariant);
    for (auto it = traditionalValues.cbegin(); it != traditionalValues.cend(); ++it) {
        for (const char32_t traditional : codePointsOf(it.value()))
            simplifies(traditional, it.key());
    }

    QSet<char32_t> grouped;
    for (const char32_t start : big5Characters) {
        if (grouped.contains(start) || !m_links.contains(start))
            continue;
        std::vector<char32_t> group = {start};
        grouped.insert(start);
        for (size_t i = 0; i < group.size(); ++i) {
            for (const char32_t linked : m_links.value(group[i])) {
                if (!grouped.contains(linked)) {
                    grouped.insert(linked);
                    group.push_back(linked);
                }
            }
        }
        std::sort(group.begin(), group.end()); // the set's order, not the hash's
        m_members.insert(m_members.end(), group.begin(), group.end());
        m_groups.push_back(std::move(group));
    }
}

std::vector<VariantMember> VariantGroups::rows(const std::function<int(char32_t)> &numberOf) const
{
    struct Ranked {
        char32_t character;
        int number;
        bool simplifiedMember; // the simplified form of another member
    };
    std::vector<std::vector<Ranked>> groups;
    for (const std::vector<char32_t> &group : m_groups) {
        std::vector<Ranked> ranked;
        for (const char32_t member : group) {
            const bool simplifiedMember = std::any_of(group.begin(), group.end(), [&](char32_t other) {
                return m_simplifiedForms.value(other).contains(member);
            });
            ranked.push_back({member, numberOf(member), simplifiedMember});
        }
        // Head first: no simplified form, standard Big5, lowest number.
        const auto headOrder = [this](const Ranked &a, const Ranked &b) {
            const auto rank = [this](const Ranked &r) {
                return std::tuple(m_simplified.contains(r.character), !m_big5.contains(r.character), r.number);
            };
            return rank(a) < rank(b);
        };
        std::iter_swap(ranked.begin(), std::min_element(ranked.begin(), ranked.end(), headOrder));
        std::sort(ranked.begin() + 1, ranked.end(), [](const Ranked &a, const Ranked &b) { return a.number < b.number; });
        groups.push_back(std::move(ranked));
    }
    std::sort(groups.begin(), groups.end(), [](const auto &a, const auto &b) { return a.front().number < b.front().number; });

    std::vector<VariantMember> rows;
    for (size_t g = 0; g < groups.size(); ++g) {
        for (size_t place = 0; place < groups[g].size(); ++place) {
            const Ranked &member = groups[g][place];
            const int category = place == 0 ? 0 : member.simplifiedMember ? 2 : 4;
            rows.push_back({int(g) + 1, int(place) + 1, member.number, category});
        }
    }
    return rows;
}
