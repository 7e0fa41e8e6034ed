#pragma once

#include <QString>

#include <filesystem>

// Damage done to a sound database file, as a disk or a careless copy does it.
// Each leaves the file's modification time a second after what it was, so
// that the engine sees a changed file however coarse the file system's clock.
namespace damage {

// Fills the root page of the table or index (its SQLite name: "檢字表", or
// "檢字表.字形" for an index) with bytes that are no page: reads of that
// table or through that index fail with error 11.
void overwriteRootPage(const std::filesystem::path &file, const QString &name);

// Cuts the file to `keptBytes`.
void truncate(const std::filesystem::path &file, std::uintmax_t keptBytes);

// Moves the modification time back by a second: after one of the damages
// above, to what it was, as if the file had not changed.
void restoreTime(const std::filesystem::path &file);

} // namespace damage
