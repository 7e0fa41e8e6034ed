// The symbol bar: symbol classes and the pick step, the stroke filters of the
// component palette, and the style and size of every open tree.
#include "mdi漢字字形.h"

#include "Database.h"
#include "FontSizes.h"
#include "FontNameRules.h"
#include "GlyphAttributes.h"
#include "GuardedHandler.h"
#include "LeadingNumber.h"
#include "Recordset.h"
#include "RichText.h"
#include "ScriptTables.h"
#include "SharedState.h"
#include "TList.h"
#include "TListCell.h"
#include "TreeWindowEvents.h"
#include "WindowVocabulary.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Stroke counts run from 1 to 99. Typed font sizes are clamped to 10 through 1000 on Enter. A cell
// format of 1 marks a rich-text row, and a 連接符號 value of 9 stops a pick from loading glyph
// windows.
constexpr int maxStrokeCount = 99;
constexpr int smallestTypedSize = 10;
constexpr int largestTypedSize = 1000;
constexpr int richTextFormat = 1;
constexpr int formulaKindNeverExpanded = 9;

// Rounded to the nearest whole number, halves to even.
qint64 roundHalfEven(double value)
{
    // std::nearbyint rounds in the current mode, by default to nearest with halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    return qint64(std::nearbyint(value));
}

// Only key presses count, with Return and keypad Enter both accepted.
bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void mdi漢字字形::connectSymbolBar()
{
    connect(cbo符號類型, &QComboBox::activated, this, guarded([this] { cbo符號類型_Click(); }));
    connect(cbo符號, &QComboBox::activated, this, guarded([this] { cbo符號_Click(); }));
    connect(cbo筆畫, &QComboBox::activated, this, guarded([this] { cbo筆畫_Click(); }));
    connect(cbo首筆, &QComboBox::activated, this, guarded([this] { cbo首筆_Click(); }));
    connect(cbo字型名稱, &QComboBox::activated, this, guarded([this] { cbo字型名稱_click(); }));
    connect(cbo字體大小, &QComboBox::activated, this, guarded([this] { cbo字體大小_Click(); }));
    // The filter routes Enter and focus loss on these boxes to symbolBarEvent.
    for (QComboBox *box : {cbo字型名稱, cbo字體大小, cbo筆畫})
        box->installEventFilter(this);
}

bool mdi漢字字形::symbolBarEvent(QObject *watched, QEvent *event)
{
    if (watched == cbo字型名稱 || watched == cbo字體大小) {
        if (isEnter(event)) {
            // Enter is consumed so the combo box does not handle it as well. Focus loss is passed
            // on after the fix-up.
            watched == cbo字型名稱 ? cbo字型名稱_KeyPress() : cbo字體大小_KeyPress();
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            watched == cbo字型名稱 ? cbo字型名稱_LostFocus() : cbo字體大小_LostFocus();
        }
    } else if (watched == cbo筆畫 && isEnter(event)) {
        cbo筆畫_KeyPress();
        return true;
    }
    return false;
}

void mdi漢字字形::fillStrokeCounts()
{
    // Item 0, "1-99" with data 0, means no stroke filter. Item n holds count n, so an item's index
    // equals its count, which cbo筆畫_KeyPress relies on.
    cbo筆畫->addItem(u"1-99"_s, 0);
    for (int count = 1; count <= maxStrokeCount; ++count)
        cbo筆畫->addItem(QString::number(count), count);
}

void mdi漢字字形::cbo符號類型_Click()
{
    const qlonglong symbolClass = cbo符號類型->currentData().toLongLong();
    // The symbols of the chosen class, taken from the class box's item data, are listed in 編號
    // order.
    auto members = state.mainDatabase->OpenRecordset(
        u"SELECT 編號,字形 From 常用符號及部件 Where 類型 = ? ORDER BY 編號"_s, {symbolClass});
    cbo符號->clear();
    // Larger in the list than in the box: the symbols that repeat a
    // component two, three and four times differ in small marks.
    QFont listFont = cbo符號->font();
    listFont.setPointSize(symbolListPoints);
    // Each item's FontRole carries the larger font, so the popup list differs from the box text.
    for (; !members->Eof(); members->MoveNext()) {
        cbo符號->addItem(members->Fields(u"字形"_s).toString());
        cbo符號->setItemData(cbo符號->count() - 1, listFont, Qt::FontRole);
    }
    members->Close();
    // The first symbol is picked at once. An empty class leaves the box empty and picks nothing.
    if (cbo符號->count() > 0) {
        cbo符號->setCurrentIndex(0);
        cbo符號_Click();
    }
}

