/*
 * Drives one status indicator for the host's text. show() makes a new indicator when the frame
 * changes or none exists: from the factory given to holdIn() if there is one, else from the frame.
 * Otherwise show() only updates the text. clear() ends the indicator. The destructor calls clear()
 * only when no factory holds the line, so a held indicator keeps its last text.
 */
#include "LoStatusLine.h"

#include "OfficeCalls.h"
#include "Uno.h"

#include <com/sun/star/task/XStatusIndicatorFactory.hpp>

namespace office::libreoffice {

using namespace css;

LoStatusLine::~LoStatusLine()
{
    if (!lines_.is())
        clear();
}

void LoStatusLine::show(const uno::Reference<frame::XFrame>& frame, const QString& text)
try {
    try {
        if (frame != frame_ || !indicator_.is()) {
            // The previous frame's indicator is ended before the new one starts.
            clear();
            if (lines_.is()) {
                uno::Sequence<uno::Any> arguments(1);
                arguments[0] <<= frame;
                indicator_.set(lines_->createInstanceWithArguments(arguments), uno::UNO_QUERY);
            } else if (uno::Reference<task::XStatusIndicatorFactory> factory(frame, uno::UNO_QUERY); factory.is()) {
                indicator_ = factory->createStatusIndicator();
            }
            frame_ = frame;
            if (indicator_.is())
                indicator_->start(toOUString(text), 0);
        } else {
            indicator_->setText(toOUString(text));
        }
    } catch (const uno::Exception&) {
        // The window closed meanwhile: no bar to show the text in.
        indicator_.clear();
        frame_.clear();
    }
} catch (...) { officeFailed(); }

void LoStatusLine::clear()
try {
    if (indicator_.is()) {
        try {
            indicator_->end();
        } catch (const uno::Exception&) {
            // Gone with its window.
        }
    }
    indicator_.clear();
    frame_.clear();
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
