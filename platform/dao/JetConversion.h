#pragma once

#include "JetHeader.h"

#include <QByteArray>

#include <filesystem>
#include <functional>

namespace dao {

// Converts a Jet file into the bytes of an SQLite database holding the same
// tables, fields and indexes, laid out as the engine serves its own files
// (DatabaseImageBuilder). Reads through JetReader: call it only in a process
// that can be lost. progress is called every few hundred rows, and while
// SQLite indexes the rows. Every error
// raises unreadableJetFile.
QByteArray convertJetFile(const std::filesystem::path &file, JetHeader::Version version,
                          const std::function<void()> &progress);

} // namespace dao
