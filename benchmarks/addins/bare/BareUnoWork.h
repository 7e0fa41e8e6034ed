#pragma once

// The document work of a conversion done by a bare UNO client, for the
// references of the office benchmarks: formulas found in a text read once
// (a component, a join symbol, a component), looked up with one prepared
// SQLite statement, and replaced through a text cursor with the glyph and its
// font. Nothing of the system is used.
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>

#include <sqlite3.h>

#include <vector>

namespace bare {

struct Formula {
    sal_Int32 start;
    int kind;
    rtl::OUString body;
};

struct Glyph {
    rtl::OUString code;
    rtl::OUString font;
    bool regular; // a character of the regular font, written back into the source too
};

inline css::beans::PropertyValue property(const char *name, const css::uno::Any &value)
{
    css::beans::PropertyValue result;
    result.Name = rtl::OUString::createFromAscii(name);
    result.Value = value;
    return result;
}

// The join symbols U+F6A4, U+F6A3 and U+F6A5 are kinds 1, 2 and 3.
inline int joinKind(sal_Unicode c)
{
    return c == 0xF6A4 ? 1 : c == 0xF6A3 ? 2 : c == 0xF6A5 ? 3 : 0;
}

inline std::vector<Formula> formulasIn(const rtl::OUString &text)
{
    std::vector<Formula> found;
    for (sal_Int32 i = 1; i + 1 < text.getLength(); ++i)
        if (const int kind = joinKind(text[i]))
            found.push_back({i - 1, kind, rtl::OUString(text[i - 1]) + rtl::OUString(text[i + 1])});
    return found;
}

class Lookup {
public:
    explicit Lookup(const char *database)
    {
        sqlite3_open_v2(database, &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db,
                           "SELECT 字碼, 名稱, 字體 FROM 檢字表 JOIN 字體 ON 字體.編號 = 檢字表.字體 "
                           "WHERE 連接符號 = ? AND 部件序 = ?",
                           -1, &statement, nullptr);
    }
    ~Lookup()
    {
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    Lookup(const Lookup &) = delete;
    Lookup &operator=(const Lookup &) = delete;

    bool find(const Formula &formula, Glyph &glyph)
    {
        sqlite3_reset(statement);
        sqlite3_bind_int(statement, 1, formula.kind);
        sqlite3_bind_text16(statement, 2, formula.body.getStr(), formula.body.getLength() * 2, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) != SQLITE_ROW)
            return false;
        glyph.code = rtl::OUString(static_cast<const sal_Unicode *>(sqlite3_column_text16(statement, 0)));
        glyph.font = rtl::OUString(static_cast<const sal_Unicode *>(sqlite3_column_text16(statement, 1)));
        glyph.regular = sqlite3_column_int(statement, 2) == 0;
        return true;
    }

private:
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
};

// The Western, Asian and complex font names, in one call.
inline void setFontNames(const css::uno::Reference<css::beans::XMultiPropertySet> &properties, const rtl::OUString &font)
{
    css::uno::Sequence<rtl::OUString> names(3);
    names[0] = "CharFontName";
    names[1] = "CharFontNameAsian";
    names[2] = "CharFontNameComplex";
    css::uno::Sequence<css::uno::Any> values(3);
    for (auto &value : values)
        value <<= font;
    properties->setPropertyValues(names, values);
}

// The formula's three characters in the text become the glyph, in its font.
inline void replace(const css::uno::Reference<css::text::XText> &text, const Formula &formula, const Glyph &glyph)
{
    const auto cursor = text->createTextCursor();
    cursor->gotoStart(false);
    cursor->goRight(sal_Int16(formula.start), false);
    cursor->goRight(3, true);
    cursor->setString(glyph.code);
    cursor->goLeft(sal_Int16(glyph.code.getLength()), true);
    setFontNames(css::uno::Reference<css::beans::XMultiPropertySet>(cursor, css::uno::UNO_QUERY_THROW), glyph.font);
}

// Converts the formulas of one text of the copy, read as `copyText`, and
// writes the regular glyphs back into the same text of the source; the number
// replaced.
inline int convertText(Lookup &lookup, const rtl::OUString &copyText, const css::uno::Reference<css::text::XText> &copy,
                       const css::uno::Reference<css::text::XText> &source)
{
    const auto formulas = formulasIn(copyText);
    int replaced = 0;
    // From the last, so that earlier positions hold.
    for (auto formula = formulas.rbegin(); formula != formulas.rend(); ++formula) {
        Glyph glyph;
        if (!lookup.find(*formula, glyph))
            continue;
        replace(copy, *formula, glyph);
        ++replaced;
        if (glyph.regular)
            replace(source, *formula, glyph);
    }
    return replaced;
}

} // namespace bare
