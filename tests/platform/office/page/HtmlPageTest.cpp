/*
 * Tests HtmlPage end to end. Pages are built from bytes or opened from files, edited through
 * ranges, images and the selection, and then checked against the bytes they give back and the text
 * they read as. Most cases are table-driven: a parameter struct holds the input bytes, the text to
 * replace and the whole page expected afterwards. Each such test also reads the edited bytes back
 * into a new page and requires the same text, so an edit cannot change how its surroundings parse.
 * File tests write into a QTemporaryDir and then inspect the saved file, its "~" backup and what
 * else is left in the folder.
 */
#include "common/InsertAtSelection.h"
#include "PageHost.h"
#include "office/OfficeError.h"
#include "office/page/HtmlPage.h"
#include "office/page/PageFormats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using office::page::HtmlPage;

namespace {

// Every in-memory page here is built from bytes alone, with no file behind it. The shared pointer
// is what ranges, PageHost and images are handed along with the page.
std::shared_ptr<HtmlPage> page(const QByteArray &html)
{
    return HtmlPage::fromBytes(html);
}

// Replaces the first occurrence of `what` in the page's text.
void replaceText(HtmlPage &page, const QString &what, const QString &by)
{
    // The offset is taken in text(), which includes the "\r\n" written for each paragraph, cell
    // and line break, so it is directly usable in Body()->Range. For example, in "a & b\r\nc" the
    // "c" sits at 7.
    const int at = int(page.text().indexOf(what));
    // A failing ASSERT in a void helper only returns from the helper. The calling test continues,
    // but the failure is recorded with the missing text printed.
    ASSERT_GE(at, 0) << qPrintable(what);
    // Range ends are exclusive: "bcd" found at 1 in "abcde" covers 1 up to 4.
    page.Body()->Range(at, at + int(what.size()))->SetText(by);
}

// A file page.htm of the given bytes in the folder; its path.
QString pageFile(const QTemporaryDir &folder, const QByteArray &html)
{
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions returning
    // void.
    const QString file = folder.filePath(u"page.htm"_s);
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(html);
    // The QFile closes when it goes out of scope here, so the bytes are on disk before the caller
    // opens the path.
    return file;
}

} // namespace

TEST(HtmlPage, AnUneditedPageGivesBackItsBytes)
{
    // Mixes CRLF line ends, a script whose string holds "<b>", upper-case tags, unquoted
    // attributes, a comment, references, raw multi-byte bytes and table cells left unclosed. An
    // unedited page must hand all of it back byte for byte and still count as saved.
    const QByteArray html = "<!DOCTYPE html>\r\n<HTML><head><title>t</title><script>var a = '<b>';</script></head>\r\n"
                            "<Body bgcolor=white><!-- note --><P align=center>a &amp; b&nbsp;c<br>\r\n"
                            "<font face=\xe6\xa8\x99\xe6\xa5\xb7\xe9\xab\x94 size=4>\xe6\x9c\xa8</font><img src=x.gif></P>"
                            "<table><tr><td>1<td>2</table>";
    const auto p = page(html);
    EXPECT_EQ(p->bytes(), html);
    EXPECT_TRUE(p->Saved());
}

TEST(HtmlPage, BodyTextEndsParagraphsCellsAndLineBreaks)
{
    const auto p = page("<html><head><title>T</title></head><body><p>a &amp; b</p><p>c<br>d</p>"
                        "<table><tr><td>1</td><td>2</td></tr></table><script>x</script></body></html>");
    // Title and script contents give no text, "&amp;" reads as "&", and the end of each paragraph,
    // br and table cell adds "\r\n".
    EXPECT_EQ(p->text(), u"a & b\r\nc\r\nd\r\n1\r\n2\r\n"_s);
}

// One row of a byte-level edit table. `expected` is the whole page after the edit, not just the
// changed part.
struct ByteCase {
    // Doubles as the gtest parameter name, so it may hold only letters, digits and underscores.
    const char *name;
    QByteArray html;
    QString what; // text replaced
    QString by;
    QByteArray expected;
};

// Holds no state; it exists so TEST_P can bind the ByteCase rows below.
class PageEdit : public testing::TestWithParam<ByteCase> {};

TEST_P(PageEdit, RewritesOnlyTheReplacedCharacters)
{
    const ByteCase &c = GetParam();
    const auto p = page(c.html);
    // The edit replaces the first occurrence of `what` in the page text, not in the raw bytes.
    replaceText(*p, c.what, c.by);
    EXPECT_EQ(p->bytes(), c.expected);
    // Any edit, even one that rewrites only a few bytes, marks the page as not saved.
    EXPECT_FALSE(p->Saved());
    // The page reads back as the edited text.
    EXPECT_EQ(page(p->bytes())->text(), p->text());
}

