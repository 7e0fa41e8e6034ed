#include "StandardProcedures.h"

#include "ExcelAddin.h"
#include "FrontPageAddin.h"
#include "PowerPointAddin.h"
#include "office/Application.h"

namespace glyphoffice {

AddinProcedures standardProcedures(const MainProgram& mainProgram, ConversionEnvironment environment)
{
    AddinProcedures procedures = inOfficeProcedures(mainProgram);
    HostProcedures& wordHost = procedures.hosts[office::HostKind::Word];
    const auto word = std::make_shared<WordAddin>(environment);
    wordHost.ConvertExpToGlyph = [word](office::Application& application) { word->ConvertExpToGlyph(application); };
    wordHost.ConvertExpToImg = [word](office::Application& application) { word->ConvertExpToImg(application); };
    wordHost.ConvertImgToExp = [word](office::Application& application) { word->ConvertImgToExp(application); };
    const auto excel = std::make_shared<ExcelAddin>(environment);
    procedures.hosts[office::HostKind::Excel].ConvertExpToGlyph = [excel](office::Application& application) {
        excel->ConvertExpToGlyph(application);
    };
    const auto powerPoint = std::make_shared<PowerPointAddin>(environment);
    procedures.hosts[office::HostKind::PowerPoint].ConvertExpToGlyph = [powerPoint](office::Application& application) {
        powerPoint->ConvertExpToGlyph(application);
    };
    HostProcedures& frontPageHost = procedures.hosts[office::HostKind::FrontPage];
    const auto frontPage = std::make_shared<FrontPageAddin>(environment);
    frontPageHost.ConvertExpToImg = [frontPage](office::Application& application) { frontPage->ConvertExpToImg(application); };
    frontPageHost.ConvertImgToExp = [frontPage](office::Application& application) { frontPage->ConvertImgToExp(application); };
    return procedures;
}

} // namespace glyphoffice
