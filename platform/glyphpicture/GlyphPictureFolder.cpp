#include "GlyphPictureFolder.h"

#include "GlyphPictureFile.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <string>
#include <unistd.h>
#include <utility>

namespace glyphPictureFolder {

std::optional<std::filesystem::path> GlyphTempFolder(const std::filesystem::path &windowsDir)
{
    const std::filesystem::path folder = windowsDir / "Temp" / "GlyphkeepTempDir";
    // No error: the folder was made, or a folder (or a link to one) was there.
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    if (error)
        return std::nullopt;
    return folder;
}

PictureFile::PictureFile(PictureFile &&other) noexcept
    : path_(std::move(other.path_))
    , fd(std::exchange(other.fd, -1))
    , kept(other.kept)
{
    other.kept = true; // the moved-from claim removes nothing
}

PictureFile::~PictureFile()
{
    if (fd >= 0)
        ::close(fd);
    if (kept)
        return;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

bool PictureFile::write(const QByteArray &bytes)
{
    if (fd < 0)
        return false;
    const bool written = glyphPictureFile::writeAll(fd, bytes);
    const bool closed = ::close(std::exchange(fd, -1)) == 0;
    return written && closed;
}

std::optional<PictureFile> nextPictureFile(const std::filesystem::path &folder, short &count, int &number)
{
    if (count >= maxPictureCount)
        return std::nullopt;
    for (long long candidate = number + 1LL; candidate <= std::numeric_limits<int>::max(); ++candidate) {
        std::filesystem::path file = folder / ("~cp" + std::to_string(candidate) + ".bmp");
        // O_EXCL: of two conversions that try the same number one gets it.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ++count;
            number = int(candidate);
            return PictureFile(std::move(file), fd);
        }
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace glyphPictureFolder
