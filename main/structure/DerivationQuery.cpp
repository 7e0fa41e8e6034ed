/*
 * Builds the search behind the component search window: which 檢字表 field to match, the Jet Like
 * pattern to match it with, and the parameterised SQL that lists the glyphs found. wholeLoad and
 * levelLoad each pick a field name from the options, the script and whether the text is a single
 * character, then pass it to search. search stores that field in the shared searchFieldName before
 * building the pattern, because 建構組字式 reads it back from there. Patterns come from the script's
 * glyph and root recordsets, which selectScriptRecordsets chooses and keeps between calls.
 */
#include "DerivationQuery.h"

#include "Characters.h"
#include "ComposeFormula.h"
#include "CompositionSymbols.h"
#include "Recordset.h"
#include "ScriptTables.h"
#include "SeekOnIndex.h"
#include "SqlName.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

namespace field {
// The 檢字表 fields a search may match; each name ending in 二 is the variant-written form of the
// field above it.
const QString components = u"部件序"_s;
const QString altComponents = u"部件序二"_s;
const QString roots = u"字根序"_s;
const QString altRoots = u"字根序二"_s;
const QString rootSet = u"字根組"_s;
const QString altRootSet = u"字根組二"_s;
} // namespace field

// Both the name of the index set on the script recordsets and the field that holds a glyph's text.
const QString glyphIndex = u"字形"_s;

// The codes a root-set pattern gathers at most; further codes are left out.
constexpr qsizetype maxRootSetCodes = 101;

// A query of exactly two characters whose first is a repeat symbol becomes the second repeated: a
// symbol with a repeat count of 3 followed by X gives XXX. Any other query is returned as typed.
QString withRepeatExpanded(const QString &query)
{
    const QStringList parts = characters::split(query);
    if (parts.size() != 2 || parts[0].size() != 1)
        return query;
    const int count = compositionSymbols::repeatCount(parts[0][0]);
    // A first character with a repeat count of 0 is no repeat symbol, so the query stays as typed.
    return count ? parts[1].repeated(count) : query;
}

// "部件序二" searches the same as "部件序" in a script without variant-written
// sequences of its own.
QString withoutVariantSuffix(const QString &fieldName)
{
    // For example 字根組二 becomes 字根組; a name without the suffix is returned unchanged.
    return fieldName.endsWith(u'二') ? fieldName.chopped(1) : fieldName;
}

// Text meant literally in a Jet Like pattern: each wildcard character in
// brackets, so a typed or stored "[" or "*" matches itself.
QString literal(const QString &text)
{
    QString result;
    result.reserve(text.size());
    // Only the four characters that this pattern syntax reads as wildcards are wrapped, so "a*b"
    // becomes "a[*]b" and every other character is copied as it is.
    for (QChar c : text) {
        if (c == u'[' || c == u'*' || c == u'?' || c == u'#')
            result += u'[' + c + u']';
        else
            result += c;
    }
    return result;
}

QString fieldText(const dao::Recordset &row, const QString &name)
{
    return row.Fields(name).toString(); // Null: ""
}

// The exchange sort the root sets are kept in: equal numbers are never
// exchanged with each other, yet exchanges with a smaller one can reorder them.
void sortByNumber(QStringList &codes, std::vector<int> &numbers)
{
    // The numbers and the codes are swapped together, so each code keeps its number. Trace of
    // numbers [3,1,2]: i=0 swaps with 1 to give [1,3,2]; i=1 swaps 3 and 2 to give [1,2,3].
    for (size_t i = 0; i + 1 < numbers.size(); ++i) {
        for (size_t j = i + 1; j < numbers.size(); ++j) {
            if (numbers[i] > numbers[j]) {
                std::swap(numbers[i], numbers[j]);
                codes.swapItemsAt(qsizetype(i), qsizetype(j));
            }
        }
    }
}

} // namespace

bool DerivationSearch::isComponentField() const
{
    return fieldName.startsWith(u"部件");
}

bool DerivationSearch::listsWholeTable() const
{
    // An empty pattern also counts, because all_of holds for an empty range.
    return std::ranges::all_of(pattern, [](QChar c) { return c == u'*'; });
}

DerivationQuery::DerivationQuery(SharedState &state)
    : state(state)
{
}

