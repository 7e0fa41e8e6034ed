/*
 * Runs FrontPageAddin's ConvertExpToImg on HtmlPage objects parsed from UTF-8 bytes and compares
 * the page's bytes afterwards. A formula with a regular glyph becomes plain text. Extension glyphs
 * and lone private-use characters become ~cpN.bmp pictures in GlyphkeepTempDir under the Windows
 * folder's Temp, drawn by FontCvtBitmap, with an Alt text of the marker and the formula. Missing
 * formulas go quoted into usrglyf.txt in windows-950. ConvertImgToExp turns marked pictures back
 * into text. Bodies use {…} placeholders that expand() fills in.
 */
#include "ConversionFixture.h"
#include "FontCvtBitmap.h"
#include "glyphoffice/FrontPageAddin.h"
#include "glyphoffice/ConversionDrivers.h"
#include "PageHost.h"
#include "office/page/HtmlPage.h"
#include "office/page/PageMarkup.h"

#include <QFile>
#include <QStringDecoder>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using office::page::HtmlPage;
using namespace sym;

namespace {

const QString E000 = pua(0xE000);

// The symbols and the picture folder's address as placeholders of the cases.
QString expand(QString html, const QString &folderUrl = {})
{
    // Input bodies pass no folder, so {dir} is used only in expected bodies, which pass
    // folderUrl().
    return html.replace(u"{J1}"_s, J1).replace(u"{J2}"_s, J2).replace(u"{J3}"_s, J3)
        .replace(u"{Open}"_s, Open).replace(u"{Close}"_s, Close).replace(u"{E000}"_s, E000)
        .replace(u"{dir}"_s, folderUrl);
}

QByteArray pageOf(const QString &body)
{
    // Every page shares this frame with CRLF breaks, so cases give only the body.
    return (u"<html><head><title>t</title></head>\r\n<body>"_s + body + u"</body>\r\n</html>\r\n"_s).toUtf8();
}

// The picture markup as the conversion writes it.
QString image(int number, int size, const QString &alt)
{
    // Width and height are both size. Alt starts with ● and the full-width ＝, which
    // ConvertImgToExp also accepts in its ASCII form.
    return u"<img border=\"0\" src=\"{dir}/~cp%1.bmp\" align=\"texttop\" width=\"%2\" height=\"%2\" Alt=\"●＝%3\">"_s
        .arg(number).arg(size).arg(alt);
}

std::array<int, 3> textColourOf(const std::filesystem::path &picture)
{
    QFile file(QString::fromStdU16String(picture.u16string()));
    // An unreadable picture gives -1s, which no expected colour matches.
    if (!file.open(QIODevice::ReadOnly))
        return {-1, -1, -1};
    const QByteArray bytes = file.readAll();
    const qsizetype entry = 54 + 16 * 4; // the palette's last entry: blue, green, red
    return {int(uchar(bytes[entry])), int(uchar(bytes[entry + 1])), int(uchar(bytes[entry + 2]))};
}

class FrontPageFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The picture font must install, and Temp must exist before the addin writes its folder in
        // it.
        ASSERT_TRUE(installPictureFont());
        std::filesystem::create_directories(windowsDir / "Temp");
    }

    ConversionEnvironment environment()
    {
        // Unlike the workbook fixture, a renderer is given, and the program folder is always
        // present.
        return {[this] { return std::optional(folders.programFolder()); }, [this] { return std::optional(windowsDir); },
                [this]() -> CandidateChooser & { return chooser; }, [this]() -> FontCvtBitmap & { return renderer; }};
    }
    std::filesystem::path pictureFolder() const { return windowsDir / "Temp" / "GlyphkeepTempDir"; }
    QString folderUrl() const
    {
        // The blank in windowsDir makes the expected src depend on how fileUrl writes it.
        return office::page::fileUrl(QString::fromStdU16String(pictureFolder().u16string()));
    }
    QStringList logLines() const
    {
        QFile file(QString::fromStdU16String((windowsDir / "usrglyf.txt").u16string()));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Lines are split on CRLF with empty ones skipped; a missing log file gives an empty list.
        QStringDecoder big5("windows-950");
        return QString(big5.decode(file.readAll())).split(u"\r\n"_s, Qt::SkipEmptyParts);
    }
    std::shared_ptr<HtmlPage> convert(const QString &body)
    {
        // Parses the expanded body in the common frame and converts it in place.
        auto page = HtmlPage::fromBytes(pageOf(expand(body)));
        addin.ConvertExpToImg(*page);
        return page;
    }

    ConversionFolders folders;
    std::filesystem::path windowsDir = folders.windowsDir() / "win dir"; // a blank in the pictures' address
    ScriptedChooser chooser;
    // The renderer is at 96 dpi, the page's own resolution, so picture sizes equal their pixel
    // sizes.
    FontCvtBitmap renderer{96};
    FrontPageAddin addin{environment(), glyphoffice::driverOf(office::HostKind::FrontPage).candidateStep};
};

