/*
 * Keeps one table of hosts as a function-local static and looks rows up by kind or by application
 * name with a linear scan. Lookups return pointers into the static table, which stays for the
 * program's life, or null when no row matches. hostKindOf reads the kind from the row found by
 * name.
 */
#include "HostTable.h"

#include <algorithm>
#include <array>

namespace office {

namespace {

// Made at the first call, after the host names.
const std::array<HostDescription, 4>& hosts()
{
    static const std::array<HostDescription, 4> table = {{
        {HostKind::Word, WordHostName, SymbolInput::TypedAtSelection, TextWalk::WordParts},
        {HostKind::Excel, ExcelHostName, SymbolInput::PastedIntoCell, TextWalk::SheetCells},
        {HostKind::PowerPoint, PowerPointHostName, SymbolInput::TypedAtSelection, TextWalk::SlideParts},
        {HostKind::FrontPage, FrontPageHostName, SymbolInput::TypedAtSelection, TextWalk::PageText},
    }};
    return table;
}

} // namespace

std::span<const HostDescription> hostTable()
{
    return hosts();
}

const HostDescription* hostDescription(HostKind host)
{
    const auto& rows = hosts();
    const auto row = std::find_if(rows.begin(), rows.end(), [host](const auto& row) { return row.kind == host; });
    // Other has no row, so it gives null.
    return row == rows.end() ? nullptr : &*row;
}

const HostDescription* hostNamed(const QString& applicationName)
{
    const auto& rows = hosts();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&applicationName](const auto& row) { return row.name == applicationName; });
    return row == rows.end() ? nullptr : &*row;
}

HostKind hostKindOf(const QString& applicationName)
{
    const HostDescription* row = hostNamed(applicationName);
    // Any name without a row is Other.
    return row ? row->kind : HostKind::Other;
}

} // namespace office
