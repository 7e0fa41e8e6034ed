/*
 * Maps full names to stored document content and counts how many stores each name has received.
 * Storing also writes a small marker file on disk when the target folder exists. Removing forgets
 * the content and deletes that disk file.
 */
#include "MemoryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace office::memory {

void MemoryFiles::store(const QString& fullName, std::shared_ptr<Document> content)
{
    // Overwrites any earlier content under the same name.
    files_[fullName] = std::move(content);
    // The count is never reset, not even by remove(), so it includes stores made before a removal.
    ++stores_[fullName];
    // The disk marker is best effort: a missing folder or a failed open is silently skipped, and
    // the in-memory store still counts.
    if (QFileInfo(fullName).dir().exists()) {
        QFile marker(fullName);
        if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
            marker.write("glyphkeep in-memory document\n");
    }
}

void MemoryFiles::remove(const QString& fullName)
{
    // The disk file is deleted only for names this object has stored.
    if (files_.erase(fullName) > 0)
        QFile::remove(fullName);
}

std::shared_ptr<Document> MemoryFiles::content(const QString& fullName) const
{
    const auto found = files_.find(fullName);
    return found == files_.end() ? nullptr : found->second;
}

int MemoryFiles::stores(const QString& fullName) const
{
    // Names never stored count as 0.
    const auto found = stores_.find(fullName);
    return found == stores_.end() ? 0 : found->second;
}

} // namespace office::memory
