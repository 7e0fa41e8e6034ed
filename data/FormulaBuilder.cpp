/*
 * Builds a glyph row's formula from its character's parsed description sequence. formulaOf hands
 * the operator tree to unitsOf, which tries repeatPattern first. It then flattens nested parts of
 * the same side-by-side or stacked kind through collectOperands and turns each operand into a unit
 * through unitOf: a one-character component, a repeat unit or a bracketed subformula. withRepeats
 * then folds runs of equal components. singleComponent codes leaves through ComponentCodes and
 * writes a described part as the character whose sequence it equals, found in m_encoded, which the
 * constructor fills once. formulaOf sets m_character before each build so that encodedCharacter
 * skips the character being built.
 */
#include "FormulaBuilder.h"

#include "ComponentCodes.h"
#include "CompositionSymbols.h"

#include <algorithm>

namespace {

constexpr char32_t sideBySideOperator = 0x2FF0; // ⿰
constexpr char32_t stackedOperator = 0x2FF1;    // ⿱

bool isRepeatUnit(const QString &unit)
{
    return unit.size() == 2 && compositionSymbols::isRepeatSymbol(unit[0]);
}

// The repeat symbol for `count` equal components of a kind; 0 for none.
char16_t repeatSymbol(qsizetype count, int kind)
{
    using namespace compositionSymbols;
    // Kind 3 (enclosing, overlapping), a count of 1 and a count over 4 all give 0, so kind 3
    // operands are never folded.
    if (kind == 1)
        return count == 2 ? twoSideBySide : count == 3 ? threeSideBySide : count == 4 ? fourSideBySide : 0;
    if (kind == 2)
        return count == 2 ? twoStacked : count == 3 ? threeStacked : count == 4 ? fourStacked : 0;
    return 0;
}

// Runs of equal one-character units become repeat units.
QStringList withRepeats(const QStringList &units, int kind)
{
    constexpr qsizetype longestRun = 4;
    QStringList result;
    // Only single-character units are folded, and a run stops at four. So five equal units A of
    // kind 1 give the four-of-them unit and then A alone, and six give the four-of-them unit and
    // then the two-of-them unit. A bracketed unit or a repeat unit is longer than one character,
    // so its run has length 1 and it is copied unchanged.
    for (qsizetype i = 0; i < units.size();) {
        qsizetype end = i + 1;
        while (end < units.size() && end - i < longestRun && units[i].size() == 1 && units[end] == units[i])
            ++end;
        if (const char16_t symbol = repeatSymbol(end - i, kind)) {
            result.append(QChar(symbol) + units[i]);
            i = end;
        } else {
            result.append(units[i++]);
        }
    }
    return result;
}

} // namespace

QString joinUnits(const QStringList &units, int kind)
{
    return units.join(compositionSymbols::KindOperator(kind));
}

FormulaBuilder::FormulaBuilder(const QHash<char32_t, QString> &ids, const std::vector<char32_t> &preferred,
                               ComponentCodes &codes, std::function<bool(QChar)> usefulPart)
    : m_ids(ids)
    , m_codes(codes)
    , m_usefulPart(std::move(usefulPart))
{
    std::vector<char32_t> others;
    // Non-preferred characters are kept to the Basic Multilingual Plane, since singleComponent
    // writes the found character as one 16-bit QChar.
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        if (it.key() <= 0xFFFF)
            others.push_back(it.key());
    }
    std::sort(others.begin(), others.end());
    // Preferred characters are walked first, and each sequence keeps the first character found for
    // it. So when two characters share a sequence, a preferred one wins, and among the others the
    // lowest code point wins.
    for (const std::vector<char32_t> *characters : {&preferred, &std::as_const(others)}) {
        for (const char32_t character : *characters) {
            const QString sequence = ids.value(character);
            if (!sequence.isEmpty() && !m_encoded.contains(sequence))
                m_encoded.insert(sequence, character);
        }
    }
}

Formula FormulaBuilder::formulaOf(char32_t character, QChar glyph, bool root)
{
    m_character = character;
    // A character of 0 (a part) is never parsed. A missing or malformed sequence, or one that is a
    // lone character or part, gives kind 0 with the glyph itself.
    const std::optional<IdsNode> node = character ? parseIds(m_ids.value(character)) : std::nullopt;
    if (!node || node->type != IdsNode::Type::Operator)
        return {0, QString(glyph)};
    if (root)
        return rootFormula(formulaOf(character, glyph, false), glyph);

    const Units units = unitsOf(*node);
    Formula formula;
    // For example, ⿰ of two equal components A is the single unit "A twice side by side", kind 5.
    // ⿰A⿰BC flattens to kind 1 with the sequence ABC. ⿰A with an unencoded ⿱BC gives A, the
    // side-by-side operator and the bracketed B⿱C, kind 4.
    if (units.units.size() == 1 && isRepeatUnit(units.units[0]))
        formula = {5, units.units[0]};
    else if (std::any_of(units.units.begin(), units.units.end(),
                         [](const QString &unit) { return unit.startsWith(QChar(compositionSymbols::openingBracket)); }))
        formula = {4, joinUnits(units.units, units.kind)};
    else
        formula = {units.kind, units.units.join(QString())};
    return formula;
}