void mdi漢字字形::cbo符號_Click()
{
    const QString symbol = cbo符號->currentText();
    auto &glyphs = state.currentGlyphRecordset;
    // The symbol is looked up in the current glyph recordset by its 字形 index; a symbol not found
    // changes no field.
    glyphs->setIndex(u"字形"_s);
    glyphs->Seek(u"="_s, symbol);
    if (glyphs->NoMatch())
        return;
    txt字形->setText(symbol);
    txt內碼->setText(glyphs->Fields(u"BIG5"_s).toString());
    txt倉頡碼->setText(CangjieToRadicalNames(glyphs->Fields(u"倉頡"_s).toString()));
    const qint32 number = qint32(glyphs->Fields(u"編號"_s).toLongLong());
    const int kind = glyphs->Fields(u"連接符號"_s).toInt();
    ShowGlyph(state, attributeBoxes(), regularScriptFontName, symbol, number);
    // For this connection kind, the pick ends after the attribute boxes are filled.
    if (kind == formulaKindNeverExpanded)
        return;
    // The index window is not loaded by a pick.
    TreeWindowEvents::LoadGlyphWindows(*this, regularScriptFontName, symbol, number,
                                       {windowKind::structure, windowKind::variantTable, windowKind::evolution,
                                        windowKind::variantComponent});
}

void mdi漢字字形::cbo筆畫_Click()
{
    // An index of -1, left by the "1-99" Enter rule, is reset to item 0, which means any stroke
    // count.
    if (cbo筆畫->currentIndex() < 0)
        cbo筆畫->setCurrentIndex(0);
    strokeCountFilter = cbo筆畫->currentData().toInt();
    queryPalette();
}

void mdi漢字字形::cbo首筆_Click()
{
    firstStrokeFilter = cbo首筆->currentData().toInt();
    queryPalette();
}

void mdi漢字字形::queryPalette()
{
    // While the filters are unarmed, changes are only recorded. Once armed, each open palette that
    // offers a query receives both filters.
    if (!state.strokeFiltersArmed)
        return;
    for (QWidget *window : registry.windows()) {
        const auto kind = WindowRegistry::kindOf(window);
        if (!kind || !windowKind::isPalette(*kind))
            continue;
        if (const auto query = registry.operations(window).部件查詢)
            query(strokeCountFilter, firstStrokeFilter);
    }
}

void mdi漢字字形::cbo筆畫_KeyPress()
{
    const QString text = cbo筆畫->currentText();
    // Typing "1-99" clears the selection so the click reset picks item 0. Typing "12.5" rounds to
    // 12 and selects item 12. A count out of 1 to 99, or equal to the current index, is ignored.
    if (text == u"1-99"_s) {
        cbo筆畫->setCurrentIndex(-1);
        cbo筆畫_Click();
        return;
    }
    bool isNumber = false;
    const double value = text.trimmed().toDouble(&isNumber);
    if (!isNumber)
        return;
    const qint64 count = roundHalfEven(value);
    if (count < 1 || count > maxStrokeCount || count == cbo筆畫->currentIndex())
        return;
    cbo筆畫->setCurrentIndex(int(count));
    cbo筆畫_Click();
}

void mdi漢字字形::cbo字型名稱_KeyPress()
{
    // Only 標楷體 and 細明體 are accepted when typed; any other text is put back to the current font.
    if (cbo字型名稱->currentText().isEmpty())
        cbo字型名稱->setCurrentText(state.fontName);
    const QString text = cbo字型名稱->currentText();
    if (text != u"標楷體"_s && text != u"細明體"_s) {
        cbo字型名稱->setCurrentText(state.fontName);
        return;
    }
    cbo字型名稱_click();
}

void mdi漢字字形::cbo字型名稱_LostFocus()
{
    if (cbo字型名稱->currentText().isEmpty())
        cbo字型名稱->setCurrentText(state.fontName);
}

