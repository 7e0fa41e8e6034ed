/*
 * Holds the trigram bar's fixed data: the eight buttons in order, each with a caption character
 * and a tag, and a table from host kind to the on-action text that the buttons carry in that host.
 * onActionText reads this table.
 */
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

namespace {

// The on-action text of the bar's buttons in each host the add-in serves.
struct HostAction {
    office::HostKind host;
    const char* onAction;
};

// There are four rows, one per host. Each text names a connect entry for its host.
constexpr HostAction HostActions[] = {
    {office::HostKind::Word, "!<TrigramToolBar.ConnectWord>"},
    {office::HostKind::Excel, "!<TrigramToolBar.ConnectExcel>"},
    {office::HostKind::PowerPoint, "!<TrigramToolBar.ConnectPowerPoint>"},
    {office::HostKind::FrontPage, "!<TrigramToolBar.ConnectFrontPage>"},
};

} // namespace

QString onActionText(office::HostKind host)
{
    // A linear search in which the first row with a matching host wins, so a later row for the
    // same host is never reached.
    for (const HostAction& row : HostActions)
        if (row.host == host)
            return QString::fromLatin1(row.onAction);
    // A host kind that is not in the table gets an empty QString, and CreateButton sets that as
    // the new button's on-action.
    return {};
}

} // namespace trigrambar
