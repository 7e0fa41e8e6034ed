#pragma once

#include "StrokeSequences.h"
#include "UnicodeRadicals.h"
#include "UnihanProperties.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

struct SourcePaths;

// Everything the builder reads from its sources.
struct SourceData {
    UnihanProperties unihan;
    std::vector<KangxiRadical> radicals;      // CJKRadicals.txt
    QHash<char32_t, char32_t> radicalStandIns; // EquivalentUnifiedIdeograph.txt
    QHash<char32_t, char32_t> radicalEquivalents; // the same file, radical to ideograph
    StrokeSequences strokes;
    QHash<char32_t, QStringList> cangjie; // every version-3 code, in table order
    QHash<char32_t, QString> ids;
    QHash<char32_t, QSet<char32_t>> taiwanVariants; // TaiwanVariants.h

    // The character whose data a character takes: the unified twin of a
    // compatibility ideograph (U+FA0C 兀 takes that of U+5140), else itself.
    char32_t dataCharacter(char32_t character) const;
};

// Reads every source; a SourceError names the first file that is missing,
// cut short or damaged.
SourceData readSources(const SourcePaths &paths);
