/*
 * Adapts walkWordParts to a story callback: SelectedStories takes the first story of each step,
 * selects its content, visits it, and then asks the stop test.
 */
#include "WordStoryWalk.h"

#include "office/DocumentWalk.h"
#include "office/Story.h"
#include "office/TextRange.h"

namespace {

class SelectedStories : public office::PartVisitor {
public:
    SelectedStories(const std::function<void(office::Story &)> &visit, const std::function<bool()> &stopped)
        : m_visit(visit)
        , m_stopped(stopped)
    {
    }

    bool part(const office::PartsInStep &parts) override
    {
        office::Story *story = parts.front().get();
        // A step without a story is skipped and the walk goes on.
        if (!story)
            return true;
        story->Content()->Select();
        m_visit(*story);
        return !m_stopped();
    }

private:
    // Held by reference, which holds because the visitor lives only inside walkWordStories.
    const std::function<void(office::Story &)> &m_visit;
    const std::function<bool()> &m_stopped;
};

} // namespace

bool walkWordStories(office::TextDocument &document, const std::function<void(office::Story &)> &visit,
                     const std::function<bool()> &stopped)
{
    SelectedStories stories(visit, stopped);
    return office::walkWordParts({&document}, stories);
}
