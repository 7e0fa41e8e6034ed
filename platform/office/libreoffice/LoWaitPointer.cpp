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

uno::Reference<script::XInvocation> invocationOf(const uno::Reference<uno::XComponentContext>& context, const uno::Any& object)
{
    uno::Sequence<uno::Any> arguments(1);
    arguments[0] = object;
    return uno::Reference<script::XInvocation>(script::Invocation::create(context)->createInstanceWithArguments(arguments),
                                               uno::UNO_QUERY_THROW);
}

void setCursor(const uno::Reference<uno::XComponentContext>& context, const uno::Reference<frame::XModel>& model, bool wait)
{
    // The Word globals of the document: its System.Cursor acts on that document's windows.
    uno::Sequence<uno::Any> arguments(1);
    arguments[0] <<= model;
    const uno::Reference<uno::XInterface> globals = context->getServiceManager()->createInstanceWithArgumentsAndContext(
        "ooo.vba.word.Globals", arguments, context);
    if (!globals.is())
        throw uno::RuntimeException("the office has no Word object model");
    const auto system = invocationOf(context, invocationOf(context, uno::Any(globals))->getValue("System"));
    system->setValue("Cursor", uno::Any(wait ? wdCursorWait : wdCursorNorthwestArrow));
}

} // namespace

void showWaitPointer(const uno::Reference<uno::XComponentContext>& context, const uno::Reference<frame::XModel>& model,
                     bool wait, bool bridged)
{
    if (bridged)
        runOnMainThread(context, [&] { setCursor(context, model, wait); });
    else
        setCursor(context, model, wait);
}

} // namespace office::libreoffice
