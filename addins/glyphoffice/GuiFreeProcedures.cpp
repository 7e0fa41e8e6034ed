/*
 * Builds the add-in's procedure table with no GUI: each host row gets operator insertion, and its
 * conversion commands are handed to the outside runner as tool items 1 to 3 where the row allows
 * them.
 */
#include "GuiFreeProcedures.h"

#include "ButtonTables.h"
#include "common/InsertAtSelection.h"
#include "office/Application.h"

namespace glyphoffice {

namespace {

void insertOperator(office::Application& application, int k)
{
    const QChar symbol = operatorSymbol(k);
    if (!symbol.isNull())
        addins::insertAtSelection(application, symbol);
}

std::function<void(office::Application&)> outside(const OutsideRunner& runOutside, int toolItem)
{
    // Without a runner, the command stays an empty function.
    if (!runOutside)
        return {};
    return [runOutside, toolItem](office::Application& application) { runOutside(application, toolItem); };
}

} // namespace

QChar operatorSymbol(int k)
{
    // Operators are numbered from 1: k = 1 reads OperatorButtons[0]; any k outside the table gives
    // a null QChar, which insertOperator ignores.
    if (k < 1 || k > int(OperatorButtons.size()))
        return {};
    return OperatorButtons[k - 1].symbol;
}

AddinProcedures guiFreeProcedures(const MainProgram& mainProgram, const OutsideRunner& runOutside)
{
    AddinProcedures procedures;
    for (const HostControls& row : hostControls()) {
        HostProcedures& host = procedures.hosts[row.host];
        host.InsertOperator = insertOperator;
        if (row.convertsToGlyphs)
            host.ConvertExpToGlyph = outside(runOutside, 1);
        if (row.convertsPictures) {
            host.ConvertExpToImg = outside(runOutside, 2);
            host.ConvertImgToExp = outside(runOutside, 3);
        }
    }
    procedures.startMainProgram = [mainProgram] { mainProgram.start(); };
    procedures.openHelp = [mainProgram] { mainProgram.openHelp(); };
    return procedures;
}

} // namespace glyphoffice
