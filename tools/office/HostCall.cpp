#include "HostCall.h"

#include "office/libreoffice/OfficeCalls.h"

QString officeFailureReason()
{
    // The office's own failures read as every host member's do.
    try {
        office::libreoffice::throwAsOfficeError(QStringLiteral("the office"));
    } catch (const office::OfficeError &error) {
        return error.message();
    } catch (...) {
        return QStringLiteral("Automation error");
    }
}
