#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// What the main window and its child windows agree on: the name of a child
// window's tree, what the copy command copies of a tree row, the numbers of
// the focused box, and when a long tree load pauses.

// The objectName of the tree of every child window; the main window's
// commands find the tree by it.
inline const QString treeObjectName = QStringLiteral("tree字形樹狀結構");

// What the copy command copies of the tree's current row; each row carries
// its code in its RowTag.
enum class RowCopy {
    glyph = 0,     // the glyph box's text when the box shows the row (the
                   // row's text, or its regular-script form), else the row's text
    formula = 1,   // the formula box's text: the row shows a code or "●"
    plainText = 2, // the plain text kept in the tag (a rich-text row), else
                   // the row's text (a repeat symbol with its component)
    rowText = 3,   // the row's text
};

// A RowTag holds the code as a number, or for a rich-text row as the text
// "2" followed by the row's plain text.
QVariant rowCopyTag(RowCopy code);
QVariant rowCopyTag(const QString &plainText);

struct RowCopyTag {
    RowCopy code;
    QString plainText; // after the code; empty for a bare code
};
// The code a RowTag holds, read from the first character of its text; none
// for an empty tag or one that holds no code.
std::optional<RowCopyTag> readRowCopyTag(const QVariant &tag);

// focusedFieldId: the box of the active window that has the focus.
namespace focusField {
// The main window's attribute boxes, in the order of its tool bar.
constexpr std::int16_t txt編號 = 1;
constexpr std::int16_t txt外字集 = 2;
constexpr std::int16_t txt字形 = 3;
constexpr std::int16_t txt總筆畫 = 4;
constexpr std::int16_t txt部首 = 5;
constexpr std::int16_t txt扣除部首筆畫 = 6;
constexpr std::int16_t txt注音 = 7;
constexpr std::int16_t txt內碼 = 8;
constexpr std::int16_t txt倉頡碼 = 9;
constexpr std::int16_t txt構字式 = 10;
constexpr std::int16_t txt冊數 = 11;
constexpr std::int16_t txt組字字數 = 12;
constexpr std::int16_t txt組字字數含異寫 = 13;
// The component search window's query box and tree.
constexpr std::int16_t queryBox = 1;
constexpr std::int16_t tree = 2;
} // namespace focusField

// A long tree load lets pending events run, with the tree drawn, whenever
// the tree holds 40, 90, 140, ... rows.
constexpr bool isRefreshPoint(int rowCount)
{
    return (rowCount + 10) % 50 == 0;
}
