#pragma once

#include "IdsTree.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class ComponentCodes;

// A formula as a glyph row stores it.
struct Formula {
    int kind = 0;     // 連接符號
    QString sequence; // 部件序
};

// Turns a character's ideographic description sequence into its formula:
// - the operators ⿰ ⿲ give kind 1, ⿱ ⿳ kind 2, all others (enclosing,
//   overlapping) kind 3; the sequence holds the units without operators;
// - a nested part whose sequence is that of a character of the Basic
//   Multilingual Plane is that character (standard Big5 characters first);
//   one inside a part of the same kind 1 or 2 joins its units (⿰A⿰BC is A,
//   B, C side by side);
// - runs of two to four equal components side by side or stacked become one
//   unit of a repeat symbol, as do a component over two of it (品) and two
//   over two (㗊); a formula that is one such unit is kind 5;
// - any other nested part is written in brackets with its operators, and
//   the formula becomes kind 4, its sequence the text inside the outer
//   brackets;
// - a root (root sequences stop at it) is kind 9 with the units of its
//   formula when its parts are useful components of their own (usefulPart):
//   a plain side-by-side or stacked formula, or a repeat unit, such as 音
//   (立 over 日) or 比 (匕 twice); any other root is kind 0, a leaf, with the
//   glyph as its sequence: 日 (囗 around 一), 木 (十 crossed with 𠆢), 白
//   (a stroke over 日). So no root's sequence holds a join operator or a
//   bracket;
// - a character without a sequence, or whose sequence is the character
//   alone, is kind 0 with the glyph as its sequence.
// Components become single characters through ComponentCodes.
class FormulaBuilder
{
public:
    // ids: each character's sequence; preferred: the characters that write a
    // nested part first (the standard Big5 characters in code order), before
    // the others in code-point order.
    FormulaBuilder(const QHash<char32_t, QString> &ids, const std::vector<char32_t> &preferred, ComponentCodes &codes,
                   std::function<bool(QChar)> usefulPart);

    // The formula of the row whose glyph is `glyph`, describing `character`
    // (0 for a part, which is always kind 0).
    Formula formulaOf(char32_t character, QChar glyph, bool root);

private:
    struct Units {
        int kind = 0;
        QStringList units;
    };

    Formula rootFormula(const Formula &formula, QChar glyph) const;
    Units unitsOf(const IdsNode &node);
    QString unitOf(const IdsNode &node);
    QChar singleComponent(const IdsNode &node);
    char32_t encodedCharacter(const IdsNode &node) const;
    void collectOperands(const IdsNode &node, int kind, std::vector<const IdsNode *> &operands) const;
    std::optional<QString> repeatPattern(const IdsNode &node);
    std::optional<IdsNode> pairedOperand(const IdsNode &node, char32_t op) const;

    const QHash<char32_t, QString> &m_ids;
    QHash<QString, char32_t> m_encoded; // a sequence and the character it describes
    ComponentCodes &m_codes;
    std::function<bool(QChar)> m_usefulPart;
    char32_t m_character = 0;           // the character whose formula is being built
};

// The units of a formula text joined by the operator of kind 1 to 3.
QString joinUnits(const QStringList &units, int kind);
