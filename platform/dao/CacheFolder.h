#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>

// Files the engine keeps in its cache folder (converted Jet files, character
// indexes): each named after what it was made from, so that a name never
// holds anything but the whole file made from that state.
namespace dao::cacheFolder {

// Whether the file is now in place, whole: written under a temporary name,
// its bytes on the disk before it takes its name, so that even after a
// system crash the name holds the whole file or nothing. Makes the folder.
bool store(const std::filesystem::path &file, const QByteArray &bytes);

// Removes the folder's files whose names start with prefix, but kept: files
// made from earlier states, and temporary files that an interrupted store
// left behind.
void removeOthers(const std::filesystem::path &folder, const QString &prefix, const QString &kept);

QString text(const std::filesystem::path &path);

} // namespace dao::cacheFolder