struct PageCase {
    const char *name;
    QString body;
    // pictures is the expected FpPictureCount, and logged holds the expected log entries before
    // expand() and quoting.
    QString expected; // the body after the conversion
    int pictures = 0;
    QStringList logged = {};
};

class FrontPageConversion : public FrontPageFixture, public testing::WithParamInterface<PageCase> {};

TEST_P(FrontPageConversion, ConvertsThePage)
{
    const PageCase &c = GetParam();
    const auto page = convert(c.body);
    EXPECT_EQ(QString::fromUtf8(page->bytes()), QString::fromUtf8(pageOf(expand(c.expected, folderUrl()))));
    EXPECT_EQ(addin.FpPictureCount, c.pictures);
    QStringList logged;
    // The log stores each entry between double quotes.
    for (const QString &entry : c.logged)
        logged << u'"' + expand(entry) + u'"';
    EXPECT_EQ(logLines(), logged);
}

const QString kai = u"<font face=\"標楷體\">"_s;

INSTANTIATE_TEST_SUITE_P(
    Cases, FrontPageConversion,
    testing::Values(
        PageCase{"AnEmptyPage", u""_s, u""_s},
        PageCase{"AStandardCharacterBecomesPlainText", kai + u"<b>木{J1}</b>木</font>"_s, kai + u"<b>林</b></font>"_s},
        PageCase{"AnExtensionGlyphBecomesAPicture", kai + u"x口{J2}木y</font>"_s,
                 kai + u"x"_s + image(1, 16, u"口{J2}木"_s) + u"y</font>"_s, 1},
        PageCase{"ALonePrivateUseCharacter", u"<font face=\"標楷體外字集一\">a{E000}b</font>"_s,
                 u"<font face=\"標楷體外字集一\">a"_s + image(1, 16, u"{E000}"_s) + u"b</font>"_s, 1},
        PageCase{"APrivateUseCharacterBeforeAJoinIsAComponent", kai + u"{E000}{J1}月</font>"_s,
                 kai + u"{E000}{J1}月</font>"_s},
        PageCase{"APrivateUseCharacterRightAfterAFormulaStays", kai + u"木{J1}木{E000}</font>"_s,
                 kai + u"林{E000}</font>"_s},
        PageCase{"ABracketWithoutCloseIsPassedOver", kai + u"{Open}木 木{J1}木</font>"_s,
                 kai + u"{Open}木 林</font>"_s},
        PageCase{"ABracketAcrossParagraphsIsOneFormulaTheLogCannotHold",
                 u"<p>{Open}月口{J2}木</p>\r\n<p>日{Close}</p>"_s, u"<p>{Open}月口{J2}木</p>\r\n<p>日{Close}</p>"_s},
        PageCase{"AMissingFormulaIsLoggedOnce", u"月{J1}日 and 月{J1}日"_s, u"月{J1}日 and 月{J1}日"_s, 0,
                 {u"月{J1}日"_s}},
        PageCase{"FontSize4At96Dpi", u"<font face=\"標楷體\" size=\"4\">口{J2}木</font>"_s,
                 u"<font face=\"標楷體\" size=\"4\">"_s + image(1, 19, u"口{J2}木"_s) + u"</font>"_s, 1},
        PageCase{"FontSize5At96Dpi", u"<font face=\"標楷體\" size=5>口{J2}木</font>"_s,
                 u"<font face=\"標楷體\" size=5>"_s + image(1, 24, u"口{J2}木"_s) + u"</font>"_s, 1},
        PageCase{"RawTextElementsStayAsTheyAre",
                 kai + u"<xmp>木{J1}木</xmp><textarea>木{J1}木</textarea><title>木{J1}木</title>木{J1}木"
                       "<plaintext>口{J2}木"_s,
                 kai + u"<xmp>木{J1}木</xmp><textarea>木{J1}木</textarea><title>木{J1}木</title>林"
                       "<plaintext>口{J2}木"_s},
        PageCase{"AltTextIsEscaped", kai + u"&amp;{J2}&quot;{J2}&lt;</font>"_s,
                 kai + image(1, 16, u"&amp;{J2}&quot;{J2}&lt;"_s) + u"</font>"_s, 1},
        PageCase{"WhitespaceReferencesBesideAFormula", kai + u"a&#13;&#10;口{J2}木&#32;b&#9;木{J1}木</font>"_s,
                 kai + u"a&#13;&#10;"_s + image(1, 16, u"口{J2}木"_s) + u"&#32;b&#9;林</font>"_s, 1}),
    [](const testing::TestParamInfo<PageCase> &info) { return info.param.name; });

