/*
 * Maps each kind of document walk to its add-in driver: a fixed table row gives the walk, the
 * candidate step shown around the dialog, and a function that fills a host's conversion commands.
 * Each add function makes one add-in object and shares it, by shared pointer, among the lambdas it
 * installs, so that object lives as long as any of those commands. Lookups go through hostDrivers
 * for the whole table or driverOf for one walk.
 */
#include "HostDrivers.h"

#include "ExcelAddin.h"
#include "FrontPageAddin.h"
#include "PowerPointAddin.h"
#include "WordAddin.h"
#include "office/Application.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace glyphoffice {

namespace {

using office::Application;
using office::TextWalk;

void addWordCommands(HostProcedures &host, const ConversionEnvironment &environment)
{
    // Word gets all three conversion items, each running on this one object.
    const auto word = std::make_shared<WordAddin>(environment);
    host.ConvertExpToGlyph = [word](Application &application) { word->ConvertExpToGlyph(application); };
    host.ConvertExpToImg = [word](Application &application) { word->ConvertExpToImg(application); };
    host.ConvertImgToExp = [word](Application &application) { word->ConvertImgToExp(application); };
}

// Only item 1 is set; the other conversion members stay empty, which means the host lacks them.
void addSlideCommands(HostProcedures &host, const ConversionEnvironment &environment)
{
    const auto powerPoint = std::make_shared<PowerPointAddin>(environment);
    host.ConvertExpToGlyph = [powerPoint](Application &application) { powerPoint->ConvertExpToGlyph(application); };
}

void addSheetCommands(HostProcedures &host, const ConversionEnvironment &environment)
{
    const auto excel = std::make_shared<ExcelAddin>(environment);
    host.ConvertExpToGlyph = [excel](Application &application) { excel->ConvertExpToGlyph(application); };
}

void addPageCommands(HostProcedures &host, const ConversionEnvironment &environment)
{
    // FrontPage gets items 2 and 3 and no item 1.
    const auto frontPage = std::make_shared<FrontPageAddin>(environment);
    host.ConvertExpToImg = [frontPage](Application &application) { frontPage->ConvertExpToImg(application); };
    host.ConvertImgToExp = [frontPage](Application &application) { frontPage->ConvertImgToExp(application); };
}

// Columns: the walk; the candidate step (normal pointer, screen shown, how
// the formula is shown); the commands.
constexpr std::array<HostDriver, 4> drivers = {{
    {TextWalk::WordParts, {true, true, FormulaShown::Selected}, addWordCommands},
    {TextWalk::SlideParts, {true, false, FormulaShown::NotShown}, addSlideCommands},
    {TextWalk::SheetCells, {true, true, FormulaShown::Activated}, addSheetCommands},
    {TextWalk::PageText, {false, false, FormulaShown::Selected}, addPageCommands},
}};

} // namespace

std::span<const HostDriver> hostDrivers()
{
    return drivers;
}

const HostDriver &driverOf(TextWalk walk)
{
    // A linear search over the four rows; a walk with no row throws std::logic_error rather than
    // returning a default.
    const auto row = std::find_if(drivers.begin(), drivers.end(), [walk](const auto &row) { return row.walk == walk; });
    if (row == drivers.end())
        throw std::logic_error("no driver for the walk");
    return *row;
}

} // namespace glyphoffice
