#pragma once

#include "EngineError.h"

#include <QString>

#include <filesystem>

namespace dao {

// Numbers of the engine errors that the layer detects itself, as the Jet
// engine numbers the same conditions.
enum class JetError {
    InvalidArgument = 3001,
    NoCurrentIndex = 3019,
    NoCurrentRecord = 3021,
    FileNotFound = 3024,
    InvalidPath = 3044,
    CannotWriteFile = 3051,
    TooFewParameters = 3061,
    TableNotFound = 3078,
    CharactersAfterStatement = 3142,
    InvalidBookmark = 3159,
    NotSupported = 3251,
    ItemNotFound = 3265,
    UnrecognizedFormat = 3343,
    ObjectClosed = 3420,
    NotAnIndex = 3800,
};

// The error with its description; `subject` fills the description's
// placeholder (a file, table or index name, a count) where it has one.
EngineError jetError(JetError number, const QString &subject = {});
EngineError jetError(JetError number, const std::filesystem::path &subject);

} // namespace dao
