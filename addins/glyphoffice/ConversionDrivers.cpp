/*
 * Maps each host to its candidate step and to the conversion commands its driver runs. A constant
 * table holds one row per host, each with a function that builds that host's driver object and
 * stores its commands in a HostProcedures. The commands of one build all capture the same driver
 * through a shared_ptr, so it lives as long as any copy of them. driverOf finds a row by a linear
 * search and throws for a host without one; conversionCommands runs a row's builder on a fresh
 * HostProcedures.
 */
#include "ConversionDrivers.h"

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
using office::HostKind;

void addWordCommands(HostProcedures &host, const HostDriver &row, const ConversionEnvironment &environment)
{
    // Word gets all three conversions; each lambda holds the same WordAddin.
    const auto word = std::make_shared<WordAddin>(environment, row.candidateStep);
    host.ConvertExpToGlyph = [word](Application &application) { word->ConvertExpToGlyph(application); };
    host.ConvertExpToImg = [word](Application &application) { word->ConvertExpToImg(application); };
    host.ConvertImgToExp = [word](Application &application) { word->ConvertImgToExp(application); };
}

void addSlideCommands(HostProcedures &host, const HostDriver &row, const ConversionEnvironment &environment)
{
    const auto powerPoint = std::make_shared<PowerPointAddin>(environment, row.candidateStep);
    // PowerPoint, like Excel below, gets only the formula-to-glyph command; the other procedures
    // stay as HostProcedures leaves them.
    host.ConvertExpToGlyph = [powerPoint](Application &application) { powerPoint->ConvertExpToGlyph(application); };
}

void addSheetCommands(HostProcedures &host, const HostDriver &row, const ConversionEnvironment &environment)
{
    const auto excel = std::make_shared<ExcelAddin>(environment, row.candidateStep);
    host.ConvertExpToGlyph = [excel](Application &application) { excel->ConvertExpToGlyph(application); };
}

void addPageCommands(HostProcedures &host, const HostDriver &row, const ConversionEnvironment &environment)
{
    // FrontPage gets the two picture conversions and no formula-to-glyph command, matching its
    // convertsToGlyphs false in the control table.
    const auto frontPage = std::make_shared<FrontPageAddin>(environment, row.candidateStep);
    host.ConvertExpToImg = [frontPage](Application &application) { frontPage->ConvertExpToImg(application); };
    host.ConvertImgToExp = [frontPage](Application &application) { frontPage->ConvertImgToExp(application); };
}

// Columns: the host; the candidate step (normal pointer, screen shown, how
// the formula is shown); the commands.
constexpr std::array<HostDriver, 4> drivers = {{
    {HostKind::Word, {true, true, FormulaShown::Selected}, addWordCommands},
    {HostKind::Excel, {true, true, FormulaShown::Activated}, addSheetCommands},
    {HostKind::PowerPoint, {true, false, FormulaShown::NotShown}, addSlideCommands},
    {HostKind::FrontPage, {false, false, FormulaShown::Selected}, addPageCommands},
}};

} // namespace

std::span<const HostDriver> hostDrivers()
{
    // The rows follow the host table's order: Word, Excel, PowerPoint, FrontPage.
    return drivers;
}

const HostDriver &driverOf(HostKind host)
{
    // HostKind::Other, or any host without a row, reaches the throw.
    const auto row = std::find_if(drivers.begin(), drivers.end(), [host](const auto &row) { return row.host == host; });
    if (row == drivers.end())
        throw std::logic_error("no driver for the host");
    return *row;
}

HostProcedures conversionCommands(const HostDriver &driver, const ConversionEnvironment &environment)
{
    HostProcedures commands;
    // The row is passed as itself, so the driver built reads its candidate step from it; each call
    // builds a new, separate driver.
    driver.addCommands(commands, driver, environment);
    return commands;
}

} // namespace glyphoffice
