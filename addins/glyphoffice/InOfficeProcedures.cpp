/*
 * Builds the add-in's in-process procedures: every host types toolbar symbols at its selection,
 * each conversion item a host has only shows a not-available message captioned with that item, and
 * items 4 and 5 go to the main program.
 */
#include "InOfficeProcedures.h"

#include "ButtonTables.h"
#include "common/InsertAtSelection.h"
#include "office/Application.h"

namespace glyphoffice {

namespace {

void insertOperator(office::Application& application, int k)
{
    const QChar symbol = operatorSymbol(k);
    // An out-of-range k gives a null symbol, so nothing is typed.
    if (!symbol.isNull())
        addins::insertAtSelection(application, symbol);
}

std::function<void(office::Application&)> notAvailable(int toolItem)
{
    return [toolItem](office::Application& application) {
        // toolItem 1 to 3 picks caption 0 to 2.
        application.MessageBox(QStringLiteral("這項轉換目前還不能使用。"), ToolItems[toolItem - 1].caption);
    };
}

} // namespace

QChar operatorSymbol(int k)
{
    if (k < 1 || k > int(OperatorButtons.size()))
        return {};
    return OperatorButtons[k - 1].symbol;
}

AddinProcedures inOfficeProcedures(const MainProgram& mainProgram)
{
    AddinProcedures procedures;
    for (HostProcedures* host : {&procedures.word, &procedures.excel, &procedures.powerPoint, &procedures.frontPage})
        host->InsertOperator = insertOperator;
    procedures.word.ConvertExpToGlyph = notAvailable(1);
    procedures.word.ConvertExpToImg = notAvailable(2);
    procedures.word.ConvertImgToExp = notAvailable(3);
    procedures.excel.ConvertExpToGlyph = notAvailable(1);
    procedures.powerPoint.ConvertExpToGlyph = notAvailable(1);
    procedures.frontPage.ConvertExpToImg = notAvailable(2);
    procedures.frontPage.ConvertImgToExp = notAvailable(3);
    // The lambdas copy mainProgram, so the procedures do not depend on the caller's object.
    procedures.startMainProgram = [mainProgram] { mainProgram.start(); };
    procedures.openHelp = [mainProgram] { mainProgram.openHelp(); };
    return procedures;
}

} // namespace glyphoffice
