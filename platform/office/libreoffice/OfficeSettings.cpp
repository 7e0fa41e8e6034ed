/*
 * Reads and changes single properties of the office's configuration through the default
 * configuration provider. node() opens an access object on one node path, read-only for read() and
 * updatable for change(). flush() asks the provider to write out what was committed.
 */
#include "OfficeSettings.h"

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/util/XChangesBatch.hpp>
#include <com/sun/star/util/XFlushable.hpp>

namespace office::libreoffice::officeSettings {

using namespace css;

namespace {

uno::Reference<beans::XPropertySet> node(const uno::Reference<uno::XComponentContext>& context, const char* access,
                                         const char* nodePath)
{
    uno::Sequence<uno::Any> arguments(1);
    arguments[0] <<= beans::NamedValue("nodepath", uno::Any(rtl::OUString::createFromAscii(nodePath)));
    // UNO_QUERY_THROW turns an access that is no property set into an exception rather than a null
    // reference.
    return uno::Reference<beans::XPropertySet>(configuration::theDefaultProvider::get(context)->createInstanceWithArguments(
                                                   rtl::OUString::createFromAscii(access), arguments),
                                               uno::UNO_QUERY_THROW);
}

} // namespace

uno::Any read(const uno::Reference<uno::XComponentContext>& context, const char* nodePath, const char* name)
{
    return node(context, "com.sun.star.configuration.ConfigurationAccess", nodePath)
        ->getPropertyValue(rtl::OUString::createFromAscii(name));
}

void change(const uno::Reference<uno::XComponentContext>& context, const char* nodePath, const char* name,
            const uno::Any& value)
{
    const auto settings = node(context, "com.sun.star.configuration.ConfigurationUpdateAccess", nodePath);
    settings->setPropertyValue(rtl::OUString::createFromAscii(name), value);
    // The new value stays pending in this access until commitChanges. The access is dropped on
    // return, so without the commit the change would never reach the configuration.
    uno::Reference<util::XChangesBatch>(settings, uno::UNO_QUERY_THROW)->commitChanges();
}

void flush(const uno::Reference<uno::XComponentContext>& context)
{
    uno::Reference<util::XFlushable>(configuration::theDefaultProvider::get(context), uno::UNO_QUERY_THROW)->flush();
}

} // namespace office::libreoffice::officeSettings
