#include "GlyphPictureFolder.h"

#include "GlyphPictureFile.h"
#include "NewFile.h"
#include "OwnerLock.h"
#include "RemovedOnSignal.h"

#include <QByteArrayList>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <csignal>
#include <pthread.h>
#include <array>
#include <atomic>
#include <mutex>
#include <map>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <string>
#include <string_view>
#include <sys/stat.h>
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

std::string pictureName(long long number)
{
    return std::string(prefix) + std::to_string(number) + std::string(suffix);
}

// The run's pictures, read by a signal handler: zero, so that the table
// needs no start-up code. A number of 0 is a claim given back.
struct RunPictures {
    std::atomic<bool> armed;
    std::atomic<int> folder{-1};
    std::atomic<int> count;
    std::array<std::atomic<int>, maxPictureCount> numbers;
    char lockName[32]; // the run's lock file in the folder, once it has one
} runPictures;
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

// The lock file of a run in its picture folder, made before the run's first
// picture and holding the number and the file (inode) of each of its
// pictures, a line each, and a line "-N" for each claim N given back (its
// number may go to another run's picture): a run killed before its page was
// put in place leaves it unlocked, and the next run removes the pictures it
// lists that are still those files. The lock file goes before the pictures,
// so that a run killed while it removes them leaves pictures behind rather
// than a list of numbers others may take.
constexpr std::string_view runLockPrefix = ".~cprun-";
std::optional<lockedfile::OwnerLock> runLock;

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

// Removes the pictures of the runs in the folder that ended before their
// page was put in place (killed), each while its lock is held here.
void removeEndedRunsPictures(const std::filesystem::path &folder)
{
    std::vector<std::filesystem::path> locks;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (entry->path().filename().native().starts_with(runLockPrefix))
            locks.push_back(entry->path());
    for (const std::filesystem::path &file : locks) {
        const auto lock = lockedfile::OwnerLock::takeEnded(file);
        if (!lock)
            continue;
        std::map<long long, ino_t> pictures;
        for (const QByteArray &line : lock->contents().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            bool valid = false;
            const long long number = fields[0].toLongLong(&valid);
            if (valid && number < 0)
                pictures.erase(-number);
            else if (valid && number > 0 && fields.size() == 2)
                pictures[number] = ino_t(fields[1].toULongLong());
        }
        for (const auto &[number, inode] : pictures) {
            const std::filesystem::path picture = folder / pictureName(number);
            struct stat status {};
            if (::lstat(picture.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_ino == inode)
                ::unlink(picture.c_str());
        }
    }
}

// Makes the run's lock file in its folder, then removes the pictures of
// the runs that ended there before their page was put in place.
void lockRun(const std::filesystem::path &folder)
{
    auto *random = QRandomGenerator::system();
    for (int attempt = 0; attempt < 100 && !runLock; ++attempt) {
        const std::string name = std::string(runLockPrefix) + QString::number(random->generate64(), 16).toStdString();
        try {
            runLock = lockedfile::OwnerLock::create(folder / name);
        } catch (const std::filesystem::filesystem_error &) {
            return; // a folder that takes no lock file: the run's pictures go on without one
        }
        if (runLock)
            *std::copy(name.begin(), name.end(), runPictures.lockName) = '\0';
    }
    removeEndedRunsPictures(folder);
}

// Removes the run's lock file and lets go of it.
void unlockRun()
{
    runPictures.lockName[0] = '\0';
    runLock.reset();
}

void removeOnSignal()
{
    if (!runPictures.armed.load())
        return;
    if (runPictures.lockName[0] != '\0')
        ::unlinkat(runPictures.folder.load(), runPictures.lockName, 0);
    unlinkRunPictures();
}

// The run's slot of a picture claimed in `folder` (its file `inode`); -1
// outside a run.
int registerRunPicture(const std::filesystem::path &folder, int number, ino_t inode)
{
    if (!runPictures.armed.load())
        return -1;
    if (runPictures.folder.load() < 0) {
        runPictures.folder.store(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        lockRun(folder);
    }
    const int slot = runPictures.count.load();
    if (slot >= int(maxPictureCount))
        return -1;
    runPictures.numbers[size_t(slot)].store(number);
    runPictures.count.store(slot + 1);
    if (runLock)
        runLock->append(QByteArray::number(number) + ' ' + QByteArray::number(qulonglong(inode)) + '\n');
    return slot;
}

// Takes a picture of the run off its lists before its file is removed (or
// a number whose name was taken before the picture got it); the last slot
// serves again.
void giveBackRunPicture(int slot)
{
    const int number = runPictures.numbers[size_t(slot)].exchange(0);
    int last = slot + 1;
    runPictures.count.compare_exchange_strong(last, slot);
    if (runLock && number > 0)
        runLock->append("-" + QByteArray::number(number) + '\n');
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
    unlockRun();
}

void removeRunPictures()
{
    unlockRun();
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
        giveBackRunPicture(runSlot);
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

ino_t inodeOf(int descriptor)
{
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 ? status.st_ino : 0;
}

// Gives the picture file `unnamed` the name of number `candidate` (or, where
// the file system makes no unnamed file, makes it under that name): its
// descriptor, or -1 with errno set, EEXIST when the name is taken. A run
// lists the picture before its name exists, so that a run killed at any
// moment leaves no picture its list misses; `slot` is its place there.
int claim(const std::filesystem::path &folder, int unnamed, long long candidate, int &slot)
{
    const std::filesystem::path file = folder / pictureName(candidate);
    // A stopping signal waits until the file made is registered, so that
    // the run's clean-up finds it.
    sigset_t stopping, before;
    sigemptyset(&stopping);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stopping, signal);
    pthread_sigmask(SIG_BLOCK, &stopping, &before);
    int fd = -1;
    int error = 0;
    if (unnamed >= 0) {
        slot = registerRunPicture(folder, int(candidate), inodeOf(unnamed));
        // Of two conversions that try the same number one gets it.
        fd = lockedfile::nameUnnamedFile(unnamed, file) ? unnamed : -1;
        error = errno;
        if (fd < 0 && slot >= 0)
            giveBackRunPicture(slot);
    } else {
        fd = lockedfile::createNewFile(file);
        error = errno;
        slot = fd >= 0 ? registerRunPicture(folder, int(candidate), inodeOf(fd)) : -1;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return fd;
}

} // namespace

std::optional<PictureFile> nextPictureFile(const std::filesystem::path &folder, short &count, int &number)
{
    if (count >= maxPictureCount)
        return std::nullopt;
    const int unnamed = lockedfile::createUnnamedFile(folder);
    if (unnamed < 0 && errno != EOPNOTSUPP)
        return std::nullopt;
    for (long long candidate = number + 1LL; candidate <= std::numeric_limits<int>::max();) {
        int slot = -1;
        const int fd = claim(folder, unnamed, candidate, slot);
        if (fd >= 0) {
            ++count;
            number = int(candidate);
            return PictureFile(folder / pictureName(candidate), fd, slot);
        }
        if (errno != EEXIST)
            break;
        candidate = firstUnusedAbove(folder, candidate);
    }
    if (unnamed >= 0)
        ::close(unnamed);
    return std::nullopt;
}

} // namespace glyphPictureFolder
