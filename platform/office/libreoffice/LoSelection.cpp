/*
 * Reads and acts on a view's selection. A controller with a view cursor always yields text.
 * Otherwise the supplier's current selection decides between text, shapes and none. Range() wraps
 * the selection in a new story and keeps it as last_; CollapseToEnd() reuses that range, or calls
 * Range() to make one, to place the caret. TypeText() goes to the base class except where shapes
 * are selected without a view cursor; there it dispatches the office's symbol-insert command.
 */
#include "LoSelection.h"

#include "LoStory.h"
#include "LoTextRange.h"
#include "OfficeCalls.h"
#include "Uno.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/util/URL.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

namespace office::libreoffice {

using namespace css;


LoSelection::LoSelection(uno::Reference<frame::XController> controller) : controller_(std::move(controller)) {}

SelectionType LoSelection::Type() const
try {
    // A view cursor counts as a text selection even when nothing is marked.
    if (uno::Reference<text::XTextViewCursorSupplier>(controller_, uno::UNO_QUERY).is())
        return SelectionType::Text;
    uno::Reference<view::XSelectionSupplier> supplier(controller_, uno::UNO_QUERY);
    if (!supplier.is())
        return SelectionType::None;
    const uno::Any selected = supplier->getSelection();
    // While a shape's text is edited the view gives the edited text.
    if (uno::Reference<text::XTextRange>(selected, uno::UNO_QUERY).is())
        return SelectionType::Text;
    // Several shapes come as XShapes and a single one as XShape; both count as shapes.
    if (uno::Reference<drawing::XShapes>(selected, uno::UNO_QUERY).is() ||
        uno::Reference<drawing::XShape>(selected, uno::UNO_QUERY).is())
        return SelectionType::Shapes;
    return SelectionType::None;
} catch (...) { officeFailed(); }

std::shared_ptr<TextRange> LoSelection::Range()
try {
    uno::Reference<text::XTextRange> range;
    uno::Reference<frame::XModel> writer;
    // Only the view-cursor case passes the Writer model on, so its story shares that document's
    // edit count; a shape's edited text gets none.
    if (uno::Reference<text::XTextViewCursorSupplier> view(controller_, uno::UNO_QUERY); view.is()) {
        range.set(view->getViewCursor(), uno::UNO_QUERY);
        writer = controller_->getModel();
    } else if (uno::Reference<view::XSelectionSupplier> supplier(controller_, uno::UNO_QUERY); supplier.is())
        range.set(supplier->getSelection(), uno::UNO_QUERY);
    if (!range.is())
        return nullptr;
    // The story covers the whole text holding the selection, typed Other, with a selector on this
    // view.
    auto story = std::make_shared<LoStory>(range->getText(), StoryType::Other, LoStory::selectorFor(controller_),
                                           LoStory::FontName::Asian, writer);
    last_ = std::make_shared<LoTextRange>(story, range);
    return last_;
} catch (...) { officeFailed(); }

void LoSelection::CollapseToEnd()
try {
    // Without a kept range one is read from the view; if the view holds no text range, there is
    // nothing to collapse.
    if (!last_)
        Range();
    if (!last_)
        return;
    last_->cursor()->collapseToEnd();
    // With a view cursor the caret moves straight to the collapsed end; otherwise the collapsed
    // range becomes the view's selection.
    if (uno::Reference<text::XTextViewCursorSupplier> view(controller_, uno::UNO_QUERY); view.is())
        view->getViewCursor()->gotoRange(last_->cursor()->getEnd(), false);
    else
        last_->Select();
} catch (...) { officeFailed(); }

void LoSelection::TypeText(const QString& text)
try {
    if (uno::Reference<text::XTextViewCursorSupplier>(controller_, uno::UNO_QUERY).is() || Type() != SelectionType::Shapes) {
        Selection::TypeText(text);
        return;
    }
    officeCalls("typing into a shape", [&] {
        // Every part of the command URL is filled in by hand.
        util::URL command;
        command.Complete = command.Main = ".uno:InsertSymbol";
        command.Protocol = ".uno:";
        command.Path = "InsertSymbol";
        uno::Reference<frame::XDispatchProvider> frame(controller_->getFrame(), uno::UNO_QUERY_THROW);
        // An empty target name and zero search flags ask this frame itself; without a dispatch for
        // the command, the text is dropped.
        const auto dispatch = frame->queryDispatch(command, "", 0);
        if (!dispatch.is())
            return;
        uno::Sequence<beans::PropertyValue> arguments(1);
        arguments[0].Name = "Symbols";
        // The whole text goes in as one Symbols argument.
        arguments[0].Value <<= toOUString(text);
        dispatch->dispatch(command, arguments);
    });
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
