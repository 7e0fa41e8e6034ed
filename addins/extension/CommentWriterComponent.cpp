/*
 * Registers a UNO job that applies comment edits to a Writer document. commentWriterFactory builds
 * a factory for CommentWriterName, and that factory makes a new CommentWriter for each instance.
 * execute collects the named arguments, parses the rewrite strings and calls rewriteComments,
 * turning C++ failures into UNO exceptions for the caller.
 */
#include "CommentWriterComponent.h"

#include "LoComments.h"

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/lang/XSingleComponentFactory.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <cppuhelper/factory.hxx>
#include <cppuhelper/implbase2.hxx>
#include <cppuhelper/supportsservice.hxx>

#include <exception>

namespace addinextension {

using namespace css;
using office::libreoffice::CommentWriterName;

namespace {

uno::Sequence<rtl::OUString> serviceNames()
{
    uno::Sequence<rtl::OUString> names(1);
    names[0] = rtl::OUString::createFromAscii(CommentWriterName);
    return names;
}

// Arguments: "Document", the Writer document; "Rewrites", its comments'
// edits as strings (office::libreoffice::commentRewriteStrings). Every
// reference to the comments it makes is released before it returns.
class CommentWriter : public cppu::WeakImplHelper2<task::XJob, lang::XServiceInfo> {
public:
    uno::Any SAL_CALL execute(const uno::Sequence<beans::NamedValue>& arguments) override
    {
        uno::Reference<frame::XModel> document;
        uno::Sequence<rtl::OUString> rewrites;
        // Unknown names are skipped, and a repeated name keeps its last value. A value of the
        // wrong type leaves the variable untouched, so a non-model "Document" ends in the
        // IllegalArgumentException below.
        for (const auto& argument : arguments) {
            if (argument.Name == "Document")
                argument.Value >>= document;
            else if (argument.Name == "Rewrites")
                argument.Value >>= rewrites;
        }
        if (!document.is())
            throw lang::IllegalArgumentException("no document", static_cast<cppu::OWeakObject*>(this), 0);
        try {
            office::libreoffice::rewriteComments(document, office::libreoffice::commentRewritesOf(rewrites));
        } catch (const uno::Exception&) {
            throw;
        } catch (const std::exception& error) {
            throw uno::RuntimeException(rtl::OUString::createFromAscii(error.what()), static_cast<cppu::OWeakObject*>(this));
        }
        return {};
    }

    rtl::OUString SAL_CALL getImplementationName() override { return rtl::OUString::createFromAscii(CommentWriterName); }
    sal_Bool SAL_CALL supportsService(const rtl::OUString& name) override { return cppu::supportsService(this, name); }
    uno::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }
};

uno::Reference<uno::XInterface> SAL_CALL create(const uno::Reference<uno::XComponentContext>&)
{
    return static_cast<cppu::OWeakObject*>(new CommentWriter);
}

} // namespace

void* commentWriterFactory(const char* implementationName, void* serviceManager)
{
    // Null for any other name or without a service manager tells the caller this library has no
    // such implementation.
    if (!serviceManager || rtl_str_compare(implementationName, CommentWriterName) != 0)
        return nullptr;
    uno::Reference<lang::XSingleComponentFactory> factory =
        cppu::createSingleComponentFactory(create, rtl::OUString::createFromAscii(CommentWriterName), serviceNames());
    // The extra acquire lets the factory outlive the local Reference; the pointer returned carries
    // that reference to the caller.
    factory->acquire();
    return factory.get();
}

} // namespace addinextension
