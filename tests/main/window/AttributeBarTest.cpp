// What the user reads on the attribute and symbol bars: the hover texts of
// the boxes, values shown whole, lists in the bars' text size.
#include "MainWindowBoxes.h"
#include "MainWindowFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

using namespace Qt::StringLiterals;

namespace {

struct BoxCase {
    const char16_t *box;
    const char16_t *toolTip;
    const char16_t *longValue; // a long value the box shows
};

void PrintTo(const BoxCase &box, std::ostream *out)
{
    *out << QString::fromUtf16(box.box).toStdString();
}

const BoxCase boxCases[] = {
    {u"txt編號", u"編號", u"17085"},
    {u"txt外字集", u"外字集", u"20"},
    {u"txt字形", u"輸入字形後，再按Enter查詢字形屬性", u"鬱"},
    {u"txt總筆畫", u"筆畫", u"29"},
    {u"txt部首", u"部首", u"龠"},
    {u"txt扣除部首筆畫", u"筆畫(部首不計)", u"19"},
    {u"txt注音", u"注音", u"ㄇㄧㄥˊ"},
    {u"txt內碼", u"Big5", u"C6A1"},
    {u"txt倉頡碼", u"倉頡碼", u"竹難中女火"},
    {u"txt構字式", u"輸入構字式後，再按Enter查詢字形屬性", u"(木\uF6A4缶\uF6A4木)\uF6A3冖"},
    {u"txt冊數", u"漢語大字典冊頁字", u"3-1234-12"},
    {u"txt組字字數", u"組字字數", u"865"},
    {u"txt組字字數含異寫", u"組字字數(包含異體字根)", u"897"},
};

// The width a line edit has for its text: inside its frame, its margins and
// the blank it keeps on either side of the text (2 pixels), less the caret
// after the text.
int textRoom(const QLineEdit &box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const int caret = box.style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, &box);
    return contents.marginsRemoved(box.textMargins()).width() - 2 * 2 - caret;
}

class AttributeBarTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        start();
        // Narrower than the bars want: the boxes keep their widths.
        window->resize(800, 600);
        window->show();
    }

    QLineEdit *box(const char16_t *name) const { return window->findChild<QLineEdit *>(QString::fromUtf16(name)); }
};

class AttributeBox : public AttributeBarTest, public ::testing::WithParamInterface<BoxCase>
{
};

TEST_P(AttributeBox, ShowsItsHoverTextAndItsValuesWhole)
{
    QLineEdit *edit = box(GetParam().box);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toolTip(), QString::fromUtf16(GetParam().toolTip));

    const QString value = QString::fromUtf16(GetParam().longValue);
    edit->setText(value);
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(value), textRoom(*edit)) << "the value is cut";
}

INSTANTIATE_TEST_SUITE_P(Boxes, AttributeBox, ::testing::ValuesIn(boxCases));

TEST_F(AttributeBarTest, SymbolBarListsUseTheBarsTextSize)
{
    const int boxPoints = mainBoxes(*window).txt編號->font().pointSize();
    for (QComboBox *combo : window->findChildren<QComboBox *>()) {
        EXPECT_EQ(combo->font().pointSize(), boxPoints) << combo->objectName();
        EXPECT_EQ(combo->view()->font().pointSize(), boxPoints) << combo->objectName();
    }
}

} // namespace