DerivationSearch DerivationQuery::wholeLoad(const QString &typed, const DerivationOptions &options)
{
    const QString scriptName = state.currentScriptName;
    QString query = withRepeatExpanded(typed);
    const bool oneCharacter = characters::isOne(query);
    QString fieldName;
    // With sqlSyntax the user writes the pattern, so only the ordered root fields are used and the
    // other options are not read.
    if (options.sqlSyntax) {
        fieldName = options.altForms ? field::altRoots : field::roots;
    } else if (options.altForms && isRegularScript(scriptName)) {
        if (oneCharacter) {
            // A single character is replaced by its 異寫 from the main table when one is listed;
            // otherwise it stays as typed.
            query = regularAltForm(query).value_or(query);
            fieldName = options.listLevels ? field::altComponents : field::altRoots;
        } else {
            fieldName = options.inputOrder ? field::altRoots : field::altRootSet;
        }
    } else if (oneCharacter && options.listLevels) {
        fieldName = field::components;
    } else {
        fieldName = oneCharacter || options.inputOrder ? field::roots : field::rootSet;
    }

    const ScriptTables *script = findScript(scriptName);
    // A regular or unknown script keeps the typed text for the root row and searches the expanded
    // query.
    if (!script || isRegularScript(scriptName))
        return search(scriptName, fieldName, typed, query, options);
    // An ancient script: its own variant-written roots, and the root row
    // shows the query as searched.
    query = withAncientAltForms(query, *script);
    // An ancient script's variant-written roots are its own, so the 二 fields are not used and the
    // rewritten query is also shown on the root row.
    return search(scriptName, withoutVariantSuffix(fieldName), query, query, options);
}

DerivationSearch DerivationQuery::levelLoad(const QString &rowText, const QString &scriptName,
                                            const DerivationOptions &options)
{
    const bool oneCharacter = characters::isOne(rowText);
    QString query = rowText;
    QString fieldName;
    if (options.altForms) {
        if (oneCharacter) {
            query = regularAltForm(rowText).value_or(rowText);
            fieldName = options.listLevels ? field::altComponents : field::altRoots;
        } else {
            fieldName = field::altRootSet;
        }
    } else if (oneCharacter) {
        fieldName = options.listLevels ? field::components : field::roots;
    } else {
        fieldName = field::rootSet;
    }
    // The suffix is dropped only for a known script that is not the regular one. An unknown name
    // keeps the 二 fields, and search then queries the regular script.
    if (findScript(scriptName) && !isRegularScript(scriptName))
        fieldName = withoutVariantSuffix(fieldName);
    return search(scriptName, fieldName, rowText, query, options);
}

DerivationSearch DerivationQuery::search(const QString &scriptName, const QString &fieldName, const QString &rootText,
                                         const QString &query, const DerivationOptions &options)
{
    // This must come before 建構組字式, which decides the kind of pattern from searchFieldName.
    state.searchFieldName = fieldName;
    DerivationSearch result;
    const ScriptTables *script = findScript(scriptName);
    // An unknown script name falls back to the regular script's tables, database and ordering.
    result.script = script ? script : &regularScript();
    result.fieldName = fieldName;
    result.rootText = rootText;
    result.pattern = 建構組字式(query, options.sqlSyntax);

    const GlyphSet &set = options.glyphSet;
    const bool component = result.isComponentField();
    // With levels stored, a component search keeps only glyphs whose count field is above 0; every
    // other search uses the glyph set's own filter.
    const QString filter = options.listLevelsStored && component
                               ? u" ( "_s + dao::quoteName(set.countField) + u" > 0 )"_s
                               : u" (  "_s + set.setFilter + u" ) "_s;
    const QString like = dao::quoteName(fieldName) + u" Like ?"_s;
    const QString orderBy = u"  ORDER BY "_s + result.script->orderBy;
    if (component) {
        // The glyph itself is listed even when it fails the filter.
        result.sql = u"SELECT * From 檢字表 Where (字形=?) or ( "_s + filter + u" And "_s + like + u")"_s + orderBy;
        // The parameters follow the order of the placeholders: the root text for 字形=?, then the
        // pattern for Like ?.
        result.params = {rootText, result.pattern};
    } else {
        // 編號>0 leaves out records without a positive number. Here there is no 字形=? clause, so only
        // the pattern is bound.
        result.sql = u"SELECT * From 檢字表 Where 編號>0 and "_s + filter + u" and "_s + like + orderBy;
        result.params = {result.pattern};
    }
    return result;
}

QString DerivationQuery::建構組字式(const QString &formula, bool sqlSyntax)
{
    // The recordsets are reselected on each call, so the lookups follow the current script even
    // when levelLoad searches another one.
    selectScriptRecordsets();
    const QString fieldName = state.searchFieldName;
    if (fieldName.startsWith(u"部件"))
        return u'*' + literal(formula) + u'*';
    // Both 字根序 and 字根序二 start with this prefix; 字根組 and 字根組二 fall through to the set pattern.
    if (fieldName.startsWith(field::roots))
        return rootSequencePattern(formula, fieldName, sqlSyntax);
    return rootSetPattern(formula, fieldName);
}

