#include "StandardProcedures.h"

#include "ExcelAddin.h"
#include "FrontPageAddin.h"
#include "PowerPointAddin.h"
#include "office/Application.h"

namespace glyphoffice {

AddinProcedures standardProcedures(const MainProgram& mainProgram, ConversionEnvironment environment)
{
    AddinProcedures procedures = inOfficeProcedures(mainProgram);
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
    return procedures;
}

} // namespace glyphoffice