struct ColourCase {
    const char *name;
    QString body;
    // Expected in file order: blue, green, red.
    std::array<int, 3> blueGreenRed;
};

class FrontPageColour : public FrontPageFixture, public testing::WithParamInterface<ColourCase> {};

TEST_P(FrontPageColour, ThePictureTakesTheTextColour)
{
    convert(GetParam().body);
    EXPECT_EQ(textColourOf(pictureFolder() / "~cp1.bmp"), GetParam().blueGreenRed);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrontPageColour,
                         testing::Values(ColourCase{"OfTheFontElement", u"<font face=\"標楷體\" color=\"#FF8000\">口{J2}木</font>"_s, {0, 128, 255}},
                                         ColourCase{"OfTheBody", u"<font face=\"標楷體\">口{J2}木</font>"_s, {0, 0, 0}}),
                         [](const testing::TestParamInfo<ColourCase> &info) { return info.param.name; });

TEST_F(FrontPageFixture, TheBodysTextColourWhenNoElementSetsOne)
{
    auto page = HtmlPage::fromBytes(expand(u"<body text=\"#0000FF\"><font face=\"標楷體\">口{J2}木</font></body>"_s).toUtf8());
    addin.ConvertExpToImg(*page);
    // #0000FF on the body gives blue 255, read first.
    EXPECT_EQ(textColourOf(pictureFolder() / "~cp1.bmp"), (std::array<int, 3>{255, 0, 0}));
}

// Text whose bytes the page cannot tell (a tag the parser drops within it):
// its formula is passed over and named, and the conversion goes on.
TEST_F(FrontPageFixture, AFormulaInTextThePageCannotReplaceIsPassedOver)
{
    // The stray </t> tags make the text unmappable to bytes.
    const QString unmapped = kai + u"<b>木{J1}木</t>x</b> {E000}</t>y "_s;
    const auto page = convert(unmapped + u"<p>口{J2}木</p></font>"_s);
    EXPECT_EQ(page->bytes().toStdString(),
              pageOf(expand(unmapped + u"<p>"_s + image(2, 16, u"口{J2}木"_s) + u"</p></font>"_s, folderUrl()))
                  .toStdString());
    // Both the formula and the lone character are named in passedOver, and neither is changed in
    // the page.
    EXPECT_EQ(addin.passedOver, (QStringList{expand(u"木{J1}木"_s), E000}));
    // The lone character's picture took number 1 and was removed, so the paragraph's picture is
    // ~cp2.
    EXPECT_FALSE(std::filesystem::exists(pictureFolder() / "~cp1.bmp")) << "the lone character's picture went again";
}

TEST_F(FrontPageFixture, PicturesAreNumberedOnAcrossRunsAndTakeUnusedNames)
{
    std::filesystem::create_directories(pictureFolder());
    QFile taken(QString::fromStdU16String((pictureFolder() / "~cp2.bmp").u16string()));
    // An empty ~cp2.bmp already exists, so numbering must skip it.
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    const auto first = convert(kai + u"口{J2}木 口{J2}木</font>"_s);
    EXPECT_EQ(addin.FpPictureCount, 2); // pictures made; their files are ~cp1 and ~cp3
    EXPECT_TRUE(QString::fromUtf8(first->bytes()).contains(u"/~cp3.bmp\""_s));
    const auto second = convert(kai + u"口{J2}木</font>"_s);
    // The count carries over on the same addin, and the second run's picture takes ~cp4.
    EXPECT_EQ(addin.FpPictureCount, 3);
    EXPECT_TRUE(QString::fromUtf8(second->bytes()).contains(u"/~cp4.bmp\""_s));
    // The existing file is left empty, never overwritten.
    EXPECT_EQ(std::filesystem::file_size(pictureFolder() / "~cp2.bmp"), 0u);
}

TEST_F(FrontPageFixture, AChoiceInTheDialogIsDrawnWithItsFormulaAsAltText)
{
    QString selectedDuringDialog;
    auto page = HtmlPage::fromBytes(pageOf(expand(kai + u"ab 口{J3}口{J3}日</font>"_s)));
    // The caret is put at position 1 to check that it is put back after the dialog.
    page->Body()->Range(1, 1)->Select();
    // While the dialog waits, the formula being asked about is selected.
    chooser.onAsk = [&] { selectedDuringDialog = page->ActiveWindow().selection().Range()->Text(); };
    chooser.answer({CandidateChoice::Kind::Candidate, 0});
    addin.ConvertExpToImg(*page);
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(selectedDuringDialog, expand(u"口{J3}口{J3}日"_s));
    const auto caret = page->ActiveWindow().selection().Range();
    EXPECT_EQ(caret->Start(), 1);
    EXPECT_EQ(caret->End(), 1);
    // The Alt text carries the canonical J1 formula of the chosen row, not the J3 text of the
    // page.
    EXPECT_TRUE(QString::fromUtf8(page->bytes()).contains(expand(u"Alt=\"●＝口{J1}口{J1}日\""_s)));
}

