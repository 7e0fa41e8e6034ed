/*
 * Checks how a TList shows its rows through its view's model. This covers font names and sizes
 * that fall back to the tree's own, the four built-in pictures, row and list pictures, and rich
 * cells shown as their RTF or as parsed runs. It also checks that setRedraw holds changes back
 * from the view. Values are read both through TList's getters and through the model's roles.
 * rendered() draws the tree at a fixed size so that images within a test can be compared.
 */
#include "TList.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QImage>
#include <QTreeView>

#include <gtest/gtest.h>

#include <iterator>

namespace {

const QString kai = QStringLiteral("標楷體");

// "中文" in 標楷體 and the component U+E000 in 標楷體外字集一, as a tree cell
// holds them.
const QString richText = QStringLiteral(
    "{\\rtf1\\ansi\\deflang1033{\\fonttbl{\\f0\\fscript\\fcharset136\\'bc\\'d0\\'b7\\'a2\\'c5\\'e9;}"
    "{\\f1\\fmodern\\fcharset136\\'bc\\'d0\\'b7\\'a2\\'c5\\'e9\\'a5\\'7e\\'a6\\'72\\'b6\\'b0\\'a4\\'40;}}"
    "{\\f0\\'a4\\'a4\\'a4\\'e5}{\\f1\\'fa\\'40}}");

class TListLook : public testing::Test {
protected:
    // The model belongs to the tree's inner view and is fetched once. tree is declared before
    // model, so it exists by the time this runs.
    TListLook() : model(tree.findChild<QTreeView *>()->model()) {}

    QModelIndex topLevel(int row) const { return model->index(row, 0); }

    // Resizing to 300 by 200 on every call keeps the grabs the same size, so two renders compare
    // pixel by pixel.
    QImage rendered()
    {
        tree.resize(300, 200);
        return tree.grab().toImage();
    }

    TList tree;
    QAbstractItemModel *model;
};

TEST_F(TListLook, RowFontNameIsKeptAsGivenAndDefaultsToTheTreeFont)
{
    tree.setTreeFontName(kai);
    // Names that are not installed fonts are still stored and passed to the view unchanged.
    for (const char *name : {"Qenli金文", "標楷體外字集三", "沒有這個字型", "hzkf"}) {
        tree.AddRow(QStringLiteral("字"));
        const int row = tree.LastAddedRow();
        tree.setRowFontName(row, QString::fromUtf8(name));
        EXPECT_EQ(tree.RowFontName(row), QString::fromUtf8(name));
        EXPECT_EQ(topLevel(row).data(Qt::FontRole).value<QFont>().family(), QString::fromUtf8(name));
    }

    tree.AddRow(QStringLiteral("無字型"));
    const int plain = tree.LastAddedRow();
    // A row with no font name reports the tree font and keeps following it when the tree font
    // changes. Row 0 keeps its own name until an empty string returns it to the tree font.
    EXPECT_EQ(tree.RowFontName(plain), kai);
    tree.setTreeFontName(QStringLiteral("細明體"));
    EXPECT_EQ(tree.TreeFontName(), QStringLiteral("細明體"));
    EXPECT_EQ(tree.RowFontName(plain), QStringLiteral("細明體"));
    EXPECT_EQ(tree.RowFontName(0), QStringLiteral("Qenli金文"));

    tree.setRowFontName(0, QString());
    EXPECT_EQ(tree.RowFontName(0), QStringLiteral("細明體"));
}

TEST_F(TListLook, RowFontSizeDefaultsToTheTreeSize)
{
    tree.setTreeFontSize(14);
    tree.AddRow(QStringLiteral("甲"));
    tree.AddRow(QStringLiteral("乙"));
    // Row 1 keeps its own size of 12 while row 0 follows the tree size from 14 to 20, and the
    // view's font role shows the same sizes.
    tree.setRowFontSize(1, 12);
    EXPECT_EQ(tree.TreeFontSize(), 14);
    EXPECT_EQ(tree.RowFontSize(0), 14);
    EXPECT_EQ(tree.RowFontSize(1), 12);

    tree.setTreeFontSize(20);
    EXPECT_EQ(tree.RowFontSize(0), 20);
    EXPECT_EQ(tree.RowFontSize(1), 12);
    EXPECT_DOUBLE_EQ(topLevel(0).data(Qt::FontRole).value<QFont>().pointSizeF(), 20);
    EXPECT_DOUBLE_EQ(topLevel(1).data(Qt::FontRole).value<QFont>().pointSizeF(), 12);
}

TEST_F(TListLook, HeldPicturesAreFourDistinctPictures)
{
    // The four built-in pictures are non-null and 16 by 16. They are pairwise unequal both as
    // pictures and as images, and TreePicture64 equals the one from a fresh TList.
    const Picture held[] = {tree.TreePicture17(), tree.TreePicture33(), tree.TreePicture64(), tree.TreePicture66()};
    for (size_t i = 0; i < std::size(held); ++i) {
        EXPECT_FALSE(held[i].isNull());
        EXPECT_EQ(held[i].image().size(), QSize(16, 16));
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(held[i], held[j]);
            EXPECT_NE(held[i].image(), held[j].image());
        }
    }
    EXPECT_EQ(tree.TreePicture64(), TList().TreePicture64());
}

