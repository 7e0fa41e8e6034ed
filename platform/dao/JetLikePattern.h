#pragma once

#include <QStringView>

#include <vector>

namespace dao {

// A Like pattern as the Jet engine reads it:
//   *       any run of characters, the empty one included
//   ?       any one character
//   #       one digit 0-9
//   [abc]   one character of the list; a-c in the list is a range, and "-"
//           first or last stands for itself
//   [!abc]  one character not in the list
// Every other character stands for itself: "%", "_" and a "]" outside a list
// are plain characters, and "[*]", "[?]", "[#]", "[[]" match "*", "?", "#", "[".
// "[]" matches nothing and takes no character; "[!]" takes any one character.
// Letters A-Z match either case; all other characters compare by code. A
// character is a Unicode code point: a surrogate pair counts as one. A
// pattern with a "[" that is never closed matches no text.
class JetLikePattern
{
public:
    explicit JetLikePattern(QStringView pattern);

    bool matches(QStringView text) const;

    // The characters that every text the pattern matches holds somewhere,
    // A-Z folded to a-z, each once, ascending: its plain characters and its
    // one-character lists ("[*]"). Empty for a pattern that asks for none
    // ("*", "?#", "[ab]*") and for one that matches nothing.
    std::vector<char32_t> requiredCharacters() const;

private:
    enum class Kind { Literal, AnyCharacter, Digit, List, AnyRun };
    struct Range {
        char32_t first;
        char32_t last;
    };
    struct Token {
        explicit Token(Kind kind, char32_t character = 0)
            : kind(kind)
            , character(character)
        {
        }

        Kind kind;
        char32_t character;      // Literal: folded to lower case
        bool negated = false;   // List
        std::vector<Range> ranges;
    };

    void parseList(QStringView pattern, qsizetype &pos);
    static bool inRanges(const Token &token, char32_t c);
    static bool matchesOne(const Token &token, char32_t c);

    std::vector<Token> m_tokens;
    bool m_valid = true;
};

} // namespace dao