// Across elements, the new text takes the first element's place and emptied tags stay, as in
// "<i></i>". A reference counts as one character of text but its whole byte run is replaced.
// "&ampy" reads as "&" then "y", so replacing "&" removes the four bytes "&amp". The "\n" after
// "</BODY >" still counts as text, so replacing "c\n" drops it and puts "Z" before the end tag. A
// page guessed as UTF-8 despite a stray byte gets a declaration in front once changed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageEdit,
    testing::Values(
        ByteCase{"InsideOneElement", "<p class=x>ab<b>cd</b>ef</p>\n<!-- c -->", u"c"_s, u"X"_s,
                 "<p class=x>ab<b>Xd</b>ef</p>\n<!-- c -->"},
        ByteCase{"AcrossElementsTheTagsStay", "<p>a<b>bc</b><i>d</i>e</p>", u"bcd"_s, u"Z"_s,
                 "<p>a<b>Z</b><i></i>e</p>"},
        ByteCase{"ReferencesAreReplacedWhole", "<p>x&#xF6A4;&amp;y</p>", QString(QChar(0xF6A4)) + u"&"_s, u"Q"_s,
                 "<p>xQy</p>"},
        ByteCase{"ACharacterThatIsAlsoInATag", "<p title=\"a\">a</p>", u"a"_s, u"b"_s, "<p title=\"a\">b</p>"},
        ByteCase{"NewTextIsEscaped", "<p>ab</p>", u"a"_s, u"<&>"_s, "<p>&lt;&amp;&gt;b</p>"},
        ByteCase{"CarriageReturnsKeepTheirBytes", "<p>a\r\nb\r\nc</p>", u"b"_s, u"B"_s, "<p>a\r\nB\r\nc</p>"},
        ByteCase{"AReferenceWithoutSemicolonReadInPart", "<p>x&ampy</p>", u"&"_s, u"Q"_s, "<p>xQy</p>"},
        ByteCase{"NulBytesTheParserDrops", QByteArray("<p>a\0b</p>", 10), u"b"_s, u"c"_s, QByteArray("<p>a\0c</p>", 10)},
        ByteCase{"FourByteCharacters", "<p>\xf0\xa0\x80\x80z</p>", u"z"_s, u"y"_s, "<p>\xf0\xa0\x80\x80y</p>"},
        ByteCase{"WhitespaceReferencesBesideAFormula", "<p>a&#13;&#10;\xef\x9a\xa4" "b&#32;&#9;c</p>",
                 QString(QChar(0xF6A4)) + u"b"_s, u"X"_s, "<p>a&#13;&#10;X&#32;&#9;c</p>"},
        ByteCase{"TextRightBeforeTheBodysEnd", "<html><body>abc</body></html>", u"b"_s, u"X"_s,
                 "<html><body>aXc</body></html>"},
        ByteCase{"TextOnBothSidesOfTheBodysEnd", "<body>abc</BODY >\n", u"c\n"_s, u"Z"_s, "<body>abZ</BODY >"},
        ByteCase{"WhitespaceReferencesReplaced", "<p>a&#32;&#10;b</p>", u" \n"_s, u"-"_s, "<p>a-b</p>"},
        ByteCase{"BesideAStrayByteOfAUtf8Page",
                 "<p>caf\xe9 \xe7\x94\xb2\xe4\xb9\x99\xe4\xb8\x99\xe4\xb8\x81\xe6\x88\x8a\xe5\xb7\xb1\xe5\xba\x9a"
                 "\xe8\xbe\x9b\xef\x9a\xa4</p>",
                 QString(QChar(0xF6A4)), u"X"_s,
                 "<meta charset=utf-8><p>caf\xe9 \xe7\x94\xb2\xe4\xb9\x99\xe4\xb8\x99\xe4\xb8\x81\xe6\x88\x8a\xe5\xb7\xb1\xe5\xba\x9a"
                 "\xe8\xbe\x9bX</p>"}),
    [](const testing::TestParamInfo<ByteCase> &info) { return info.param.name; });

// Text written beside bytes of the page stands on its own: it is never read
// together with a literal "<" or an unfinished reference before it, nor, in a
// Big5 page, with a lead byte standing alone.
// A case whose `what` is empty replaces the page's first image.
class StandingAlone : public testing::TestWithParam<ByteCase> {};

TEST_P(StandingAlone, WrittenTextKeepsItsMeaning)
{
    const ByteCase &c = GetParam();
    const auto p = page(c.html);
    // An empty `what` means the edit targets the first image instead of text; at(0) requires the
    // page to have one.
    if (c.what.isEmpty())
        p->Images().at(0)->ReplaceByText(c.by);
    else
        replaceText(*p, c.what, c.by);
    // The expected bytes show which written characters had to become numeric references so that
    // they still read as text.
    EXPECT_EQ(p->bytes(), c.expected);
    EXPECT_EQ(page(p->bytes())->text(), p->text());
}

// Cases append raw bytes after this prefix, so a single lead byte of a pair can stand alone right
// before an edit.
const QByteArray big5Declared = "<meta charset=big5><body><p>";
// Enough UTF-8 characters that two stray bytes leave a page UTF-8.
const QByteArray utf8Page = "<body><p>" + u"甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳"_s.toUtf8();

