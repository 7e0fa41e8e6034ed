/*
 * Builds the candidate dialog from fixed metric places, converted to pixels at the widget's
 * logical vertical DPI, and records which button closed it. The constructor lays out the label,
 * eight candidate buttons and cmdNone once. setCandidates then fills the buttons and resets the
 * state for each formula. Each click sets choiceState, and slot where it applies, before accept
 * ends exec.
 */
#include "frmConfirm.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// Places and sizes in hundredths of a millimetre.
struct Box {
    int left, top, width, height;
};

constexpr Box dialogBox{0, 0, 5800, 5313};
constexpr Box labelBox{1058, 212, 3810, 635};
constexpr Box noneBox{423, 4022, 4869, 846};
constexpr std::array<int, 4> buttonLefts{423, 1692, 2963, 4233};
constexpr std::array<int, 2> buttonTops{1058, 2540};
constexpr int buttonHeight = 1059;

constexpr double candidatePoints = 19.8;
constexpr int labelPoints = 12;
const QString defaultCandidateFont = u"標楷體"_s;

int toPixels(int hundredthsOfMm, double dpi)
{
    // 2540 hundredths of a millimetre make an inch, so at 96 dpi the dialog width 5800 becomes
    // qRound(5800 * 96 / 2540) = qRound(219.2) = 219 pixels.
    return qRound(hundredthsOfMm * dpi / 2540.0);
}

QRect toRect(const Box &box, double dpi)
{
    return QRect(toPixels(box.left, dpi), toPixels(box.top, dpi), toPixels(box.width, dpi),
                 toPixels(box.height, dpi));
}

Box candidateBox(int index)
{
    // Indices 0 to 3 form the first row and 4 to 7 the second: index 5 gives column 1, left 1692,
    // top 2540 and width 1059.
    const int column = index % 4;
    return Box{buttonLefts[column], buttonTops[index / 4], column == 1 ? 1059 : 1058,
               buttonHeight};
}

QFont systemBold()
{
    QFont font(u"System"_s, labelPoints);
    font.setBold(true);
    return font;
}

} // namespace

frmConfirm::frmConfirm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmConfirm"_s);
    // The dialog has no title text; for an empty title the window system
    // would be given the program's name ("glyphoffice"), for a blank none.
    setWindowTitle(u" "_s);
    setFont(systemBold());
    createControls();
}

void frmConfirm::createControls()
{
    // Every place and size below comes from this DPI, so the dialog's pixel size follows the
    // widget's logical resolution.
    const double dpi = logicalDpiY();
    setFixedSize(toRect(dialogBox, dpi).size());

    Label = new QLabel(this);
    Label->setObjectName(u"Label"_s);
    Label->setFont(QFont(u"新細明體"_s, labelPoints));
    Label->setGeometry(toRect(labelBox, dpi));

    for (int i = 0; i < int(cmb.size()); ++i) {
        auto *button = new QPushButton(this);
        button->setObjectName(u"cmb%1"_s.arg(i + 1));
        button->setGeometry(toRect(candidateBox(i), dpi));
        // With auto-default off, focusing a button does not make it the dialog's default button.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { cmb_Click(i); });
        cmb[i] = button;
    }

    cmdNone = new QPushButton(u"以上皆非"_s, this);
    cmdNone->setObjectName(u"cmdNone"_s);
    cmdNone->setFont(systemBold());
    cmdNone->setGeometry(toRect(noneBox, dpi));
    cmdNone->setAutoDefault(false);
    connect(cmdNone, &QPushButton::clicked, this, [this] { cmdNone_Click(); });

    // cmb1 to cmb4, then "以上皆非", then the second row from the right.
    const std::array<QWidget *, 9> order{cmb[0], cmb[1], cmb[2], cmb[3], cmdNone,
                                         cmb[7], cmb[6], cmb[5], cmb[4]};
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmConfirm::setCandidates(const QString &item, std::span<const Candidate> candidates)
{
    // Every button is hidden first, so buttons past the current list stay hidden even when
    // setCandidates runs again on the same dialog.
    for (QPushButton *button : cmb)
        button->hide();
    const size_t shown = std::min(candidates.size(), cmb.size());
    for (size_t i = 0; i < shown; ++i) {
        QPushButton *button = cmb[i];
        button->setText(candidates[i].CandChar);
        QFont font(candidates[i].CandFont.isEmpty() ? defaultCandidateFont
                                                     : candidates[i].CandFont);
        font.setPointSizeF(candidatePoints);
        button->setFont(font);
        button->show();
    }
    Label->setText(item + u"："_s);
    // After this reset, a dialog closed any other way than by its buttons keeps stateOpen and slot
    // -1.
    choiceState = stateOpen;
    slot = -1;
}

void frmConfirm::cmb_Click(int index)
{
    // The slot is stored before accept, so the caller can read it once exec returns.
    slot = index;
    choiceState = stateCandidate;
    accept();
}

void frmConfirm::cmdNone_Click()
{
    choiceState = stateNone;
    accept();
}
