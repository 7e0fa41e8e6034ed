/*
 * Builds the engine errors that the glyph procedures throw for failures outside the database, each
 * with a fixed number and an English description. It also converts a field value to a 16-bit
 * integer by checking for Null, then whether the value reads as a number, then its range, in that
 * order.
 */
#include "RuntimeErrors.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace runtimeError {

dao::EngineError invalidProcedureCall()
{
    return dao::EngineError(5, u"Invalid procedure call or argument"_s);
}

dao::EngineError overflow()
{
    return dao::EngineError(6, u"Overflow"_s);
}

dao::EngineError subscriptOutOfRange()
{
    return dao::EngineError(9, u"Subscript out of range"_s);
}

dao::EngineError typeMismatch()
{
    return dao::EngineError(13, u"Type mismatch"_s);
}

dao::EngineError outOfStackSpace()
{
    return dao::EngineError(28, u"Out of stack space"_s);
}

dao::EngineError fileNotFound()
{
    return dao::EngineError(53, u"File not found"_s);
}

dao::EngineError pathFileAccess()
{
    return dao::EngineError(75, u"Path/File access error"_s);
}

dao::EngineError invalidUseOfNull()
{
    return dao::EngineError(94, u"Invalid use of Null"_s);
}

dao::EngineError cannotCreateObject()
{
    return dao::EngineError(429, u"ActiveX component can't create object"_s);
}

dao::EngineError automationError(const QString &description)
{
    return dao::EngineError(440, description);
}

} // namespace runtimeError

// The order of the checks decides which error is reported. Null gives 94 before any number is
// read. "abc" fails toLongLong and gives typeMismatch(). 40000 reads as a number but is above
// 32767, so it gives overflow().
std::int16_t toInteger16(const QVariant &value)
{
    if (value.isNull())
        throw runtimeError::invalidUseOfNull();
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok)
        throw runtimeError::typeMismatch();
    if (number < std::numeric_limits<std::int16_t>::min() || number > std::numeric_limits<std::int16_t>::max())
        throw runtimeError::overflow();
    return std::int16_t(number);
}