// After a literal "<", a written "b" would open a tag, so it goes out as "&#98;". After "&lt;" and
// a space nothing needs keeping apart, and "b" goes out plain. A ";" after "&amp" or a digit after
// "&#65" would join that reference, so they become "&#59;" and "&#54;". A Big5 character after a
// complete pair is written in Big5 bytes. In the deletion rows, the page's own kept bytes meet,
// and the first kept character after the gap is rewritten as a reference: "/p" after "<" becomes
// "&#47;p".
INSTANTIATE_TEST_SUITE_P(
    Cases, StandingAlone,
    testing::Values(
        ByteCase{"ALetterAfterALiteralLessThan", "<p>if x <<img alt=\"\xe2\x97\x8f=b\"> then y</p>", {}, u"b"_s,
                 "<p>if x <&#98; then y</p>"},
        ByteCase{"ASlashAfterALiteralLessThan", "<p>a <&#120;</p>", u"x"_s, u"/p"_s, "<p>a <&#47;p</p>"},
        ByteCase{"ANameAfterALoneAmpersand", "<p>1 &x</p>", u"x"_s, u"lt;"_s, "<p>1 &&#108;t;</p>"},
        ByteCase{"ASemicolonAfterAReferenceWithoutOne", "<p>&amp-</p>", u"-"_s, u";"_s, "<p>&amp&#59;</p>"},
        ByteCase{"ADigitAfterANumberWithoutSemicolon", "<p>&#65-</p>", u"-"_s, u"6"_s, "<p>&#65&#54;</p>"},
        ByteCase{"NothingToKeepApart", "<p>x &lt; y <b>z</b></p>", u"y"_s, u"b"_s, "<p>x &lt; b <b>z</b></p>"},
        ByteCase{"AnImageAfterALiteralLessThan", "<p>a <<img alt=\"\xe2\x97\x8f=&lt;\">b</p>", {}, u"<"_s,
                 "<p>a <&lt;b</p>"},
        ByteCase{"ATrailByteAfterALoneBig5LeadByte", big5Declared + "\xa4" "1</p>", u"1"_s, u"b"_s,
                 big5Declared + "\xa4&#98;</p>"},
        ByteCase{"ABig5CharacterAfterALoneLeadByte", big5Declared + "\xa4<img alt=\"\xa1\xb4=x\">z</p>", {},
                 u"木"_s, big5Declared + "\xa4&#26408;z</p>"},
        ByteCase{"ABig5CharacterAfterAPair", big5Declared + "\xa4\xeb" "1</p>", u"1"_s, u"木"_s,
                 big5Declared + "\xa4\xeb\xa4\xec</p>"},
        // Edits that only delete: the page's own bytes on either side meet.
        ByteCase{"DeletedImageBetweenALessThanAndALetter", "<p>if x <<img alt=\"\xe2\x97\x8f=\">b then y</p>", {},
                 u""_s, "<p>if x <&#98; then y</p>"},
        ByteCase{"DeletedTextBetweenALessThanAndASlash", "<p>a <&#120;/p</p>", u"x"_s, u""_s, "<p>a <&#47;p</p>"},
        ByteCase{"DeletedTextBetweenAReferenceAndASemicolon", "<p>&amp-;</p>", u"-"_s, u""_s, "<p>&amp&#59;</p>"},
        ByteCase{"DeletedTextBetweenAnAmpersandAndAName", "<p>1 &-lt;</p>", u"-"_s, u""_s, "<p>1 &&#108;t;</p>"},
        ByteCase{"DeletedTextBetweenALoneLeadByteAndATrailByte", big5Declared + "\xa4-b</p>", u"-"_s, u""_s,
                 big5Declared + "\xa4&#98;</p>"},
        ByteCase{"DeletedImageBetweenALoneLeadByteAndABig5Character",
                 big5Declared + "\xa4<img alt=\"\xa1\xb4=\">\xa4\xec</p>", {}, u""_s, big5Declared + "\xa4&#26408;</p>"},
        ByteCase{"ADeletionWithNothingToKeepApart", "<p>a <b>-</b>c</p>", u"-"_s, u""_s, "<p>a <b></b>c</p>"},
        ByteCase{"DeletedTextBetweenTwoStrayBytesOfAUtf8Page", utf8Page + "\xc3-\xa9</p>", u"-"_s, u""_s,
                 "<meta charset=utf-8>" + utf8Page + "\xc3&#65533;</p>"}),
    [](const testing::TestParamInfo<ByteCase> &info) { return info.param.name; });