int bitmapWidth(const std::filesystem::path &picture)
{
    QFile file(QString::fromStdU16String(picture.u16string()));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = file.read(22);
    // Reads the BMP header's width field, at offset 18, little-endian; a file shorter than 22
    // bytes gives -1.
    return header.size() < 22 ? -1 : qFromLittleEndian<qint32>(header.constData() + 18);
}

// A screen of twice the page's 96 pixels to the inch draws the picture with
// twice the pixels, which stand on the page at the size they have at that
// resolution.
TEST_F(FrontPageFixture, APictureStandsAtItsSizeAtTheScreensResolution)
{
    FontCvtBitmap twiceTheDpi{192};
    ConversionEnvironment highResolution = environment();
    // Only the renderer is swapped; the rest of the environment is the fixture's.
    highResolution.renderer = [&twiceTheDpi]() -> FontCvtBitmap & { return twiceTheDpi; };
    FrontPageAddin highResolutionAddin{highResolution,
                                       glyphoffice::driverOf(office::HostKind::FrontPage).candidateStep};
    auto page = HtmlPage::fromBytes(pageOf(expand(kai + u"x口{J2}木y</font>"_s)));
    highResolutionAddin.ConvertExpToImg(*page);
    // At 192 dpi the bitmap is 32 pixels wide, while the markup still says 16.
    EXPECT_EQ(bitmapWidth(pictureFolder() / "~cp1.bmp"), 32);
    EXPECT_EQ(QString::fromUtf8(page->bytes()),
              QString::fromUtf8(pageOf(expand(kai + u"x"_s + image(1, 16, u"口{J2}木"_s) + u"y</font>"_s, folderUrl()))));
}

TEST_F(FrontPageFixture, AMissingDatabaseEndsTheCommand)
{
    // Without the database, the command throws and the page stays unchanged.
    std::filesystem::remove(folders.programFolder() / "glyphkeep.mdb");
    auto page = HtmlPage::fromBytes(pageOf(expand(kai + u"口{J2}木</font>"_s)));
    EXPECT_ANY_THROW(addin.ConvertExpToImg(*page));
    EXPECT_TRUE(page->Saved());
}

TEST_F(FrontPageFixture, MarkedImagesBecomeTheirTextAgain)
{
    auto page = HtmlPage::fromBytes(pageOf(u"<p><img src=\"a.bmp\" alt=\"●=木\"><img src=\"b.bmp\" alt=\"木\">"
                                            u"<b><img src=c.bmp alt=\"●＝a&lt;b\"></b></p>"_s));
    // ConvertImgToExp is static and needs no environment. An image whose alt starts with ●= or ●＝
    // becomes the rest of its alt with entities kept, and the unmarked image stays.
    FrontPageAddin::ConvertImgToExp(*page);
    EXPECT_EQ(page->bytes(), pageOf(u"<p>木<img src=\"b.bmp\" alt=\"木\"><b>a&lt;b</b></p>"_s));
}

TEST_F(FrontPageFixture, PicturesGoBackToTheFormulasTheyCameFrom)
{
    const QString body = kai + u"一 口{J2}木、&amp;{J2}\"{J2}&lt; {E000}</font>"_s;
    const auto page = convert(u"<font face=\"標楷體外字集一\">"_s + body + u"</font>"_s);
    // Three pictures, one per formula and one for the lone character, and converting them back
    // restores the expanded body exactly.
    EXPECT_EQ(addin.FpPictureCount, 3);
    FrontPageAddin::ConvertImgToExp(*page);
    EXPECT_EQ(page->bytes(), pageOf(expand(u"<font face=\"標楷體外字集一\">"_s + body + u"</font>"_s)));
}

TEST_F(FrontPageFixture, TheCommandsRunOnTheHostsActivePage)
{
    auto page = HtmlPage::fromBytes(pageOf(expand(kai + u"口{J2}木</font>"_s)));
    PageHost host(page);
    // Both commands also take a PageHost and work on its active page; the wait cursor is off after
    // the first one.
    addin.ConvertExpToImg(host);
    EXPECT_EQ(page->Images().size(), 1u);
    EXPECT_FALSE(host.waitCursor());
    addin.ConvertImgToExp(host);
    EXPECT_EQ(page->text().trimmed(), expand(u"口{J2}木"_s));
}

} // namespace
