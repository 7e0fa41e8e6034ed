/*
 * Compiles a Jet Like pattern once into a list of tokens, then matches texts against it or lists
 * the characters every match must hold. The constructor walks the pattern one code point at a
 * time, stores plain characters case-folded, and hands each "[" to parseList, which can mark the
 * whole pattern invalid. For an invalid pattern, matches and requiredCharacters both return their
 * empty answer. Matching walks tokens and text together and backs up only to the last "*" it
 * passed.
 */
#include "JetLikePattern.h"

#include "AsciiCase.h"
#include "CodePoints.h"

#include <algorithm>

namespace dao {

JetLikePattern::JetLikePattern(QStringView pattern)
{
    qsizetype pos = 0;
    // Stops early once parseList finds an unclosed list. Tokens gathered up to then stay, but
    // matches and requiredCharacters never look at them.
    while (m_valid && pos < pattern.size()) {
        const char32_t c = nextCodePoint(pattern, pos);
        switch (c) {
        case U'*':
            // A run of "*" collapses into one AnyRun, because two in a row match the same texts as
            // one: "a**b" gives Literal a, AnyRun, Literal b.
            if (m_tokens.empty() || m_tokens.back().kind != Kind::AnyRun)
                m_tokens.emplace_back(Kind::AnyRun);
            break;
        case U'?':
            m_tokens.emplace_back(Kind::AnyCharacter);
            break;
        case U'#':
            m_tokens.emplace_back(Kind::Digit);
            break;
        case U'[':
            parseList(pattern, pos);
            break;
        default:
            // Literals are stored folded, so matchesOne has to fold only the text's character.
            m_tokens.emplace_back(Kind::Literal, foldAscii(c));
            break;
        }
    }
}

// Reads a list after its "[" up to and with its "]".
void JetLikePattern::parseList(QStringView pattern, qsizetype &pos)
{
    Token list(Kind::List);
    // "!" negates only right after "["; anywhere else in a list it is an ordinary member.
    if (pos < pattern.size() && pattern[pos] == u'!') {
        list.negated = true;
        ++pos;
    }
    while (pos < pattern.size()) {
        const char32_t first = nextCodePoint(pattern, pos);
        // A "]" right after "[" closes an empty list: "[]" pushes no token and so takes no
        // character. "[!]" is pushed with no ranges, and because it is negated it accepts any
        // character.
        if (first == U']') {
            if (list.negated || !list.ranges.empty())
                m_tokens.push_back(std::move(list));
            return;
        }
        char32_t last = first;
        // A "-" makes a range only when another character follows it that is not "]". So "[a-c]"
        // gives the range a..c, while in "[a-]" the "-" is read as its own member on the next
        // pass.
        const bool isRange = pos + 1 < pattern.size() && pattern[pos] == u'-' && pattern[pos + 1] != u']';
        if (isRange) {
            ++pos;
            last = nextCodePoint(pattern, pos);
        }
        list.ranges.push_back({first, last});
    }
    // Reached only when the pattern ends before its "]", so the pattern then matches nothing.
    m_valid = false;
}

bool JetLikePattern::inRanges(const Token &token, char32_t c)
{
    for (const Range &range : token.ranges) {
        if (c >= range.first && c <= range.last)
            return true;
    }
    return false;
}

bool JetLikePattern::matchesOne(const Token &token, char32_t c)
{
    switch (token.kind) {
    case Kind::Literal:
        return foldAscii(c) == token.character;
    case Kind::AnyCharacter:
        return true;
    case Kind::Digit:
        return c >= U'0' && c <= U'9';
    case Kind::List:
        // Tries c and its other ASCII case, so "[A-C]" also matches "b". The outcome is flipped
        // for a negated list.
        return (inRanges(token, c) || inRanges(token, otherAsciiCase(c))) != token.negated;
    case Kind::AnyRun:
        // AnyRun is handled by matches itself and is never compared against a single character.
        break;
    }
    return false;
}

// Every token but "*" takes exactly one character, so on a mismatch it is
// enough to let the last "*" take one character more and go on from there.
bool JetLikePattern::matches(QStringView text) const
{
    if (!m_valid)
        return false;
    constexpr size_t noRun = size_t(-1);
    size_t token = 0;
    size_t afterRun = noRun; // the token after the last "*" passed
    qsizetype pos = 0;
    qsizetype runEnd = 0; // where the text after that "*" starts now
    // Trace of "a*c" against "abc": "a" matches and the "*" sets afterRun to 2 and runEnd to 1.
    // "b" fails against "c", so runEnd moves to 2 and matching resumes at token 2. "c" then
    // matches, and all three tokens are used.
    while (pos < text.size()) {
        if (token < m_tokens.size() && m_tokens[token].kind == Kind::AnyRun) {
            afterRun = ++token;
            runEnd = pos;
            continue;
        }
        qsizetype next = pos;
        const char32_t c = nextCodePoint(text, next);
        if (token < m_tokens.size() && matchesOne(m_tokens[token], c)) {
            ++token;
            pos = next;
            continue;
        }
        // With no "*" behind, a mismatch, or text left over past the last token, means no match.
        if (afterRun == noRun)
            return false;
        // Steps runEnd over one whole code point, so the "*" swallows one more character before
        // matching restarts at the token after it.
        nextCodePoint(text, runEnd);
        pos = runEnd;
        token = afterRun;
    }
    // Any "*" left at the end of the pattern matches the empty rest of the text.
    while (token < m_tokens.size() && m_tokens[token].kind == Kind::AnyRun)
        ++token;
    return token == m_tokens.size();
}


std::vector<char32_t> JetLikePattern::requiredCharacters() const
{
    std::vector<char32_t> required;
    if (!m_valid)
        return required;
    for (const Token &token : m_tokens) {
        if (token.kind == Kind::Literal)
            required.push_back(token.character);
        else if (token.kind == Kind::List && !token.negated && token.ranges.size() == 1
                 && token.ranges[0].first == token.ranges[0].last)
            required.push_back(foldAscii(token.ranges[0].first));
    }
    // Sorting and then std::unique leaves each character once, in ascending order.
    std::ranges::sort(required);
    required.erase(std::unique(required.begin(), required.end()), required.end());
    return required;
}

} // namespace dao
