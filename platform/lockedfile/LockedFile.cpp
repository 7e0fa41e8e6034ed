/*
 * Writers take an exclusive flock on the first file's ".lock" sibling, read each file with
 * readFile, and let the caller edit copies. Only the files whose bytes changed are rewritten,
 * through QSaveFile. Reads take no lock: a missing file reads as empty bytes, while an existing
 * unreadable one reads as nullopt.
 */
#include "LockedFile.h"

#include "FileReplacement.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lockedfile {
namespace {

QString qtName(const std::filesystem::path &file)
{
    return QString::fromStdU16String(file.u16string());
}

// An exclusive flock on "<file>.lock", held for the object's life.
class WriterLock {
public:
    // The lock file is never removed, so every writer flocks the same inode; a removed and remade
    // one would let two writers each hold a lock.
    explicit WriterLock(const std::filesystem::path &file)
    {
        std::filesystem::path lockName = file;
        lockName += ".lock";
        fd = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return;
        int result;
        // Blocks until the other writer closes its descriptor; a signal interrupting the wait is
        // retried.
        do
            result = ::flock(fd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        // Any other failure leaves fd at -1, so held() reports false.
        if (result != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~WriterLock()
    {
        if (fd >= 0)
            ::close(fd); // closing the last descriptor releases the flock
    }
    WriterLock(const WriterLock &) = delete;
    WriterLock &operator=(const WriterLock &) = delete;

    bool held() const { return fd >= 0; }

private:
    int fd = -1;
};

bool writeWhole(const std::filesystem::path &file, const QByteArray &contents)
{
    // QSaveFile writes a temporary file and renames it only on commit, so a failure at any step
    // leaves the old file whole.
    QSaveFile out(qtName(file));
    return out.open(QIODevice::WriteOnly) && out.write(contents) == contents.size()
        && out.commit();
}

} // namespace

std::optional<QByteArray> read(const std::filesystem::path &file)
{
    try {
        return readFile(file);
    } catch (const std::filesystem::filesystem_error &error) {
        // A file that was not there when opened is missing, also when a
        // writer makes it right after. One that cannot even be looked at is
        // taken for missing too.
        std::error_code unseen;
        // ENOENT gives empty bytes. Another error on a file that exists, such as EACCES, gives
        // nullopt. If existence cannot be checked, exists returns false and the file counts as
        // missing.
        if (error.code() != std::errc::no_such_file_or_directory && std::filesystem::exists(file, unseen))
            return std::nullopt;
        return QByteArray();
    }
}

Update update(const std::filesystem::path &file, const std::function<bool(QByteArray &)> &edit)
{
    return update(std::vector{file}, [&](std::vector<QByteArray> &contents) { return edit(contents.front()); });
}

Update update(const std::vector<std::filesystem::path> &files,
              const std::function<bool(std::vector<QByteArray> &)> &edit)
{
    std::error_code ignored;
    // Folder creation errors are ignored here; they show up later as LockFailed or WriteFailed.
    for (const std::filesystem::path &file : files)
        if (file.has_parent_path())
            std::filesystem::create_directories(file.parent_path(), ignored);
    // Only the first file's lock guards all of them, so files must not be empty, and every caller
    // must list the same first file.
    const WriterLock lock(files.front());
    if (!lock.held())
        return Update::LockFailed;
    std::vector<QByteArray> read;
    for (const std::filesystem::path &file : files) {
        std::optional<QByteArray> contents = lockedfile::read(file);
        if (!contents)
            return Update::ReadFailed;
        read.push_back(*std::move(contents));
    }
    // The unedited copy is kept for comparison. If edit changes only the second of three files,
    // only files[1] is written.
    std::vector<QByteArray> contents = read;
    if (!edit(contents))
        return Update::Unchanged;
    for (size_t i = 0; i < files.size(); ++i)
        if (contents[i] != read[i] && !writeWhole(files[i], contents[i]))
            return Update::WriteFailed;
    return Update::Written;
}

} // namespace lockedfile
