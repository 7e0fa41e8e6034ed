/*
 * Keeps a batch's unfinished copies in one folder. The constructor takes a lock file named by a
 * random token and clears the temporaries of ended batches. temporaryFor makes a fresh mkdtemp
 * folder for each copy, finish checks the copy through its descriptor and renames it onto its
 * final name, and the destructor removes this token's leftovers. The token inside each name is
 * what tells batches apart.
 */
#include "UnfinishedCopies.h"

#include "RuntimeErrors.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A batch's names: its lock file ".~glyphkeep-TOKEN.lock" and the folders of
// its copies ".~glyphkeep-TOKEN.XXXXXX".
const std::string prefix = ".~glyphkeep-";
const std::string lockSuffix = ".lock";
constexpr int tokenAttempts = 100;

std::string newToken()
{
    const quint64 value = QRandomGenerator::system()->generate64();
    // The token is the hex digits of a 64-bit system random value, so it never holds the "~" or
    // "." that tokenOf stops at.
    return QString::number(value, 16).toStdString();
}

std::filesystem::path lockFile(const std::filesystem::path &folder, const std::string &token)
{
    return folder / (prefix + token + lockSuffix);
}

// The batch token of a name of a batch's; empty for any other name. (A copy
// of a former version, ".~glyphkeep-TOKEN~NAME", has one too.)
std::string tokenOf(const std::string &name)
{
    if (name.rfind(prefix, 0) != 0)
        return {};
    const std::size_t start = prefix.size();
    // Example: ".~glyphkeep-ab12.lock" gives "ab12". When no "~" or "." follows the prefix, or
    // nothing comes before one, the result is empty.
    const std::size_t end = name.find_first_of("~.", start);
    return end == std::string::npos || end == start ? std::string() : name.substr(start, end - start);
}

} // namespace

UnfinishedCopies::UnfinishedCopies(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
    try {
        // A create that yields no lock is retried with a new token, up to tokenAttempts times. A
        // thrown filesystem_error ends the tries as a failure.
        for (int attempt = 0; attempt < tokenAttempts && !m_lock; ++attempt) {
            m_token = newToken();
            m_lock = lockedfile::OwnerLock::create(lockFile(m_folder, m_token));
        }
    } catch (const std::filesystem::filesystem_error &) {
    }
    if (!m_lock)
        throw runtimeError::pathFileAccess();
    removeEndedBatches();
}

UnfinishedCopies::~UnfinishedCopies()
{
    std::error_code ignored;
    for (const auto &entry : std::filesystem::directory_iterator(m_folder, ignored)) {
        const std::string name = entry.path().filename().string();
        // Only this batch's copy folders are removed; the lock file is not touched here.
        if (tokenOf(name) == m_token && !name.ends_with(lockSuffix))
            std::filesystem::remove_all(entry.path(), ignored);
    }
}

void UnfinishedCopies::removeEndedBatches() const
{
    std::error_code error;
    std::filesystem::directory_iterator entries(m_folder, error);
    if (error)
        return;
    std::map<std::string, std::vector<std::filesystem::path>> temporaries; // by token
    for (const auto &entry : entries) {
        const std::string name = entry.path().filename().string();
        const std::string token = tokenOf(name);
        // operator[] makes an entry even for a lone lock file, so takeEnded is tried on every
        // other token that appears.
        if (token.empty() || token == m_token)
            continue;
        auto &ofToken = temporaries[token];
        if (!name.ends_with(lockSuffix))
            ofToken.push_back(entry.path());
    }
    // Each ended batch's temporaries go while its lock is held here; the
    // lock file goes last, with the lock.
    for (const auto &[token, paths] : temporaries) {
        const auto lock = lockedfile::OwnerLock::takeEnded(lockFile(m_folder, token));
        // A token that gets no lock from takeEnded keeps its files.
        if (!lock)
            continue;
        std::error_code ignored;
        for (const auto &path : paths)
            std::filesystem::remove_all(path, ignored);
    }
}

std::filesystem::path UnfinishedCopies::temporaryFor(const std::filesystem::path &finalName) const
{
    // mkdtemp fills the six X's in place, so pattern becomes the new folder's path, such as
    // .~glyphkeep-ab12.Q3xZ9a. The copy keeps the final name's file name.
    std::string pattern = (m_folder / (prefix + m_token + ".XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw runtimeError::pathFileAccess();
    return std::filesystem::path(pattern) / finalName.filename();
}

void UnfinishedCopies::finish(const std::filesystem::path &temporary, const std::filesystem::path &finalName,
                              std::optional<std::filesystem::perms> permissions)
{
    // The copy is looked at through a descriptor that cannot be another
    // file's: what is renamed is the regular file of this user looked at.
    const int copy = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    // Each check runs only if the one before it passed, and fchmod gets only the permission bits
    // of the requested perms.
    const bool renamed = copy >= 0 && ::fstat(copy, &status) == 0 && S_ISREG(status.st_mode)
        && status.st_uid == ::geteuid() && (!permissions || ::fchmod(copy, mode_t(*permissions & std::filesystem::perms::mask)) == 0)
        && ::rename(temporary.c_str(), finalName.c_str()) == 0;
    if (copy >= 0)
        ::close(copy);
    discard(temporary);
    if (!renamed)
        throw runtimeError::pathFileAccess();
}

void UnfinishedCopies::discard(const std::filesystem::path &temporary)
{
    // Only a parent folder named like a copy folder is removed.
    if (finalNameOf(temporary).empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(temporary.parent_path(), ignored);
}

std::filesystem::path UnfinishedCopies::finalNameOf(const std::filesystem::path &temporary)
{
    const std::filesystem::path folder = temporary.parent_path();
    const std::string folderName = folder.filename().string();
    const std::string token = tokenOf(folderName);
    // The token must be followed by "." and the name must not end in .lock. For example,
    // ".~glyphkeep-ab12.Q3xZ9a/a.doc" gives a.doc beside that folder.
    if (token.empty() || folderName.size() <= prefix.size() + token.size() || folderName[prefix.size() + token.size()] != '.'
        || folderName.ends_with(lockSuffix) || !temporary.has_filename())
        return {};
    return folder.parent_path() / temporary.filename();
}
