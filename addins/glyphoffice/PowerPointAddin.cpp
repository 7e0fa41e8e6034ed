#include "PowerPointAddin.h"

#include "ConvertedCopy.h"
#include "ConversionRun.h"
#include "RunStopped.h"
#include "ScanRangeConverter.h"
#include "ShapePairs.h"
#include "SkipOnFailure.h"
#include "office/Application.h"
#include "office/Presentation.h"

using namespace Qt::StringLiterals;

namespace {

// The copy's format and the extension that names it.
const QString copyFormat = office::PowerPointBinaryFormat;
const QString copyExtension = u".ppt"_s;

} // namespace

PowerPointAddin::PowerPointAddin(ConversionEnvironment environment)
    : environment(std::move(environment))
{
}

void PowerPointAddin::ConvertExpToGlyph(office::Application &application)
{
    const auto source = application.Active<office::Presentation>();
    if (!source)
        return;
    ConversionRun conversion(application, environment, ConversionRun::Screen::Updating);
    if (!conversion.openRoad(conversionTexts::formulasTitle))
        return;
    conversion.watch(*source);

    office::Window &sourceWindow = source->ActiveWindow();
    int viewType = office::PowerPointNormalView;
    int slide = 0;
    skipOnFailure([&] {
        viewType = sourceWindow.ViewType();
        if (viewType == office::PowerPointNormalView)
            slide = sourceWindow.SlideIndex();
    });
    if (!source->Saved())
        skipOnFailure([&] { source->Save(); });
    if (source->Path().isEmpty())
        return conversion.end(QString());

    const QString copyName = ConvertedCopy(source->Path(), source->Name(), u'☆', copyExtension);
    const auto copy = std::dynamic_pointer_cast<office::Presentation>(
        OpenConvertedCopy(application, *source, copyName, copyFormat));
    if (!copy)
        return conversion.fail(conversionTexts::noCopy.arg(copyName), conversionTexts::formulasTitle);

    conversion.watch(*copy);
    try {
        finishCopy(conversion, *source, *copy, viewType, slide);
    } catch (const RunStopped &) {
        conversion.stop(copy.get(), copyName, conversionTexts::formulasTitle);
    }
}

void PowerPointAddin::finishCopy(ConversionRun &conversion, office::Presentation &source, office::Presentation &copy,
                                 int viewType, int slide)
{
    office::Application &application = conversion.host();
    office::Window &sourceWindow = source.ActiveWindow();
    ScanRangeConverter converter(conversion.road(), ScanRangeConverter::FontScope::WholeValue);
    convertSlides(conversion, source, copy, converter, ReadCandidates(application));
    conversion.closeRoad();
    conversion.goOn();

    office::Window &copyWindow = copy.ActiveWindow();
    skipOnFailure([&] {
        if (copyWindow.ViewType() != viewType)
            copyWindow.SetViewType(viewType);
    });
    if (viewType == office::PowerPointNormalView && slide > 0) {
        skipOnFailure([&] { sourceWindow.GotoSlide(slide); });
        skipOnFailure([&] { copyWindow.GotoSlide(slide); });
    }
    skipOnFailure([&] {
        if (!source.Saved() || converter.sourceChanged())
            source.Save();
    });
    skipOnFailure([&] { copy.Save(); });
    conversion.finish(converter.leftCount());
}

DialogView PowerPointAddin::ReadCandidates(office::Application &application)
{
    return {[&application] { application.SetWaitCursor(false); }, [&application] { application.SetWaitCursor(true); }};
}

// Slide by slide, each top-level shape with the members of its groups to any
// depth: a text frame with text, or every cell of a table by rows.
void PowerPointAddin::convertSlides(const ConversionRun &conversion, office::Presentation &source,
                                    office::Presentation &copy, ScanRangeConverter &converter, const DialogView &view)
{
    std::vector<std::shared_ptr<office::Slide>> copySlides;
    std::vector<std::shared_ptr<office::Slide>> sourceSlides;
    skipOnFailure([&] {
        copySlides = copy.Slides();
        sourceSlides = source.Slides();
    });
    for (size_t s = 0; s < copySlides.size() && s < sourceSlides.size(); ++s) {
        Shapes copyShapes;
        Shapes sourceShapes;
        skipOnFailure([&] {
            copyShapes = copySlides[s]->Shapes();
            sourceShapes = sourceSlides[s]->Shapes();
        });
        for (size_t j = 0; j < copyShapes.size() && j < sourceShapes.size(); ++j) {
            std::vector<ShapePair> pairs;
            skipOnFailure([&] { pairs = ungroupedShapePairs({copyShapes[j]}, {sourceShapes[j]}); });
            for (const ShapePair &pair : pairs) {
                conversion.goOn();
                // Not a structured binding: clang 14 cannot capture one in a lambda.
                const auto &a = pair.first;
                const auto &b = pair.second;
                skipOnFailure([&] {
                    if (a->HasTextFrame()) {
                        if (a->HasText())
                            converter.ConvertRange(*a->TextFrame(), *b->TextFrame(), view);
                        return;
                    }
                    if (!a->HasTable())
                        return;
                    const auto copyTable = a->Table();
                    const auto sourceTable = b->Table();
                    const int rows = copyTable->Rows();
                    const int columns = copyTable->Columns();
                    for (int r = 1; r <= rows; ++r)
                        for (int c = 1; c <= columns; ++c)
                            skipOnFailure([&] {
                                conversion.goOn();
                                converter.ConvertRange(*copyTable->Cell(r, c), *sourceTable->Cell(r, c), view);
                            });
                });
            }
        }
    }
}
