#include "StandardProcedures.h"

#include "ButtonTables.h"
#include "ExcelAddin.h"
#include "PowerPointAddin.h"
#include "FrontPageAddin.h"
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

} // namespace

QChar operatorSymbol(int k)
{
    if (k < 1 || k > int(OperatorButtons.size()))
        return {};
    return OperatorButtons[k - 1].symbol;
}

AddinProcedures standardProcedures(const MainProgram& mainProgram, ConversionEnvironment environment)
{
    AddinProcedures procedures;
    for (HostProcedures* host : {&procedures.word, &procedures.excel, &procedures.powerPoint, &procedures.frontPage})
        host->InsertOperator = insertOperator;
    const auto word = std::make_shared<WordAddin>(environment);
    procedures.word.ConvertExpToGlyph = [word](office::Application& application) { word->ConvertExpToGlyph(application); };
    procedures.word.ConvertExpToImg = [word](office::Application& application) { word->ConvertExpToImg(application); };
    procedures.word.ConvertImgToExp = [word](office::Application& application) { word->ConvertImgToExp(application); };
    const auto excel = std::make_shared<ExcelAddin>(environment);
    procedures.excel.ConvertExpToGlyph = [excel](office::Application& application) { excel->ConvertExpToGlyph(application); };
    const auto powerPoint = std::make_shared<PowerPointAddin>(environment);
    procedures.powerPoint.ConvertExpToGlyph = [powerPoint](office::Application& application) {
        powerPoint->ConvertExpToGlyph(application);
    };
    const auto frontPage = std::make_shared<FrontPageAddin>(environment);
    procedures.frontPage.ConvertExpToImg = [frontPage](office::Application& application) { frontPage->ConvertExpToImg(application); };
    procedures.frontPage.ConvertImgToExp = [frontPage](office::Application& application) { frontPage->ConvertImgToExp(application); };
    procedures.startMainProgram = [mainProgram] { mainProgram.start(); };
    procedures.openHelp = [mainProgram] { mainProgram.openHelp(); };
    return procedures;
}

} // namespace glyphoffice
