/*
 * Manages per-run office folders under a private base folder, plus one shared prepared profile.
 * The constructor makes the base with mode 0700, locks a random run name, clears the runs whose
 * locks are free and then makes its folder; the destructor removes that folder. The prepared
 * profile is published only by renaming a finished copy and is renamed aside before it is removed,
 * so another office does not take a partial one.
 */
#include "OfficeFolders.h"

#include "office/OfficeError.h"

#include <QRandomGenerator>
#include <QString>

#include <cstdlib>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace office::libreoffice {

namespace fs = std::filesystem;

namespace {

const std::string runPrefix = "run-";
const std::string lockSuffix = ".lock";

fs::path lockOf(const fs::path& folder)
{
    // The lock file is a sibling whose name is the folder's with ".lock" added: run-1f3 gives
    // run-1f3.lock.
    return fs::path(folder.string() + lockSuffix);
}

// The folders of runs whose lock no living program holds, each removed
// while its lock is held here (the lock file goes with the lock).
void removeEndedRuns(const fs::path& base)
{
    std::error_code error;
    std::set<fs::path> runs;
    for (const auto& entry : fs::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        // run-x and run-x.lock both map to run-x and the set merges them, so a run whose folder is
        // gone but whose lock file remains is still visited.
        if (name.rfind(runPrefix, 0) == 0)
            runs.insert(base / (name.ends_with(lockSuffix) ? name.substr(0, name.size() - lockSuffix.size()) : name));
    }
    for (const fs::path& run : runs) {
        // A lock is returned only when no living program holds it; this program's own run is
        // locked already, so it is passed over.
        const auto lock = lockedfile::OwnerLock::takeEnded(lockOf(run));
        std::error_code ignored;
        if (lock)
            fs::remove_all(run, ignored);
    }
}

std::string newRunName()
{
    // 64 random bits in hex without padding, so names vary in length.
    return runPrefix + QString::number(QRandomGenerator::system()->generate64(), 16).toStdString();
}

} // namespace

fs::path OfficeFolders::base()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // XDG_CACHE_HOME wins when set and non-empty, then HOME/.cache, then /tmp/.cache; with
    // HOME=/home/u and no XDG_CACHE_HOME the base is /home/u/.cache/glyphkeep/office.
    const fs::path root = cache && *cache ? fs::path(cache) : fs::path(home && *home ? home : "/tmp") / ".cache";
    return root / "glyphkeep" / "office";
}

OfficeFolders::OfficeFolders()
{
    const fs::path root = base();
    std::error_code error;
    fs::create_directories(root, error);
    struct stat status {};
    // chmod forces 0700 even on a folder that already existed; lstat then rejects a symlink,
    // anything that is not a folder, or a folder of another user.
    if (error || ::chmod(root.c_str(), S_IRWXU) != 0 || ::lstat(root.c_str(), &status) != 0
        || !S_ISDIR(status.st_mode) || status.st_uid != geteuid())
        throw OfficeError(QStringLiteral("cannot make the office folder %1").arg(QString::fromStdString(root.string())));
    try {
        // Up to 100 random names are tried, stopping at the first lock made; a filesystem_error
        // ends the tries early and leads to the throw below.
        for (int attempt = 0; attempt < 100 && !lock_; ++attempt) {
            folder_ = root / newRunName();
            lock_ = lockedfile::OwnerLock::create(lockOf(folder_));
        }
    } catch (const fs::filesystem_error&) {
    }
    if (!lock_)
        throw OfficeError(QStringLiteral("cannot lock a folder in %1").arg(QString::fromStdString(root.string())));
    // Ended runs are cleared only once this run's lock is held, so this run is never taken for an
    // ended one.
    removeEndedRuns(root);
    // A plain mkdir fails when the name exists already, and this throws instead of reusing the
    // folder.
    if (::mkdir(folder_.c_str(), S_IRWXU) != 0)
        throw OfficeError(QStringLiteral("cannot make a folder in %1").arg(QString::fromStdString(root.string())));
    // The profile is only a path here; this constructor does not make it.
    profile_ = folder_ / "profile";
}

OfficeFolders::~OfficeFolders()
{
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void OfficeFolders::moveProfile()
{
    // Each move takes the next number: profile-1, then profile-2.
    const fs::path moved = folder_ / ("profile-" + std::to_string(++profileMoves_));
    std::error_code error;
    fs::rename(profile_, moved, error);
    // The new path is taken when the rename worked or when the old profile does not exist; when
    // the rename failed and the old one is still there, the old path stays.
    if (!error || !fs::exists(profile_, error))
        profile_ = moved;
}

bool OfficeFolders::takePreparedProfile() const
{
    const fs::path prepared = base() / "profile";
    std::error_code error;
    if (!fs::is_directory(prepared, error))
        return false;
    // On error the partial copy is removed, so the office does not start from half a profile.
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
    // A prepared profile that is kept already is left as it is; replacePrepared removes it first
    // so that this one can take its place.
    if (fs::exists(prepared, error))
        return;
    // Copied beside it first, then renamed: a half-copied profile is never
    // taken by another office.
    const fs::path copy = folder_ / "prepared";
    fs::copy(profile(), copy, fs::copy_options::recursive, error);
    // The running office's lock would make the next office think the
    // profile in use.
    std::error_code absent;
    // Both lock files are removed, the one at the profile's root and user/.lock; a missing one is
    // ignored.
    fs::remove(copy / ".lock", absent);
    fs::remove(copy / "user" / ".lock", absent);
    // The rename happens only when the copy worked; after a failed copy or rename the copy is
    // still there for remove_all, and after a successful rename remove_all finds nothing.
    if (!error)
        fs::rename(copy, prepared, error);
    std::error_code ignored;
    fs::remove_all(copy, ignored);
}

void OfficeFolders::removePrepared(const char* aside) const
{
    std::error_code ignored;
    // Renamed away first so that no office takes it while it goes.
    const fs::path doomed = folder_ / aside;
    // With no prepared profile the rename fails quietly and remove_all finds nothing.
    fs::rename(base() / "profile", doomed, ignored);
    fs::remove_all(doomed, ignored);
}

void OfficeFolders::replacePrepared() const
{
    // The order matters: keepAsPrepared returns early while a prepared profile exists.
    removePrepared("stale");
    keepAsPrepared();
}

void OfficeFolders::dropPreparedProfile() const
{
    removePrepared("unusable");
    std::error_code ignored;
    // This office's profile may hold a copy of the dropped one, so it is emptied as well.
    fs::remove_all(profile(), ignored);
}

} // namespace office::libreoffice
