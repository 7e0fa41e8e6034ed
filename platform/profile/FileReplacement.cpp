/*
 * Carries out replaceFile's crash-safe replacement with POSIX calls. It first sweeps away stale
 * temporaries of the target. It then makes a new temporary beside it, created exclusively and
 * locked with flock, gives it the old file's mode, writes it, forces it to disk with fsync and
 * renames it over the target. TemporaryFile owns the descriptor and the name throughout, so every
 * early return removes the temporary; only keep(), after a successful rename, stops that.
 */
#include "FileReplacement.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace profile {
namespace {

constexpr std::string_view suffixCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t suffixLength = 6;
constexpr int createAttempts = 100;

// Closes the descriptor and, unless kept, removes the temporary file.
class TemporaryFile
{
public:
    TemporaryFile(int fd, std::filesystem::path path)
        : m_fd(fd)
        , m_path(std::move(path))
    {
    }
    // The name is unlinked before the descriptor closes, so the lock is held until the name is
    // gone and a concurrent sweep never finds this file unlocked.
    ~TemporaryFile()
    {
        if (!m_kept)
            ::unlink(m_path.c_str());
        ::close(m_fd);
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int fd() const { return m_fd; }
    const std::filesystem::path &path() const { return m_path; }
    void keep() { m_kept = true; }

private:
    int m_fd;
    std::filesystem::path m_path;
    bool m_kept = false;
};

bool isTemporaryName(const std::string &name, const std::string &fileName)
{
    // For "app.ini" a match is exactly 14 bytes, "app.ini." plus six suffix characters, as in
    // "app.ini.aB3x9Z".
    if (name.size() != fileName.size() + 1 + suffixLength || !name.starts_with(fileName + '.'))
        return false;
    return name.find_first_not_of(suffixCharacters, fileName.size() + 1) == std::string::npos;
}

// Removes the temporary files of `file` that no writer holds locked.
void removeStaleTemporaries(const std::filesystem::path &file)
{
    const std::string fileName = file.filename().string();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(file.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        if (!isTemporaryName(entry->path().filename().string(), fileName))
            continue;
        const int fd = ::open(entry->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // Removed while locked, so that no writer can take it up in between.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(entry->path().c_str());
        ::close(fd);
    }
}

std::filesystem::path temporaryPath(const std::filesystem::path &file)
{
    std::string suffix(suffixLength, ' ');
    for (char &c : suffix)
        c = suffixCharacters[QRandomGenerator::global()->bounded(int(suffixCharacters.size()))];
    std::filesystem::path path = file;
    path += '.' + suffix;
    return path;
}

// A new temporary file beside `file`, locked; its mode follows the umask.
std::unique_ptr<TemporaryFile> createTemporary(const std::filesystem::path &file)
{
    for (int attempt = 0; attempt < createAttempts; ++attempt) {
        std::filesystem::path path = temporaryPath(file);
        // O_EXCL fails with EEXIST when the name is taken, so each attempt draws a fresh random
        // name; any other error, such as a missing folder, stops at once.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            auto temporary = std::make_unique<TemporaryFile>(fd, std::move(path));
            // A failed lock returns null, and the destructor of `temporary` still closes and
            // removes the file.
            if (::flock(fd, LOCK_EX) != 0)
                return nullptr;
            return temporary;
        }
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    QFile out;
    // DontCloseHandle leaves the descriptor to TemporaryFile; flush pushes Qt's buffer into it
    // before the caller's fsync.
    return out.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)
        && out.write(bytes.data(), bytes.size()) == bytes.size() && out.flush();
}

} // namespace

bool replaceFile(const std::filesystem::path &file, QByteArrayView contents)
{
    struct stat existing {};
    const bool exists = ::stat(file.c_str(), &existing) == 0;
    // Checked before anything is swept or created, so a folder or read-only target is refused with
    // its directory untouched.
    if (exists && (S_ISDIR(existing.st_mode) || ::access(file.c_str(), W_OK) != 0))
        return false;
    removeStaleTemporaries(file);
    const std::unique_ptr<TemporaryFile> temporary = createTemporary(file);
    if (!temporary)
        return false;
    // 07777 keeps the old file's permission, setuid, setgid and sticky bits and drops its type
    // bits.
    if (exists && ::fchmod(temporary->fd(), existing.st_mode & 07777) != 0)
        return false;
    if (!writeAll(temporary->fd(), contents) || ::fsync(temporary->fd()) != 0)
        return false;
    // rename swaps the name in one step; the temporary sits in the same folder as `file`, so both
    // are on one file system.
    if (::rename(temporary->path().c_str(), file.c_str()) != 0)
        return false;
    temporary->keep();
    return true;
}

} // namespace profile
