#pragma once

#include <com/sun/star/bridge/XInstanceProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include "HeldStatus.h"

#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include <map>
#include <mutex>

namespace addinextension {

// What a program of ours gets over its bridge to the office: the component
// context under "StarOffice.ComponentContext", the status lines held on the
// office's side under "StatusLines" (HeldStatusLines), and the frame of a
// command under the one-time name the command offered it with, so that the
// program needs no search and works on untitled documents too.
class FrameOffers : public cppu::WeakImplHelper1<css::bridge::XInstanceProvider> {
public:
    explicit FrameOffers(css::uno::Reference<css::uno::XComponentContext> context);

    // Offers the frame under a new name, which is good for one request.
    rtl::OUString offer(const css::uno::Reference<css::frame::XFrame>& frame);

    // The status lines held for programs of ours.
    const rtl::Reference<HeldStatusLines>& statusLines() const { return statusLines_; }

    // Called from the bridges' threads.
    css::uno::Reference<css::uno::XInterface> SAL_CALL getInstance(const rtl::OUString& name) override;

private:
    css::uno::Reference<css::uno::XComponentContext> context_;
    rtl::Reference<HeldStatusLines> statusLines_;
    std::mutex mutex_;
    std::map<rtl::OUString, css::uno::Reference<css::frame::XFrame>> frames_;
};

} // namespace addinextension
