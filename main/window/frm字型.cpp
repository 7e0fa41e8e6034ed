/*
 * Builds the font dialog's controls in a grid, fills them from the main window's shared state, and
 * on OK reports a changed style or size back to the main window. Picking a row in either list
 * copies it into the box above. OK reads the boxes, not the lists, so typed text wins over any
 * selection.
 */
#include "frm字型.h"

#include "DialogGeometry.h"
#include "FontSizes.h"
#include "GuardedHandler.h"
#include "LeadingNumber.h"
#include "ScriptTables.h"
#include "SharedState.h"
#include "mdi漢字字形.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The fixed client size in twips, 1440 to the inch: 5472 × 3564 is 3.8 × 2.475 inches, about 365 ×
// 238 pixels at 96 dpi.
constexpr double clientWidthTwips = 5472;
constexpr double clientHeightTwips = 3564;
constexpr double smallestSize = 10;
constexpr double largestSize = 72;

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit *makeBox(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(name);
    return box;
}

QListWidget *makeList(QWidget *parent, const QString &name, const QStringList &rows)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->addItems(rows);
    return list;
}

// The list's selected row, -1 for none.
int selectedRow(const QListWidget *list)
{
    // Uses the selection rather than the current row, as a list can have a current item with
    // nothing selected.
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// Copies the selected row of a list into the box above it; nothing without one.
void copySelectedRow(const QListWidget *list, QLineEdit *box)
{
    const int row = selectedRow(list);
    if (row < 0)
        return;
    // Selecting the copied text lets the next keystroke replace it.
    box->setText(list->item(row)->text());
    box->selectAll();
}

} // namespace

// As a child of main it is deleted with it, so both references stay valid for the dialog's life.
frm字型::frm字型(mdi漢字字形 &main)
    : QDialog(&main)
    , main(main)
    , state(main.sharedState())
{
    setObjectName(u"frm字型"_s);
    setWindowTitle(u"字型"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    dialogGeometry::fixClientSize(*this, clientWidthTwips, clientHeightTwips);
    createControls();
    Form_Load();
}

void frm字型::createControls()
{
    txt楷書 = makeBox(this, u"txt楷書"_s);
    lst楷書 = makeList(this, u"lst楷書"_s, {u"標楷體"_s, u"細明體"_s});
    // Fits the height to the rows plus the top and bottom frame, so both styles show without
    // scrolling: rows of 18 px and a 1 px frame give 2 × 18 + 2 = 38.
    lst楷書->setFixedHeight(lst楷書->sizeHintForRow(0) * lst楷書->count() + 2 * lst楷書->frameWidth());
    txtFontsize = makeBox(this, u"txtFontsize"_s);
    lstFontsize = makeList(this, u"lstFontsize"_s, fontSizeItems());
    auto *ok = new QPushButton(u"確定"_s, this);
    ok->setObjectName(u"OKButton"_s);
    ok->setDefault(true);
    auto *cancel = new QPushButton(u"取消"_s, this);
    cancel->setObjectName(u"CancelButton"_s);

    // The style column at the left, the size column in the middle, the
    // buttons at the right; the fixed names of three ancient scripts in the
    // rows of their scripts, which the dialog neither reads nor changes.
    auto *grid = new QGridLayout(this);
    grid->addWidget(makeLabel(this, u"lblFontName"_s, u"字型"_s), 0, 1);
    grid->addWidget(makeLabel(this, u"lblfontsize"_s, u"大小"_s), 0, 2);
    grid->addWidget(makeLabel(this, u"lbl楷書"_s, u"楷書"_s), 1, 0);
    grid->addWidget(txt楷書, 1, 1);
    grid->addWidget(lst楷書, 2, 1);
    grid->addWidget(makeLabel(this, u"lbl小篆"_s, u"小篆"_s), 3, 0);
    // findScript's result is dereferenced, so the script table must hold each of these three
    // names.
    grid->addWidget(makeBox(this, u"txt小篆"_s, findScript(u"小篆"_s)->fontName), 3, 1);
    grid->addWidget(makeLabel(this, u"lbl金文"_s, u"金文"_s), 4, 0);
    grid->addWidget(makeBox(this, u"txt金文"_s, findScript(u"金文"_s)->fontName), 4, 1);
    grid->addWidget(makeLabel(this, u"lbl甲骨文"_s, u"甲骨文"_s), 5, 0);
    grid->addWidget(makeBox(this, u"Text1"_s, findScript(u"甲骨文"_s)->fontName), 5, 1);
    grid->addWidget(txtFontsize, 1, 2);
    grid->addWidget(lstFontsize, 2, 2, 4, 1);
    grid->addWidget(ok, 0, 3);
    grid->addWidget(cancel, 1, 3);
    grid->setRowStretch(6, 1);

    // A selection made in code runs the click steps too, as the load wants.
    connect(lst楷書, &QListWidget::itemSelectionChanged, this, guarded([this] { lst楷書_Click(); }));
    // itemClicked also catches a click on the row already selected, which changes no selection, so
    // the box is refilled after an edit.
    connect(lst楷書, &QListWidget::itemClicked, this, guarded([this] { lst楷書_Click(); }));
    connect(lstFontsize, &QListWidget::itemSelectionChanged, this, guarded([this] { lstFontsize_Click(); }));
    connect(lstFontsize, &QListWidget::itemClicked, this, guarded([this] { lstFontsize_Click(); }));
    connect(ok, &QPushButton::clicked, this, guarded([this] { OKButton_Click(); }));
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void frm字型::Form_Load()
{
    dialogGeometry::centreInUpperScreen(*this);
    txt楷書->setText(state.fontName);
    txt楷書->selectAll();
    txtFontsize->setText(QString::number(state.fontSize));
    txtFontsize->selectAll();
    // Only an exact, case-sensitive match selects a style; an unknown name leaves the list
    // unselected while the box still shows it.
    const QList<QListWidgetItem *> styles = lst楷書->findItems(state.fontName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!styles.isEmpty())
        lst楷書->setCurrentItem(styles.first());
    for (int row = 0; row < lstFontsize->count(); ++row) {
        if (lstFontsize->item(row)->text().toInt() == state.fontSize) {
            lstFontsize->setCurrentRow(row);
            break;
        }
    }
}

void frm字型::lst楷書_Click()
{
    copySelectedRow(lst楷書, txt楷書);
}

void frm字型::lstFontsize_Click()
{
    copySelectedRow(lstFontsize, txtFontsize);
}

void frm字型::OKButton_Click()
{
    const QString typedStyle = txt楷書->text();
    std::optional<QString> style;
    // A style counts only if it is one of the two list names and differs from the current one.
    if ((typedStyle == u"標楷體"_s || typedStyle == u"細明體"_s) && typedStyle != state.fontName)
        style = typedStyle;

    // A missing leading number reads as 0. nearbyint rounds in the current mode, normally halves
    // to even, so "14.5" gives 14.
    const double typedSize = std::nearbyint(leadingNumber(txtFontsize->text()).value_or(0));
    std::optional<QString> size;
    // The unclamped value is compared: with the size at 12, "9" differs and is sent as "10", and
    // "80pt" is sent as "72".
    if (typedSize != state.fontSize)
        size = QString::number(int(std::clamp(typedSize, smallestSize, largestSize)));
    // An empty optional leaves that part unchanged; both may be empty, and accept() follows either
    // way.
    main.setFontBoxes(style, size);
    accept();
}
