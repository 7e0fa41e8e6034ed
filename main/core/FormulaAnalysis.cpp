/*
 * Finds the glyph that a typed formula names in the shared glyph recordset and gathers similar
 * glyphs. Analysis seeks the formula key on 構字式, then tries derived keys in order: 字根序, 字根序二, 字根組
 * and 字根組二. The first index that hits drives handleHit, which walks the rows that follow. Seeks
 * move the shared recordsets in state, and only expand restores its entry row.
 */
#include "FormulaAnalysis.h"

#include "ComposeFormula.h"
#include "EngineError.h"
#include "Recordset.h"
#include "RuntimeErrors.h"
#include "SeekOnIndex.h"
#include "SharedState.h"

#include <QVarLengthArray>

using namespace Qt::StringLiterals;

namespace {

// Real root chains are a few levels deep; the limit only stops bad data.
constexpr qsizetype maxExpansionDepth = 64;

// Kinds of 連接符號 that matter here (Null reads as 0).
constexpr qlonglong plainComponent = 0;
constexpr qlonglong neverExpanded = 9;

qlonglong kindOf(const dao::Recordset &glyphs)
{
    return glyphs.Fields(u"連接符號"_s).toLongLong();
}

// A row of the regular script's default font (字體 0), not of an extension font.
bool isRegularScript(const dao::Recordset &glyphs)
{
    const QVariant font = glyphs.Fields(u"字體"_s);
    return !font.isNull() && font.toLongLong() == 0;
}

// The characters being expanded, outermost first.
using ExpansionChain = QVarLengthArray<QChar, 16>;

// Replaces each character by its stored 字根序 and recurses into rows whose kind is neither 0 nor 9.
// Characters with no 字形 row are dropped.
QString expand(SharedState &state, const QString &sequence, ExpansionChain &chain)
{
    dao::Recordset &glyphs = *state.currentGlyphRecordset;
    const std::optional<dao::Bookmark> entryRow =
        glyphs.Eof() ? std::nullopt : std::optional(glyphs.bookmark());
    QString roots;
    for (const QChar c : sequence) {
        if (!seekOnIndex(glyphs, u"字形"_s, QString(c)))
            continue;
        const qlonglong kind = kindOf(glyphs);
        const QString stored = glyphs.Fields(u"字根序"_s).toString();
        if (kind == plainComponent || kind == neverExpanded) {
            roots += stored;
            continue;
        }
        // The first row of a character is always the same one: meeting the
        // character again inside its own expansion would never end.
        if (chain.contains(c) || chain.size() >= maxExpansionDepth)
            throw runtimeError::outOfStackSpace();
        chain.append(c);
        roots += expand(state, stored, chain);
        // Popping after the call lets sibling characters repeat; only nesting inside itself counts
        // as a cycle.
        chain.removeLast();
    }
    if (entryRow)
        glyphs.setBookmark(*entryRow);
    return roots;
}

// One run of the analysis. The result is filled as the steps go, so that a
// failure leaves in it what was held at that moment.
class Analysis
{
public:
    Analysis(SharedState &state, FormulaAnalysisResult &result)
        : state(state)
        , glyphs(*state.currentGlyphRecordset)
        , result(result)
    {
    }

    void run(const QString &text);

private:
    bool seekDerivedKey(const QString &index, const QString &key);
    void handleHit(const QString &walkField, const QString &walkValue);
    QString displayText() const;
    bool hasTypedKind() const;

