#include "ButtonTables.h"

#include "CompositionSymbols.h"

namespace glyphoffice {

using namespace compositionSymbols;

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
    const office::HostDescription* row = office::hostDescription(host);
    return row ? row->glyphOfficeAction : QString();
}

bool toolItemHidden(office::HostKind host, int index)
{
    const office::HostDescription* row = office::hostDescription(host);
    if (!row)
        return false;
    if (index == 1)
        return !row->convertsToGlyphs;
    if (index == 2 || index == 3)
        return !row->convertsPictures;
    return false;
}

QString toolItemCaption(office::HostKind host, int index)
{
    const office::HostDescription* row = office::hostDescription(host);
    if (index == 2 && row && !row->previewsPictures)
        return FrontPageImageCaption;
    return ToolItems[index - 1].caption;
}

} // namespace glyphoffice
