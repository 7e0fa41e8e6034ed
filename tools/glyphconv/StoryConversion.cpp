#include "StoryConversion.h"

#include "CodeMapping.h"
#include "office/Story.h"
#include "office/TextRange.h"

namespace {

// The system's component and missing-character codes (the Big5
// user-defined rows).
bool isPrivateUseCode(QChar c)
{
    return c.unicode() >= 0xE000 && c.unicode() <= 0xF848;
}

} // namespace

void convertStory(office::Story &story, CodeMapping &mapping, const std::function<bool(int end)> &afterEach)
{
    const QString text = story.Text();
    int shift = 0; // length added before the current place by replacements
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isPrivateUseCode(text[i]))
            continue;
        const int start = int(i) + shift;
        int end = start + 1;
        if (const auto formula = mapping.formulaFor(QString(text[i]))) {
            // A host whose positions drift from its text (around tables)
            // must not have a neighbour replaced.
            const auto range = story.Range(start, end);
            if (range->Text() == text[i]) {
                range->SetText(*formula);
                end = start + int(formula->size());
                shift += int(formula->size()) - 1;
            }
        }
        if (!afterEach(end))
            return;
    }
}
