#include "GlyphPictureFolder.h"

#include "GlyphPictureFile.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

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

namespace {

// A picture file's name: prefix, its number in decimal, suffix.
constexpr std::string_view prefix = "~cp", suffix = ".bmp";

std::string pictureName(long long number)
{
    return std::string(prefix) + std::to_string(number) + std::string(suffix);
}

// The number in a picture file's name, written as pictureName writes it
// (decimal without leading zeros); nullopt for other names.
std::optional<long long> pictureNumber(std::string_view name)
{
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 10 || digits.front() == '0')
        return std::nullopt;
    long long number = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    return number;
}

// The first number above `taken` that no entry of the folder is named by, from
// one listing of the folder: a folder that keeps the pictures of many earlier
// runs is read once instead of tried a file at a time. `taken` + 1 when the
// folder cannot be listed.
long long firstUnusedAbove(const std::filesystem::path &folder, long long taken)
{
    DIR *listing = ::opendir(folder.c_str());
    if (!listing)
        return taken + 1;
    std::vector<long long> used;
    while (const dirent *entry = ::readdir(listing))
        if (const auto number = pictureNumber(entry->d_name); number && *number > taken)
            used.push_back(*number);
    ::closedir(listing);
    std::sort(used.begin(), used.end());
    long long next = taken + 1;
    for (auto it = used.begin(); it != used.end() && *it == next; ++it)
        ++next;
    return next;
}

} // namespace

std::optional<PictureFile> nextPictureFile(const std::filesystem::path &folder, short &count, int &number)
{
    if (count >= maxPictureCount)
        return std::nullopt;
    for (long long candidate = number + 1LL; candidate <= std::numeric_limits<int>::max();) {
        std::filesystem::path file = folder / pictureName(candidate);
        // O_EXCL: of two conversions that try the same number one gets it.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ++count;
            number = int(candidate);
            return PictureFile(std::move(file), fd);
        }
        if (errno != EEXIST)
            return std::nullopt;
        candidate = firstUnusedAbove(folder, candidate);
    }
    return std::nullopt;
}

} // namespace glyphPictureFolder
