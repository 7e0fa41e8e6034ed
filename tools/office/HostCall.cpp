#include "HostCall.h"

#include "office/libreoffice/Uno.h"

#include <com/sun/star/uno/Exception.hpp>
#include <cppuhelper/exc_hlp.hxx>

#include <exception>

QString officeFailureReason()
{
    try {
        throw;
    } catch (const css::uno::Exception &error) {
        const QString type = office::libreoffice::toQString(cppu::getCaughtException().getValueTypeName());
        const QString message = office::libreoffice::toQString(error.Message).trimmed();
        return message.isEmpty() ? type : type + QStringLiteral(": ") + message;
    } catch (...) {
        return QStringLiteral("Automation error");
    }
}
