/*
 * Converts the formulas of the active presentation into a copy: the source is saved first, a copy
 * named with '☆' is written as .ppt and opened, and every text frame and table cell of the copy is
 * converted alongside its twin in the source. After converting, the resolver is closed, the copy's
 * window takes the source's view and slide, both files are saved and the run finishes with the
 * count of left formulas. A RunStopped raised during the copy's work stops the run with the copy.
 */
#include "PowerPointAddin.h"

#include "ConvertedCopy.h"
#include "ConversionRun.h"
#include "RunStopped.h"
#include "CellAndFrameConverter.h"
#include "SkipOnFailure.h"
#include "office/Application.h"
#include "office/DocumentWalk.h"
#include "office/Presentation.h"

using namespace Qt::StringLiterals;

namespace {

// The copy's format and the extension that names it.
const QString copyFormat = office::PowerPointBinaryFormat;
const QString copyExtension = u".ppt"_s;

// Each text frame and table cell of the copy is converted with its like in
// the source.
class SlidePairs : public SkippingSteps<office::SlidePartVisitor> {
public:
    SlidePairs(const ConversionRun &conversion, CellAndFrameConverter &converter, const DialogView &view)
        : m_conversion(conversion)
        , m_converter(converter)
        , m_view(view)
    {
    }

    bool shapeBegins() override
    {
        m_conversion.goOn();
        return true;
    }

    bool part(const office::PartsInStep &parts) override
    {
        // walkSlideParts gets {copy, source}, so parts[0] is the copy's part and parts[1] the
        // source's.
        m_converter.ConvertRange(*parts[0], *parts[1], m_view);
        return true;
    }

    bool tableCell(const office::PartsInStep &cells) override
    {
        // Each cell passes through goOn like each shape does.
        m_conversion.goOn();
        return part(cells);
    }

private:
    const ConversionRun &m_conversion;
    CellAndFrameConverter &m_converter;
    const DialogView &m_view;
};

} // namespace

PowerPointAddin::PowerPointAddin(ConversionEnvironment environment, CandidateStep step)
    : environment(std::move(environment))
    , step(step)
{
}

void PowerPointAddin::ConvertExpToGlyph(office::Application &application)
{
    const auto source = application.Active<office::Presentation>();
    // No active presentation: nothing happens and nothing is shown.
    if (!source)
        return;
    ConversionRun conversion(application, environment, ConversionRun::Screen::Updating);
    if (!conversion.openResolver(conversionTexts::formulasTitle))
        return;
    conversion.watch(*source);

    office::Window &sourceWindow = source->ActiveWindow();
    int viewType = office::PowerPointNormalView;
    int slide = 0;
    // If reading the window fails the defaults stay: normal view and slide 0, which later skips
    // the slide jump.
    skipOnFailure([&] {
        viewType = sourceWindow.ViewType();
        if (viewType == office::PowerPointNormalView)
            slide = sourceWindow.SlideIndex();
    });
    if (!source->Saved())
        skipOnFailure([&] { source->Save(); });
    // A presentation still without a path, as when the save was skipped, ends the run with an
    // empty message before any copy is made.
    if (source->Path().isEmpty())
        return conversion.end(QString());

    const ConvertedCopyFile made = OpenConvertedCopy(application, *source, u'☆', copyExtension, copyFormat);
    const QString &copyName = made.name;
    const auto copy = std::dynamic_pointer_cast<office::Presentation>(made.document);
    if (!copy)
        return conversion.fail(NoCopyMessage(made), conversionTexts::formulasTitle);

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
    CellAndFrameConverter converter(conversion.resolver(), CellAndFrameConverter::FontScope::WholeValue);
    convertSlides(conversion, source, copy, converter, ReadCandidates(application));
    // The resolver is closed before the windows and files are touched.
    conversion.closeResolver();
    conversion.goOn();

    office::Window &copyWindow = copy.ActiveWindow();
    skipOnFailure([&] {
        if (copyWindow.ViewType() != viewType)
            copyWindow.SetViewType(viewType);
    });
    // Only the normal view has a slide to go back to; 0 means it was not read.
    if (viewType == office::PowerPointNormalView && slide > 0) {
        skipOnFailure([&] { sourceWindow.GotoSlide(slide); });
        skipOnFailure([&] { copyWindow.GotoSlide(slide); });
    }
    skipOnFailure([&] {
        // The source is saved when still unsaved or when the converter reports a change to it.
        if (!source.Saved() || converter.sourceChanged())
            source.Save();
    });
    skipOnFailure([&] { copy.Save(); });
    conversion.finish(converter.leftFormulas());
}

DialogView PowerPointAddin::ReadCandidates(office::Application &application) const
{
    return candidateView(step, &application, {});
}

// Slide by slide, each top-level shape with the members of its groups to any
// depth: a text frame with text, or every cell of a table by rows.
void PowerPointAddin::convertSlides(const ConversionRun &conversion, office::Presentation &source,
                                    office::Presentation &copy, CellAndFrameConverter &converter, const DialogView &view)
{
    SlidePairs pairs(conversion, converter, view);
    office::walkSlideParts({&copy, &source}, pairs);
}
