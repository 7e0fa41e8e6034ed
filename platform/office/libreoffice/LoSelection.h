#pragma once

#include "office/Selection.h"

#include <com/sun/star/frame/XController.hpp>

#include <memory>

namespace office::libreoffice {

class LoTextRange;

// The selection of a document's view: the text under the view cursor in
// Writer, the text being edited in a shape in Impress; Calc has no text
// selection (its symbol goes into the active cell).
class LoSelection : public Selection {
public:
    explicit LoSelection(css::uno::Reference<css::frame::XController> controller);

    SelectionType Type() const override;
    std::shared_ptr<TextRange> Range() override;
    void CollapseToEnd() override;
    // In Impress the caret in a shape's text is not part of the view's
    // selection (only a selected stretch is): there the office types the
    // text itself, as its special-character command does, which does
    // nothing unless a shape's text is being edited.
    void TypeText(const QString& text) override;
    // Lets go of the text last taken from the selection.
    void forget() { last_.reset(); }

private:
    css::uno::Reference<css::frame::XController> controller_;
    std::shared_ptr<LoTextRange> last_;
};

} // namespace office::libreoffice
