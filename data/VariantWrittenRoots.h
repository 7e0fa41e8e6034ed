#pragma once

#include "AltFormRoots.h"

#include <QSet>

#include <vector>

class ComponentCodes;
struct SourceData;

// The rows of 異寫字根: a component as written in a part and the root it
// writes or looks like. The fixed pairs of AltFormRoots first; then each
// radical character (U+2E80 to U+2EFF) with the equivalent ideograph that
// Unicode gives it, where that is a Kangxi radical (⺊ 卜, ⺆ 冂); then the
// components of lookingLikeStandard (LookAlikeComponents.h). A component
// keeps its first pair.
class VariantWrittenRoots
{
public:
    VariantWrittenRoots(const SourceData &sources, ComponentCodes &codes);

    // Every pair, whether or not its glyphs have rows.
    const std::vector<AltFormRoot> &candidates() const { return m_pairs; }
    // The pairs of which both glyphs have rows.
    std::vector<AltFormRoot> among(const QSet<QChar> &glyphs) const;

private:
    std::vector<AltFormRoot> m_pairs;
};
