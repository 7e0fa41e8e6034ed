/*
 * Builds every table of the main database from the parsed sources and writes them all. One
 * ComponentCodes is shared by the alt forms, the root set, the glyph catalogue and the radical
 * rows, so private-use codes are handed out in that call order. Numbers taken from the catalogued
 * rows link the variant, root and palette tables to 檢字表. Derived keys, root membership, use counts
 * and the palette follow in that order. Nothing is written until every table is built.
 */
#include "DefaultDatabases.h"

#include "Big5Characters.h"
#include "ComponentCodes.h"
#include "ComponentCounts.h"
#include "CompositionSymbols.h"
#include "DatabaseFiles.h"
#include "DerivedKeys.h"
#include "FixedTables.h"
#include "GlyphCatalog.h"
#include "MainTables.h"
#include "RowAttributes.h"
#include "SourceData.h"
#include "SourceError.h"
#include "SourcePaths.h"
#include "VariantWrittenRoots.h"

#include <QHash>

#include <algorithm>

namespace {

QSet<QChar> rootGlyphs(const SourceData &sources, ComponentCodes &codes, const VariantWrittenRoots &altForms)
{
    // A set, so a radical that is also part of an alt-form pair enters once.
    QSet<QChar> roots;
    for (const KangxiRadical &radical : sources.radicals)
        roots.insert(codes.forCharacter(radical.ideograph));
    for (const AltFormRoot &pair : altForms.candidates()) {
        roots.insert(QChar(pair.root));
        roots.insert(QChar(pair.standard));
    }
    return roots;
}

std::vector<RadicalRow> radicalRows(const SourceData &sources, ComponentCodes &codes)
{
    std::vector<RadicalRow> rows;
    for (const KangxiRadical &radical : sources.radicals)
        rows.push_back({radical.number, codes.forCharacter(radical.ideograph), kangxiRadicalStrokes(radical.number),
                        sources.strokes.firstStroke(radical.ideograph)});
    return rows;
}

// 異體字根: each variant-written root under the root it writes.
std::vector<VariantMember> variantRootRows(const std::vector<AltFormRoot> &altForms, const QHash<QChar, int> &numbers)
{
    std::vector<VariantMember> rows;
    int group = 0;
    for (const AltFormRoot &pair : altForms) {
        const int standard = numbers.value(QChar(pair.standard));
        const int root = numbers.value(QChar(pair.root));
        // A side missing from 檢字表 reads as 0 and the pair is skipped. The group counter rises only
        // for kept pairs, so groups run 1, 2, 3 with no gaps.
        if (standard == 0 || root == 0)
            continue;
        ++group;
        // Place 1 is the standard form and place 2 the variant-written root.
        rows.push_back({group, 1, standard, 0});
        rows.push_back({group, 2, root, 0});
    }
    return rows;
}

// The palette classes: the fourteen symbols, the most used components, the
// variant-written roots.
std::vector<PaletteEntry> paletteEntries(const std::vector<GlyphRow> &glyphs, const std::vector<AltFormRoot> &altForms)
{
    std::vector<PaletteEntry> entries;
    // Numbering restarts at 1 in each class.
    int number = 0;
    for (const char16_t symbol : compositionSymbols::inTableOrder)
        entries.push_back({++number, QChar(symbol), int(PaletteClass::symbols)});

    std::vector<const GlyphRow *> used;
    for (const GlyphRow &row : glyphs) {
        if (row.uses.all > 0)
            used.push_back(&row);
    }
    // This is capped at the number of components actually used.
    const size_t frequent = std::min(used.size(), size_t(frequentComponentCount));
    std::partial_sort(used.begin(), used.begin() + std::ptrdiff_t(frequent), used.end(), [](const GlyphRow *a, const GlyphRow *b) {
        // Most uses first, ties by row number: (-50, 7) sorts before (-50, 9), which sorts before
        // (-40, 2). Only the first entries are put in order.
        return std::pair(-a->uses.all, a->number) < std::pair(-b->uses.all, b->number);
    });
    number = 0;
    for (size_t i = 0; i < frequent; ++i)
        entries.push_back({++number, used[i]->glyph, int(PaletteClass::frequentComponents)});

    number = 0;
    for (const AltFormRoot &pair : altForms)
        entries.push_back({++number, QChar(pair.root), int(PaletteClass::variantWrittenRoots)});
    return entries;
}

} // namespace

BuildReport buildDefaultDatabases(const SourcePaths &paths, const std::filesystem::path &programFolder)
{
    const SourceData sources = readSources(paths);
    const std::vector<Big5Character> big5 = standardBig5Characters(sources.unihan);
    // With no standard characters the rows could not be numbered, so the build stops before
    // anything is written.
    if (big5.empty())
        throw SourceError(paths.unicodeFolder / "Unihan_OtherMappings.txt.bz2",
                          QStringLiteral("no standard Big5 character (kBigFive)"));
    std::vector<char32_t> big5Characters;
    for (const Big5Character &standard : big5)
        big5Characters.push_back(standard.character);

    ComponentCodes codes(sources.radicalStandIns);
    const VariantWrittenRoots altForms(sources, codes);
    const VariantGroups variants(sources.unihan, sources.taiwanVariants, big5Characters);
    MainTables tables;
    tables.glyphs = catalogueGlyphs(sources, big5, variants.members(), rootGlyphs(sources, codes, altForms), codes);
    fillRowAttributes(tables.glyphs, sources, variants, paths.strokeFile);

    QHash<QChar, int> numbers;
    QHash<char32_t, int> numbersByCharacter;
    for (const GlyphRow &row : tables.glyphs) {
        numbers.insert(row.glyph, row.number);
        // Parts have character 0 and are left out, so no variant can point at them.
        if (row.character != 0)
            numbersByCharacter.insert(row.character, row.number);
    }
    tables.roots = numberRoots(tables.glyphs, sources);
    tables.variants = variants.rows([&](char32_t character) { return numbersByCharacter.value(character); });
    // Only pairs whose glyphs both have rows are kept.
    tables.altForms = altForms.among(QSet<QChar>(numbers.keyBegin(), numbers.keyEnd()));
    tables.variantRoots = variantRootRows(tables.altForms, numbers);
    tables.radicals = radicalRows(sources, codes);

    BuildReport report;
    // Derived keys come before counting; the palette reads uses.all, which countComponentUses
    // fills.
    report.rootSequencesRefused = computeDerivedKeys(tables);
    markRootMembership(tables.roots, tables.glyphs);
    countComponentUses(tables.glyphs, tables.altForms);
    tables.palette = paletteEntries(tables.glyphs, tables.altForms);
    tables.privateUseComponents =
        numberByStrokes(tables.glyphs, sources, [](const GlyphRow &row) { return ComponentCodes::isPrivateUse(row.glyph); });
    // Written only after every table is built, so a throw above leaves the folder untouched.
    writeDatabases(programFolder, tables);

    report.glyphRows = int(tables.glyphs.size());
    report.standardCharacters = int(big5.size());
    // Only the first big5.size() rows are counted, which the catalogue fills with the standard
    // characters.
    report.withFormula = int(std::count_if(tables.glyphs.begin(), tables.glyphs.begin() + std::ptrdiff_t(big5.size()),
                                           [](const GlyphRow &row) { return row.formula.kind != 0; }));
    report.privateUseComponents = int(tables.privateUseComponents.size());
    report.roots = int(tables.roots.size());
    // The last row holds the highest group, because groups are appended in increasing order.
    report.variantGroups = tables.variants.empty() ? 0 : tables.variants.back().group;
    return report;
}