// An edit never changes how the rest of a page reads: a changed page whose
// encoding was guessed declares it, and so does one whose declaration an
// edit takes away or pushes out of the bytes a declaration is read in.
INSTANTIATE_TEST_SUITE_P(
    KeptEncoding, StandingAlone,
    testing::Values(
        ByteCase{"AUtf8PageWhoseEditLeavesMoreStrayBytes", utf8Page + "\xa4\xec</p>", u"甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳"_s,
                 u"x"_s, "<meta charset=utf-8><body><p>x\xa4\xec</p>"},
        ByteCase{"ABig5PageWhoseInsertionPassesTheDeclarationsPlace", "\xa4\xec", u"木"_s, u"😀"_s.repeated(120) + u"木"_s,
                 "<meta charset=big5>" + QByteArray("&#128512;").repeated(120) + "\xa4\xec"},
        ByteCase{"ADeclarationInAReplacedImage", "<img alt=\"<meta charset=utf-8>\"><p>\xa4\xec</p>", {}, u"x"_s,
                 "<meta charset=utf-8>x<p>\xa4\xec</p>"},
        ByteCase{"ADeclarationAfterALongerText", "<p>a</p><meta charset=utf-8><p>\xa4\xec</p>", u"a"_s, QString(1100, u'x'),
                 "<meta charset=utf-8><p>" + QByteArray(1100, 'x') + "</p><meta charset=utf-8><p>\xa4\xec</p>"},
        ByteCase{"ADeclaredPageEditedAfterItsDeclaration", "<meta charset=utf-8><p>a\xa4\xec</p>", u"a"_s, u"b"_s,
                 "<meta charset=utf-8><p>b\xa4\xec</p>"}),
    [](const testing::TestParamInfo<ByteCase> &info) { return info.param.name; });

// A page's encoding: the charset it declares, else UTF-8 when its bytes are
// UTF-8 or nearly so, else Big5; a changed page declares a guessed one.
struct EncodingCase {
    const char *name;
    // Bytes placed before "<body>": either a declaration or nothing, in which case the encoding is
    // guessed from the bytes.
    QByteArray head;
    // A QStringEncoder name used both to build the page bytes and to build the expected bytes.
    const char *codec;
    // Empty when a changed page needs no declaration of its own.
    QByteArray added = {}; // what a change adds before the page's bytes
};

class PageEncodings : public testing::TestWithParam<EncodingCase> {};

TEST_P(PageEncodings, TheTextIsReadAndWrittenInThePagesEncoding)
{
    const EncodingCase &c = GetParam();
    QStringEncoder encoder(c.codec);
    const auto encoded = [&](const QString &text) { return QByteArray(encoder.encode(text)); };
    // The same three characters in every case; only the head and the encoding of their bytes
    // differ.
    const QByteArray html = c.head + "<body><p>" + encoded(u"甲乙丙"_s) + "</p></body>";
    const auto p = page(html);
    EXPECT_EQ(p->text(), u"甲乙丙\r\n"_s);
    replaceText(*p, u"乙"_s, u"木"_s);
    // A guessed encoding must be declared once the page changes, so `added` goes before the
    // original bytes. Then the encoded old character is swapped for the encoded new one, leaving
    // every other byte as it was.
    QByteArray expected = c.added + html;
    expected.replace(encoded(u"乙"_s), encoded(u"木"_s));
    EXPECT_EQ(p->bytes(), expected);
    EXPECT_EQ(page(p->bytes())->text(), p->text());
}

// The row whose bytes are all UTF-8 adds nothing after a change. Only the guessed Big5 page and
// the UTF-8 page with a stray byte gain a declaration in front.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageEncodings,
    testing::Values(EncodingCase{"DeclaredBig5", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=big5\">",
                                 "windows-950"},
                    EncodingCase{"DeclaredUtf8", "<meta charset=\"utf-8\">", "UTF-8"},
                    EncodingCase{"UndeclaredUtf8", "", "UTF-8"},
                    EncodingCase{"UndeclaredBig5", "", "windows-950", "<meta charset=big5>"},
                    // "café" in Latin-1 among UTF-8 characters: a stray byte, kept as it is
                    EncodingCase{"UndeclaredUtf8WithAStrayByte",
                                 "<title>caf\xe9 " + u"丁戊己庚辛壬癸子"_s.toUtf8() + "</title>",
                                 "UTF-8", "<meta charset=utf-8>"}),
    [](const testing::TestParamInfo<EncodingCase> &info) { return info.param.name; });

TEST(HtmlPage, RawTextElementsAreNoTextOfThePage)
{
    const auto p = page("<head><title>t</title></head><body>a<xmp>b</xmp><textarea>c</textarea><title>d</title>"
                        "<iframe>e</iframe><noembed>f</noembed><noframes>g</noframes><script>h</script>i"
                        "<plaintext>j</body>");
    // Only "a" and "i" remain. plaintext runs to the end of the input, so "</body>" gives no end
    // and no "\r\n" follows.
    EXPECT_EQ(p->text(), u"ai"_s);
}

TEST(HtmlPage, RangesFollowEditsBeforeThem)
{
    const auto p = page("<p>abcdef</p>");
    // `later` covers "e", at 4 up to 5 in "abcdef".
    const auto later = p->Body()->Range(4, 5);
    // Deleting "bc" before it shifts `later` to 2 up to 3, still over the same "e".
    p->Body()->Range(1, 3)->SetText(QString());
    EXPECT_EQ(later->Text(), u"e"_s);
    // An insertion of three characters at 0 moves `later` to 5 up to 6.
    p->Body()->Range(0, 0)->SetText(u"xyz"_s);
    EXPECT_EQ(later->Text(), u"e"_s);
    EXPECT_EQ(p->bytes(), "<p>xyzadef</p>");
}

