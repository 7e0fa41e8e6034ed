#include "TrigramTable.h"

namespace trigrambar {

const std::array<TrigramButton, 8> TrigramButtons = {{
    {QChar(0xEDC7), QStringLiteral("乾")},
    {QChar(0xEDC6), QStringLiteral("兌")},
    {QChar(0xEDC5), QStringLiteral("離")},
    {QChar(0xEDC4), QStringLiteral("震")},
    {QChar(0xEDC3), QStringLiteral("巽")},
    {QChar(0xEDC2), QStringLiteral("坎")},
    {QChar(0xEDC1), QStringLiteral("艮")},
    {QChar(0xEDC0), QStringLiteral("坤")},
}};

QString onActionText(office::HostKind host)
{
    const office::HostDescription* row = office::hostDescription(host);
    return row ? row->trigramAction : QString();
}

} // namespace trigrambar
