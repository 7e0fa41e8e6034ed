/*
 * Keeps one status text per frame on the office's side. createInstanceWithArguments records a new
 * HeldStatus in the map and closes the one it replaces. The line makes the frame's own indicator
 * on its first text and watches the window's keys and clicks, and the first one ends it. The map's
 * reference keeps the line alive after the program's bridge drops its own.
 */
#include "HeldStatus.h"

#include <com/sun/star/awt/XUserInputInterception.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/task/XStatusIndicatorFactory.hpp>

namespace addinextension {

using namespace css;

uno::Reference<uno::XInterface> HeldStatusLines::createInstance()
{
    throw lang::IllegalArgumentException("a status line needs its frame", static_cast<cppu::OWeakObject*>(this), 0);
}

uno::Reference<uno::XInterface> HeldStatusLines::createInstanceWithArguments(const uno::Sequence<uno::Any>& arguments)
{
    uno::Reference<frame::XFrame> frame;
    if (arguments.getLength() != 1 || !(arguments[0] >>= frame) || !frame.is())
        throw lang::IllegalArgumentException("a status line needs its frame", static_cast<cppu::OWeakObject*>(this), 0);
    rtl::Reference<HeldStatus> line(new HeldStatus(*this, frame));
    rtl::Reference<HeldStatus> earlier;
    {
        // Only the swap happens under the lock; the replaced line is closed after it, so calls
        // into the window never run with the mutex held.
        std::lock_guard lock(mutex_);
        rtl::Reference<HeldStatus>& held = lines_[frame];
        earlier = held;
        held = line;
    }
    // The frame's new status text takes the place of the one held there.
    if (earlier.is())
        earlier->close();
    return static_cast<task::XStatusIndicator*>(line.get());
}

void HeldStatusLines::forget(const HeldStatus* line)
{
    std::lock_guard lock(mutex_);
    // Matching by pointer removes the entry only while this line is still the one held for its
    // frame; a replaced line finds none.
    std::erase_if(lines_, [line](const auto& entry) { return entry.second.get() == line; });
}

HeldStatus::HeldStatus(HeldStatusLines& lines, uno::Reference<frame::XFrame> frame) : lines_(lines), frame_(std::move(frame)) {}

void HeldStatus::start(const rtl::OUString& text, sal_Int32)
{
    setText(text);
}

void HeldStatus::setText(const rtl::OUString& text)
{
    // Later texts reuse the indicator, so input handlers are added only once.
    if (indicator_.is()) {
        indicator_->setText(text);
        return;
    }
    const uno::Reference<task::XStatusIndicatorFactory> factory(frame_, uno::UNO_QUERY);
    if (!factory.is())
        return;
    indicator_ = factory->createStatusIndicator();
    if (!indicator_.is())
        return;
    indicator_->start(text, 0);
    watchInput(true);
}

void HeldStatus::end()
{
    // forget may drop the map's last reference; keep holds this object until end returns.
    rtl::Reference<HeldStatus> keep(this);
    close();
    lines_.forget(this);
}

void HeldStatus::close()
{
    if (!indicator_.is())
        return;
    watchInput(false);
    try {
        indicator_->end();
    } catch (const uno::Exception&) {
        // Gone with its window.
    }
    indicator_.clear();
}

sal_Bool HeldStatus::keyPressed(const awt::KeyEvent&)
{
    end();
    // Returning false lets the key go on to the window as usual.
    return false;
}

sal_Bool HeldStatus::mousePressed(const awt::MouseEvent&)
{
    end();
    return false;
}

void HeldStatus::watchInput(bool watch)
{
    try {
        const uno::Reference<awt::XUserInputInterception> input(frame_->getController(), uno::UNO_QUERY);
        if (!input.is())
            return;
        if (watch) {
            input->addKeyHandler(this);
            input->addMouseClickHandler(this);
        } else {
            input->removeKeyHandler(this);
            input->removeMouseClickHandler(this);
        }
    } catch (const uno::Exception&) {
        // The window closed: nothing to watch.
    }
}

} // namespace addinextension