TEST(HtmlPage, ManyEditsMakeTheSameBytesAsOneByOne)
{
    QByteArray html = "<html><body>";
    // "ab" occurs nowhere in the markup, such as "#00ff00", so a plain byte replace on html gives
    // the expected result.
    for (int i = 0; i < 50; ++i)
        html += "<p><font color=#00ff00>ab" + QByteArray::number(i) + "</font>cd</p>\n";
    const auto p = page(html);
    for (int i = 0; i < 50; ++i)
        replaceText(*p, u"ab"_s, u"Y"_s);
    QByteArray expected = html;
    expected.replace("ab", "Y");
    EXPECT_EQ(p->bytes(), expected);
}

TEST(HtmlPage, FormatsComeFromTheEnclosingElements)
{
    const auto p = page("<body text=\"#102030\"><p>plain<font face=\"標楷體\" size=5 color=#FF8000><b>bold<i>it</i></b>"
                        "<u>under</u></font><font size=+1>rel</font></p></body>");
    const auto formatOf = [&](const QString &what) {
        const int at = int(p->text().indexOf(what));
        return p->Body()->Range(at, at + 1)->Format();
    };
    const office::CharFormat plain = formatOf(u"plain"_s);
    // Text outside any font element takes the page default font and size 12.
    EXPECT_EQ(plain.fontName, office::page::defaultPageFont);
    EXPECT_EQ(plain.size, 12);
    // The body's text attribute gives the colour, with the hex pairs stored in reverse: "#102030"
    // becomes 0x302010.
    EXPECT_EQ(plain.color, 0x302010u);
    const office::CharFormat italic = formatOf(u"it"_s);
    EXPECT_EQ(italic.fontName, u"標楷體"_s);
    // size=5 maps to 18, as FontSizeText does; the face comes from the outer font element and bold
    // from the enclosing b.
    EXPECT_EQ(italic.size, 18);
    EXPECT_TRUE(italic.bold);
    EXPECT_TRUE(italic.italic);
    EXPECT_FALSE(italic.underline);
    // FF8000 is stored reversed as 0x0080FF.
    EXPECT_EQ(italic.color, 0x0080FFu);
    EXPECT_TRUE(formatOf(u"under"_s).underline);
    // The relative size "+1" gives 12, the same as no size at all.
    EXPECT_EQ(formatOf(u"rel"_s).size, 12);
}

TEST(PageFormats, FontSizesAndColours)
{
    using office::page::FontSizeText;
    // Sizes 1 to 7 map to point sizes; "8" and an empty string, both outside that range, fall back
    // to 12.
    EXPECT_EQ(FontSizeText(u"1"_s), 8);
    EXPECT_EQ(FontSizeText(u"4"_s), 14);
    EXPECT_EQ(FontSizeText(u"5"_s), 18);
    EXPECT_EQ(FontSizeText(u"7"_s), 36);
    EXPECT_EQ(FontSizeText(u"8"_s), 12);
    EXPECT_EQ(FontSizeText(QString()), 12);
    // Colours keep the written hex pairs in reverse order: #123456 gives 0x563412.
    EXPECT_EQ(office::page::pageColor(u"#123456"_s), 0x563412u);
    // An unknown name gives nullopt rather than a default colour.
    EXPECT_EQ(office::page::pageColor(u"NoColor"_s), std::nullopt);
    EXPECT_EQ(office::page::pageColor(u"Red"_s), 0x0000FFu);
    // A three-digit form doubles each digit to 00FF88, which is then reversed to 0x88FF00.
    EXPECT_EQ(office::page::pageColor(u"#0f8"_s), 0x88FF00u);
}

TEST(HtmlPage, StyleAttributesSetFormatsToo)
{
    const auto p = page("<p><span style=\"font-family: '標楷體', serif; font-size: 18pt; color: navy\">a"
                        "<span style=\"font-weight:bold;font-style:italic;text-decoration:underline;font-size:32px\">b"
                        "<b style=\"font-weight: normal\">c</b></span></span></p>");
    const office::CharFormat a = p->Body()->Range(0, 1)->Format();
    // The first family of the list is taken with its quotes removed; the fallback "serif" is
    // dropped.
    EXPECT_EQ(a.fontName, u"標楷體"_s);
    EXPECT_EQ(a.size, 18);
    // navy is read as 000080 and stored reversed, giving 0x800000.
    EXPECT_EQ(a.color, 0x800000u);
    const office::CharFormat b = p->Body()->Range(1, 2)->Format();
    EXPECT_EQ(b.fontName, u"標楷體"_s);
    // 32px is read as three quarters of that in points, so 24. The inner span keeps the outer
    // span's family.
    EXPECT_EQ(b.size, 24);
    EXPECT_TRUE(b.bold);
    EXPECT_TRUE(b.italic);
    EXPECT_TRUE(b.underline);
    // A style of font-weight normal on a b element wins over the b element itself.
    EXPECT_FALSE(p->Body()->Range(2, 3)->Format().bold);
}