TEST_F(TListLook, RowPictureIsKeptAndShown)
{
    tree.AddRow(QStringLiteral("甲"));
    tree.AddRow(QStringLiteral("乙"));
    tree.setRowPicture(0, tree.TreePicture64());
    EXPECT_EQ(tree.RowPicture(0), tree.TreePicture64());
    EXPECT_TRUE(tree.RowPicture(1).isNull());
    // The row picture shows as the image in the decoration role; a row with no picture has no
    // decoration.
    EXPECT_EQ(topLevel(0).data(Qt::DecorationRole).value<QImage>(), tree.TreePicture64().image());
    EXPECT_FALSE(topLevel(1).data(Qt::DecorationRole).isValid());

    tree.setRowPicture(0, tree.TreePicture17());
    EXPECT_EQ(tree.RowPicture(0), tree.TreePicture17());
}

TEST_F(TListLook, ListPictureShowsOnlyInDisplayStyleTwo)
{
    QImage mark(12, 12, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::red);
    const Picture sound(QStringLiteral("img聲"), mark);
    tree.setListPicture(7, sound);
    tree.AddRow(QStringLiteral("甲"));
    tree.AddRow(QStringLiteral("乙"));
    tree.setRowPictureIndex(0, 7);
    tree.setRowPictureIndex(1, 8); // no such picture in the list
    EXPECT_EQ(tree.ListPicture(7), sound);
    EXPECT_EQ(tree.RowPictureIndex(0), 7);
    EXPECT_EQ(tree.DisplayStyle(), 1);
    // In the default display style 1 the list picture is not in the model. Style 2 puts it in the
    // user role, and only for an index that has a picture.
    EXPECT_FALSE(topLevel(0).data(Qt::UserRole).isValid());

    tree.setDisplayStyle(2);
    EXPECT_EQ(tree.DisplayStyle(), 2);
    EXPECT_EQ(topLevel(0).data(Qt::UserRole).value<QImage>(), mark);
    EXPECT_FALSE(topLevel(1).data(Qt::UserRole).isValid());
}

TEST_F(TListLook, DisplayStyleTwoDrawsTheListPictureBesideTheRowPicture)
{
    QImage mark(12, 12, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::red);
    tree.setListPicture(7, Picture(QStringLiteral("img聲"), mark));
    tree.AddRow(QStringLiteral("甲"));
    tree.setRowPicture(0, tree.TreePicture66());
    tree.setRowPictureIndex(0, 7);
    tree.show();

    const auto redPixels = [this] {
        const QImage image = rendered().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(255, 0, 0);
        return count;
    };
    // The only pure red pixels come from the 12 by 12 mark: none in style 1 and exactly 144 in
    // style 2. So the mark is drawn once, at full size.
    EXPECT_EQ(redPixels(), 0);
    tree.setDisplayStyle(2);
    EXPECT_EQ(redPixels(), 12 * 12);
}

TEST_F(TListLook, RichTextCellKeepsTheRtfAndShowsItsPlainText)
{
    tree.AddRow(richText);
    // Format 0, the default, shows the cell's RTF as it is. Format 1 shows the plain text of its
    // runs, while RowText still returns the RTF.
    EXPECT_EQ(tree.RowCell(0).CellTextFormat(), 0);
    EXPECT_EQ(topLevel(0).data().toString(), richText);

    tree.RowCell(0).setCellTextFormat(1);
    EXPECT_EQ(tree.RowCell(0).CellTextFormat(), 1);
    EXPECT_EQ(tree.RowText(0), richText);
    EXPECT_EQ(topLevel(0).data().toString(), QStringLiteral("中文\uE000"));

    const QString other = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 x;}}{\\f0\\'a4\\'a4}}");
    // Setting new text on a rich cell parses it again for the view.
    tree.setRowText(0, other);
    EXPECT_EQ(tree.RowText(0), other);
    EXPECT_EQ(topLevel(0).data().toString(), QStringLiteral("中"));

    tree.RowCell(0).setCellTextFormat(0);
    EXPECT_EQ(topLevel(0).data().toString(), other);
}

// A rich cell draws its runs, not its RTF: its row is as wide as the text of
// the runs, and the drawing differs from the same cell read as plain text.
TEST_F(TListLook, RichTextCellDrawsItsRuns)
{
    tree.AddRow(richText);
    tree.show();
    auto *view = tree.findChild<QTreeView *>();
    const QImage asPlainText = rendered();
    const int plainWidth = view->sizeHintForIndex(model->index(0, 0)).width();

    tree.RowCell(0).setCellTextFormat(1);
    const QImage asRuns = rendered();
    EXPECT_NE(asRuns, asPlainText);
    // The RTF source is far longer than the text of its runs, so the rich cell's size hint drops
    // below a quarter of the plain one.
    EXPECT_LT(view->sizeHintForIndex(model->index(0, 0)).width(), plainWidth / 4);
}

TEST_F(TListLook, RedrawFalseDefersDrawingUntilTrue)
{
    tree.AddRow(QStringLiteral("木"));
    const QImage before = rendered();
    tree.setRedraw(false);
    tree.AddRow(QStringLiteral("林"), 0);
    tree.AddRow(QStringLiteral("森"));
    tree.setRowFontName(0, QStringLiteral("Qenli金文"));
    // The rows are there, but the view neither knows of them nor draws them.
    EXPECT_EQ(tree.RowCount(), 3);
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(rendered(), before);

    tree.setRedraw(true);
    // Turning drawing back on passes the held rows to the view: the root gets its child, and 森
    // becomes the second top-level row.
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->rowCount(topLevel(0)), 1);
    EXPECT_NE(rendered(), before);
}

} // namespace
