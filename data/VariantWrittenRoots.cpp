/*
 * Collects pairs of a root and the standard component it stands for, in three passes: the fixed
 * altFormRoots, then Unicode radical characters whose equivalent is a Kangxi radical ideograph,
 * then look-alike components. The tied set lets each root gain no second pair from the later
 * passes. among filters the pairs to those whose two glyphs are both present.
 */
#include "VariantWrittenRoots.h"

#include "ComponentCodes.h"
#include "LookAlikeComponents.h"
#include "SourceData.h"

#include <algorithm>

namespace {

constexpr char32_t firstRadical = 0x2E80;
constexpr char32_t lastRadical = 0x2EFF;

} // namespace

VariantWrittenRoots::VariantWrittenRoots(const SourceData &sources, ComponentCodes &codes)
    : m_pairs(std::begin(altFormRoots), std::end(altFormRoots))
{
    // Seeding tied with the fixed pairs stops the later passes from adding another pair for those
    // roots.
    QSet<char16_t> tied;
    for (const AltFormRoot &pair : m_pairs)
        tied.insert(pair.root);
    const auto add = [&](char16_t root, char16_t standard) {
        if (!tied.contains(root)) {
            tied.insert(root);
            m_pairs.push_back({root, standard});
        }
    };
    QSet<char32_t> kangxiRadicals;
    for (const KangxiRadical &radical : sources.radicals)
        kangxiRadicals.insert(radical.ideograph);
    std::vector<char32_t> radicals;
    for (auto it = sources.radicalEquivalents.cbegin(); it != sources.radicalEquivalents.cend(); ++it) {
        // An equivalent must fit in 16 bits and be a Kangxi radical ideograph, so the char16_t
        // casts below lose nothing.
        if (it.key() >= firstRadical && it.key() <= lastRadical && it.value() <= 0xFFFF
            && kangxiRadicals.contains(it.value()))
            radicals.push_back(it.key());
    }
    // Sorting makes the pairs follow code point order, whatever order the container iterates in.
    std::sort(radicals.begin(), radicals.end());
    for (const char32_t radical : radicals)
        add(char16_t(radical), char16_t(sources.radicalEquivalents.value(radical)));
    for (const LookAlike &lookAlike : lookingLikeStandard)
        add(codes.forCharacter(lookAlike.component).unicode(), lookAlike.standard);
}

std::vector<AltFormRoot> VariantWrittenRoots::among(const QSet<QChar> &glyphs) const
{
    std::vector<AltFormRoot> pairs;
    std::copy_if(m_pairs.begin(), m_pairs.end(), std::back_inserter(pairs), [&](const AltFormRoot &pair) {
        return glyphs.contains(QChar(pair.root)) && glyphs.contains(QChar(pair.standard));
    });
    return pairs;
}
