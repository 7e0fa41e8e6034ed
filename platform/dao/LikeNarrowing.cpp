/*
 * Rewrites a "SELECT ... FROM table WHERE ..." by ANDing each column LIKE pattern that asks for at
 * least one character with a "rowid IN (SELECT row FROM jet_candidates(table, column, pattern))"
 * test. narrowLikes tokenizes the SQL, finds the top-level FROM, looks the table up through
 * columnsOf, and has WhereParser accept the WHERE clause only when it is comparisons and Likes
 * joined by AND, OR and parentheses. Patterns come from a text literal or from a bare ? parameter,
 * and JetLikePattern judges whether each one asks for characters. Any failed step returns nullopt.
 */
#include "LikeNarrowing.h"

#include "AsciiCase.h"
#include "JetLikePattern.h"

#include <vector>

namespace dao {
namespace {

// A token keeps only its kind and its span in the SQL; its text is sliced from the SQL when
// needed.
struct Token {
    enum Kind { Word, QuotedName, Text, Number, Parameter, Symbol };
    Kind kind;
    qsizetype begin;
    qsizetype end;
};

bool isWordCharacter(QChar c)
{
    // Any non-ASCII code unit counts as part of a word, so names in other scripts stay one token.
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80;
}

// Splits SQL text into tokens; false for text it cannot read (an unclosed
// quote).
bool tokenize(QStringView sql, std::vector<Token> &tokens)
{
    qsizetype pos = 0;
    const qsizetype size = sql.size();
    const auto skipTo = [&](QStringView until) {
        const qsizetype found = sql.indexOf(until, pos);
        pos = found < 0 ? size : found + until.size();
    };
    while (pos < size) {
        const QChar c = sql[pos];
        const qsizetype begin = pos;
        if (c.isSpace()) {
            ++pos;
            continue;
        }
        if (sql.mid(pos).startsWith(u"--")) {
            skipTo(u"\n");
            continue;
        }
        if (sql.mid(pos).startsWith(u"/*")) {
            skipTo(u"*/");
            continue;
        }
        Token::Kind kind = Token::Symbol;
        // Quotes close on the same character and "[" closes on "]". Inside quotes a doubled close
        // stands for one character, so 'it''s' is a single Text token; brackets are never doubled.
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            ++pos;
            for (;;) {
                const qsizetype found = sql.indexOf(close, pos);
                if (found < 0)
                    return false;
                pos = found + 1;
                if (close == u']' || pos >= size || sql[pos] != close)
                    break;
                ++pos; // a doubled quote stands for itself
            }
            // Only single quotes make text; double quotes, backquotes and brackets all quote
            // names.
            kind = c == u'\'' ? Token::Text : Token::QuotedName;
        } else if (c.isDigit() || (c == u'.' && pos + 1 < size && sql[pos + 1].isDigit())) {
            while (pos < size && (sql[pos].isLetterOrNumber() || sql[pos] == u'.'
                                  || ((sql[pos] == u'+' || sql[pos] == u'-') && (sql[pos - 1] == u'e' || sql[pos - 1] == u'E'))))
                ++pos;
            kind = Token::Number;
        } else if (c == u'?' || c == u':' || c == u'@' || c == u'$') {
            ++pos;
            while (pos < size && isWordCharacter(sql[pos]))
                ++pos;
            kind = Token::Parameter;
        } else if (isWordCharacter(c)) {
            while (pos < size && isWordCharacter(sql[pos]))
                ++pos;
            kind = Token::Word;
        } else {
            static constexpr QStringView pairs[] = {u"<=", u">=", u"<>", u"!=", u"==", u"||", u"<<", u">>"};
            // A two-character operator becomes one Symbol; any other character becomes a Symbol of
            // its own.
            pos += std::ranges::any_of(pairs, [&](QStringView pair) { return sql.mid(pos).startsWith(pair); }) ? 2 : 1;
        }
        tokens.push_back({kind, begin, pos});
    }
    return true;
}

// One Like that the index can narrow: the span of its tokens, the column and
// the pattern.
struct NarrowedLike {
    // first is the index of the column's token and last the index of the pattern's token.
    size_t first;
    size_t last;
    QString column;
    QString pattern;     // its value
    QString patternSql;  // how the narrowed text names it
};

class WhereParser
{
public:
    WhereParser(QStringView sql, const std::vector<Token> &tokens, size_t pos)
        : m_sql(sql)
        , m_tokens(tokens)
        , m_pos(pos)
    {
    }