TEST(HtmlPage, AnImageGoesWhereTheTextWasWithItsValuesQuoted)
{
    const auto p = page("<p><font color=red>a<b>XY</b>b</font></p>");
    const int at = int(p->text().indexOf(u"XY"_s));
    const auto range = p->Body()->Range(at, at + 2);
    // The image is given a path, a width, a height and its alt text.
    p->ReplaceByImage(*range, {u"/tmp/a b/~cp1.bmp"_s, 12, 14, u"●＝a\"b<c&d"_s});
    // The path becomes a file URL with the space written as %20, every value is quoted, and the
    // alt has its quote, "<" and "&" escaped. The img takes the place of "XY" inside the b
    // element.
    EXPECT_EQ(p->bytes(), "<p><font color=red>a<b><img border=\"0\" src=\"file:///tmp/a%20b/~cp1.bmp\" align=\"texttop\" "
                          "width=\"12\" height=\"14\" Alt=\"\xe2\x97\x8f\xef\xbc\x9d" "a&quot;b&lt;c&amp;d\"></b>b</font></p>");
    // An image adds nothing to the text.
    EXPECT_EQ(p->text(), u"ab\r\n"_s);
    const auto images = p->Images();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->Alt(), u"●＝a\"b<c&d"_s);
}

TEST(HtmlPage, AnImageReplacedByTextLeavesTheRestAsItWas)
{
    const auto p = page("<p>x<img src=a.bmp alt=\"1\">y<IMG SRC=b.bmp ALT='2&amp;'>z</p>");
    const auto images = p->Images();
    ASSERT_EQ(images.size(), 2u);
    // A single-quoted alt is read too, with its reference decoded.
    EXPECT_EQ(images[1]->Alt(), u"2&"_s);
    images[1]->ReplaceByText(u"<t>"_s);
    // Only the second img is rewritten; the first keeps its unquoted attributes, and the new text
    // is escaped.
    EXPECT_EQ(p->bytes(), "<p>x<img src=a.bmp alt=\"1\">y&lt;t&gt;z</p>");
    EXPECT_EQ(p->text(), u"xy<t>z\r\n"_s);
    // The edit made the page parse again, so an image handle fetched before it is no longer
    // accepted.
    EXPECT_THROW(images[0]->ReplaceByText(u"q"_s), office::OfficeError); // the page was read again
}

// A page read as Big5 by guess keeps that reading when an edit takes away
// its last bytes that are not UTF-8: a declaration goes into its head.
struct DeclarationCase {
    const char *name;
    // Bytes before the body; the declaration's place is found in them.
    QByteArray before; // what stands before the body
    // What `before` must become once the edit forces a declaration.
    QByteArray declared;
};

class GuessedBig5 : public testing::TestWithParam<DeclarationCase> {};

TEST_P(GuessedBig5, AChangedPageDeclaresItsCharset)
{
    const DeclarationCase &c = GetParam();
    // The two copies of one byte pair are the page's only bytes that are not UTF-8, and they make
    // the page read as Big5.
    const QByteArray body = "<body><p>\xa4\xec\xa4\xec x</p></body>";
    const auto p = page(c.before + body);
    EXPECT_TRUE(p->isReadAsBig5ByGuess());
    EXPECT_EQ(p->bytes(), c.before + body) << "unchanged: as it was";
    // Removing both copies would let a re-read guess UTF-8, so the changed bytes must declare big5
    // instead.
    replaceText(*p, u"木木"_s, u"y"_s);
    EXPECT_EQ(p->bytes(), c.declared + "<body><p>y x</p></body>");
    EXPECT_FALSE(page(p->bytes())->isReadAsBig5ByGuess());
    // Parsed again for its images, it reads as before.
    p->Images();
    // Even after a reparse the page still writes the character as the same Big5 pair, not as
    // UTF-8.
    replaceText(*p, u"x"_s, u"木"_s);
    EXPECT_EQ(p->bytes(), c.declared + "<body><p>y \xa4\xec</p></body>");
}

// The declaration goes right after the head start tag, else right after the html start tag, else
// right after the doctype (before its newline), else at the very start.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuessedBig5,
    testing::Values(DeclarationCase{"AfterTheHeadTag", "<html><HEAD lang=zh><title>t</title></head>",
                                    "<html><HEAD lang=zh><meta charset=big5><title>t</title></head>"},
                    DeclarationCase{"AfterTheHtmlTag", "<html>", "<html><meta charset=big5>"},
                    DeclarationCase{"AfterTheDoctype", "<!DOCTYPE html>\n", "<!DOCTYPE html><meta charset=big5>\n"},
                    DeclarationCase{"AtTheStart", "", "<meta charset=big5>"}),
    [](const testing::TestParamInfo<DeclarationCase> &info) { return info.param.name; });

// Edits the page host refuses, leaving the page as it was: text whose bytes
// it cannot tell (a "<" that the parser reads after a tag it drops), and a
// range that splits a character beyond the BMP.
struct RefusedCase {
    const char *name;
    QByteArray html;
    // Offsets into text(), with `end` exclusive, the same as Body()->Range takes them.
    int start;
    int end;
};

