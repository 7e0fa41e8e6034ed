#pragma once

#include "Uno.h"
#include "office/OfficeError.h"

#include <com/sun/star/uno/Exception.hpp>

#include <source_location>

namespace office::libreoffice {

// Called in a handler: the exception in flight, when a UNO exception (an
// element removed meanwhile, a closed document, a lost bridge), becomes an
// OfficeError naming what failed; any other goes on as it is.
[[noreturn]] inline void throwAsOfficeError(const QString& what)
{
    try {
        throw;
    } catch (const css::uno::Exception& error) {
        throw OfficeError(QStringLiteral("%1: %2").arg(what, toQString(error.Message)));
    }
}

// The one wrapper of the host's members, so that their callers see one kind
// of failure: each member's body is a function try block ending in
//     } catch (...) { officeFailed(); }
// and its failures name the member.
[[noreturn]] inline void officeFailed(std::source_location member = std::source_location::current())
{
    throwAsOfficeError(QString::fromLatin1(member.function_name()));
}

// Runs calls into the office with their failures translated as above.
template <class Calls>
auto officeCalls(const char* what, Calls calls) -> decltype(calls())
{
    try {
        return calls();
    } catch (...) {
        throwAsOfficeError(QLatin1String(what));
    }
}

} // namespace office::libreoffice
