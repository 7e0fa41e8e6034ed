#pragma once

#include <QString>

#include <optional>
#include <vector>

// An ideographic description sequence read as a tree.
struct IdsNode {
    enum class Type {
        Character, // one encoded character (code point in `character`)
        Part,      // a component no single character writes: BabelStone's
                   // numbered "{12}", a described variant "〾X", a reflected or
                   // rotated part "⿾X", a part less another "㇯XY", an
                   // unknown "？"
        Operator,  // an ideographic description character and its operands
    };

    Type type = Type::Character;
    char32_t character = 0; // Character: the character; Operator: the operator
    QString text;           // the node's own text in the sequence
    std::vector<IdsNode> operands;
};

// Parses a whole sequence; nullopt when it is malformed (an operator short of
// operands, an unclosed "{", text left after the first complete node).
std::optional<IdsNode> parseIds(const QString &sequence);

// The composition-formula kind of an operator: 1 side by side (⿰ ⿲), 2
// stacked (⿱ ⿳), 3 any other operator of two parts (enclosing,
// overlapping); 0 for a character that is no such operator.
int operatorKind(char32_t op);
