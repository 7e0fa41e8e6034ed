/*
 * Reads and writes the Convert section of the settings file in a temporary program folder. Each
 * value is written padded with blanks to 255 characters and ended by CRLF, then read back without
 * the padding; longer values are cut to 255; missing values read as 0 or empty; an empty program
 * folder stops both reading and writing.
 */
#include "ConvertSection.h"

#include "ProfileFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ConvertSectionTest : public testing::Test {
protected:
    QString programFolder() const { return QString::fromStdU16String(folder.path().u16string()) + u'/'; }

    ProfileFolder folder;
};

TEST_F(ConvertSectionTest, WritesFieldsOf255CharactersThatReadBackWithoutTheBlanks)
{
    const ConvertSection settings(programFolder());
    settings.write(ConvertSection::RefFile, u"2"_s);
    settings.write(ConvertSection::SrcPath, u"/home/u/文件"_s);

    const QByteArray file = folder.read();
    EXPECT_TRUE(file.contains("[Convert]"));
    // "2" plus 254 blanks fills the field's 255 characters.
    EXPECT_TRUE(file.contains("RefFile=2" + QByteArray(254, ' ') + "\r\n"));
    // The path has 10 characters, so 245 blanks make 255: the padding is counted in characters of
    // the value, not in the bytes written.
    EXPECT_TRUE(file.contains("SrcPath=/home/u/\xA4\xE5\xA5\xF3" + QByteArray(255 - 10, ' ') + "\r\n"));
    EXPECT_EQ(settings.readInteger(ConvertSection::RefFile), 2);
    EXPECT_EQ(settings.readText(ConvertSection::SrcPath), u"/home/u/文件"_s);
}

TEST_F(ConvertSectionTest, CutsALongerValueTo255Characters)
{
    const ConvertSection settings(programFolder());
    // 301 characters; reading gives back only the first 255.
    const QString longPath = u'/' + QString(300, u'x');
    settings.write(ConvertSection::DstPath, longPath);

    EXPECT_EQ(settings.readText(ConvertSection::DstPath), longPath.left(255));
}

TEST_F(ConvertSectionTest, MissingValuesReadAsTheirDefaults)
{
    // RefFile sits under another section and SrcPath is empty, so both read as their defaults;
    // FixPath is absent.
    folder.write("[Convert]\r\nSrcPath=\r\n[Other]\r\nRefFile=1\r\n");
    const ConvertSection settings(programFolder());

    EXPECT_EQ(settings.readInteger(ConvertSection::RefFile), 0);
    EXPECT_EQ(settings.readText(ConvertSection::SrcPath), u""_s);
    EXPECT_EQ(settings.readText(ConvertSection::FixPath), u""_s);
}

TEST_F(ConvertSectionTest, WithoutAProgramFolderNothingIsReadOrWritten)
{
    const QString current = QDir::currentPath();
    // The current folder becomes the test folder, so an empty program folder that fell back on it
    // would read or change this settings file; the checks show that neither happens.
    QDir::setCurrent(QString::fromStdU16String(folder.path().u16string()));
    folder.write("[Convert]\r\nRefFile=1\r\n");
    const ConvertSection settings(u""_s);

    settings.write(ConvertSection::DstPath, u"/tmp"_s);

    EXPECT_EQ(settings.readInteger(ConvertSection::RefFile), 0);
    EXPECT_EQ(folder.read(), "[Convert]\r\nRefFile=1\r\n");
    // EXPECT failures do not end the test, so the current folder is restored even when a check
    // fails.
    QDir::setCurrent(current);
}

} // namespace
