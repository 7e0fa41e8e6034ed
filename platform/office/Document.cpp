#include "Document.h"

#include "OfficeError.h"

namespace office {

void Document::SaveCopyAs(const QString& fullName, const QString&)
{
    throw OfficeError(QStringLiteral("this host cannot save a copy to %1").arg(fullName));
}

} // namespace office
