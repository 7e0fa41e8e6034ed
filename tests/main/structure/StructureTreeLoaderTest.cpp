// The levels of the structure tree: components by 部件序 in regular script,
// by the explanation and its code letters in the ancient scripts.
#include "StructureWindowFixture.h"

#include "GlyphFixture.h"
#include "frm字形結構.h"

#include <QAction>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString bronzeFont = u"Qenli金文"_s;

class StructureTreeLoaderTest : public StructureWindowFixture
{
protected:
    // The component rows (all rows below the top row) of a bronze glyph
    // with this explanation.
    QStringList bronzeComponents(const QString &explanation)
    {
        start({}, {{u"gkpbronz.mdb"_s, u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 解形) VALUES (100, '測', 15, 2, '"_s
                                            + explanation + u"');"_s}});
        openStructureWindow().載入字形(bronzeFont, u"測"_s, 100);
        QStringList rows = rowsOf(structureTree());
        rows.removeFirst();
        return rows;
    }
};

struct ExplanationCase {
    const char16_t *explanation; // with the stand-ins of withSymbols
    std::vector<const char16_t *> rows;
};

void PrintTo(const ExplanationCase &c, std::ostream *os)
{
    *os << QString::fromUtf16(c.explanation).toStdString();
}

class ExplanationTest : public StructureTreeLoaderTest, public ::testing::WithParamInterface<ExplanationCase>
{
};

TEST_P(ExplanationTest, GivesEachItemOneRowAndItsRole)
{
    QStringList expected;
    for (const char16_t *row : GetParam().rows)
        expected.append(QString::fromUtf16(row));
    EXPECT_EQ(bronzeComponents(QString::fromUtf16(GetParam().explanation)), expected);
}

// 口 1 and 木 2 (楷書編號 11) are plain components, 林 3 a composed one, 月 a
// component whose 編號 is 0, 田 one explained by a marker; 乂 and Z are not
// in the table. Picture indexes: 7 sound, 9 abbreviated, 12 abbreviated
// sound, 15 also the sound, 16 abbreviated also the sound, 17 mirrored,
// 18 upside down, 19 half, 20 twice, 21 three times, 22 four times.
INSTANTIATE_TEST_SUITE_P(
    RoleCodes, ExplanationTest,
    ::testing::Values(
        ExplanationCase{u"口-V木L", {u"口 0 1 #12", u"木 0 11 imgQuestion"}},
        ExplanationCase{u"⑤口", {u"口 0 1 #20"}},
        ExplanationCase{u"⑦口", {u"口 0 1 #21"}},
        ExplanationCase{u"⑨口", {u"口 0 1 #22"}},
        ExplanationCase{u"⑨口V", {u"口 0 1 #7"}},
        ExplanationCase{u"⑤口L", {u"口 0 10 #20 imgQuestion"}},
        ExplanationCase{u"●", {u"〇 3 -999999"}},
        ExplanationCase{u"〇V口", {u"〇 3 -999999 #7", u"口 0 1"}},
        ExplanationCase{u"口D木", {u"〇 3 -999999", u"木 0 2"}},
        ExplanationCase{u"口gv木", {u"口 0 1 #15", u"木 0 2"}},
        ExplanationCase{u"口Mx木", {u"口 0 1", u"x  0 TreePicture33", u"木 0 2"}},
        ExplanationCase{u"口-+V木", {u"口 0 1 #16", u"木 0 2"}},
        ExplanationCase{u"口+V木", {u"口 0 1 #15", u"木 0 2"}},
        ExplanationCase{u"口-木", {u"口 0 1 #9", u"木 0 2"}},
        ExplanationCase{u"口-G木", {u"口 0 1 #9", u"木 0 2"}},
        ExplanationCase{u"口R木I口H", {u"口 0 1 #17", u"木 0 2 #18", u"口 0 1 #19"}},
        ExplanationCase{u"口T木U", {u"口 0 1", u"木 0 2"}},
        ExplanationCase{u"月V", {u"〇 3 -999999 #7"}},
        ExplanationCase{u"林", {u"林 0 3 TreePicture64", u"  0"}},
        ExplanationCase{u"田V", {u"田 0 5 #7 TreePicture64", u"〇 3 -999999"}},
        ExplanationCase{u"乂V口", {u"乂  0 #7 TreePicture33", u"口 0 1"}},
        ExplanationCase{u"口Z木", {u"口 0 1", u"Z  0 TreePicture33", u"木 0 2"}},
        ExplanationCase{u"口⑤", {u"口 0 1", u"⑤  0 #20 TreePicture33"}},
        ExplanationCase{u"", {}}));

TEST_F(StructureTreeLoaderTest, RolePicturesSwitchTheTreeToTheSecondDisplayStyle)
{
    bronzeComponents(u"口V木"_s);
    EXPECT_EQ(structureTree().DisplayStyle(), 2);
}