    SharedState &state;
    dao::Recordset &glyphs;
    FormulaAnalysisResult &result;
    std::int16_t kind = 4;
};

void Analysis::run(const QString &text)
{
    // A single character is looked up directly on 字形, and no similar glyphs are gathered.
    if (text.size() == 1) {
        if (seekOnIndex(glyphs, u"字形"_s, text))
            result.number = glyphs.Fields(u"編號"_s).toInt();
        return;
    }
    const FormulaKey formula = FormulaKeyOf(state, text);
    kind = formula.kind;
    // When the key is one character and the last character examined was a symbol, no lookup is
    // made: the key becomes the glyph text, with number 0.
    if (formula.key.size() == 1 && formula.lastSymbol != 0) {
        result.glyphText = formula.key;
        result.number = 0;
        return;
    }

    if (seekOnIndex(glyphs, u"構字式"_s, kind, formula.key))
        return handleHit(u"部件序"_s, formula.key);

    // Each fallback runs only after the one before it found nothing. Both 字根序二 and 字根組 are derived
    // from roots.
    const QString roots = RootSequence(state, formula.key);
    if (seekDerivedKey(u"字根序"_s, roots))
        return handleHit(u"字根序"_s, roots);
    const QString variantRoots = VariantWrittenRoots(state, roots);
    if (seekDerivedKey(u"字根序二"_s, variantRoots))
        return handleHit(u"字根序二"_s, variantRoots);
    const QString componentSet = ComponentSet(state, roots);
    if (seekDerivedKey(u"字根組"_s, componentSet))
        return handleHit(u"字根組"_s, componentSet);
    const QString variantSet = VariantComponentSet(state, componentSet);
    if (seekDerivedKey(u"字根組二"_s, variantSet))
        handleHit(u"字根組二"_s, variantSet);
}

// An empty derived key finds nothing, not the rows whose key is empty.
bool Analysis::seekDerivedKey(const QString &index, const QString &key)
{
    return !key.isEmpty() && seekOnIndex(glyphs, index, key);
}

void Analysis::handleHit(const QString &walkField, const QString &walkValue)
{
    // Rows that follow with the same walkField value and the typed kind overwrite the number, so
    // the last of them wins. Other rows are added in brackets. Example: R1 is the hit, R2 has the
    // typed kind, R3 does not; the number comes from R2 and the similar text is
    // text(R1)[text(R3)].
    result.number = glyphs.Fields(u"編號"_s).toInt();
    const QString firstText = displayText();
    QString similar;
    bool exactMatch = false;
    for (glyphs.MoveNext(); !glyphs.Eof() && glyphs.Fields(walkField).toString() == walkValue; glyphs.MoveNext()) {
        if (hasTypedKind()) {
            result.number = glyphs.Fields(u"編號"_s).toInt();
            exactMatch = true;
        } else {
            similar += u'[' + displayText() + u']';
        }
    }
    if (exactMatch)
        similar.prepend(firstText);
    if (!similar.isEmpty())
        result.similarGlyphsText = u",相似字形: "_s + similar;
}

// 字形 of a regular-script row; the formula of any other.
QString Analysis::displayText() const
{
    const QVariant glyph = glyphs.Fields(u"字形"_s);
    if (!glyph.isNull() && isRegularScript(glyphs))
        return glyph.toString();
    return ComposeFormula(state, glyphs.Fields(u"連接符號"_s), glyphs.Fields(u"部件序"_s));
}

bool Analysis::hasTypedKind() const
{
    const QVariant rowKind = glyphs.Fields(u"連接符號"_s);
    return !rowKind.isNull() && rowKind.toLongLong() == kind;
}

// Blanks only, not other white space.
QString withoutBlanks(const QString &text)
{
    // Example: "  A B " gives "A B"; tabs and the inner blank stay.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

FormulaAnalysisResult AnalyseFormula(SharedState &state, const QString &formulaText)
{
    FormulaAnalysisResult result;
    const QString text = withoutBlanks(formulaText);
    if (text.isEmpty())
        return result;
    try {
        // result is held by reference, so values set before an EngineError survive it.
        Analysis(state, result).run(text);
    } catch (const dao::EngineError &) {
        // The analysis ends quietly with the number found so far; the similar
        // glyphs are only set once a walk has ended.
    }
    return result;
}

// Join operators set the kind and are left out of the key; other characters are appended. Example:
// with + in row 2, A+B gives kind 2 and key AB. A bracket stops the scan with kind 4 and appends
// the text minus its first and last characters. A two-character text meeting a non-join character
// gets kind 5, with the whole text as key.
FormulaKey FormulaKeyOf(const SharedState &state, const QString &text)
{
    FormulaKey formula;
    for (const QChar c : text) {
        formula.lastSymbol = FindConnectionSymbol(state, QString(c), 1, symbolRow::last);
        if (formula.lastSymbol == symbolRow::openingBracket || formula.lastSymbol == symbolRow::closingBracket) {
            formula.kind = 4;
            formula.key += text.mid(1, text.size() - 2);
            break;
        }
        if (formula.lastSymbol >= symbolRow::firstJoin && formula.lastSymbol <= symbolRow::lastJoin) {
            formula.kind = std::int16_t(formula.lastSymbol);
        } else if (text.size() == 2) {
            formula.kind = 5;
            formula.key = text;
            break;
        } else {
            formula.key += c;
        }
    }
    if (formula.key.isEmpty())
        formula.key = text;
    return formula;
}

QString ExpandRootSequence(SharedState &state, const QString &sequence)
{
    ExpansionChain chain;
    return expand(state, sequence, chain);
}

QString RootSequence(SharedState &state, const QString &key)
{
    dao::Recordset &glyphs = *state.currentGlyphRecordset;
    QString roots;
    // A repeat symbol takes the next character and repeats its unit by repeatCountOfRow. Example:
    // twoStacked followed by a plain A gives AA. Any other character adds the roots of each of its
    // regular-script rows; unlike expand, every kind except 0 is expanded here.
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QString c(key[i]);
        const int repeatRow = FindConnectionSymbol(state, c, symbolRow::firstRepeat, symbolRow::lastRepeat);
        if (repeatRow > 0) {
            ++i;
            // A repeat symbol at the end of the key leaves the component empty. If that seek finds
            // nothing, the unit stays empty and adds nothing.
            const QString component = i < key.size() ? QString(key[i]) : u""_s;
            QString unit;
            if (seekOnIndex(glyphs, u"字形"_s, component))
                unit = kindOf(glyphs) != plainComponent
                           ? ExpandRootSequence(state, glyphs.Fields(u"字根序"_s).toString())
                           : component;
            roots += unit.repeated(compositionSymbols::repeatCountOfRow(repeatRow));
            continue;
        }
        if (!seekOnIndex(glyphs, u"字形"_s, c))
            continue;
        for (; !glyphs.Eof() && glyphs.Fields(u"字形"_s).toString() == c; glyphs.MoveNext()) {
            if (!isRegularScript(glyphs))
                continue;
            const QString stored = glyphs.Fields(u"字根序"_s).toString();
            roots += kindOf(glyphs) != plainComponent ? ExpandRootSequence(state, stored) : stored;
        }
    }
    return roots;
}

QString VariantWrittenRoots(SharedState &state, const QString &rootSequence)
{
    dao::Recordset &altForms = *state.currentAltFormRecordset;
    QString mapped;
    for (const QChar c : rootSequence)
        mapped += seekOnIndex(altForms, u"字根"_s, QString(c)) ? altForms.Fields(u"異寫"_s).toString() : QString(c);
    return mapped;
}

QString ComponentSet(const SharedState &state, const QString &rootSequence)
{
    return SortComponentsByNumber(state, rootSequence);
}

QString VariantComponentSet(SharedState &state, const QString &componentSet)
{
    // The set is sorted again after mapping, because replacements can change the order.
    return SortComponentsByNumber(state, VariantWrittenRoots(state, componentSet));
}
