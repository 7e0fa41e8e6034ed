/*
 * Gathers the rows of the glyph table and gives each row its formula. catalogueGlyphs adds the
 * standard Big5 characters, then the other characters, then the composition symbols. add ignores a
 * glyph already present, so a row's place is fixed by the first time its glyph is added.
 * buildFormulas then walks the growing row list and adds each component its formulas use until no
 * new one appears. numbered sorts every row after the Big5 ones and numbers all rows from 1.
 */
#include "GlyphCatalog.h"

#include "Big5Characters.h"
#include "ComponentCodes.h"
#include "CompositionSymbols.h"
#include "SourceData.h"

#include <QHash>

#include <algorithm>

namespace {

class Catalogue
{
public:
    Catalogue(const SourceData &sources, const std::vector<Big5Character> &big5, const QSet<QChar> &roots,
              ComponentCodes &codes)
        : m_sources(sources)
        , m_roots(roots)
        , m_codes(codes)
        , m_formulas(sources.ids, dataCharacters(sources, big5), codes, usefulPart(sources, big5))
    {
    }

    void add(QChar glyph, char32_t character, int big5Code = 0, bool symbol = false)
    {
        if (m_index.contains(glyph))
            return;
        m_index.insert(glyph, m_rows.size());
        GlyphRow row;
        row.glyph = glyph;
        row.character = character;
        row.big5Code = big5Code;
        row.symbol = symbol;
        m_rows.push_back(row);
    }

    // Formulas for every row, adding the rows of their components as they
    // come up.
    void buildFormulas()
    {
        // The loop runs by index because add appends while it runs, so the new component rows get
        // formulas too. The row is copied because push_back may reallocate, and the formula is
        // stored by index afterwards.
        for (size_t i = 0; i < m_rows.size(); ++i) {
            const GlyphRow row = m_rows[i];
            const Formula formula = m_formulas.formulaOf(m_sources.dataCharacter(row.character), row.glyph,
                                                         m_roots.contains(row.glyph));
            for (const QChar component : formula.sequence) {
                if (!compositionSymbols::isCompositionSymbol(component))
                    add(component, m_codes.characterOf(component));
            }
            m_rows[i].formula = formula;
        }
    }

    std::vector<GlyphRow> numbered(size_t big5Count)
    {
        // Rows after the Big5 ones go in code-point order, with private-use glyphs after all
        // others because false sorts before true. This relies on the Big5 rows having been added
        // first.
        std::sort(m_rows.begin() + std::ptrdiff_t(big5Count), m_rows.end(), [](const GlyphRow &a, const GlyphRow &b) {
            return std::pair(ComponentCodes::isPrivateUse(a.glyph), a.glyph.unicode())
                   < std::pair(ComponentCodes::isPrivateUse(b.glyph), b.glyph.unicode());
        });
        for (size_t i = 0; i < m_rows.size(); ++i)
            m_rows[i].number = int(i) + 1;
        // The rows are moved out, so the catalogue holds none after this call.
        return std::move(m_rows);
    }

private:
    // A useful component of its own: a standard character of more than one
    // stroke.
    static std::function<bool(QChar)> usefulPart(const SourceData &sources, const std::vector<Big5Character> &big5)
    {
        QSet<char16_t> standard;
        for (const Big5Character &character : big5) {
            if (character.character <= 0xFFFF)
                standard.insert(char16_t(character.character));
        }
        // The set is captured by copy but sources by reference, so the SourceData must outlive the
        // FormulaBuilder that holds this test.
        return [standard, &sources](QChar c) {
            return standard.contains(c.unicode()) && sources.strokes.strokeCount(sources.dataCharacter(c.unicode())) > 1;
        };
    }

    static std::vector<char32_t> dataCharacters(const SourceData &sources, const std::vector<Big5Character> &big5)
    {
        std::vector<char32_t> characters;
        // Each standard character, mapped through dataCharacter and kept in Big5 code order,
        // becomes FormulaBuilder's preferred list.
        for (const Big5Character &standard : big5)
            characters.push_back(sources.dataCharacter(standard.character));
        return characters;
    }

    const SourceData &m_sources;
    const QSet<QChar> &m_roots;
    ComponentCodes &m_codes;
    FormulaBuilder m_formulas;
    std::vector<GlyphRow> m_rows;
    QHash<QChar, size_t> m_index;
};

} // namespace

std::vector<GlyphRow> catalogueGlyphs(const SourceData &sources, const std::vector<Big5Character> &big5,
                                      const std::vector<char32_t> &otherCharacters, const QSet<QChar> &roots,
                                      ComponentCodes &codes)
{
    Catalogue catalogue(sources, big5, roots, codes);
    for (const Big5Character &standard : big5)
        catalogue.add(codes.forCharacter(standard.character), standard.character, standard.code);
    for (const char32_t character : otherCharacters)
        catalogue.add(codes.forCharacter(character), character);
    for (const char16_t symbol : compositionSymbols::betweenComponents)
        catalogue.add(QChar(symbol), 0, 0, true);
    catalogue.buildFormulas();
    return catalogue.numbered(big5.size());
}
