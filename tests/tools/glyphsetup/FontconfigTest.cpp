/*
 * Checks that the fontconfig text written for the EUDC row is well-formed and links the right
 * faces, then that fc-match really picks the linked font. readBack parses the written XML back
 * into folders and (face, family) pairs. FontconfigLink builds a private fonts.conf that lists a
 * competing font covering U+E000 and includes the user's file. Each match can then run before and
 * after an install made through the window.
 */
#include "InstallerFixture.h"

#include <QProcess>
#include <QXmlStreamReader>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// The written file's folders, and the family appended to each face.
struct ReadBack {
    QStringList folders;
    QList<std::pair<QString, QString>> appends;
};

// Tracks the name of the latest start element. Text while that name is dir goes to folders, and
// the first other text after a test start becomes the face. Every later text until the next test
// start pairs with that face. For a test holding "serif" followed by an edit holding "F", the
// result is one pair (serif, F). Any XML error returns nullopt, which is how well-formedness is
// checked.
std::optional<ReadBack> readBack(const QByteArray &text)
{
    ReadBack read;
    QXmlStreamReader xml(text);
    QString element, face;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            element = xml.name().toString();
            if (element == u"test"_s)
                face.clear();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            if (element == u"dir"_s)
                read.folders.append(xml.text().toString());
            else if (face.isEmpty())
                face = xml.text().toString();
            else
                read.appends.append({face, xml.text().toString()});
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return read;
}

TEST(EudcFontconfigText, IsWellFormedWithEveryPathAndFamilyEscaped)
{
    // Both paths and both families carry every XML special character, and the Kai path also holds
    // a CDATA terminator and a literal entity. These come back unchanged only if the writer
    // escaped them.
    const eudcFontconfig::Link link{u"/fonts/a&b <c>\"d'/Gkpeudc.tte"_s, u"/kai/]]>&amp;/Gkpeudck.tte"_s,
                                    u"Tom & Jerry <EUDC>"_s, u"Kai \"quoted\" & 'single'"_s};
    const QByteArray text = eudcFontconfig::fileText(link);
    const std::optional<ReadBack> read = readBack(text);
    ASSERT_TRUE(read) << text.constData();
    // Each folder is the parent of one font: the component font's first, then the Kai companion's.
    EXPECT_EQ(read->folders, (QStringList{u"/fonts/a&b <c>\"d'"_s, u"/kai/]]>&amp;"_s}));
    const QList<std::pair<QString, QString>> expected = {
        {u"細明體"_s, link.family},     {u"新細明體"_s, link.family}, {u"標楷體"_s, link.kaiFamily},
        {u"sans-serif"_s, link.family}, {u"serif"_s, link.family},   {u"monospace"_s, link.family}};
    EXPECT_EQ(read->appends, expected);
    EXPECT_TRUE(text.startsWith("<?xml"));
    EXPECT_TRUE(text.contains("<!DOCTYPE fontconfig"));
}

TEST(EudcFontconfigText, OneFolderWhenBothFontsShareIt)
{
    // Both fonts sit in /p, so the folder is listed once.
    const eudcFontconfig::Link link{u"/p/Gkpeudc.tte"_s, u"/p/Gkpeudck.tte"_s, u"A"_s, u"B"_s};
    EXPECT_EQ(readBack(eudcFontconfig::fileText(link))->folders, QStringList{u"/p"_s});
}

