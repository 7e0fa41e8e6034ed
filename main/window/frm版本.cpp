#include "frm版本.h"

#include "DialogGeometry.h"
#include "Twips.h"
#include "mdi漢字字形.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

constexpr double clientWidthTwips = 7788;
constexpr double clientHeightTwips = 4104;
constexpr int iconSize = 32;
constexpr int labelPoints = 12;

const QString developerLine = u"研發單位：glyphkeep 專案　版本 "_s + QStringLiteral(GLYPHKEEP_VERSION);
const QString fontLine = u"字型：文鼎 AR PL UKai TW（標楷體）與 AR PL UMing TW（細明體、新細明體）；"
                         u"小篆、金文、甲骨文與楚系文字字型未附"_s;
const QString dataLine = u"預設資料：Unicode Unihan 資料庫、CNS 11643 全字庫筆順（rime-data-stroke）、"
                         u"倉頡碼表（libcangjie 第三代）、BabelStone 漢字構形描述序列 IDS（mojidata）"_s;
const QString updateAddress = u"尚無公開網址"_s;

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QString &fontFamily)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(fontFamily);
    font.setPointSize(labelPoints);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

float toTwips(int pixels, double dpi)
{
    return float(twips::fromPixels(pixels, dpi));
}

} // namespace

frm版本::frm版本(mdi漢字字形 &main)
    : BookkeptDialog(main)
{
    setObjectName(u"frm版本"_s);
    setWindowTitle(u"關於GlyphAtlas"_s);
    // A fixed single border with a title and a close button only: the window
    // is asked for neither a minimize nor a maximize button (the Motif hints
    // on X11) and has a fixed size (equal minimum and maximum sizes in its
    // size hints). Window managers that ignore the Motif buttons, as Openbox
    // does for dialogs, still take from the fixed size that it cannot be
    // maximized; Openbox keeps the minimize button of every dialog and shows
    // the disabled maximize button beside it as a placeholder.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    dialogGeometry::fixClientSize(*this, clientWidthTwips, clientHeightTwips);
    createControls();
    Form_Load();
}

void frm版本::createControls()
{
    auto *icon = new QLabel(this);
    icon->setObjectName(u"img版本"_s);
    const QIcon appIcon = QApplication::windowIcon();
    icon->setPixmap((appIcon.isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation) : appIcon)
                        .pixmap(iconSize, iconSize));

    const QString textFont = u"新細明體"_s;
    auto *rule = new QFrame(this);
    rule->setObjectName(u"Line1"_s);
    rule->setFrameShape(QFrame::HLine);
    auto *ok = new QPushButton(u"確　定"_s, this);
    ok->setObjectName(u"cmd確定"_s);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });

    auto *grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(makeLabel(this, u"lbl版本_2"_s, developerLine, textFont), 1, 0, 1, 2);
    grid->addWidget(makeLabel(this, u"lbl版本_3"_s, fontLine, textFont), 2, 0, 1, 2);
    grid->addWidget(makeLabel(this, u"lbl版本_4"_s, dataLine, textFont), 3, 0, 1, 2);
    grid->addWidget(makeLabel(this, u"lbl版本_5"_s, u"更新網址："_s, textFont), 4, 0);
    grid->addWidget(makeLabel(this, u"lbl版本_6"_s, updateAddress, u"Times New Roman"_s), 4, 1);
    grid->addWidget(rule, 5, 0, 1, 2);
    grid->addWidget(ok, 6, 0, 1, 2, Qt::AlignHCenter);
    grid->setColumnStretch(1, 1);
}

void frm版本::Form_Load()
{
    // Centred on the main window, then moved down by its two tool bars.
    const QRect mainPlace = main.frameGeometry();
    const QRect box = frameGeometry();
    const double dpiX = twips::horizontalDpi(this);
    const double dpiY = twips::verticalDpi(this);
    float barsHeight = 0;
    for (const QString &bar : {u"pic構字符號"_s, u"pic字形屬性"_s}) {
        if (const auto *toolBar = main.findChild<QToolBar *>(bar))
            barsHeight += toTwips(toolBar->height(), dpiY);
    }
    const float top = (toTwips(mainPlace.height(), dpiY) - toTwips(box.height(), dpiY)) / 2
                      + toTwips(mainPlace.y(), dpiY) + barsHeight;
    const float left = (toTwips(mainPlace.width(), dpiX) - toTwips(box.width(), dpiX)) / 2 + toTwips(mainPlace.x(), dpiX);
    move(twips::toPixels(left, dpiX), twips::toPixels(top, dpiY));
    joinLoadedWindows();
}
