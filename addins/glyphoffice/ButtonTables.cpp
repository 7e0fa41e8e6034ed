/*
 * Describes, per host and per control, how the add-in's Tools items and symbol toolbar buttons are
 * made. A table of four host rows (Word, Excel, PowerPoint, FrontPage) holds each host's on-action
 * text and three conversion flags, and a host is looked up by a linear search over it. Fixed
 * arrays give the five Tools items and nine operator buttons, whose order sets their 1-based
 * numbers and the order of the tag lists. The hidden state and caption of a Tools item come from
 * its host's row, falling back to the item table.
 */
#include "ButtonTables.h"

#include "CompositionSymbols.h"

#include <algorithm>

namespace glyphoffice {

using namespace compositionSymbols;

namespace {

// Made at the first call, after the texts.
const std::array<HostControls, 4>& hosts()
{
    using office::HostKind;
    // A function-local static, so it is built once, on the first call, and the span from
    // hostControls stays valid for the program's life.
    static const std::array<HostControls, 4> table = {{
        {HostKind::Word, QStringLiteral("!<GlyphOfficeAddin.ConnectWord>"), /*convertsToGlyphs*/ true,
         /*convertsPictures*/ true, /*previewsPictures*/ true},
        {HostKind::Excel, QStringLiteral("!<glyphofficeaddin.ConnectExcel>"), /*convertsToGlyphs*/ true,
         /*convertsPictures*/ false, /*previewsPictures*/ true},
        {HostKind::PowerPoint, QStringLiteral("!<glyphofficeaddin.ConnectPowerPoint>"), /*convertsToGlyphs*/ true,
         /*convertsPictures*/ false, /*previewsPictures*/ true},
        {HostKind::FrontPage, QStringLiteral("!<glyphofficeaddin.ConnectFrontPage>"), /*convertsToGlyphs*/ false,
         /*convertsPictures*/ true, /*previewsPictures*/ false},
    }};
    return table;
}

} // namespace

std::span<const HostControls> hostControls()
{
    return hosts();
}

const HostControls* controlsIn(office::HostKind host)
{
    const auto& rows = hosts();
    // The first row whose host matches wins; HostKind::Other or any unlisted host gives null.
    const auto row = std::find_if(rows.begin(), rows.end(), [host](const auto& row) { return row.host == host; });
    return row == rows.end() ? nullptr : &*row;
}

// Position here is the item number minus one: toolItemCaption indexes with index - 1, and the tag
// lists follow this order.
const std::array<ToolItem, 5> ToolItems = {{
    {QStringLiteral("構字式轉成字形☆(預覽)"), QStringLiteral("gkpToolExpToGlyph")},
    {QStringLiteral("構字式轉成圖片★(預覽)"), QStringLiteral("gkpToolExpToImg")},
    {QStringLiteral("圖片轉成構字式"), QStringLiteral("gkpToolImgToExp")},
    {QStringLiteral("GlyphAtlas..."), QStringLiteral("gkpToolGlyfInteface")},
    {QStringLiteral("GlyphAtlas說明..."), QStringLiteral("gkpToolGlyfHelp")},
}};

const QString FrontPageImageCaption = QStringLiteral("構字式轉成圖片");

const std::array<OperatorButton, 9> OperatorButtons = {{
    {QChar(kind1Operator), QStringLiteral("gkpOperatorH")},
    {QChar(kind2Operator), QStringLiteral("gkpOperatorV")},
    {QChar(kind3Operator), QStringLiteral("gkpOperatorC")},
    {QChar(openingBracket), QStringLiteral("gkpOperatorS")},
    {QChar(closingBracket), QStringLiteral("gkpOperatorE")},
    {QChar(twoSideBySide), QStringLiteral("gkpOperator2H")},
    {QChar(twoStacked), QStringLiteral("gkpOperator2V")},
    {QChar(threeTriangle), QStringLiteral("gkpOperator3D")},
    {QChar(fourSquare), QStringLiteral("gkpOperator4D")},
}};

// The tag order matches the item order, so indexOf(tag) + 1 is the item number a bound control
// belongs to.
QStringList toolTags()
{
    QStringList tags;
    for (const auto& item : ToolItems)
        tags << item.tag;
    return tags;
}

QStringList operatorTags()
{
    QStringList tags;
    for (const auto& button : OperatorButtons)
        tags << button.tag;
    return tags;
}

QString onActionText(office::HostKind host)
{
    const HostControls* row = controlsIn(host);
    return row ? row->onAction : QString();
}

bool toolItemHidden(office::HostKind host, int index)
{
    const HostControls* row = controlsIn(host);
    if (!row)
        return false;
    // Example: FrontPage has convertsToGlyphs false, so item 1 is added hidden there; Excel has
    // convertsPictures false, so items 2 and 3 are hidden there. Items 4 and 5 are never hidden.
    if (index == 1)
        return !row->convertsToGlyphs;
    if (index == 2 || index == 3)
        return !row->convertsPictures;
    return false;
}

QString toolItemCaption(office::HostKind host, int index)
{
    const HostControls* row = controlsIn(host);
    // Only item 2 changes its caption: in FrontPage (previewsPictures false) it becomes
    // FrontPageImageCaption. A host without a row keeps the table caption. `index` must be 1 to 5,
    // since it is not checked before indexing.
    if (index == 2 && row && !row->previewsPictures)
        return FrontPageImageCaption;
    return ToolItems[index - 1].caption;
}

} // namespace glyphoffice
