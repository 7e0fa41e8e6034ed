/*
 * Stores the message in std::runtime_error as a std::string and turns it back into a QString on
 * request.
 */
#include "OfficeError.h"

namespace office {

OfficeError::OfficeError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString OfficeError::message() const
{
    return QString::fromStdString(what());
}

} // namespace office
