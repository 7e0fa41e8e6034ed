#include "GlyphPictureFolder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PictureFolder : public testing::Test {
protected:
    std::filesystem::path root() const { return dir.path().toStdU16String(); }
    void touch(const std::filesystem::path &file)
    {
        QFile out(QString::fromStdU16String(file.u16string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
};

TEST_F(PictureFolder, CreatedOneLevelDeepInTheTempFolder)
{
    EXPECT_EQ(glyphPictureFolder::GlyphTempFolder(root()), std::nullopt); // no Temp folder
    std::filesystem::create_directory(root() / "Temp");
    EXPECT_EQ(glyphPictureFolder::GlyphTempFolder(root()), root() / "Temp" / "GlyphkeepTempDir");
    EXPECT_TRUE(std::filesystem::is_directory(root() / "Temp" / "GlyphkeepTempDir"));
}

TEST_F(PictureFolder, NewPicturesTakeTheNextFreeNumber)
{
    touch(root() / "~cp1.bmp");
    touch(root() / "~cp2.bmp");
    touch(root() / "~cp4.bmp");
    short counter = 0;
    EXPECT_EQ(glyphPictureFolder::nextPictureFile(root(), counter), root() / "~cp3.bmp");
    EXPECT_EQ(counter, 3);
    touch(root() / "~cp3.bmp");
    EXPECT_EQ(glyphPictureFolder::nextPictureFile(root(), counter), root() / "~cp5.bmp");
    EXPECT_EQ(counter, 5);
}

TEST_F(PictureFolder, NumbersEndAt32767)
{
    short counter = 32766;
    EXPECT_EQ(glyphPictureFolder::nextPictureFile(root(), counter), root() / "~cp32767.bmp");
    EXPECT_EQ(glyphPictureFolder::nextPictureFile(root(), counter), std::nullopt);
    EXPECT_EQ(counter, 32767);
}

} // namespace