class RefusedEdit : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedEdit, LeavesThePageAsItWas)
{
    const RefusedCase &c = GetParam();
    const auto p = page(c.html);
    EXPECT_THROW(p->Body()->Range(c.start, c.end)->SetText(u"b"_s), office::OfficeError);
    // A refused edit leaves no partial change behind: the bytes are untouched and the page still
    // counts as saved.
    EXPECT_EQ(p->bytes(), c.html);
    EXPECT_TRUE(p->Saved());
}

// A character beyond the BMP takes two UTF-16 units of text. In "<p>" plus such a character plus
// "z", the range 0 up to 1 splits it, and 1 up to 3 takes its second half with "z". In
// "z&#x20000;" the pair sits at 1 and 2, so an insertion at 2 falls between its halves.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedEdit,
    testing::Values(RefusedCase{"ALessThanAfterADroppedEmptyEndTag", "</><", 0, 1},
                    RefusedCase{"ALessThanAfterAnEndTagOfNothingOpen", "a</t><", 1, 2},
                    RefusedCase{"ALessThanAfterADroppedTagInABig5Page", "\xa4</><", 1, 2},
                    RefusedCase{"TheFirstHalfOfAPair", "<p>\xf0\xa0\x80\x80z</p>", 0, 1},
                    RefusedCase{"TheSecondHalfOfAPair", "<p>\xf0\xa0\x80\x80z</p>", 1, 3},
                    RefusedCase{"AnInsertionInsideAPair", "<p>z&#x20000;</p>", 2, 2},
                    RefusedCase{"AnInsertionBesideTextOfUnknownBytes", "a</t>b<p>", 0, 0},
                    RefusedCase{"TextAfterALessThanAndSlashThePageEndsIn", "<p>a</", 3, 3}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return info.param.name; });

// Text added to a page whose text has no bytes to stand by goes to the
// body's end; a page without a body end tag may end in markup it leaves
// unfinished, and the text then goes before it, so that it reads as text.
class TextAtTheEnd : public testing::TestWithParam<ByteCase> {};

TEST_P(TextAtTheEnd, ReadsAsTextAndTheUnfinishedMarkupStays)
{
    const ByteCase &c = GetParam();
    const auto p = page(c.html);
    // The range runs from 0 to length(), so it covers all of the page's text.
    p->Body()->Range(0, p->length())->SetText(c.by);
    EXPECT_EQ(p->bytes(), c.expected);
    EXPECT_EQ(page(p->bytes())->text(), p->text());
}

// Unfinished markup stays at the very end, after the new text, so the text is not swallowed into a
// tag, attribute value, comment or script.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextAtTheEnd,
    testing::Values(ByteCase{"BeforeTheBodyEndTag", "<body><p></p></body>", {}, u"ab"_s, "<body><p></p>ab</body>"},
                    ByteCase{"AtTheEndOfAPageWithoutOne", "<body>", {}, u"ab"_s, "<body>ab"},
                    ByteCase{"BeforeAnUnfinishedTag", "<html><head", {}, u"ab"_s, "<html>ab<head"},
                    ByteCase{"BeforeAnUnfinishedAttribute", "<body><a href=\"x>", {}, u"ab"_s, "<body>ab<a href=\"x>"},
                    ByteCase{"BeforeAnUnfinishedComment", "<body><!-- note", {}, u"ab"_s, "<body>ab<!-- note"},
                    ByteCase{"BeforeAnUnfinishedScript", "<body><script>var a", {}, u"ab"_s,
                             "<body>ab<script>var a"}),
    [](const testing::TestParamInfo<ByteCase> &info) { return info.param.name; });

TEST(HtmlPage, ABig5PageKeepsItsEncoding)
{
    QStringEncoder big5("windows-950");
    const QByteArray html = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=big5\"></head>"
                            "<body><p>" + QByteArray(big5.encode(u"甲乙丙"_s)) + "</p></body></html>";
    const auto p = page(html);
    EXPECT_EQ(p->text(), u"甲乙丙\r\n"_s);
    // The emoji has no Big5 bytes, so it is written as the decimal reference "&#128512;", while
    // "木" keeps Big5 bytes.
    replaceText(*p, u"乙"_s, u"木😀"_s);
    QByteArray expected = html;
    expected.replace(QByteArray(big5.encode(u"乙"_s)), QByteArray(big5.encode(u"木"_s)) + "&#128512;");
    EXPECT_EQ(p->bytes(), expected);
}

TEST(HtmlPage, SavingKeepsThePreviousVersion)
{
    QTemporaryDir folder;
    const QByteArray before = "<p>old</p>";
    const QString file = pageFile(folder, before);
    const auto p = HtmlPage::open(file.toStdString());
    // Name gives the file name without its folder.
    EXPECT_EQ(p->Name(), u"page.htm"_s);
    replaceText(*p, u"old"_s, u"new"_s);
    // Save writes the new bytes to the file and keeps the bytes read at open under the same path
    // plus "~".
    p->Save();
    EXPECT_TRUE(p->Saved());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "<p>new</p>");
    QFile backup(file + u'~');
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), before);
}

