/*
 * Draws single characters of installed test fonts into 8-bit paletted BMP files through
 * FontCvtBitmap::FontCharToBitmap, then reads the files back byte for byte. The fixture installs
 * the fonts before each test and gives every test a fresh temporary folder and one renderer.
 * Picture reads the little-endian header fields and the pixel rows by their offsets. The tests
 * cover size and resolution rounding, row order and padding, palette colour, made-up bold and
 * italic, and independence of successive drawings. They also cover replacing an old file, file
 * permissions, and the failures that must leave no file behind.
 */
#include "FontCvtBitmap.h"
#include "GlyphPictureFile.h"
#include "TestFonts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QString square = QString(QChar(0xE000)); // the whole em
const QString step = QString(QChar(0xE001));   // full bar below, half bar above
const QString bar = QString(QChar(0xE002));    // left half, whole height

// A picture file read back: its size fields and its pixel rows.
struct Picture {
    QByteArray bytes;
    // Reads a signed 32-bit little-endian value at a byte offset; offsets 2, 18, 22, 34, 38 and 42
    // are the BMP file size, width, height, image size, and horizontal and vertical pixels per
    // metre.
    std::int32_t field(int offset) const { return qFromLittleEndian<std::int32_t>(bytes.constData() + offset); }
    int width() const { return field(18); }
    int height() const { return field(22); }
    int stride() const { return GlyphBitmap::stride(width()); }
    // Row 0 is the first row in the file, the glyph's bottom row.
    QByteArray fileRow(int row) const
    {
        // Rows start after the fixed header and palette, and each takes stride bytes, so row 1 of
        // a 10-wide picture begins 12 bytes after row 0.
        return bytes.mid(glyphPictureFile::headerBytes + row * stride(), stride());
    }
};

class FontCharToBitmap : public testing::Test {
protected:
    // An ASSERT in SetUp ends the test before its body when the fonts cannot be installed.
    void SetUp() override { ASSERT_TRUE(testFonts::install()); }

    std::filesystem::path file() const { return std::filesystem::path(dir.path().toStdU16String()) / "~cp1.bmp"; }
    Picture picture() const
    {
        QFile in(QString::fromStdU16String(file().u16string()));
        // A file that cannot be opened reads as empty bytes.
        return Picture{in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray()};
    }
    // 10 points at 72 dots per inch: an em of 10 pixels.
    static GlyphFont testFont() { return GlyphFont{QString::fromLatin1(testFonts::family), 10}; }

    QTemporaryDir dir;
    FontCvtBitmap renderer;
};

TEST_F(FontCharToBitmap, FilledSquareIsFullInkEverywhere)
{
    QSize size;
    ASSERT_TRUE(renderer.FontCharToBitmap(testFont(), square, file(), 72, &size));
    EXPECT_EQ(size, QSize(10, 10));
    const Picture p = picture();
    ASSERT_EQ(p.width(), 10);
    ASSERT_EQ(p.height(), 10);
    // The 122 header bytes are 14 of file header, 40 of info header and 17 palette entries of 4
    // bytes; 10 pixels pad to a 12-byte row, and there are 10 rows.
    EXPECT_EQ(p.field(2), 122 + 12 * 10); // file size
    EXPECT_EQ(p.field(34), 12 * 10);      // image size
    EXPECT_EQ(p.field(38), 2835);         // 72 * 39.37
    ASSERT_EQ(p.bytes.size(), 122 + 120);
    // Every pixel is at level 16, the full-ink top of the 17 levels, and is followed by two zero
    // padding bytes.
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(p.fileRow(row), QByteArray(10, '\x10') + QByteArray(2, '\0')) << row;
}

TEST_F(FontCharToBitmap, FileHoldsTheBottomRowFirst)
{
    ASSERT_TRUE(renderer.FontCharToBitmap(testFont(), step, file(), 72));
    const Picture p = picture();
    ASSERT_EQ(p.height(), 10);
    const QByteArray full = QByteArray(10, '\x10') + QByteArray(2, '\0');
    const QByteArray half = QByteArray(5, '\x10') + QByteArray(7, '\0');
    // The first five file rows are the glyph's bottom half, where the step's full bar lies.
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(p.fileRow(row), full) << row;
    for (int row = 5; row < 10; ++row)
        EXPECT_EQ(p.fileRow(row), half) << row;
}

TEST_F(FontCharToBitmap, OddWidthRowsArePaddedWithZeros)
{
    QSize size;
    // Only the first character is drawn, so the trailing text changes nothing; a 5-pixel width
    // pads to an 8-byte stride, which makes an 80-byte image.
    ASSERT_TRUE(renderer.FontCharToBitmap(testFont(), bar + u"ignored"_s, file(), 72, &size));
    EXPECT_EQ(size, QSize(5, 10));
    const Picture p = picture();
    EXPECT_EQ(p.field(34), 8 * 10);
    EXPECT_EQ(p.fileRow(0), QByteArray(5, '\x10') + QByteArray(3, '\0'));
}

