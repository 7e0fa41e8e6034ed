#pragma once

#include "TextRange.h"

#include <memory>

namespace office {

// What the user has selected in a window.
enum class SelectionType { None = 0, Slides = 1, Shapes = 2, Text = 3 };

class Selection {
public:
    virtual ~Selection() = default;

    virtual SelectionType Type() const = 0;
    // The selected text, or the insertion point; null unless Type() is Text.
    virtual std::shared_ptr<TextRange> Range() = 0;
    // Moves the selection to the end of what it covers (the caret after it).
    virtual void CollapseToEnd() = 0;
    // Types the text over the selected text or at the insertion point and
    // leaves the caret after it; nothing where no text is selected.
    virtual void TypeText(const QString& text)
    {
        if (Type() != SelectionType::Text)
            return;
        Range()->SetText(text);
        CollapseToEnd();
    }
};

} // namespace office
