#pragma once

#include "HeldStatus.h"

#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <QString>
#include <rtl/ref.hxx>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace addinextension {

// The document's file, read through the office's own locale; "" while it has
// none, or once it is closed.
QString fileOf(const css::uno::Reference<css::uno::XComponentContext>& context,
               const css::uno::Reference<css::frame::XModel>& document);

// A command's document handed to a program of ours for one run, as the office
// keeps it. The run's edits in the document are one undo step under the
// command's title, from the hand-over to the run's end. A program that ends
// before it answers (killed, crashed) cannot give back what its run took:
// the office does, as when the user closes the run's copy - the copy the run
// opened is closed unsaved and its file deleted (with it go its locks), as is
// a copy's file the run wrote and had not opened yet, every document gets
// its own pointer back, and the document's status bar says that the
// conversion stopped.
class HandedRun {
public:
    struct Terms {
        QString undoTitle;
        QString stoppedStatus;
        // Whether a file is the converted copy of the document's file.
        std::function<bool(const QString& copy, const QString& source)> isCopyOf;
    };

    // On the office's main thread, before the program gets the document.
    HandedRun(css::uno::Reference<css::uno::XComponentContext> context, css::uno::Reference<css::frame::XFrame> frame,
              Terms terms, rtl::Reference<HeldStatusLines> statusLines);
    HandedRun(const HandedRun&) = delete;
    HandedRun& operator=(const HandedRun&) = delete;

    // The program ended without answering; from any thread.
    void abandon() { abandoned_ = true; }
    // The program answered or ended: the undo step closes and, for a run it
    // abandoned, what the run took is given back. From any thread; waits
    // for the office's main thread, which does the work.
    void end();

private:
    void endOnMainThread();
    void giveBack();
    void closeCopies();
    void removeUnopenedCopies();

    css::uno::Reference<css::uno::XComponentContext> context_;
    css::uno::Reference<css::frame::XFrame> frame_;
    css::uno::Reference<css::frame::XModel> document_;
    Terms terms_;
    rtl::Reference<HeldStatusLines> statusLines_;
    std::vector<css::uno::Reference<css::frame::XModel>> openBefore_; // the office's documents at the hand-over
    std::map<std::filesystem::path, std::filesystem::file_time_type> copiesBefore_; // the copies' files then, as last written
    std::filesystem::file_time_type handedAt_;
    bool undoStepOpen_ = false;
    std::atomic<bool> abandoned_ = false;
};

} // namespace addinextension
