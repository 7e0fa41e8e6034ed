#include "EngineError.h"

namespace dao {

EngineError::EngineError(int number, QString description)
    : m_number(number)
    , m_description(std::move(description))
    , m_what(QStringLiteral("%1: %2").arg(QString::number(number), m_description).toStdString())
{
}

} // namespace dao
