#pragma once

#include "LoStory.h"

namespace office::libreoffice {

// A story over a text that holds no table: a Calc cell's, an Impress shape's
// or table cell's, a Writer drawing shape's. Its text is read in one call, a
// range starts from a cursor at the text's start, and its ranges read and set
// fonts in few calls.
class LoFlatStory : public LoStory {
public:
    LoFlatStory(css::uno::Reference<css::text::XText> text, StoryType type, Selector select = {},
                FontName fontName = FontName::Asian);

    std::shared_ptr<TextRange> Range(int start, int end) override;
};

} // namespace office::libreoffice
