/*
 * Writes and prunes cache files: store makes the folder, writes through QSaveFile and syncs the
 * bytes to disk before commit names the file; removeOthers deletes the files that share a prefix.
 */
#include "CacheFolder.h"

#include <QDir>
#include <QSaveFile>

#include <unistd.h>

namespace dao::cacheFolder {

QString text(const std::filesystem::path &path)
{
    return QString::fromStdU16String(path.u16string());
}

bool store(const std::filesystem::path &file, const QByteArray &bytes)
{
    if (!QDir().mkpath(text(file.parent_path())))
        return false;
    QSaveFile saved(text(file));
    // A failed step returns false before commit, so the name keeps its earlier contents.
    return saved.open(QIODevice::WriteOnly) && saved.write(bytes) == bytes.size() && saved.flush()
           && ::fsync(saved.handle()) == 0 && saved.commit();
}

void removeOthers(const std::filesystem::path &folder, const QString &prefix, const QString &kept)
{
    std::error_code error;
    // Errors are reported through error codes, not exceptions: an unreadable folder or a failed
    // step just ends the scan.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const QString name = text(entry->path().filename());
        if (name.startsWith(prefix) && name != kept) {
            std::error_code ignored; // a file that stays is harmless: its name is never looked for
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

} // namespace dao::cacheFolder
