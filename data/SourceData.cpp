/*
 * Gathers every source into one SourceData, and maps compatibility ideographs to the unified
 * character whose data they share.
 */
#include "SourceData.h"

#include "CangjieCodes.h"
#include "IdsSequences.h"
#include "SourcePaths.h"
#include "TaiwanVariants.h"

char32_t SourceData::dataCharacter(char32_t character) const
{
    // A twin of 0 means there is none, and the character keeps its own data.
    const char32_t twin = parseCodePoint(unihan.value(unihan::compatibilityVariant, character));
    return twin ? twin : character;
}

SourceData readSources(const SourcePaths &paths)
{
    // Each read may throw a SourceError, so the order of these steps decides which file a failure
    // names.
    SourceData data;
    data.unihan = UnihanProperties::read(paths.unicodeFolder);
    data.radicals = readKangxiRadicals(paths.unicodeFolder / "CJKRadicals.txt");
    data.radicalStandIns = readRadicalStandIns(paths.unicodeFolder / "EquivalentUnifiedIdeograph.txt");
    data.radicalEquivalents = readRadicalEquivalents(paths.unicodeFolder / "EquivalentUnifiedIdeograph.txt");
    data.strokes = StrokeSequences::read(paths.strokeFile);
    data.cangjie = readCangjieCodes(paths.cangjieFile);
    data.ids = readIdsSequences(paths.mojidataFile);
    data.taiwanVariants = readTaiwanVariants(paths.mojidataFile);
    return data;
}
