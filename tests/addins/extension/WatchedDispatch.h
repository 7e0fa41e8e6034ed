/*
 * Sends a command URL to a frame through the frame's dispatch provider and registers itself as the
 * listener for the result, so the caller gets control back at once. The office calls
 * dispatchFinished, which sets the atomic flag that finished and finishes read. finishes checks
 * the flag every 10 ms until the flag is set or the deadline passes.
 */
#pragma once

#include "Uno.h"

#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XDispatchResultListener.hpp>
#include <com/sun/star/frame/XNotifyingDispatch.hpp>
#include <com/sun/star/util/URL.hpp>
#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include <atomic>
#include <chrono>
#include <thread>

// A command dispatched to a frame as a click dispatches it, returning at
// once, with a listener for what the office says when the command is done.
class WatchedDispatch : public cppu::WeakImplHelper1<css::frame::XDispatchResultListener> {
public:
    static rtl::Reference<WatchedDispatch> start(const css::uno::Reference<css::frame::XFrame> &frame, const QString &url)
    {
        css::util::URL command;
        command.Complete = office::libreoffice::toOUString(url);
        const css::uno::Reference<css::frame::XDispatchProvider> provider(frame, css::uno::UNO_QUERY_THROW);
        // The empty target and zero search flags ask the frame itself; UNO_QUERY_THROW throws when
        // there is no dispatch or it cannot notify, so start never returns an unwatched command.
        const css::uno::Reference<css::frame::XNotifyingDispatch> dispatch(provider->queryDispatch(command, "", 0),
                                                                           css::uno::UNO_QUERY_THROW);
        // The rtl::Reference counts this listener, so it lives as long as the office or the caller
        // holds it.
        rtl::Reference<WatchedDispatch> watch(new WatchedDispatch);
        dispatch->dispatchWithNotification(command, {}, css::uno::Reference<css::frame::XDispatchResultListener>(watch.get()));
        return watch;
    }

    bool finished() const { return finished_; }
    // Whether the command is done within the patience.
    bool finishes(std::chrono::seconds patience) const
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!finished_ && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The flag is read once more after the loop, so a command that finishes at the deadline
        // still counts as done.
        return finished_;
    }

    void SAL_CALL dispatchFinished(const css::frame::DispatchResultEvent &) override { finished_ = true; }
    void SAL_CALL disposing(const css::lang::EventObject &) override {}

private:
    // Atomic because the office may call dispatchFinished on another thread while a test thread
    // polls.
    std::atomic<bool> finished_ = false;
};
