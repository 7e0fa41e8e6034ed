#include "WordStoryWalk.h"

#include "office/DocumentWalk.h"
#include "office/Story.h"
#include "office/TextRange.h"

namespace {

class SelectedStories : public office::PartVisitor {
public:
    SelectedStories(const std::function<void(office::Story &)> &visit, const std::function<bool()> &stopped)
        : visit(visit)
        , stopped(stopped)
    {
    }

    bool part(const office::PartsInStep &parts) override
    {
        office::Story *story = parts.front().get();
        if (!story)
            return true;
        story->Content()->Select();
        visit(*story);
        return !stopped();
    }

private:
    const std::function<void(office::Story &)> &visit;
    const std::function<bool()> &stopped;
};

} // namespace

bool walkWordStories(office::TextDocument &document, const std::function<void(office::Story &)> &visit,
                     const std::function<bool()> &stopped)
{
    SelectedStories stories(visit, stopped);
    return office::walkWordParts({&document}, stories);
}
