#include "FileReplacement.h"

#include "NewFile.h"

#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lockedfile {
namespace {

[[noreturn]] void fail(const char *what, const std::filesystem::path &file, int error)
{
    throw std::filesystem::filesystem_error(what, file, std::error_code(error, std::generic_category()));
}

// A name beside the file's that no file has yet: the file's name and six
// random letters or digits.
std::filesystem::path temporaryName(const std::filesystem::path &file)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix = ".";
    for (int i = 0; i < 6; ++i)
        suffix += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    std::filesystem::path name = file;
    name += suffix;
    return name;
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
    QByteArray bytes;
    if (struct stat status {}; ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
        bytes.reserve(qsizetype(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(descriptor);
            fail("cannot read the file", file, error);
        }
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    ::close(descriptor);
    return bytes;
}

FileReplacement::FileReplacement(std::filesystem::path file)
    : file_(std::move(file))
{
    struct stat status {};
    if (::lstat(file_.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        fail("the name is a folder", file_, EISDIR);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = temporaryName(file_);
        descriptor_ = createNewFile(temporary_);
        if (descriptor_ >= 0) {
            removedOnSignal_.emplace(temporary_);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    fail("cannot make a file beside it", file_, errno);
}

FileReplacement::~FileReplacement()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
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
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0)
        fail("cannot write the file", file_, errno);
    if (::rename(temporary_.c_str(), file_.c_str()) != 0)
        fail("cannot put the file in place", file_, errno);
    removedOnSignal_.reset();
    temporary_.clear();
}

bool FileReplacement::commitLinkOf(const std::filesystem::path &existing)
{
    struct stat status {};
    if (::stat(existing.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1)
        return false;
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
