/*
 * Scans a story's text once and replaces each code in U+E000–U+F848 through the office range at
 * its current position.
 */
#include "PrivateUseCodes.h"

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

void rewritePrivateUseCodes(office::Story &story, const std::function<std::optional<QString>(QChar)> &replacement,
                            const std::function<bool(int end, bool written)> &afterEach)
{
    const QString text = story.Text();
    int shift = 0; // length added before the current place by replacements
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isPrivateUseCode(text[i]))
            continue;
        // shift maps an index in the text read at the start to the story's position now. For
        // example, once one code has become three characters, shift is 2, so the code at text
        // index 10 sits at 12.
        const int start = int(i) + shift;
        int end = start + 1;
        bool written = false;
        if (const std::optional<QString> newText = replacement(text[i])) {
            const auto range = story.Range(start, end);
            if (range->Text() == text[i]) {
                range->SetText(*newText);
                end = start + int(newText->size());
                shift += int(newText->size()) - 1;
                written = true;
            }
        }
        if (!afterEach(end, written))
            return;
    }
}
