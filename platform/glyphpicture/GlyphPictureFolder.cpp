#include "GlyphPictureFolder.h"

#include "GlyphPictureFile.h"
#include "RemovedOnSignal.h"

#include <algorithm>
#include <csignal>
#include <pthread.h>
#include <array>
#include <atomic>
#include <mutex>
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

namespace {

// A picture file's name: prefix, its number in decimal, suffix.
constexpr std::string_view prefix = "~cp", suffix = ".bmp";

// The run's pictures, read by a signal handler: zero, so that the table
// needs no start-up code. A number of 0 is a claim given back.
struct RunPictures {
    std::atomic<bool> armed;
    std::atomic<int> folder{-1};
    std::atomic<int> count;
    std::array<std::atomic<int>, maxPictureCount> numbers;
} runPictures;
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

// Async-signal-safe: removes the run's pictures from its folder.
void unlinkRunPictures()
{
    const int folder = runPictures.folder.load();
    const int count = std::min(runPictures.count.load(), int(maxPictureCount));
    for (int i = 0; folder >= 0 && i < count; ++i) {
        int number = runPictures.numbers[size_t(i)].load();
        if (number <= 0)
            continue;
        char name[32];
        char digits[12];
        int length = 0;
        for (; number > 0; number /= 10)
            digits[length++] = char('0' + number % 10);
        char *out = std::copy(prefix.begin(), prefix.end(), name);
        while (length > 0)
            *out++ = digits[--length];
        *std::copy(suffix.begin(), suffix.end(), out) = '\0';
        ::unlinkat(folder, name, 0);
    }
}

void removeOnSignal()
{
    if (runPictures.armed.load())
        unlinkRunPictures();
}

// The run's slot of a picture just claimed in `folder`; -1 outside a run.
int registerRunPicture(const std::filesystem::path &folder, int number)
{
    if (!runPictures.armed.load())
        return -1;
    if (runPictures.folder.load() < 0)
        runPictures.folder.store(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const int slot = runPictures.count.load();
    if (slot >= int(maxPictureCount))
        return -1;
    runPictures.numbers[size_t(slot)].store(number);
    runPictures.count.store(slot + 1);
    return slot;
}

} // namespace

void removeRunPicturesOnSignal()
{
    static std::once_flag once;
    std::call_once(once, [] { lockedfile::alsoOnSignal(removeOnSignal); });
    runPictures.armed.store(true);
}

void keepRunPictures()
{
    runPictures.armed.store(false);
}

void removeRunPictures()
{
    unlinkRunPictures();
    runPictures.count.store(0);
}

PictureFile::PictureFile(PictureFile &&other) noexcept
    : path_(std::move(other.path_))
    , fd(std::exchange(other.fd, -1))
    , runSlot(std::exchange(other.runSlot, -1))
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
    // Given back: the number may go to another run's picture.
    if (runSlot >= 0)
        runPictures.numbers[size_t(runSlot)].store(0);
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
        // A stopping signal waits until the file made is registered, so
        // that the run's clean-up finds it.
        sigset_t stopping, before;
        sigemptyset(&stopping);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&stopping, signal);
        pthread_sigmask(SIG_BLOCK, &stopping, &before);
        // O_EXCL: of two conversions that try the same number one gets it.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        const int error = errno;
        const int slot = fd >= 0 ? registerRunPicture(folder, int(candidate)) : -1;
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        if (fd >= 0) {
            ++count;
            number = int(candidate);
            return PictureFile(std::move(file), fd, slot);
        }
        if (error != EEXIST)
            return std::nullopt;
        candidate = firstUnusedAbove(folder, candidate);
    }
    return std::nullopt;
}

} // namespace glyphPictureFolder
