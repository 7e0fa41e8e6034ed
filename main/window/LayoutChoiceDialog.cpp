/*
 * Builds a dialog from four pictures of window layouts and writes the user's choice back to the
 * shared state. Each picture cell holds a highlight frame and a drawing of coloured window labels.
 * The dialog filters mouse releases on every drawing and label, reads their index property and
 * shows only that picture's highlight. Form_Load, run at the end of the constructor, places the
 * dialog, restores the highlight and clears browseLayoutChosen. OK writes the choice before
 * accepting, while Cancel only rejects.
 */
#include "LayoutChoiceDialog.h"

#include "DialogGeometry.h"
#include "GuardedHandler.h"
#include "SharedState.h"
#include "mdi漢字字形.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize pictureSize(150, 120);
constexpr int highlightWidth = 3;
constexpr int highlightMargin = 5;
// simpleBrowseMode keeps the system's Boolean: True is -1.
constexpr std::int16_t trueValue = -1;
constexpr std::int16_t falseValue = 0;

QColor windowColour(QStringView windowName)
{
    static const std::pair<const char16_t *, QRgb> colours[] = {
        {u"字形孳乳", 0xAFCFEF}, {u"字形結構", 0xB7E3B0}, {u"異體字表", 0xF3E39B}, {u"字形索引", 0xF2BFCB},
        {u"構字部件", 0xCDBFEA}, {u"字形演變", 0xF5C99A}, {u"異體字根", 0xA8E0DC},
    };
    for (const auto &[name, colour] : colours) {
        if (windowName == QStringView(name))
            return QColor(colour);
    }
    // A window name not in the table is drawn light grey.
    return Qt::lightGray;
}

// The name written top to bottom, one character a line.
QString verticalText(const QString &text)
{
    QStringList characters;
    for (QChar character : text)
        characters.append(character);
    return characters.join(u'\n');
}

QLabel *makeWindowLabel(QWidget *parent, const QString &windowName, int index)
{
    auto *label = new QLabel(verticalText(windowName), parent);
    label->setObjectName(u"lbl"_s + windowName);
    // eventFilter reads this index to learn which picture a click landed in.
    label->setProperty("index", index);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, windowColour(windowName));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

LayoutChoiceDialog::LayoutChoiceDialog(mdi漢字字形 &main, Family family, const QString &name, const QString &caption,
                                       const std::array<Picture, pictureCount> &pictures)
    : BookkeptDialog(main)
    , state(main.sharedState())
    , family(family)
{
    setObjectName(name);
    setWindowTitle(caption);

    auto *grid = new QGridLayout;
    for (int index = 0; index < pictureCount; ++index)
        grid->addWidget(makePictureCell(index, pictures[index]), index / 2, index % 2);
    // Runs once every cell exists, since it finds the drawings by object name among the dialog's
    // children.
    sizePictures();

    auto *ok = new QPushButton(u"確定"_s, this);
    ok->setObjectName(u"OKButton"_s);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, guarded([this] { OKButton_Click(); }));
    auto *cancel = new QPushButton(u"取消"_s, this);
    cancel->setObjectName(u"CancelButton"_s);
    // reject() goes through done(), so Cancel runs the same unload bookkeeping as OK.
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();

    // Runs last, after adjustSize, because centring works from the dialog's frame geometry.
    Form_Load();
}

QWidget *LayoutChoiceDialog::makePictureCell(int index, const Picture &picture)
{
    auto *cell = new QWidget(this);

    // The cell has no layout; sizePictures places the highlight and the drawing inside it by hand.
    auto *highlight = new QFrame(cell);
    highlight->setObjectName(u"shp預設瀏覽"_s);
    highlight->setProperty("index", index);
    highlight->setFrameShape(QFrame::Box);
    highlight->setLineWidth(highlightWidth);
    highlights[index] = highlight;

    auto *drawing = new QFrame(cell);
    drawing->setObjectName(u"pic預設瀏覽"_s);
    drawing->setProperty("index", index);
    // The filter is on the drawing and on each label, so a release anywhere on the picture selects
    // it.
    drawing->installEventFilter(this);
    auto *columns = new QHBoxLayout(drawing);
    columns->setContentsMargins(4, 4, 4, 4);
    for (const Column &column : picture) {
        auto *windows = new QVBoxLayout;
        for (const char16_t *windowName : column) {
            QLabel *label = makeWindowLabel(drawing, QString::fromUtf16(windowName), index);
            label->installEventFilter(this);
            windows->addWidget(label);
        }
        columns->addLayout(windows);
    }
    return cell;
}

void LayoutChoiceDialog::sizePictures()
{
    const QList<QFrame *> drawings = findChildren<QFrame *>(u"pic預設瀏覽"_s);
    QSize size = pictureSize;
    // For example, a design size of 150×120 and a drawing hint of 170×110 give 170×120 for every
    // picture.
    for (const QFrame *drawing : drawings)
        size = size.expandedTo(drawing->sizeHint());
    const QMargins margins(highlightMargin, highlightMargin, highlightMargin, highlightMargin);
    for (QFrame *drawing : drawings) {
        // Each drawing is inset by the margin, and its cell grows by 5 on every side: 170×120
        // becomes 180×130, which the highlight then fills.
        drawing->setGeometry(QRect(QPoint(highlightMargin, highlightMargin), size));
        drawing->parentWidget()->setFixedSize(size.grownBy(margins));
    }
    for (QFrame *highlight : highlights)
        highlight->setGeometry(highlight->parentWidget()->rect());
}

void LayoutChoiceDialog::Form_Load()
{
    dialogGeometry::centreInUpperScreen(*this);
    const bool ownChoice = lastChoiceMadeHere();
    for (int index = 0; index < pictureCount; ++index)
        highlights[index]->setVisible(ownChoice && state.browseLayout == index + 1);
    // Cleared on load, so only OK sets it again.
    state.browseLayoutChosen = false;
    joinLoadedWindows();
}

bool LayoutChoiceDialog::lastChoiceMadeHere() const
{
    // Any non-zero simpleBrowseMode counts as True, not only -1.
    return family == Family::simple ? state.simpleBrowseMode != falseValue : state.simpleBrowseMode == falseValue;
}

int LayoutChoiceDialog::highlightedPicture() const
{
    for (int index = 0; index < pictureCount; ++index) {
        // isHidden reports explicit hiding, so this also works before the dialog is shown.
        if (!highlights[index]->isHidden())
            return index;
    }
    return -1;
}

void LayoutChoiceDialog::selectPicture(int index)
{
    for (int frame = 0; frame < pictureCount; ++frame)
        highlights[frame]->setVisible(frame == index);
}

bool LayoutChoiceDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        selectPicture(watched->property("index").toInt());
    // The event is passed on afterwards, so the labels and frames still receive it.
    return QDialog::eventFilter(watched, event);
}

void LayoutChoiceDialog::OKButton_Click()
{
    // With no highlight shown, browseLayout keeps its old value, but the family and the chosen
    // flag are still written.
    if (const int chosen = highlightedPicture(); chosen >= 0)
        state.browseLayout = std::int16_t(chosen + 1);
    state.simpleBrowseMode = family == Family::simple ? trueValue : falseValue;
    state.browseLayoutChosen = true;
    accept();
}
