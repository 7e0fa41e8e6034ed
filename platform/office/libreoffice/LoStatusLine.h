#pragma once

#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/XSingleServiceFactory.hpp>
#include <com/sun/star/task/XStatusIndicator.hpp>

#include <QString>

namespace office::libreoffice {

// A host's status-bar text in the status bar of a document window, through
// the status indicator of the window's frame. An empty text gives the bar
// back to the office, as does the end of the line's life - unless the line
// is held by the office (see holdIn), where the last text stays.
class LoStatusLine {
public:
    LoStatusLine() = default;
    ~LoStatusLine();
    LoStatusLine(const LoStatusLine&) = delete;
    LoStatusLine& operator=(const LoStatusLine&) = delete;

    // Shows the text in the frame's status bar; another frame than the one
    // showing a text takes it over.
    void show(const css::uno::Reference<css::frame::XFrame>& frame, const QString& text);
    void clear();
    // Makes the office hold the texts: `lines` makes a frame's status
    // indicator from the frame (createInstanceWithArguments), one that
    // outlives this process; the text shown last stays when the line ends.
    void holdIn(css::uno::Reference<css::lang::XSingleServiceFactory> lines) { lines_ = std::move(lines); }

private:
    css::uno::Reference<css::frame::XFrame> frame_;
    css::uno::Reference<css::task::XStatusIndicator> indicator_;
    css::uno::Reference<css::lang::XSingleServiceFactory> lines_;
};

} // namespace office::libreoffice