TEST_F(StructureTreeLoaderTest, AComponentKeepsItsScriptFontForTheNextLevel)
{
    bronzeComponents(u"林"_s);
    EXPECT_EQ(structureTree().RowFontName(1), bronzeFont);
    openRow(structureTree(), 1);
    EXPECT_EQ(rowsOf(structureTree()).mid(1),
              (QStringList{u"林 0 3 TreePicture64"_s, u"木 0 2"_s, u"木 0 2"_s}));
}

TEST_F(StructureTreeLoaderTest, RegularScriptComponentsComeFromTheComponentSequence)
{
    start(u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序) VALUES (80, '㗊', 0, 3, '⑤口〇乂⑦');"_s);
    openStructureWindow().載入字形(u"標楷體"_s, u"㗊"_s, 80);
    EXPECT_EQ(rowsOf(structureTree()), (QStringList{u"㗊 0 80 TreePicture64"_s, u"⑤口 2 -999999"_s,
                                                    u"〇 3 -999999"_s, u"乂  0 TreePicture33"_s, u"⑦ 2 -999999"_s}));
}

TEST_F(StructureTreeLoaderTest, AGlyphWithoutAComponentSequenceHasNoComponents)
{
    start(u"INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序) VALUES (81, '丫', 0, 2, NULL), (82, '丬', 0, NULL, NULL);"_s);
    frm字形結構 &window = openStructureWindow();
    window.載入字形(u"標楷體"_s, u"丫"_s, 81);
    EXPECT_EQ(rowsOf(structureTree()), QStringList{u"丫 0 81 TreePicture64"_s});
    window.載入字形(u"標楷體"_s, u"丬"_s, 82);
    EXPECT_EQ(rowsOf(structureTree()), QStringList{u"丬 0 82"_s});
}

TEST_F(StructureTreeLoaderTest, RegularComponentsTakeTheMingStyle)
{
    start();
    state.fontName = u"細明體"_s;
    openStructureWindow().載入字形(u"標楷體"_s, u"林"_s, 22);
    EXPECT_EQ(structureTree().RowFontName(1), u"細明體"_s);
    state.fontName = u"標楷體"_s;
    openStructureWindow().載入字形(u"標楷體"_s, u"森"_s, 23);
    EXPECT_EQ(structureTree().RowFontName(1), structureTree().TreeFontName());
}

const QString sealRows = uR"sql(
INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 解形, 解形二, 重複) VALUES
    (1, '木', 13, 0, NULL, NULL, 1),
    (2, '木', 13, 0, NULL, NULL, 0),
    (3, '口', 13, 0, NULL, NULL, 1),
    (4, '口', 13, 0, NULL, NULL, 1),
    (5, '品', 13, 0, NULL, NULL, 0),
    (6, '杏', 13, 2, '木口', '口木', 0),
    (7, '呆', 13, 2, NULL, '口木', 0);
)sql"_s;

TEST_F(StructureTreeLoaderTest, TheSealOrderOptionChoosesTheExplanation)
{
    start({}, {{u"gkpseal.mdb"_s, sealRows}});
    frm字形結構 &window = openStructureWindow();
    window.載入字形(u"北師大說文小篆"_s, u"杏"_s, 6);
    EXPECT_EQ(structureTree().RowText(1), u"口"_s);
    main->menuItem(u"mnu_說文解形順序"_s)->setChecked(true);
    window.載入字形(u"北師大說文小篆"_s, u"杏"_s, 6);
    EXPECT_EQ(structureTree().RowText(1), u"木"_s);
    main->menuItem(u"mnu_說文解形順序"_s)->setChecked(false);
    window.載入字形(u"北師大說文小篆"_s, u"呆"_s, 7);
    EXPECT_EQ(rowsOf(structureTree()), QStringList{u"呆 0 7 TreePicture64"_s});
}

// The repeats of a seal glyph are passed over to its row that is not one; a
// glyph whose rows are all repeats is not taken from the next glyph's row.
TEST_F(StructureTreeLoaderTest, TheSealWalkStaysWithinTheGlyphsOwnRows)
{
    start({}, {{u"gkpseal.mdb"_s, sealRows}});
    main->menuItem(u"mnu_說文解形順序"_s)->setChecked(true);
    openStructureWindow().載入字形(u"北師大說文小篆"_s, u"杏"_s, 6);
    EXPECT_EQ(rowsOf(structureTree()).mid(1),
              (QStringList{u"木 0 2"_s, u"口  0 TreePicture33"_s}));
}

TEST_F(StructureTreeLoaderTest, ExpandingAddsRolePicturesWithoutResettingTheirCount)
{
    start({}, {{u"gkpbronz.mdb"_s, uR"sql(
INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 解形) VALUES
    (100, '測', 15, 2, '林');
UPDATE 檢字表 SET 解形 = '木V木' WHERE 編號 = 3;
)sql"_s}});
    openStructureWindow().載入字形(bronzeFont, u"測"_s, 100);
    EXPECT_EQ(structureTree().DisplayStyle(), 1);
    openRow(structureTree(), 1);
    EXPECT_EQ(structureTree().DisplayStyle(), 2);
    EXPECT_EQ(structureTree().RowPictureIndex(2), 7);
}

} // namespace
