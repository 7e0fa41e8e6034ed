/*
 * Implements walkWordStories with a small Walk helper that holds references to the two callbacks.
 * Each helper method returns false as soon as stopped reports true. The && chains carry that false
 * upward, so no later part is visited.
 */
#include "WordStoryWalk.h"

#include "ShapeWalk.h"
#include "office/HeaderFooter.h"
#include "office/Section.h"
#include "office/TextDocument.h"
#include "office/TextRange.h"

#include <memory>
#include <vector>

namespace {

using office::HeaderFooterIndex;

class Walk
{
public:
    Walk(const std::function<void(office::Story &)> &visit, const std::function<bool()> &stopped)
        : m_visit(visit)
        , m_stopped(stopped)
    {
    }

    // False once stopped.
    bool story(const std::shared_ptr<office::Story> &story)
    {
        // A missing story counts as visited and does not ask stopped.
        if (!story)
            return true;
        story->Content()->Select();
        m_visit(*story);
        return !m_stopped();
    }

    bool stories(const std::vector<std::shared_ptr<office::Story>> &stories)
    {
        for (const auto &each : stories) {
            if (!story(each))
                return false;
        }
        return true;
    }

    bool shapes(const std::vector<std::shared_ptr<office::Shape>> &shapes)
    {
        for (const auto &shape : shapesInWalkOrder(shapes)) {
            // Shapes without text are skipped, and stopped is not asked for them.
            if (shape->HasText() && !story(shape->TextFrame()))
                return false;
        }
        return true;
    }

    bool headerAndFooter(office::Section &section, HeaderFooterIndex index)
    {
        const auto header = section.Header(index);
        const auto footer = section.Footer(index);
        // A missing header or footer is skipped. The footer is visited only when the header did
        // not stop the walk.
        return (!header || story(header->Range())) && (!footer || story(footer->Range()));
    }

private:
    // These are references, not copies, so a Walk must not outlive the callbacks; walkWordStories
    // keeps it only as a local.
    const std::function<void(office::Story &)> &m_visit;
    const std::function<bool()> &m_stopped;
};

} // namespace

bool walkWordStories(office::TextDocument &document, const std::function<void(office::Story &)> &visit,
                     const std::function<bool()> &stopped)
{
    Walk walk(visit, stopped);
    if (!walk.story(document.Content()) || !walk.stories(document.Footnotes()) || !walk.stories(document.Endnotes())
        || !walk.stories(document.Comments()) || !walk.shapes(document.Shapes()))
        return false;
    const std::vector<std::shared_ptr<office::Section>> sections = document.Sections();
    for (const auto &section : sections) {
        if (!walk.headerAndFooter(*section, HeaderFooterIndex::Primary))
            return false;
        if (section->DifferentFirstPageHeaderFooter() && !walk.headerAndFooter(*section, HeaderFooterIndex::FirstPage))
            return false;
        if (section->OddAndEvenPagesHeaderFooter() && !walk.headerAndFooter(*section, HeaderFooterIndex::EvenPages))
            return false;
    }
    // With no sections there are no header shapes to walk, so the walk is complete.
    if (sections.empty())
        return true;
    // Only the first section's primary header supplies the shapes, so their frames are walked once
    // rather than once per section.
    const auto firstHeader = sections.front()->Header(HeaderFooterIndex::Primary);
    return !firstHeader || walk.shapes(firstHeader->Shapes());
}