TEST_F(FontCharToBitmap, SizeAndResolutionGiveTheEmHeight)
{
    GlyphFont font = testFont();
    font.size = 12;
    // 12 points at 600 dpi is 12 × 600 / 72 = 100 pixels, and 600 dpi is 23622 pixels per metre.
    ASSERT_TRUE(renderer.FontCharToBitmap(font, square, file(), 600));
    EXPECT_EQ(picture().height(), 100);
    EXPECT_EQ(picture().field(42), 23622);
    // 10.5 points gives 87.5 pixels, which rounds half to even to 88.
    font.size = 10.5;
    ASSERT_TRUE(renderer.FontCharToBitmap(font, square, file(), 600));
    EXPECT_EQ(picture().height(), 88);
}

TEST_F(FontCharToBitmap, ResolutionZeroMeansTheScreen)
{
    // The constructor argument is the screen resolution that a requested resolution of 0 stands
    // for; 0 there falls back to 96, and 96 / 0.0254 = 3779.5 rounds to 3780 pixels per metre.
    FontCvtBitmap screen72(72);
    ASSERT_TRUE(screen72.FontCharToBitmap(testFont(), square, file(), 0));
    EXPECT_EQ(picture().height(), 10);
    FontCvtBitmap noScreen(0);
    ASSERT_TRUE(noScreen.FontCharToBitmap(testFont(), square, file(), 0));
    EXPECT_EQ(picture().field(38), 3780); // 96 dots per inch
}

TEST_F(FontCharToBitmap, TextColourIsTheLastPaletteEntry)
{
    GlyphFont font = testFont();
    font.color = 0x0000FF; // red
    ASSERT_TRUE(renderer.FontCharToBitmap(font, square, file(), 72));
    // The palette starts at byte 54, so entry 16 is at 54 + 64; entries are stored blue, green,
    // red, reserved, which puts the low byte of 0x0000FF third.
    EXPECT_EQ(picture().bytes.mid(54 + 16 * 4, 4), QByteArray("\x00\x00\xFF\x00", 4));
}

TEST_F(FontCharToBitmap, BoldIsMadeUpWhenTheFamilyHasNoBoldFace)
{
    GlyphFont font = testFont();
    font.bold = true;
    QSize size;
    ASSERT_TRUE(renderer.FontCharToBitmap(font, bar, file(), 72, &size));
    // The test family has no bold face, so a bar wider than its regular 5 pixels shows the weight
    // was made up.
    EXPECT_GT(size.width(), 5);
}

TEST_F(FontCharToBitmap, ItalicIsMadeUpWhenTheFamilyHasNoItalicFace)
{
    GlyphFont font = testFont();
    font.italic = true;
    QSize size;
    ASSERT_TRUE(renderer.FontCharToBitmap(font, bar, file(), 72, &size));
    EXPECT_GT(size.width(), 5); // slanted to the right
    EXPECT_EQ(size.height(), 10);
}

// One renderer draws a page's pictures one after another: each is the
// picture a renderer of its own draws, whatever it drew before.
TEST_F(FontCharToBitmap, EachPictureIsItsOwnWhateverWasDrawnBefore)
{
    GlyphFont red = testFont();
    red.color = 0x0000FF;
    GlyphFont bold = testFont();
    bold.bold = true;
    GlyphFont italic = testFont();
    italic.italic = true;
    GlyphFont larger = testFont();
    larger.size = 12;
    const struct {
        GlyphFont font;
        QString character;
        int dpi;
    } pictures[] = {
        {testFont(), bar, 72}, {red, bar, 72},    {bold, bar, 72},       {italic, bar, 72}, {larger, bar, 72},
        {testFont(), bar, 96}, {testFont(), step, 72}, {testFont(), bar, 72}, {red, bar, 72},
    };
    // Each entry is drawn by the shared renderer and then by a fresh one into the same file; equal
    // bytes and sizes show that no font, colour or resolution from an earlier entry carries over.
    // The streamed pointer difference names the failing entry's index.
    for (const auto &each : pictures) {
        QSize size;
        ASSERT_TRUE(renderer.FontCharToBitmap(each.font, each.character, file(), each.dpi, &size));
        const QByteArray drawn = picture().bytes;
        QSize ownSize;
        ASSERT_TRUE(FontCvtBitmap().FontCharToBitmap(each.font, each.character, file(), each.dpi, &ownSize));
        EXPECT_EQ(drawn, picture().bytes) << &each - pictures;
        EXPECT_EQ(size, ownSize) << &each - pictures;
    }
}

