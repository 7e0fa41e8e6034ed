#include "ExcelAddin.h"

#include "CompositionSymbols.h"
#include "ConvertedCopy.h"
#include "FormulaResolver.h"
#include "ConversionRun.h"
#include "RunStopped.h"
#include "CellAndFrameConverter.h"
#include "SkipOnFailure.h"
#include "office/Application.h"
#include "office/Cell.h"
#include "office/DocumentWalk.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

#include <functional>

using namespace Qt::StringLiterals;

using namespace compositionSymbols;

const std::array<QChar, 12> ExcelAddin::CompositionSymbolList = {
    QChar(kind1Operator), QChar(kind2Operator), QChar(kind3Operator),  QChar(openingBracket),
    QChar(twoSideBySide), QChar(twoStacked),    QChar(threeTriangle),  QChar(fourSquare),
    QChar(threeStacked),  QChar(threeSideBySide), QChar(fourStacked),  QChar(fourSideBySide)};

namespace {

// The copy's extension names the format it is written in, the source's.
QString copyExtension(const office::Workbook &source)
{
    const QString format = source.SaveFormat();
    if (format == office::ExcelOpenXmlFormat)
        return u".xlsx"_s;
    if (format == u"calc8"_s)
        return u".ods"_s;
    return u".xls"_s;
}

// Each cell found in the copy is converted with the cell at its address in
// the source; each sheet of the copy is then protected.
class CellPairs : public SkippingSteps<office::SheetCellVisitor> {
public:
    using CellView = std::function<DialogView(office::Cell &)>;

    CellPairs(const ConversionRun &conversion, CellAndFrameConverter &converter, CellView view)
        : m_conversion(conversion)
        , m_converter(converter)
        , m_view(std::move(view))
    {
    }

    bool cell(const office::CellsInStep &cells) override
    {
        m_conversion.goOn();
        if (cells[1])
            m_converter.ConvertRange(*cells[0]->Characters(), *cells[1]->Characters(),
                                     m_view(*cells[0]));
        return true;
    }

    void sheetDone(office::Worksheet &sheet) override
    {
        skipOnFailure([&] { sheet.ProtectUserInterfaceOnly(); });
    }

private:
    const ConversionRun &m_conversion;
    CellAndFrameConverter &m_converter;
    CellView m_view;
};

} // namespace

ExcelAddin::ExcelAddin(ConversionEnvironment environment, CandidateStep step)
    : environment(std::move(environment))
    , step(step)
{
}

// A sheet protected in any way, or no sheet to ask, refuses the command.
bool ExcelAddin::refusedAsProtected(office::Application &application)
{
    bool refused = true;
    skipOnFailure([&] {
        const auto workbook = application.Active<office::Workbook>();
        refused = !workbook || workbook->ActiveSheet()->ProtectionMode();
    });
    if (refused)
        application.MessageBox(conversionTexts::protectedFormulas, conversionTexts::formulasTitle);
    return refused;
}

void ExcelAddin::ConvertExpToGlyph(office::Application &application)
{
    if (refusedAsProtected(application))
        return;
    const auto source = application.Active<office::Workbook>();
    ConversionRun conversion(application, environment, ConversionRun::Screen::Frozen);
    if (!conversion.openResolver(conversionTexts::formulasTitle))
        return;
    conversion.watch(*source);
    if (!source->Saved())
        skipOnFailure([&] { source->Save(); });
    if (source->Path().isEmpty())
        return conversion.end(QString());

    const ConvertedCopyFile made =
        OpenConvertedCopy(application, *source, u'☆', copyExtension(*source), source->SaveFormat());
    const QString &copyName = made.name;
    const auto copy = std::dynamic_pointer_cast<office::Workbook>(made.document);
    if (!copy)
        return conversion.fail(NoCopyMessage(made), conversionTexts::formulasTitle);

    conversion.watch(*copy);
    try {
        CellAndFrameConverter converter(conversion.resolver(), CellAndFrameConverter::FontScope::FirstCharacter);
        convertSheets(conversion, *source, *copy, converter);
        conversion.closeResolver();
        conversion.goOn();
        skipOnFailure([&] {
            if (!source->Saved() || converter.sourceChanged())
                source->Save();
        });
        skipOnFailure([&] { copy->Save(); });
        conversion.finish(converter.leftFormulas());
    } catch (const RunStopped &) {
        conversion.stop(copy.get(), copyName, conversionTexts::formulasTitle);
    }
}

DialogView ExcelAddin::ReadCandidates(office::Application &application, office::Cell &cell) const
{
    return candidateView(step, &application,
                         {[&cell] { cell.Activate(); }, {}});
}

// Each sheet that holds a value is searched for each symbol in turn; the
// cells found are converted in the order of a search that starts after the
// first cell found and comes round to it last. Every sheet is then protected.
void ExcelAddin::convertSheets(ConversionRun &conversion, office::Workbook &source, office::Workbook &copy,
                               CellAndFrameConverter &converter)
{
    office::Application &application = conversion.host();
    CellPairs pairs(conversion, converter,
                    [this, &application](office::Cell &cell) { return ReadCandidates(application, cell); });
    office::walkSheetCells({&copy, &source}, CompositionSymbolList, pairs);
}