void mdi漢字字形::cbo字型名稱_click()
{
    if (cbo字型名稱->currentText().isEmpty())
        cbo字型名稱->setCurrentText(state.fontName);
    // The same font changes nothing. A new font restyles the tree of every registered window
    // except the main window.
    if (cbo字型名稱->currentText() == state.fontName)
        return;
    state.fontName = cbo字型名稱->currentText();
    for (QWidget *window : registry.windows()) {
        const auto kind = WindowRegistry::kindOf(window);
        auto *tree = window->findChild<TList *>(treeObjectName);
        if (window == this || !kind || !tree)
            continue;
        restyleTree(*tree, *kind);
    }
}

void mdi漢字字形::restyleTree(TList &tree, WindowKind kind)
{
    // Palettes change only their tree font. Other windows, except evolution, also adapt each row
    // whose font differs from the new one.
    if (windowKind::isPalette(kind)) {
        tree.setTreeFontName(state.fontName);
        return;
    }
    if (kind != windowKind::evolution) {
        tree.setTreeFontName(state.fontName);
        for (int row = 0; row < tree.RowCount(); ++row) {
            if (tree.RowFontName(row) != state.fontName)
                tree.setRowFontName(row, AdaptFontNameToStyle(state, tree.RowFontName(row)));
        }
        return;
    }
    // The evolution window keeps its tree font; its rich-text rows are written
    // anew in the style, from the plain text their tag keeps.
    for (int row = 0; row < tree.RowCount(); ++row) {
        // Rows in an ancient-script font are left alone. Rich-text rows are rebuilt from their
        // tag's plain text, or from empty text when the tag cannot be read.
        if (isAncientScriptFont(tree.RowFontName(row)))
            continue;
        if (tree.RowCell(row).CellTextFormat() == richTextFormat) {
            const std::optional<RowCopyTag> tag = readRowCopyTag(tree.RowTag(row));
            tree.setRowText(row, TextToRtf(state, tag ? tag->plainText : QString(), state.fontName));
        } else {
            tree.setRowFontName(row, AdaptFontNameToStyle(state, tree.RowFontName(row)));
        }
    }
}

void mdi漢字字形::cbo字體大小_KeyPress()
{
    if (cbo字體大小->currentText().isEmpty())
        cbo字體大小->setCurrentText(QString::number(state.fontSize));
    // For example, "5" becomes 10, "2000" becomes 1000, and text with no leading number reads as 0
    // and becomes 10. The click then applies the result.
    const qint64 size = roundHalfEven(leadingNumber(cbo字體大小->currentText()).value_or(0));
    if (size < smallestTypedSize)
        cbo字體大小->setCurrentText(QString::number(smallestTypedSize));
    else if (size > largestTypedSize)
        cbo字體大小->setCurrentText(QString::number(largestTypedSize));
    cbo字體大小_Click();
}

void mdi漢字字形::cbo字體大小_LostFocus()
{
    if (cbo字體大小->currentText().isEmpty())
        cbo字體大小->setCurrentText(QString::number(state.fontSize));
}

void mdi漢字字形::cbo字體大小_Click()
{
    if (cbo字體大小->currentText().isEmpty())
        cbo字體大小->setCurrentText(QString::number(state.fontSize));
    // The same leading number the Enter rule reads ("14pt" is 14); a text
    // without one, or beyond the 16-bit sizes, changes nothing.
    const auto value = leadingNumber(cbo字體大小->currentText());
    if (!value)
        return;
    const qint64 size = roundHalfEven(*value);
    // For example, "14.5pt" rounds to 14. A size equal to the current one, below 1, or above 32767
    // leaves everything unchanged.
    if (size == state.fontSize || size < 1 || size > std::numeric_limits<std::int16_t>::max())
        return;
    state.fontSize = std::int16_t(size);
    for (QWidget *window : registry.windows()) {
        const auto kind = WindowRegistry::kindOf(window);
        auto *tree = window->findChild<TList *>(treeObjectName);
        if (window == this || !kind || !tree)
            continue;
        tree->setTreeFontSize(state.fontSize);
        for (int row = 0; row < tree->RowCount(); ++row) {
            // The evolution window's source lines keep their size.
            if (*kind != windowKind::evolution || tree->RowText(row).size() == 1)
                tree->setRowFontSize(row, state.fontSize);
        }
    }
}