    // Reads the clause up to its end; false where it holds anything else
    // than conditions joined by AND, OR and parentheses.
    bool parse(std::vector<std::pair<size_t, size_t>> &likes)
    {
        m_likes = &likes;
        return expression() && atClauseEnd();
    }

private:
    QStringView text(size_t i) const { return m_sql.sliced(m_tokens[i].begin, m_tokens[i].end - m_tokens[i].begin); }
    bool isWord(size_t i, QStringView word) const
    {
        return i < m_tokens.size() && m_tokens[i].kind == Token::Word && text(i).compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(size_t i, QStringView symbol) const
    {
        return i < m_tokens.size() && m_tokens[i].kind == Token::Symbol && text(i) == symbol;
    }
    bool atClauseEnd() const
    {
        // The clause ends at the end of the text, at ORDER, GROUP or LIMIT, or at ";".
        return m_pos >= m_tokens.size() || isWord(m_pos, u"ORDER") || isWord(m_pos, u"GROUP")
               || isWord(m_pos, u"LIMIT") || isSymbol(m_pos, u";");
    }
    // A keyword is never taken as a column name. So "x NOT LIKE 'a'" matches no condition form,
    // and the whole clause is refused.
    bool isKeyword(size_t i) const
    {
        static constexpr QStringView keywords[] = {u"AND", u"OR", u"NOT", u"LIKE", u"IS", u"IN", u"BETWEEN",
                                                   u"ORDER", u"GROUP", u"LIMIT", u"ESCAPE", u"GLOB", u"MATCH",
                                                   u"REGEXP", u"COLLATE", u"CASE", u"SELECT", u"EXISTS", u"NULL"};
        return std::ranges::any_of(keywords, [&](QStringView keyword) { return isWord(i, keyword); });
    }
    bool isName(size_t i) const
    {
        return i < m_tokens.size()
               && ((m_tokens[i].kind == Token::Word && !isKeyword(i)) || m_tokens[i].kind == Token::QuotedName);
    }

    // OR binds looser than AND: an expression is a list of conjunctions joined by OR.
    bool expression()
    {
        if (!conjunction())
            return false;
        while (isWord(m_pos, u"OR")) {
            ++m_pos;
            if (!conjunction())
                return false;
        }
        return true;
    }

    bool conjunction()
    {
        if (!condition())
            return false;
        while (isWord(m_pos, u"AND")) {
            ++m_pos;
            if (!condition())
                return false;
        }
        return true;
    }

    bool condition()
    {
        if (isSymbol(m_pos, u"(")) {
            ++m_pos;
            if (!expression() || !isSymbol(m_pos, u")"))
                return false;
            ++m_pos;
            return true;
        }
        const size_t first = m_pos;
        // Only a name followed by LIKE and then a text or a parameter counts, as in Name LIKE
        // 'a*'.
        if (isName(m_pos) && isWord(m_pos + 1, u"LIKE")) {
            m_pos += 2;
            if (m_pos >= m_tokens.size() || (m_tokens[m_pos].kind != Token::Text && m_tokens[m_pos].kind != Token::Parameter))
                return false;
            ++m_pos;
            // A Like with ESCAPE makes the whole clause unreadable.
            if (isWord(m_pos, u"ESCAPE"))
                return false;
            m_likes->emplace_back(first, m_pos - 1);
            return true;
        }
        static constexpr QStringView comparisons[] = {u"=", u"==", u"<", u">", u"<=", u">=", u"<>", u"!="};
        // Any other condition must compare two operands, so "a = 1" passes but "a + 1 = 2" fails,
        // because "+" is no comparison.
        if (!operand())
            return false;
        if (!std::ranges::any_of(comparisons, [&](QStringView c) { return isSymbol(m_pos, c); }))
            return false;
        ++m_pos;
        return operand();
    }

    bool operand()
    {
        if (isSymbol(m_pos, u"-") || isSymbol(m_pos, u"+"))
            ++m_pos;
        if (m_pos >= m_tokens.size())
            return false;
        const Token::Kind kind = m_tokens[m_pos].kind;
        if (!isName(m_pos) && kind != Token::Number && kind != Token::Text && kind != Token::Parameter)
            return false;
        ++m_pos;
        return true;
    }

    QStringView m_sql;
    const std::vector<Token> &m_tokens;
    size_t m_pos;
    std::vector<std::pair<size_t, size_t>> *m_likes = nullptr;
};

// Strips the outer quote pair and undoes doubled quotes, so 'it''s' gives it's. Bracketed names
// keep their contents exactly as written, and tokens without quotes come back unchanged.
QString unquoted(QStringView token)
{
    const QChar open = token.front();
    if (open != u'"' && open != u'`' && open != u'[' && open != u'\'')
        return token.toString();
    QString inner = token.sliced(1, token.size() - 2).toString();
    if (open != u'[')
        inner.replace(QString(2, open), QString(open));
    return inner;
}

// The reverse of unquoted for text: it's becomes 'it''s'.
QString quotedText(const QString &text)
{
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

// Compares with ASCII case folded and returns the table's own spelling of the column.
std::optional<QString> columnNamed(const TableColumns &table, const QString &name)
{
    for (const QString &column : table.columns) {
        if (foldAscii(column) == foldAscii(name))
            return column;
    }
    return std::nullopt;
}

// A table that has its own column named rowid, oid or _rowid_ is left alone, because the added
// "rowid IN" test would then name that column.
bool hasRowidColumn(const TableColumns &table)
{
    return std::ranges::any_of(table.columns, [](const QString &column) {
        const QString folded = foldAscii(column);
        return folded == u"rowid" || folded == u"oid" || folded == u"_rowid_";
    });
}

} // namespace

std::optional<QString> narrowLikes(const QString &sql, const QVariantList &params, const ColumnsOf &columnsOf)
{
    std::vector<Token> tokens;
    if (!tokenize(sql, tokens))
        return std::nullopt;
    const auto text = [&](size_t i) { return QStringView(sql).sliced(tokens[i].begin, tokens[i].end - tokens[i].begin); };
    const auto isWord = [&](size_t i, QStringView word) {
        return i < tokens.size() && tokens[i].kind == Token::Word && text(i).compare(word, Qt::CaseInsensitive) == 0;
    };

    // SELECT ... FROM table WHERE ...
    int depth = 0;
    size_t from = 0;
    // Tracks parenthesis depth so that a FROM inside parentheses is skipped; the first FROM at
    // depth 0 is the one used.
    for (size_t i = 0; i < tokens.size() && !from; ++i) {
        if (tokens[i].kind == Token::Symbol)
            depth += text(i) == u"(" ? 1 : text(i) == u")" ? -1 : 0;
        else if (depth == 0 && isWord(i, u"FROM"))
            from = i;
    }
    // WHERE must come right after the table name, so an alias or a join gives nullopt.
    if (!from || !isWord(0, u"SELECT") || from + 2 >= tokens.size() || !isWord(from + 2, u"WHERE"))
        return std::nullopt;
    if (tokens[from + 1].kind != Token::Word && tokens[from + 1].kind != Token::QuotedName)
        return std::nullopt;
    const std::optional<TableColumns> table = columnsOf(unquoted(text(from + 1)));
    if (!table || hasRowidColumn(*table))
        return std::nullopt;

    std::vector<std::pair<size_t, size_t>> likes;
    if (!WhereParser(sql, tokens, from + 3).parse(likes))
        return std::nullopt;

    // Bare ? parameters are numbered, so that a pattern can be named twice.
    bool bareParameters = true;
    std::vector<int> parameterNumbers(tokens.size(), 0);
    int parameterCount = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Parameter) {
            bareParameters = bareParameters && text(i) == u"?";
            parameterNumbers[i] = ++parameterCount;
        }
    }