// fc-match on a configuration of the test's own: the folder of another font
// on U+E000 ("GlyphsetupOther"), and the user's file that the installer
// writes, when present.
class FontconfigLink : public InstallerTest {
protected:
    void SetUp() override
    {
        InstallerTest::SetUp();
        // The program folder's path holds &, <, a space and CJK characters, so fc-match parses a
        // real file whose paths need escaping.
        makeProgramFolder(root.path() + u"/a&b <c> 程式"_s);
        const QString other = root.path() + u"/other"_s;
        ASSERT_TRUE(QDir().mkpath(other));
        ASSERT_TRUE(QFile::copy(QLatin1String(fixtures) + u"Other.ttf"_s, other + u"/Other.ttf"_s));
        QFile conf(root.path() + u"/fonts.conf"_s);
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        // ignore_missing lets fc-match run before the installer has written the user's file, as
        // the checks before the link need.
        conf.write(u"<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><cachedir>%2</cachedir>"
                   "<include ignore_missing=\"yes\">%3</include></fontconfig>\n"_s
                       .arg(other, root.path() + u"/cache"_s, fontconfigFile().toHtmlEscaped())
                       .toUtf8());
    }

    QString match(const QString &pattern) const
    {
        QProcess fcMatch;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"FONTCONFIG_FILE"_s, root.path() + u"/fonts.conf"_s);
        fcMatch.setProcessEnvironment(environment);
        // %{family[0]} prints only the first family of the best match, with no newline, so the
        // output compares equal to a bare family name. FONTCONFIG_FILE makes fc-match read the
        // test's own configuration.
        fcMatch.start(u"fc-match"_s, {u"--format=%{family[0]}"_s, pattern});
        EXPECT_TRUE(fcMatch.waitForFinished(30000));
        return QString::fromUtf8(fcMatch.readAllStandardOutput());
    }

    void installEudcRow(Qt::CheckState state)
    {
        openWindow();
        box(installRows::Eudc)->click();
        button(u"cmd預設"_s)->click();
        // A second click after the default button leaves the row unchecked, so the install removes
        // the link.
        if (state == Qt::Unchecked)
            box(installRows::Eudc)->click();
        install();
    }
};

struct MatchCase {
    const char *pattern;
    const char *family;
};

// Names each parameter by its pattern in test output.
void PrintTo(const MatchCase &c, std::ostream *os) { *os << c.pattern; }

class LinkedFaces : public FontconfigLink, public testing::WithParamInterface<MatchCase> {};

TEST_P(LinkedFaces, PickTheComponentFontForAPrivateUseCharacter)
{
    const QString pattern = QString::fromUtf8(GetParam().pattern);
    // The baseline must be the other font, so the later match proves that the link changed the
    // choice.
    ASSERT_EQ(match(pattern), u"GlyphsetupOther"_s) << "before the link";
    installEudcRow(Qt::Checked);
    EXPECT_EQ(match(pattern), QString::fromUtf8(GetParam().family));
}

INSTANTIATE_TEST_SUITE_P(Faces, LinkedFaces,
                         testing::Values(MatchCase{"細明體:charset=e000", "GlyphsetupTest"},
                                         MatchCase{"新細明體:charset=e000", "GlyphsetupTest"},
                                         MatchCase{"標楷體:charset=e000", "GlyphsetupTest Kai"},
                                         MatchCase{"sans\\-serif:charset=e000", "GlyphsetupTest"},
                                         MatchCase{"serif:charset=e000", "GlyphsetupTest"},
                                         MatchCase{"monospace:charset=e000", "GlyphsetupTest"}));

TEST_F(FontconfigLink, RemovalUnlinksTheFont)
{
    installEudcRow(Qt::Checked);
    ASSERT_EQ(match(u"細明體:charset=e000"_s), u"GlyphsetupTest"_s);
    installEudcRow(Qt::Unchecked);
    EXPECT_FALSE(QFile::exists(fontconfigFile()));
    EXPECT_EQ(match(u"細明體:charset=e000"_s), u"GlyphsetupOther"_s);
}

TEST_F(FontconfigLink, WithoutAKaiCompanionTheFontGoesToKaiToo)
{
    // With no companion, the installer links the component font for the Kai face as well.
    ASSERT_TRUE(QFile::remove(kaiCompanion()));
    installEudcRow(Qt::Checked);
    EXPECT_EQ(match(u"標楷體:charset=e000"_s), u"GlyphsetupTest"_s);
}

} // namespace
