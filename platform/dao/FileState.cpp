/*
 * Names a file's present state for the cache folder. fileStateOf resolves the full path and stats
 * the file once. It then joins a hex SHA-1 of that path with the size and the modification time in
 * nanoseconds.
 */
#include "FileState.h"

#include "JetError.h"

#include <QCryptographicHash>

#include <chrono>
#include <sys/stat.h>

namespace dao {
namespace {

// The modification time as std::filesystem::last_write_time gives it.
std::filesystem::file_time_type modificationTime(const struct stat &status)
{
    using namespace std::chrono;
    return file_clock::from_sys(sys_time<nanoseconds>(seconds(status.st_mtim.tv_sec) + nanoseconds(status.st_mtim.tv_nsec)));
}

} // namespace

FileState fileStateOf(const std::filesystem::path &file)
{
    std::error_code pathError;
    const std::filesystem::path fullPath = std::filesystem::canonical(file, pathError);
    // One look at the file gives its size and its time.
    struct stat status {};
    // Raises 3024, naming the file as given, for a path that cannot be resolved, a failed stat, or
    // anything but a regular file, such as a directory.
    if (pathError || ::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        throw jetError(JetError::FileNotFound, file);
    // Hashing the canonical path gives every way of naming the same file one prefix.
    const QByteArray pathHash =
        QCryptographicHash::hash(QString::fromStdU16String(fullPath.u16string()).toUtf8(), QCryptographicHash::Sha1)
            .toHex();
    const QString prefix = QString::fromLatin1(pathHash) + u'-';
    return {prefix, prefix + QString::number(status.st_size) + u'-'
                        + QString::number(modificationTime(status).time_since_epoch().count())};
}

} // namespace dao
