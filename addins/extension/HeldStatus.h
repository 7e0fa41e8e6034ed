#pragma once

#include <com/sun/star/awt/XKeyHandler.hpp>
#include <com/sun/star/awt/XMouseClickHandler.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/XSingleServiceFactory.hpp>
#include <com/sun/star/task/XStatusIndicator.hpp>
#include <cppuhelper/implbase1.hxx>
#include <cppuhelper/implbase3.hxx>
#include <rtl/ref.hxx>

#include <map>
#include <mutex>

namespace addinextension {

class HeldStatus;

// Status texts that programs of ours show in a document window's status bar,
// held on the office's side: a text stays shown after the program that set
// it has ended (its bridge gone), until the user's next key press or click
// in that window, or the next status text a program shows there.
// createInstanceWithArguments(frame) gives the status line of the frame's
// window (an XStatusIndicator); its end() gives the bar back at once.
class HeldStatusLines : public cppu::WeakImplHelper1<css::lang::XSingleServiceFactory> {
public:
    css::uno::Reference<css::uno::XInterface> SAL_CALL createInstance() override;
    css::uno::Reference<css::uno::XInterface> SAL_CALL
    createInstanceWithArguments(const css::uno::Sequence<css::uno::Any>& arguments) override;

    // A line ended: it is held no more.
    void forget(const HeldStatus* line);

private:
    std::mutex mutex_;
    std::map<css::uno::Reference<css::frame::XFrame>, rtl::Reference<HeldStatus>> lines_;
};

// One held status line: the frame's own status indicator, ended by the
// user's next input in the frame's window.
class HeldStatus : public cppu::WeakImplHelper3<css::task::XStatusIndicator, css::awt::XKeyHandler, css::awt::XMouseClickHandler> {
public:
    HeldStatus(HeldStatusLines& lines, css::uno::Reference<css::frame::XFrame> frame);

    // XStatusIndicator
    void SAL_CALL start(const rtl::OUString& text, sal_Int32 range) override;
    void SAL_CALL end() override;
    void SAL_CALL setText(const rtl::OUString& text) override;
    void SAL_CALL setValue(sal_Int32) override {}
    void SAL_CALL reset() override {}

    // The user's input in the window ends the text and goes on to the window.
    sal_Bool SAL_CALL keyPressed(const css::awt::KeyEvent&) override;
    sal_Bool SAL_CALL keyReleased(const css::awt::KeyEvent&) override { return false; }
    sal_Bool SAL_CALL mousePressed(const css::awt::MouseEvent&) override;
    sal_Bool SAL_CALL mouseReleased(const css::awt::MouseEvent&) override { return false; }
    void SAL_CALL disposing(const css::lang::EventObject&) override {}

    // Gives the bar back without telling the lines.
    void close();

private:
    void watchInput(bool watch);

    HeldStatusLines& lines_;
    css::uno::Reference<css::frame::XFrame> frame_;
    css::uno::Reference<css::task::XStatusIndicator> indicator_; // while a text is shown
};

} // namespace addinextension
