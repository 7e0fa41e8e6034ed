#pragma once

#include "EngineError.h"

#include <QVariant>

#include <cstdint>

// Failures of the glyph procedures that are no database error: they take the
// engine's error type, so that the program's one error handler reports them
// (number and description) and the quiet traps catch them like any other.
namespace runtimeError {

dao::EngineError invalidProcedureCall(); // 5: an argument out of its range
dao::EngineError overflow();            // 6: a number beyond its 16 bits
dao::EngineError subscriptOutOfRange(); // 9: a position beyond a fixed array
dao::EngineError typeMismatch();        // 13: text where a number is needed
dao::EngineError outOfStackSpace();     // 28: an expansion that does not end
dao::EngineError fileNotFound();        // 53: a file to read is missing
dao::EngineError pathFileAccess();      // 75: a file that cannot be written or removed
dao::EngineError invalidUseOfNull();    // 94: Null where a number is needed
dao::EngineError cannotCreateObject();  // 429: an automation server that cannot start
dao::EngineError automationError(const QString &description); // 440: a call to an automation server failed

} // namespace runtimeError

// A field value read as a 16-bit integer: overflow() beyond -32768 to 32767,
// typeMismatch() for text that is no number, invalidUseOfNull() for Null.
std::int16_t toInteger16(const QVariant &value);
