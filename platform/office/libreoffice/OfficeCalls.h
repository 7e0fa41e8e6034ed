#pragma once

#include "Uno.h"
#include "office/OfficeError.h"

#include <com/sun/star/uno/Exception.hpp>

namespace office::libreoffice {

// Runs calls into the office: a UNO exception they throw (an element removed
// meanwhile, a closed document, a lost bridge) becomes an OfficeError naming
// what failed, so that callers of the host see one kind of failure.
template <class Calls>
auto officeCalls(const char* what, Calls calls) -> decltype(calls())
{
    try {
        return calls();
    } catch (const css::uno::Exception& error) {
        throw OfficeError(QStringLiteral("%1: %2").arg(QLatin1String(what), toQString(error.Message)));
    }
}

} // namespace office::libreoffice