    std::vector<NarrowedLike> narrowed;
    for (const auto &[first, last] : likes) {
        const std::optional<QString> column = columnNamed(*table, unquoted(text(first)));
        QVariant pattern;
        QString patternSql;
        if (tokens[last].kind == Token::Text) {
            pattern = unquoted(text(last));
            patternSql = text(last).toString();
        } else if (bareParameters && parameterNumbers[last] <= params.size()) {
            pattern = params[parameterNumbers[last] - 1];
            patternSql = u'?' + QString::number(parameterNumbers[last]);
        }
        // A Like is skipped when its column is unknown, its pattern is not a string, or the
        // pattern asks for no character, as "*" or "[ab]*" do.
        if (!column || pattern.typeId() != QMetaType::QString
            || JetLikePattern(pattern.toString()).requiredCharacters().empty())
            continue;
        narrowed.push_back({first, last, *column, pattern.toString(), patternSql});
    }
    if (narrowed.empty())
        return std::nullopt;

    QString result;
    // copied marks how far the original SQL has been copied; each edit first copies the untouched
    // text up to its own position.
    qsizetype copied = 0;
    const auto copyTo = [&](qsizetype end) {
        result += QStringView(sql).sliced(copied, end - copied);
        copied = end;
    };
    auto nextLike = narrowed.begin();
    for (size_t i = 0; i < tokens.size(); ++i) {
        // narrowed follows the order of the tokens because WhereParser records Likes left to
        // right, so one iterator can move along with i.
        if (nextLike != narrowed.end() && i == nextLike->first) {
            copyTo(tokens[i].begin);
            result += u'(';
        }
        if (tokens[i].kind == Token::Parameter && bareParameters) {
            copyTo(tokens[i].begin);
            result += u'?' + QString::number(parameterNumbers[i]);
            copied = tokens[i].end;
        }
        if (nextLike != narrowed.end() && i == nextLike->last) {
            copyTo(tokens[i].end);
            // On table T, Name LIKE 'a*' becomes (Name LIKE 'a*' AND rowid IN (SELECT row FROM
            // jet_candidates('T', 'Name', 'a*'))).
            result += QStringLiteral(" AND rowid IN (SELECT row FROM jet_candidates(") + quotedText(table->table)
                      + QStringLiteral(", ") + quotedText(nextLike->column) + QStringLiteral(", ")
                      + nextLike->patternSql + QStringLiteral(")))");
            ++nextLike;
        }
    }
    // Copies whatever follows the last edit, which includes any trailing text.
    copyTo(sql.size());
    return result;
}

} // namespace dao
