#include "FileReplacement.h"

#include "NewFile.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace lockedfile {
namespace {

[[noreturn]] void fail(const char *what, const std::filesystem::path &file, int error)
{
    throw std::filesystem::filesystem_error(what, file, std::error_code(error, std::generic_category()));
}

// What names the temporary files beside a file: the file's name and this,
// then six random letters or digits.
constexpr std::string_view temporaryMark = ".~gk";
constexpr size_t randomLetters = 6;

// A name beside the file's that no file has yet, probably.
std::filesystem::path temporaryName(const std::filesystem::path &file)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(temporaryMark);
    for (size_t i = 0; i < randomLetters; ++i)
        suffix += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    std::filesystem::path name = file;
    name += suffix;
    return name;
}

std::filesystem::path folderOf(const std::filesystem::path &file)
{
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The permission bits of a regular file; a link is followed when `follow`.
std::optional<mode_t> modeOf(const std::filesystem::path &file, bool follow)
{
    struct stat status {};
    if ((follow ? ::stat(file.c_str(), &status) : ::lstat(file.c_str(), &status)) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return status.st_mode & 07777;
}

} // namespace

QByteArray readFile(const std::filesystem::path &file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        fail("cannot read the file", file, errno);
    // Read straight into the bytes, sized for the whole file and one byte
    // more, so that the end is seen without growing them.
    qsizetype length = 0;
    qsizetype room = 1 << 16;
    if (struct stat status {}; ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
        room = std::max(qsizetype(status.st_size) + 1, qsizetype(1) << 12); // /proc gives 0
    QByteArray bytes(room, Qt::Uninitialized);
    for (;;) {
        if (length == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(descriptor, bytes.data() + length, size_t(bytes.size() - length));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(descriptor);
            fail("cannot read the file", file, error);
        }
        if (got == 0)
            break;
        length += got;
    }
    ::close(descriptor);
    bytes.truncate(length);
    return bytes;
}

FileReplacement::FileReplacement(std::filesystem::path file)
    : file_(std::move(file))
{
    struct stat status {};
    if (::lstat(file_.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        fail("the name is a folder", file_, EISDIR);
    // An unnamed file, which no kill can leave behind; a named one where the
    // file system makes none. Either is locked (shared) while this lives, so
    // that a later run tells a name of it from one a killed run left.
    descriptor_ = createUnnamedFile(folderOf(file_));
    if (descriptor_ < 0 && errno == EOPNOTSUPP)
        descriptor_ = makeNamed();
    if (descriptor_ < 0)
        fail("cannot make a file beside it", file_, errno);
    ::flock(descriptor_, LOCK_SH);
}

int FileReplacement::makeNamed()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = temporaryName(file_);
        const int descriptor = createNewFile(temporary_);
        if (descriptor >= 0) {
            removedOnSignal_.emplace(temporary_);
            return descriptor;
        }
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    temporary_.clear();
    errno = error;
    return -1;
}

FileReplacement::~FileReplacement()
{
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool FileReplacement::name()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path name = temporaryName(file_);
        if (nameUnnamedFile(descriptor_, name)) {
            temporary_ = name;
            removedOnSignal_.emplace(temporary_);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void FileReplacement::commit(const QByteArray &bytes, std::optional<mode_t> mode)
{
    commit([&](const Writer &write) { write(bytes); }, mode);
}

void FileReplacement::commit(const std::function<void(const Writer &)> &produce, std::optional<mode_t> mode)
{
    if (!mode)
        mode = modeOf(file_, false);
    if (mode && ::fchmod(descriptor_, *mode) != 0)
        fail("cannot set the file's mode", file_, errno);
    // Small parts are gathered so that the file is written in large blocks;
    // the first failure is what is reported.
    int error = 0;
    const auto writePart = [&](QByteArrayView part) {
        if (error == 0 && !writeAll(descriptor_, part))
            error = errno;
    };
    constexpr qsizetype block = 1 << 16;
    QByteArray buffer;
    buffer.reserve(block);
    produce([&](QByteArrayView part) {
        if (buffer.size() + part.size() > block) {
            writePart(buffer);
            buffer.resize(0);
        }
        if (part.size() >= block)
            writePart(part);
        else
            buffer += part;
    });
    writePart(buffer);
    if (error == 0 && ::fsync(descriptor_) != 0)
        error = errno;
    if (error != 0)
        fail("cannot write the file", file_, error);
    // The name the rename moves exists only for that moment.
    if (temporary_.empty() && !name())
        fail("cannot put the file in place", file_, errno);
    if (::rename(temporary_.c_str(), file_.c_str()) != 0)
        fail("cannot put the file in place", file_, errno);
    removedOnSignal_.reset();
    temporary_.clear();
    ::close(std::exchange(descriptor_, -1));
}

bool FileReplacement::commitLinkOf(const std::filesystem::path &existing)
{
    struct stat status {};
    if (::stat(existing.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1)
        return false;
    // Locked while it has the second name, as the temporary files are.
    const int locked = ::open(existing.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (locked < 0)
        return false;
    struct Unlock {
        int descriptor;
        ~Unlock() { ::close(descriptor); }
    } unlock{locked};
    ::flock(locked, LOCK_SH | LOCK_NB);
    // A name of its own, so that the temporary file made for the bytes stays
    // for a copy should the link be refused.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path name = temporaryName(file_);
        if (::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            if (::rename(name.c_str(), file_.c_str()) != 0) {
                const int error = errno;
                ::unlink(name.c_str());
                fail("cannot put the file in place", file_, error);
            }
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void removeLeftoverTemporaries(const std::filesystem::path &file)
{
    const std::string prefix = file.filename().native() + std::string(temporaryMark);
    DIR *listing = ::opendir(folderOf(file).c_str());
    if (!listing)
        return;
    const int folder = ::dirfd(listing);
    while (const dirent *entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + randomLetters || !name.starts_with(prefix))
            continue;
        const int descriptor = ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        // This user's regular file that no live replacement holds, still
        // under that name.
        struct stat opened {};
        struct stat named {};
        if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid()
            && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev
            && named.st_ino == opened.st_ino)
            ::unlinkat(folder, entry->d_name, 0);
        ::close(descriptor);
    }
    ::closedir(listing);
}

std::filesystem::path previousVersionName(const std::filesystem::path &file)
{
    std::filesystem::path previous = file;
    previous += "~";
    return previous;
}

void keepPreviousVersion(const std::filesystem::path &file, FileReplacement &previous)
{
    const QByteArray bytes = readFile(file);
    previous.commit(bytes, modeOf(file, true));
}

void keepReplacedVersion(const std::filesystem::path &file, FileReplacement &previous)
{
    if (!previous.commitLinkOf(file))
        keepPreviousVersion(file, previous);
}

void keepPreviousVersion(const std::filesystem::path &file)
{
    FileReplacement previous(previousVersionName(file));
    keepPreviousVersion(file, previous);
}

} // namespace lockedfile
