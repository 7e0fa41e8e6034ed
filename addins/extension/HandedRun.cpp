#include "HandedRun.h"

#include "LoWaitPointer.h"
#include "MainThread.h"
#include "OfficeUrls.h"
#include "Uno.h"

#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/task/XStatusIndicator.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace addinextension {

using namespace css;
using office::libreoffice::toOUString;
using office::libreoffice::toQString;

namespace {

uno::Reference<document::XUndoManager> undoManager(const uno::Reference<frame::XModel>& model)
{
    const uno::Reference<document::XUndoManagerSupplier> supplier(model, uno::UNO_QUERY);
    return supplier.is() ? supplier->getUndoManager() : nullptr;
}

std::vector<uno::Reference<frame::XModel>> openDocuments(const uno::Reference<uno::XComponentContext>& context)
{
    std::vector<uno::Reference<frame::XModel>> models;
    const auto components = frame::Desktop::create(context)->getComponents()->createEnumeration();
    while (components->hasMoreElements())
        if (uno::Reference<frame::XModel> model(components->nextElement(), uno::UNO_QUERY); model.is())
            models.push_back(model);
    return models;
}

std::filesystem::path pathOf(const QString& file)
{
    return std::filesystem::path(file.toStdU16String());
}

// The files beside the document's that are converted copies of it, as last
// written.
std::map<std::filesystem::path, std::filesystem::file_time_type>
copyFilesOf(const QString& source, const std::function<bool(const QString&, const QString&)>& isCopyOf)
{
    std::map<std::filesystem::path, std::filesystem::file_time_type> copies;
    if (source.isEmpty())
        return copies;
    std::error_code failed;
    for (std::filesystem::directory_iterator entry(pathOf(source).parent_path(), failed), end; !failed && entry != end;
         entry.increment(failed)) {
        if (!isCopyOf(QString::fromStdU16String(entry->path().u16string()), source))
            continue;
        if (const auto written = std::filesystem::last_write_time(entry->path(), failed); !failed)
            copies.emplace(entry->path(), written);
        failed.clear();
    }
    return copies;
}

// How far a file's time can lag behind the clock read before it was written
// (the file system takes the time from a coarse clock).
constexpr std::chrono::milliseconds FileClockLag(100);

} // namespace

QString fileOf(const uno::Reference<uno::XComponentContext>& context, const uno::Reference<frame::XModel>& document)
{
    try {
        return document.is() ? office::libreoffice::localPathOf(context, document->getURL()) : QString();
    } catch (const uno::RuntimeException&) {
        return {};
    }
}

HandedRun::HandedRun(uno::Reference<uno::XComponentContext> context, uno::Reference<frame::XFrame> frame, Terms terms,
                     rtl::Reference<HeldStatusLines> statusLines)
    : context_(std::move(context)), frame_(std::move(frame)), terms_(std::move(terms)), statusLines_(std::move(statusLines))
{
    try {
        document_ = frame_->getController()->getModel();
        openBefore_ = openDocuments(context_);
        handedAt_ = std::filesystem::file_time_type::clock::now() - FileClockLag;
        copiesBefore_ = copyFilesOf(fileOf(context_, document_), terms_.isCopyOf);
        if (const auto undo = undoManager(document_); undo.is()) {
            undo->enterUndoContext(toOUString(terms_.undoTitle));
            undoStepOpen_ = true;
        }
    } catch (const uno::Exception&) {
        // A document that closed meanwhile keeps no undo.
    }
}

void HandedRun::end()
{
    if (office::libreoffice::onOfficeMainThread())
        return endOnMainThread();
    try {
        office::libreoffice::runOnMainThread(context_, [this] { endOnMainThread(); });
    } catch (...) {
        // The office ends: nothing left to give back.
    }
}

void HandedRun::endOnMainThread()
{
    if (undoStepOpen_) {
        try {
            // Closing a step that holds no edit leaves none.
            undoManager(document_)->leaveUndoContext();
        } catch (const uno::Exception&) {
            // Closed with its document.
        }
        undoStepOpen_ = false;
    }
    if (abandoned_)
        giveBack();
}

void HandedRun::giveBack()
{
    try {
        closeCopies();
        removeUnopenedCopies();
        office::libreoffice::showWaitPointer(context_, openDocuments(context_), false, false);
    } catch (const uno::Exception&) {
        // The office is ending.
    }
    try {
        uno::Sequence<uno::Any> arguments(1);
        arguments[0] <<= frame_;
        const uno::Reference<task::XStatusIndicator> status(statusLines_->createInstanceWithArguments(arguments), uno::UNO_QUERY);
        if (status.is())
            status->start(toOUString(terms_.stoppedStatus), 0);
    } catch (const uno::Exception&) {
        // The document was closed: no status bar to say it in.
    }
}

// The copies the run opened: documents opened since the hand-over whose file
// is a converted copy of the document's.
void HandedRun::closeCopies()
{
    const QString source = fileOf(context_, document_);
    for (const auto& model : openDocuments(context_)) {
        if (std::ranges::find(openBefore_, model) != openBefore_.end())
            continue;
        const QString copy = fileOf(context_, model);
        if (!terms_.isCopyOf(copy, source))
            continue;
        try {
            uno::Reference<util::XCloseable>(model, uno::UNO_QUERY_THROW)->close(true);
        } catch (const uno::Exception&) {
            continue; // still open: its file stays
        }
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(copy.toStdU16String()), ignored);
    }
}

// The copies' files the run wrote and had not opened yet (it ended between
// the two): written since the hand-over, and open in no window. A copy left
// as it was, or open, stays.
void HandedRun::removeUnopenedCopies()
{
    std::vector<std::filesystem::path> open;
    for (const auto& model : openDocuments(context_))
        if (const QString file = fileOf(context_, model); !file.isEmpty())
            open.push_back(pathOf(file));
    for (const auto& [copy, written] : copyFilesOf(fileOf(context_, document_), terms_.isCopyOf)) {
        const auto before = copiesBefore_.find(copy);
        const bool rewritten = before != copiesBefore_.end() ? before->second != written : written >= handedAt_;
        if (rewritten && std::ranges::find(open, copy) == open.end()) {
            std::error_code ignored;
            std::filesystem::remove(copy, ignored);
        }
    }
}

} // namespace addinextension
