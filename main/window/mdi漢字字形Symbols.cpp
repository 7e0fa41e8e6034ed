// The glyph-set choice of the menu 字集 and the boxes of the symbol bar.
#include "mdi漢字字形.h"

#include "Database.h"
#include "Recordset.h"
#include "SharedState.h"

#include <QAction>
#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {

constexpr int maxStrokeCount = 99;

struct GlyphSetChoice {
    const char16_t *menuItem;
    const char16_t *scriptName;
};

// The nine items of the exclusive choice and the script each one sets.
constexpr GlyphSetChoice glyphSetChoices[] = {
    {u"mnu_常用字", u"楷書"},   {u"mnu_Big5", u"楷書"},     {u"mnu_簡化字總表", u"楷書"},
    {u"mnu_漢語大字典", u"楷書"}, {u"mnu_小篆", u"小篆"},     {u"mnu_金文", u"金文"},
    {u"mnu_甲骨文", u"甲骨文"},   {u"mnu_楚系文字", u"楚系文字"}, {u"mnu_楷書", u"楷書"},
};

} // namespace

void mdi漢字字形::chooseGlyphSet(const QString &menuItemName)
{
    QAction *chosen = menuItem(menuItemName);
    if (chosen->isChecked())
        return;
    QString scriptName;
    for (const GlyphSetChoice &choice : glyphSetChoices) {
        const QString name = QString::fromUtf16(choice.menuItem);
        menuItem(name)->setChecked(name == menuItemName);
        if (name == menuItemName)
            scriptName = QString::fromUtf16(choice.scriptName);
    }
    state.currentScriptName = scriptName;
}

void mdi漢字字形::fillStrokeCounts()
{
    cbo筆畫->addItem(u"1-99"_s, 0);
    for (int count = 1; count <= maxStrokeCount; ++count)
        cbo筆畫->addItem(QString::number(count), count);
}

void mdi漢字字形::cbo符號類型_Click()
{
    const qlonglong symbolClass = cbo符號類型->currentData().toLongLong();
    auto members = state.mainDatabase->OpenRecordset(
        u"SELECT 編號,字形 From 常用符號及部件 Where 類型 = ? ORDER BY 編號"_s, {symbolClass});
    cbo符號->clear();
    for (; !members->Eof(); members->MoveNext())
        cbo符號->addItem(members->Fields(u"字形"_s).toString());
    members->Close();
    if (cbo符號->count() > 0) {
        cbo符號->setCurrentIndex(0);
        cbo符號_Click();
    }
}

void mdi漢字字形::cbo符號_Click()
{
}

void mdi漢字字形::cbo筆畫_Click()
{
    if (cbo筆畫->currentIndex() < 0)
        cbo筆畫->setCurrentIndex(0);
    strokeCountFilter = cbo筆畫->currentData().toInt();
}

void mdi漢字字形::cbo首筆_Click()
{
    firstStrokeFilter = cbo首筆->currentData().toInt();
}
