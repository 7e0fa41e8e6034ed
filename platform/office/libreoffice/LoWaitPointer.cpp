/*
 * Sets the mouse pointer of documents through the office's Word object model. For each model,
 * Pointers::set makes that document's Word globals, reaches System by name and sets its Cursor to
 * the wait pointer or the arrow. showWaitPointer runs that loop on the main thread when bridged,
 * or directly otherwise, and returns the models whose set did not throw.
 */
#include "LoWaitPointer.h"

#include "MainThread.h"

#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/lang/XSingleServiceFactory.hpp>
#include <com/sun/star/script/Invocation.hpp>
#include <com/sun/star/script/XInvocation.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>

namespace office::libreoffice {

using namespace css;

namespace {

// Word's cursor types (System.Cursor).
constexpr sal_Int32 wdCursorWait = 0;
constexpr sal_Int32 wdCursorNorthwestArrow = 3; // the top windows' arrow, the children's own pointers

// Sets the pointers of documents through one service manager and one
// invocation factory.
class Pointers {
public:
    // The service manager and the invocation factory are fetched once, so one Pointers serves many
    // documents in a single hop.
    explicit Pointers(const uno::Reference<uno::XComponentContext>& context)
        : context_(context), manager_(context->getServiceManager()), invocations_(script::Invocation::create(context))
    {
    }

    void set(const uno::Reference<frame::XModel>& model, bool wait)
    {
        // The Word globals of the document: its System.Cursor acts on that document's windows.
        uno::Sequence<uno::Any> arguments(1);
        arguments[0] <<= model;
        const uno::Reference<uno::XInterface> globals =
            manager_->createInstanceWithArgumentsAndContext("ooo.vba.word.Globals", arguments, context_);
        // A null Globals means the office has no Word object model; this RuntimeException is a
        // uno::Exception, so showWaitPointer skips this document and goes on with the rest.
        if (!globals.is())
            throw uno::RuntimeException("the office has no Word object model");
        // Globals and System are reached through XInvocation with no typed interface:
        // getValue("System") returns an Any, which is wrapped in an invocation again before Cursor
        // is set.
        const auto system = invocationOf(invocationOf(uno::Any(globals))->getValue("System"));
        system->setValue("Cursor", uno::Any(wait ? wdCursorWait : wdCursorNorthwestArrow));
    }

private:
    // UNO_QUERY_THROW turns a factory result without XInvocation into a uno::Exception instead of
    // a null reference.
    uno::Reference<script::XInvocation> invocationOf(const uno::Any& object) const
    {
        uno::Sequence<uno::Any> arguments(1);
        arguments[0] = object;
        return uno::Reference<script::XInvocation>(invocations_->createInstanceWithArguments(arguments),
                                                   uno::UNO_QUERY_THROW);
    }

    // Only a reference to the caller's context is kept, so a Pointers must not outlive the context
    // it was built with.
    const uno::Reference<uno::XComponentContext>& context_;
    uno::Reference<lang::XMultiComponentFactory> manager_;
    uno::Reference<lang::XSingleServiceFactory> invocations_;
};

} // namespace

std::vector<uno::Reference<frame::XModel>> showWaitPointer(const uno::Reference<uno::XComponentContext>& context,
                                                           const std::vector<uno::Reference<frame::XModel>>& models,
                                                           bool wait, bool bridged)
{
    std::vector<uno::Reference<frame::XModel>> shown;
    const auto work = [&] {
        Pointers pointers(context);
        for (const auto& model : models) {
            try {
                pointers.set(model, wait);
            } catch (const uno::Exception&) {
                // continue skips the push_back, so the failed model is left out of the result;
                // exceptions that are not UNO ones are not caught here and end the whole loop.
                continue; // only this document's pointer is missed
            }
            shown.push_back(model);
        }
    };
    // work captures shown by reference, and runOnMainThread waits for it, so shown is complete on
    // return; a UNO failure while building Pointers is outside the per-model try and reaches the
    // caller.
    if (bridged)
        runOnMainThread(context, work);
    else
        work();
    return shown;
}

} // namespace office::libreoffice
