/*
 * Gives every host a default Kill that deletes through the file system.
 */
#include "Application.h"

#include "OfficeError.h"

#include <filesystem>

namespace office {

void Application::Kill(const QString& fullName)
{
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(fullName.toStdU16String()), error);
    // remove reports no error for a missing file, so only a real failure throws.
    if (error)
        throw OfficeError(QStringLiteral("cannot delete %1: %2").arg(fullName, QString::fromStdString(error.message())));
}

} // namespace office