TEST(ScreenResolution, ASettingMayReplaceTheDefaultOf96)
{
    // The variable is cleared first and last, so the result does not depend on the environment and
    // later tests see the default; a negative setting is ignored.
    qunsetenv("GLYPHKEEP_SCREEN_DPI");
    EXPECT_EQ(FontCvtBitmap::defaultScreenDpi(), 96);
    qputenv("GLYPHKEEP_SCREEN_DPI", "120");
    EXPECT_EQ(FontCvtBitmap::defaultScreenDpi(), 120);
    qputenv("GLYPHKEEP_SCREEN_DPI", "-5");
    EXPECT_EQ(FontCvtBitmap::defaultScreenDpi(), 96);
    qunsetenv("GLYPHKEEP_SCREEN_DPI");
}

TEST_F(FontCharToBitmap, ALongerOldFileIsReplacedWhole)
{
    {
        QFile old(QString::fromStdU16String(file().u16string()));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The new picture is only 242 bytes, so the old file must be truncated or its trailing
        // bytes would follow it.
        old.write(QByteArray(5000, 'x'));
    }
    ASSERT_TRUE(renderer.FontCharToBitmap(testFont(), square, file(), 72));
    EXPECT_EQ(picture().bytes.size(), 122 + 120);
}

// Pages and documents that point at a picture are shared: it is made as the
// user's other files are (the umask), not for the user alone.
TEST_F(FontCharToBitmap, ThePictureFollowsTheUmask)
{
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(002)}) {
        const mode_t before = ::umask(mask);
        const bool drawn = renderer.FontCharToBitmap(testFont(), square, file(), 72);
        ::umask(before);
        ASSERT_TRUE(drawn);
        struct stat status{};
        ASSERT_EQ(::stat(file().c_str(), &status), 0);
        // With umask 022 the file must be 0644, with 027 it must be 0640, and with 002 it must be
        // 0664.
        EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
    }
    // Nothing of the writing is left beside the picture.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file().parent_path()),
                            std::filesystem::directory_iterator()), 1);
}

struct Refusal {
    const char *name;
    QString family;
    QString character;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const Refusal &refusal, std::ostream *os)
{
    *os << refusal.name;
}

class NoPicture : public FontCharToBitmap, public testing::WithParamInterface<Refusal> {};

TEST_P(NoPicture, FailsAndWritesNothing)
{
    GlyphFont font = testFont();
    // A null family keeps the test family.
    if (!GetParam().family.isNull())
        font.name = GetParam().family;
    // The size is preset so the test can check that a failed call leaves it untouched.
    QSize size(-1, -1);
    EXPECT_FALSE(renderer.FontCharToBitmap(font, GetParam().character, file(), 72, &size));
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(size, QSize(-1, -1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoPicture,
    testing::Values(Refusal{"a blank", QString(), u" "_s},
                    Refusal{"a character the font lacks", QString(), QString(QChar(0xE003))},
                    Refusal{"no character", QString(), QString()},
                    // fontconfig would fall back to some other family
                    Refusal{"a family that is not installed", u"標楷體外字集九"_s, u"一"_s}));

TEST_F(FontCharToBitmap, FileThatCannotBeWrittenFails)
{
    // The folder "no" is never created, so the file cannot be opened.
    const auto missingFolder = std::filesystem::path(dir.path().toStdU16String()) / "no" / "x.bmp";
    EXPECT_FALSE(renderer.FontCharToBitmap(testFont(), square, missingFolder, 72));
}

TEST_F(FontCharToBitmap, AliasedFamilyDrawsWithItsFont)
{
    // 標楷體 is the Arphic Kai font by the project's fontconfig aliases.
    GlyphFont font{u"標楷體"_s, 12};
    QSize size;
    ASSERT_TRUE(renderer.FontCharToBitmap(font, u"一"_s, file(), 600, &size));
    EXPECT_GT(size.width(), 50);
    EXPECT_LT(size.height(), size.width()); // a horizontal stroke
}

TEST_F(FontCharToBitmap, LinkedFontDrawsWhatTheFaceLacks)
{
    GlyphFont font{QString::fromLatin1(testFonts::linkedFamily), 10};
    QSize size;
    ASSERT_TRUE(renderer.FontCharToBitmap(font, square, file(), 72, &size)); // the fixture's
    EXPECT_EQ(size, QSize(10, 10));
    font.size = 12;
    ASSERT_TRUE(renderer.FontCharToBitmap(font, u"一"_s, file(), 600, &size)); // the Kai font's
    EXPECT_GT(size.width(), 50);
    // The linked font lacks U+E003 as well, so that character still fails.
    EXPECT_FALSE(renderer.FontCharToBitmap(font, QString(QChar(0xE003)), file(), 72));
}

} // namespace
