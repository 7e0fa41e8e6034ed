#pragma once

#include "EngineError.h"

#include <QString>

#include <filesystem>

namespace dao {

// Engine errors of Jet files that cannot be converted, numbered as the Jet
// engine numbers the same conditions.
enum class JetFileError {
    PasswordProtected = 3031,
    Unreadable = 3049, // damaged, encrypted, or holding what the engine cannot carry over
};

// 3031, naming the file.
EngineError passwordProtectedJetFile(const std::filesystem::path &file);
// 3049, naming the file and saying why in a sentence without its full stop
// ("the file is encrypted").
EngineError unreadableJetFile(const std::filesystem::path &file, const QString &reason);

} // namespace dao