void DerivationQuery::selectScriptRecordsets()
{
    const ScriptTables *script = findScript(state.currentScriptName);
    // An unknown current script falls back to the regular one only on the first call; after that
    // the recordsets chosen last are kept.
    if (!script && !scriptGlyphRecordset)
        script = &regularScript();
    if (script) {
        scriptGlyphRecordset = state.*script->glyphs;
        scriptComponentRecordset = state.*script->components;
    }
    // Both recordsets must be set by this point: the Seek calls below depend on this index.
    scriptGlyphRecordset->setIndex(glyphIndex);
    scriptComponentRecordset->setIndex(glyphIndex);
}

// The ordered pattern: the stored sequence of each character in turn, with
// "*" around each unless the user writes the pattern (sqlSyntax).
QString DerivationQuery::rootSequencePattern(const QString &formula, const QString &fieldName, bool sqlSyntax)
{
    dao::Recordset &glyphs = *scriptGlyphRecordset;
    QString pattern = sqlSyntax ? QString() : u"*"_s;
    for (const QString &c : characters::split(formula)) {
        glyphs.Seek(u"="_s, c);
        if (!glyphs.NoMatch()) {
            // A Seek hit is used only when its 字形 equals the character exactly.
            if (fieldText(glyphs, glyphIndex) == c)
                pattern += literal(fieldText(glyphs, fieldName));
        } else if (sqlSyntax && IsLikeMetaChar(c)) {
            pattern += c;
        }
        // Without sqlSyntax every character adds a "*", even one that was not found, so "AB" gives
        // "*" + seqA + "*" + seqB + "*".
        if (!sqlSyntax)
            pattern += u'*';
    }
    return pattern;
}

// The unordered pattern: the stored roots of all characters, sorted by their
// 字根 number, each followed by "*".
QString DerivationQuery::rootSetPattern(const QString &formula, const QString &fieldName)
{
    dao::Recordset &glyphs = *scriptGlyphRecordset;
    QStringList codes;
    for (const QString &c : characters::split(formula)) {
        glyphs.Seek(u"="_s, c);
        // Characters that are not in the glyph table add no codes.
        if (glyphs.NoMatch())
            continue;
        for (const QString &code : characters::split(fieldText(glyphs, fieldName))) {
            if (codes.size() < maxRootSetCodes)
                codes.append(code);
        }
    }

    dao::Recordset &components = *scriptComponentRecordset;
    std::vector<int> numbers;
    numbers.reserve(size_t(codes.size()));
    for (const QString &code : codes) {
        components.Seek(u"="_s, code);
        // A code missing from the root table sorts as 0, ahead of every numbered root.
        numbers.push_back(components.NoMatch() ? 0 : components.Fields(u"編號"_s).toInt());
    }
    sortByNumber(codes, numbers);

    // Codes numbered 5 and 2 give "*" + code2 + "*" + code5 + "*". The Like pattern then needs the
    // roots in this order, with any text between them.
    QString pattern = u"*"_s;
    for (const QString &code : codes)
        pattern += literal(code) + u'*';
    return pattern;
}

std::optional<QString> DerivationQuery::regularAltForm(const QString &root) const
{
    dao::Recordset &altForms = *state.currentAltFormRecordset;
    // No entry for the root, or a Null 異寫, gives nullopt; callers then keep the root as it is.
    if (!seekOnIndex(altForms, u"字根"_s, root))
        return std::nullopt;
    const QVariant altForm = altForms.Fields(u"異寫"_s);
    return altForm.isNull() ? std::nullopt : std::optional(altForm.toString());
}

// Each character that the script's 異寫字根 lists becomes the first character
// of its 異寫.
QString DerivationQuery::withAncientAltForms(const QString &query, const ScriptTables &script) const
{
    dao::Recordset &altForms = *(state.*script.altForms);
    QString result;
    for (const QString &c : characters::split(query)) {
        // Only the first character of a multi-character 異寫 is used. A character that is not
        // listed, or has an empty 異寫, is kept as it is.
        const QString first =
            seekOnIndex(altForms, u"字根"_s, c) ? characters::split(fieldText(altForms, u"異寫"_s)).value(0) : QString();
        result += first.isEmpty() ? c : first;
    }
    return result;
}
