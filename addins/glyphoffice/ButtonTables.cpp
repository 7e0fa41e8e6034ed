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
    switch (host) {
    case office::HostKind::Word:
        return QStringLiteral("!<GlyphOfficeAddin.ConnectWord>");
    case office::HostKind::Excel:
        return QStringLiteral("!<glyphofficeaddin.ConnectExcel>");
    case office::HostKind::PowerPoint:
        return QStringLiteral("!<glyphofficeaddin.ConnectPowerPoint>");
    case office::HostKind::FrontPage:
        return QStringLiteral("!<glyphofficeaddin.ConnectFrontPage>");
    case office::HostKind::Other:
        break;
    }
    return {};
}

bool toolItemHidden(office::HostKind host, int index)
{
    switch (host) {
    case office::HostKind::Excel:
    case office::HostKind::PowerPoint:
        return index == 2 || index == 3;
    case office::HostKind::FrontPage:
        return index == 1;
    default:
        return false;
    }
}

} // namespace glyphoffice
