/*
 * Tests that RtfCellText turns the RTF held in a tree cell into runs of text, each tagged with the
 * font name its font number has in the font table. The helpers build documents as the cell writer
 * does: text and names are encoded in code page 950 and written as \'hh escapes. Each font table
 * lists a style name followed by its eight 外字集 variants. A table-driven suite covers escapes,
 * nested groups, font switching and cut-off or malformed input. Two more tests check both numbered
 * tables and the joined plain text.
 */
#include "RtfCellText.h"

#include "Codepage950.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Gives gtest a readable form of each run when a comparison of run vectors fails.
void PrintTo(const RtfRun &run, std::ostream *out)
{
    *out << "{" << run.fontName.toStdString() << ": " << run.text.toStdString() << "}";
}

namespace {

const QString kai = QStringLiteral("標楷體");
const QString kaiThree = QStringLiteral("標楷體外字集三");

// The text as "\'hh" escapes of its code page 950 bytes, as the tree-cell
// writer writes it.
QString escapes(const QString &text)
{
    QString out;
    // Each byte is cast to uchar so that bytes from 0x80 up print as two hex digits, not as a
    // sign-extended number. Width 2 with '0' fill pads small bytes, so 0x0A gives \'0a.
    for (const char byte : codepage950::fromUnicode(text))
        out += QStringLiteral("\\'%1").arg(uchar(byte), 2, 16, QLatin1Char('0'));
    return out;
}

QStringList fontNamesOfStyle(const QString &style)
{
    // Yields nine names: index 0 is the bare style, and index n (1 to 8) is the style plus 外字集
    // plus the nth numeral. In the default table, font 3 is therefore 標楷體外字集三.
    QStringList names{style};
    for (const QChar numeral : QStringLiteral("一二三四五六七八"))
        names.append(style + QStringLiteral("外字集") + numeral);
    return names;
}

QString fontTable(const QStringList &names, int firstNumber)
{
    QString table = QStringLiteral("{\\fonttbl");
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Entries are numbered firstNumber + i. Only the first entry is marked \fscript and the
        // rest \fmodern, and all use charset 136.
        table += QStringLiteral("{\\f%1%2\\fcharset136%3;}")
                     .arg(firstNumber + i)
                     .arg(i == 0 ? u"\\fscript" : u"\\fmodern")
                     .arg(escapes(names[i]));
    }
    return table + u'}';
}

QString document(const QString &body, const QString &table = fontTable(fontNamesOfStyle(kai), 0))
{
    // With no table argument, the body is read against the 標楷體 table, numbered 0 to 8.
    return QStringLiteral("{\\rtf1\\ansi\\deflang1033") + table + body + u'}';
}

QString group(int font, const QString &text)
{
    return QStringLiteral("{\\f%1%2}").arg(font).arg(escapes(text));
}

struct ParseCase {
    const char *name;
    QString rtf;
    std::vector<RtfRun> runs;
};