TEST(HtmlPage, AMissingFileCannotBeOpened)
{
    try {
        // A missing file is reported when opening, as an OfficeError, not later.
        HtmlPage::open("/nonexistent/page.htm");
        ADD_FAILURE() << "opened";
    } catch (const office::OfficeError &error) {
        // The message holds the path followed by the system's error text.
        EXPECT_EQ(error.message(), u"cannot read the page /nonexistent/page.htm: No such file or directory"_s);
    }
}

TEST(HtmlPage, SavingReplacesALinkPlantedAtThePreviousVersion)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(u"page.htm"_s);
    const QString victim = folder.filePath(u"victim.txt"_s);
    for (const auto &[name, bytes] : {std::pair(file, QByteArray("<p>old</p>")), std::pair(victim, QByteArray("mine"))}) {
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // A symbolic link takes the backup's path and points at another file of the folder.
    ASSERT_TRUE(QFile::link(victim, file + u'~'));
    const auto p = HtmlPage::open(file.toStdString());
    replaceText(*p, u"old"_s, u"new"_s);
    // Save must replace the link itself: writing through it would overwrite victim.txt.
    p->Save();
    QFile kept(victim);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "mine");
    // The backup path now holds a regular file with the old bytes.
    EXPECT_FALSE(QFileInfo(file + u'~').isSymLink());
    QFile previous(file + u'~');
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), "<p>old</p>");
}

TEST(HtmlPage, APageThatCannotBeSavedIsKnownBeforeItIsChangedAndNamed)
{
    QTemporaryDir folder;
    const QString file = pageFile(folder, "<p>old</p>");
    // A directory at the backup path makes keeping the previous version impossible.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"page.htm~"_s));
    const auto p = HtmlPage::open(file.toStdString());
    try {
        // prepareSave can run before any edit, so a page that cannot be saved is reported before
        // work on it begins.
        p->prepareSave();
        ADD_FAILURE() << "prepared";
    } catch (const office::OfficeError &error) {
        EXPECT_EQ(error.message(), u"cannot keep the previous version of the page %1 as %1~: Is a directory"_s.arg(file));
    }
    // Hidden entries are listed too, so a dot-named temporary file left behind would make this
    // fail.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{u"page.htm"_s, u"page.htm~"_s}))
        << "no temporary file stays";
}

// A page whose selection was moved still goes once its users let it go, and
// with it the temporary files made for its save.
TEST(HtmlPage, APageWhoseSelectionWasMovedGoesWithTheFilesMadeForItsSave)
{
    QTemporaryDir folder;
    const QString file = pageFile(folder, "<p>abc</p>");
    auto p = HtmlPage::open(file.toStdString());
    // Makes the files needed for the later save; the test checks at the end that they go away with
    // the page.
    p->prepareSave();
    p->Body()->Range(0, 2)->Select();
    // Collapsing a selection of 0 up to 2 to its end leaves the caret at 2, as the next checks
    // confirm.
    p->ActiveWindow().selection().CollapseToEnd();
    auto caret = p->ActiveWindow().selection().Range();
    EXPECT_EQ(caret->Start(), 2);
    EXPECT_EQ(caret->End(), 2);

    const std::weak_ptr<HtmlPage> watched = p;
    p.reset();
    // The page's only holder is gone, but the range handed out keeps the page alive.
    EXPECT_FALSE(watched.expired()) << "a range given out keeps its page";
    caret->SetRange(0, 0);
    // Moving the range moves the page's selection, so the range handed out is the live selection,
    // not a copy.
    EXPECT_EQ(watched.lock()->ActiveWindow().selection().Range()->End(), 0) << "the range given out is the selection";
    caret.reset();
    // Releasing the last range destroys the page.
    EXPECT_TRUE(watched.expired());
    // Only the page file is left: the files made for the save went with the page, and no backup
    // was written since Save never ran.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{u"page.htm"_s});
}

TEST(HtmlPage, ASymbolReplacesTheSelectionAndTheCaretStandsBehindIt)
{
    const auto p = page("<p>ab<b>cd</b></p>");
    // insertAtSelection works through the host, not the page directly.
    PageHost host(p);
    p->Body()->Range(1, 3)->Select();
    // The selection 1 up to 3 takes "b" and the "c" inside the b element; the symbol goes in its
    // place outside that element, and the b element keeps "d".
    addins::insertAtSelection(host, QString(QChar(0xF6A4)));
    EXPECT_EQ(p->bytes(), "<p>a\xef\x9a\xa4<b>d</b></p>");
    const auto caret = p->ActiveWindow().selection().Range();
    // The caret stands right behind the inserted symbol, at 2.
    EXPECT_EQ(caret->Start(), 2);
    EXPECT_EQ(caret->End(), 2);
    // The second symbol goes in at the caret, after the first.
    addins::insertAtSelection(host, QString(QChar(0xF6A3)));
    EXPECT_EQ(p->text(), u"a"_s + QChar(0xF6A4) + QChar(0xF6A3) + u"d\r\n"_s);
}
