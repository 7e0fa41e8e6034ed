/*
 * Parses a description sequence into an IdsNode tree by recursive descent over its code points.
 * Parser::next reads one node and, for an operator, as many operands as operandCount gives. whole
 * accepts the result only when that node uses every code point. operatorKind classifies the
 * operators for the formula builder.
 */
#include "IdsTree.h"

#include <QList>

namespace {

constexpr char32_t subtraction = 0x31EF; // ㇯: the first operand less the second

// Ideographic description characters and their operand counts. The unary
// ones (U+2FFE reflection, U+2FFF rotation), U+303E (the variation indicator)
// and the subtraction make a Part: what they describe is no arrangement of
// their operands.
int operandCount(char32_t c)
{
    if (c == 0x2FF2 || c == 0x2FF3)
        return 3;
    if ((c >= 0x2FF0 && c <= 0x2FFD) || c == subtraction)
        return 2;
    if (c == 0x2FFE || c == 0x2FFF || c == 0x303E)
        return 1;
    return 0;
}

bool describesPart(char32_t c)
{
    return operandCount(c) == 1 || c == subtraction;
}

constexpr char32_t unknownComponent = 0xFF1F; // ？

class Parser
{
public:
    explicit Parser(const QString &sequence)
        : m_codePoints(sequence.toUcs4())
    {
    }

    std::optional<IdsNode> whole()
    {
        std::optional<IdsNode> node = next();
        return node && m_position == m_codePoints.size() ? node : std::nullopt;
    }

private:
    std::optional<IdsNode> next()
    {
        if (m_position >= m_codePoints.size())
            return std::nullopt;
        const qsizetype start = m_position;
        const char32_t c = m_codePoints[m_position++];
        IdsNode node;
        node.character = c;
        if (c == u'{') {
            while (m_position < m_codePoints.size() && m_codePoints[m_position] != u'}')
                ++m_position;
            // A "{" with no later "}" makes the whole parse fail.
            if (m_position++ >= m_codePoints.size())
                return std::nullopt;
            node.type = IdsNode::Type::Part;
        } else if (const int count = operandCount(c)) {
            for (int i = 0; i < count; ++i) {
                std::optional<IdsNode> operand = next();
                if (!operand)
                    return std::nullopt;
                node.operands.push_back(std::move(*operand));
            }
            // Operands of a reflection, rotation, variation or subtraction are parsed so that the
            // node's text covers them, then dropped, and the node becomes a single Part.
            node.type = describesPart(c) ? IdsNode::Type::Part : IdsNode::Type::Operator;
            if (describesPart(c))
                node.operands.clear();
        } else {
            // ？ becomes a Part, so it is coded as a part rather than as a character.
            node.type = c == unknownComponent ? IdsNode::Type::Part : IdsNode::Type::Character;
        }
        // text is the slice from the node's first code point to its end, operands included.
        // FormulaBuilder compares nodes and looks them up by this text.
        node.text = QString::fromUcs4(reinterpret_cast<const char32_t *>(m_codePoints.constData()) + start, m_position - start);
        return node;
    }

    QList<uint> m_codePoints;
    qsizetype m_position = 0;
};

} // namespace

std::optional<IdsNode> parseIds(const QString &sequence)
{
    return Parser(sequence).whole();
}

int operatorKind(char32_t op)
{
    switch (op) {
    case 0x2FF0: // ⿰
    case 0x2FF2: // ⿲
        return 1;
    case 0x2FF1: // ⿱
    case 0x2FF3: // ⿳
        return 2;
    default:
        // Any other two-operand operator, U+2FF4 to U+2FFD, is kind 3. The subtraction, the unary
        // operators and non-operators give 0.
        return operandCount(op) == 2 && !describesPart(op) ? 3 : 0;
    }
}
