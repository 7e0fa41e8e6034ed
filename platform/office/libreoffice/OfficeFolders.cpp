#include "OfficeFolders.h"

#include "office/OfficeError.h"

#include <QString>

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace office::libreoffice {

namespace fs = std::filesystem;

namespace {

const std::string runPrefix = "run-";
const std::string lockSuffix = ".lock";

fs::path lockOf(const fs::path& folder)
{
    return fs::path(folder.string() + lockSuffix);
}

// A run whose lock file is missing or not held by a living program.
bool ended(const fs::path& folder)
{
    const int fd = ::open(lockOf(folder).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

void removeEndedRuns(const fs::path& base)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(runPrefix, 0) != 0 || name.ends_with(lockSuffix) || !ended(entry.path()))
            continue;
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
        fs::remove(lockOf(entry.path()), ignored);
    }
}

} // namespace

fs::path OfficeFolders::base()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    const fs::path root = cache && *cache ? fs::path(cache) : fs::path(home && *home ? home : "/tmp") / ".cache";
    return root / "glyphkeep" / "office";
}

OfficeFolders::OfficeFolders()
{
    const fs::path root = base();
    std::error_code error;
    fs::create_directories(root, error);
    struct stat status {};
    if (error || ::chmod(root.c_str(), S_IRWXU) != 0 || ::lstat(root.c_str(), &status) != 0
        || !S_ISDIR(status.st_mode) || status.st_uid != geteuid())
        throw OfficeError(QStringLiteral("cannot make the office folder %1").arg(QString::fromStdString(root.string())));
    removeEndedRuns(root);
    std::string pattern = (root / (runPrefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw OfficeError(QStringLiteral("cannot make a folder in %1").arg(QString::fromStdString(root.string())));
    folder_ = pattern;
    lock_ = ::open(lockOf(folder_).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ >= 0)
        ::flock(lock_, LOCK_EX | LOCK_NB);
}

OfficeFolders::~OfficeFolders()
{
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    fs::remove(lockOf(folder_), ignored);
    if (lock_ >= 0)
        ::close(lock_);
}

bool OfficeFolders::takePreparedProfile() const
{
    const fs::path prepared = base() / "profile";
    std::error_code error;
    if (!fs::is_directory(prepared, error))
        return false;
    fs::copy(prepared, profile(), fs::copy_options::recursive, error);
    if (error) {
        fs::remove_all(profile(), error);
        return false;
    }
    return true;
}

void OfficeFolders::keepAsPrepared() const
{
    const fs::path prepared = base() / "profile";
    std::error_code error;
    if (fs::exists(prepared, error))
        return;
    // Copied beside it first, then renamed: a half-copied profile is never
    // taken by another office.
    const fs::path copy = folder_ / "prepared";
    fs::copy(profile(), copy, fs::copy_options::recursive, error);
    // The running office's lock would make the next office think the
    // profile in use.
    std::error_code absent;
    fs::remove(copy / ".lock", absent);
    fs::remove(copy / "user" / ".lock", absent);
    if (!error)
        fs::rename(copy, prepared, error);
    std::error_code ignored;
    fs::remove_all(copy, ignored);
}

void OfficeFolders::dropPreparedProfile() const
{
    std::error_code ignored;
    // Renamed away first so that no office takes it while it goes.
    const fs::path doomed = folder_ / "unusable";
    fs::rename(base() / "profile", doomed, ignored);
    fs::remove_all(doomed, ignored);
    fs::remove_all(profile(), ignored);
}

} // namespace office::libreoffice