Formula FormulaBuilder::rootFormula(const Formula &formula, QChar glyph) const
{
    const bool plain = formula.kind == 1 || formula.kind == 2 || formula.kind == 5;
    // Repeat symbols pass, so a kind 5 formula repeating one useful component can still become a
    // kind 9 root; every other character must be a useful part.
    const bool usefulParts = std::all_of(formula.sequence.begin(), formula.sequence.end(), [this](QChar c) {
        return compositionSymbols::isRepeatSymbol(c) || m_usefulPart(c);
    });
    return plain && usefulParts ? Formula{9, formula.sequence} : Formula{0, QString(glyph)};
}

FormulaBuilder::Units FormulaBuilder::unitsOf(const IdsNode &node)
{
    const int kind = operatorKind(node.character);
    if (std::optional<QString> repeated = repeatPattern(node))
        return {kind, {*repeated}};
    std::vector<const IdsNode *> operands;
    collectOperands(node, kind, operands);
    QStringList units;
    for (const IdsNode *operand : operands)
        units.append(unitOf(*operand));
    return {kind, withRepeats(units, kind)};
}

QString FormulaBuilder::unitOf(const IdsNode &node)
{
    if (const QChar component = singleComponent(node); !component.isNull())
        return QString(component);
    const Units units = unitsOf(node);
    if (units.units.size() == 1 && isRepeatUnit(units.units[0]))
        return units.units[0];
    return QChar(compositionSymbols::openingBracket) + joinUnits(units.units, units.kind)
           + QChar(compositionSymbols::closingBracket);
}

// The one component that writes a node; a null QChar for a structure that
// no character writes.
QChar FormulaBuilder::singleComponent(const IdsNode &node)
{
    switch (node.type) {
    case IdsNode::Type::Character:
        return m_codes.forCharacter(node.character);
    case IdsNode::Type::Part:
        return m_codes.forPart(node.text);
    case IdsNode::Type::Operator:
        if (const char32_t character = encodedCharacter(node))
            return QChar(char16_t(character));
        return {};
    }
    return {};
}

char32_t FormulaBuilder::encodedCharacter(const IdsNode &node) const
{
    // value gives 0 for an unknown text. A part whose text is the sequence of the character being
    // built also gives 0, so a character is never made its own component.
    const char32_t character = m_encoded.value(node.text);
    return character == m_character ? 0 : character;
}

// The operands of a node, with those of nested parts of the same kind 1 or 2
// that no character writes taken in.
void FormulaBuilder::collectOperands(const IdsNode &node, int kind, std::vector<const IdsNode *> &operands) const
{
    for (const IdsNode &operand : node.operands) {
        // Kind 3 nodes are never merged. An encoded nested part stays one operand so that unitOf
        // can write it as its character.
        const bool sameKind = operand.type == IdsNode::Type::Operator && kind != 3
                              && operatorKind(operand.character) == kind && encodedCharacter(operand) == 0;
        if (sameKind)
            collectOperands(operand, kind, operands);
        else
            operands.push_back(&operand);
    }
}

// 品 (one over two of it) and 㗊 (two over two, or two stacked beside two
// stacked) as one repeat unit.
std::optional<QString> FormulaBuilder::repeatPattern(const IdsNode &node)
{
    if (node.operands.size() != 2)
        return std::nullopt;
    const IdsNode &first = node.operands[0];
    const IdsNode &second = node.operands[1];
    std::optional<IdsNode> repeated;
    char16_t symbol = 0;
    // Under ⿱, a first operand X over ⿰XX gives the three-triangle unit of X, and ⿰XX over ⿰XX
    // gives the four-square unit. Under ⿰, ⿱XX beside ⿱XX gives the four-square unit. Operands are
    // matched by their text.
    if (node.character == stackedOperator) {
        const std::optional<IdsNode> lowerPair = pairedOperand(second, sideBySideOperator);
        const std::optional<IdsNode> upperPair = pairedOperand(first, sideBySideOperator);
        if (lowerPair && lowerPair->text == first.text) {
            repeated = first;
            symbol = compositionSymbols::threeTriangle;
        } else if (lowerPair && upperPair && lowerPair->text == upperPair->text) {
            repeated = lowerPair;
            symbol = compositionSymbols::fourSquare;
        }
    } else if (node.character == sideBySideOperator) {
        const std::optional<IdsNode> leftPair = pairedOperand(first, stackedOperator);
        const std::optional<IdsNode> rightPair = pairedOperand(second, stackedOperator);
        if (leftPair && rightPair && leftPair->text == rightPair->text) {
            repeated = leftPair;
            symbol = compositionSymbols::fourSquare;
        }
    }
    if (!repeated)
        return std::nullopt;
    // The pattern applies only when X is one component; otherwise the node goes on to ordinary
    // flattening.
    const QChar component = singleComponent(*repeated);
    if (component.isNull())
        return std::nullopt;
    return QChar(symbol) + QString(component);
}

// X when the node is op(X, X), or is a character whose own sequence is.
std::optional<IdsNode> FormulaBuilder::pairedOperand(const IdsNode &node, char32_t op) const
{
    std::optional<IdsNode> described;
    const IdsNode *pair = &node;
    // A character operand is looked at through its own sequence, so a pair written as one encoded
    // character still matches.
    if (node.type == IdsNode::Type::Character) {
        described = parseIds(m_ids.value(node.character));
        if (!described)
            return std::nullopt;
        pair = &*described;
    }
    if (pair->type != IdsNode::Type::Operator || pair->character != op || pair->operands.size() != 2
        || pair->operands[0].text != pair->operands[1].text)
        return std::nullopt;
    // A copy is returned because, for a character operand, the node lives in the local parse that
    // ends with this call.
    return pair->operands[0];
}