std::vector<ParseCase> parseCases()
{
    const QString component(QChar(0xE000)); // Big5 FA40
    const QString replacement(QChar(0xFFFD));
    // Some cases yield a run with a null font name, meaning the row's font: a font number that is
    // not in the table, or text before any font. A lead byte whose group closes before its trail
    // byte becomes U+FFFD, and bytes are never paired across groups. A font set inside a group is
    // restored when that group closes. Characters above the byte range pass through unchanged.
    // Input cut off inside an escape ends without error. Nothing after the brace that closes the
    // outer group is read.
    return {
        {"EmptyBody", document({}), {}},
        {"FirstEntryAsWritten",
         QStringLiteral("{\\rtf1\\ansi\\deflang1033{\\fonttbl{\\f0\\fscript\\fcharset136"
                        "\\'bc\\'d0\\'b7\\'a2\\'c5\\'e9;}}{\\f0\\'a4\\'a4\\'a4\\'e5}}"),
         {{kai, QStringLiteral("中文")}}},
        {"EscapePairsMakeDoubleByteCharacters", document(QStringLiteral("{\\f0\\'a4\\'a4\\'a4\\'e5}")),
         {{kai, QStringLiteral("中文")}}},
        {"UpperCaseHexDigits", document(QStringLiteral("{\\f0\\'A4\\'A4}")), {{kai, QStringLiteral("中")}}},
        {"SingleByteEscapes", document(QStringLiteral("{\\f0\\'41\\'42}")), {{kai, QStringLiteral("AB")}}},
        {"PrivateUseComponent", document(QStringLiteral("{\\f3\\'fa\\'40}")), {{kaiThree, component}}},
        {"CompositionSymbolAndLastUserDefinedCode", document(QStringLiteral("{\\f0\\'8d\\'f1\\'c8\\'fe}")),
         {{kai, QStringLiteral("\uF6A3\uF848")}}},
        {"UnresolvedFormulaMark", document(QStringLiteral("{\\f0\\'a1\\'b4}")), {{kai, QStringLiteral("●")}}},
        {"EachGroupInItsFont",
         document(group(0, QStringLiteral("中")) + group(3, component) + group(0, QStringLiteral("文"))),
         {{kai, QStringLiteral("中")}, {kaiThree, component}, {kai, QStringLiteral("文")}}},
        {"UnknownFontNumberGivesTheRowFont", document(group(16, QStringLiteral("中"))),
         {{QString(), QStringLiteral("中")}}},
        {"TextBeforeAnyFontGivesTheRowFont", QStringLiteral("{\\rtf1 abc}"), {{QString(), QStringLiteral("abc")}}},
        {"LeadByteAloneAtGroupEnd", document(QStringLiteral("{\\f0\\'a4}{\\f0\\'a4}")),
         {{kai, replacement}, {kai, replacement}}},
        {"FontChangeInsideAGroup", document(QStringLiteral("{\\f0\\'a4\\'a4\\f3\\'fa\\'40}")),
         {{kai, QStringLiteral("中")}, {kaiThree, component}}},
        {"FontComesBackAtGroupEnd", document(QStringLiteral("{\\f3{\\f0\\'a4\\'a4}\\'fa\\'40}")),
         {{kai, QStringLiteral("中")}, {kaiThree, component}}},
        {"SpaceAfterControlWordAndEscapedSymbols", document(QStringLiteral("{\\f0 a\\\\b\\{c\\}}")),
         {{kai, QStringLiteral("a\\b{c}")}}},
        {"LineBreaksIgnored", document(QStringLiteral("{\\f0\\'a4\r\n\\'a4}")), {{kai, QStringLiteral("中")}}},
        {"CharactersOutsideBytesStandAsThemselves", document(QStringLiteral("{\\f0\\'a4\\'a4文}")),
         {{kai, QStringLiteral("中文")}}},
        {"CutOffEscapeEndsQuietly", QStringLiteral("{\\rtf1{\\f0\\'a4\\'a"), {{QString(), replacement}}},
        {"StrayClosingBraceEndsTheText", QStringLiteral("{\\rtf1{\\f0 a}}}{\\f0 b}"),
         {{QString(), QStringLiteral("a")}}},
    };
}

class RtfCellTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RtfCellTextParse, GivesTheRuns)
{
    // The RTF source goes into the failure message so that a failing case shows its input.
    EXPECT_EQ(RtfCellText(GetParam().rtf).runs(), GetParam().runs) << GetParam().rtf.toStdString();
}

// Each case's name field becomes the test name, so every name must be a unique, valid gtest
// identifier.
INSTANTIATE_TEST_SUITE_P(Cases, RtfCellTextParse, testing::ValuesIn(parseCases()),
                         [](const testing::TestParamInfo<ParseCase> &info) { return info.param.name; });

// Both font tables the writer emits: numbers 0 to 8 for 標楷體, 16 to 24 for
// any other style, each name as Big5 escapes.
TEST(RtfCellText, ReadsEveryEntryOfBothStyleTables)
{
    const struct {
        QString style;
        int firstNumber;
    } styles[] = {{kai, 0}, {QStringLiteral("細明體"), 16}};
    for (const auto &style : styles) {
        const QStringList names = fontNamesOfStyle(style.style);
        QString body;
        std::vector<RtfRun> expected;
        // There is one group per table entry, each in its own font, so the runs must come back in
        // table order with one name each.
        for (qsizetype i = 0; i < names.size(); ++i) {
            body += group(style.firstNumber + int(i), QStringLiteral("字"));
            expected.push_back({names[i], QStringLiteral("字")});
        }
        EXPECT_EQ(RtfCellText(document(body, fontTable(names, style.firstNumber))).runs(), expected)
            << style.style.toStdString();
    }
}

TEST(RtfCellText, PlainTextJoinsTheRuns)
{
    // The middle group is the private-use component of the PrivateUseComponent case, written as
    // the raw escape pair.
    const RtfCellText text(document(group(0, QStringLiteral("中")) + QStringLiteral("{\\f3\\'fa\\'40}")
                                    + group(0, QStringLiteral("文"))));
    EXPECT_EQ(text.plainText(), QStringLiteral("中\uE000文"));
    // A document with no body gives no runs, so the joined text is empty.
    EXPECT_EQ(RtfCellText(document({})).plainText(), QString());
}

} // namespace
