#pragma once

#include "BookkeptDialog.h"

#include <array>
#include <vector>

class QFrame;
struct SharedState;

// The body of the two layout dialogs frm簡易瀏覽 and frm預設瀏覽: four
// pictures of layouts in a two-by-two grid (pic預設瀏覽 0 top left to 3
// bottom right), a highlight frame shp預設瀏覽 around the chosen one, and
// OKButton and CancelButton. The choice goes back through the shared state:
// browseLayout (picture + 1), simpleBrowseMode (which dialog chose it) and
// browseLayoutChosen (True only after OK).
class LayoutChoiceDialog : public BookkeptDialog
{
public:
    // A picture's columns from the left, each one window name or two (the
    // upper and the lower window). A name labels a coloured rectangle, the
    // element of the label array "lbl" + name that lies in this picture.
    using Column = std::vector<const char16_t *>;
    using Picture = std::vector<Column>;
    static constexpr int pictureCount = 4;

    // The picture whose highlight frame shows: 0 to 3, -1 for none.
    int highlightedPicture() const;

protected:
    enum class Family { simple, advanced };

    LayoutChoiceDialog(mdi漢字字形 &main, Family family, const QString &name, const QString &caption,
                       const std::array<Picture, pictureCount> &pictures);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makePictureCell(int index, const Picture &picture);
    // Gives every picture the size of the largest: at least the design size,
    // and room for each window name whole.
    void sizePictures();
    void Form_Load();
    void selectPicture(int index);
    void OKButton_Click();
    bool lastChoiceMadeHere() const;

    SharedState &state;
    const Family family;
    std::array<QFrame *, pictureCount> highlights{};
};
