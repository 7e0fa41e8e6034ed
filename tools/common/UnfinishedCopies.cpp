#include "UnfinishedCopies.h"

#include "RuntimeErrors.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const std::string prefix = ".~glyphkeep-";
const std::string lockSuffix = ".lock";
constexpr char tokenEnd = '~';
constexpr std::size_t longestName = 255; // bytes of one name in a Linux folder

std::string newToken()
{
    const quint64 value = QRandomGenerator::system()->generate64();
    return QString::number(value, 16).toStdString();
}

std::filesystem::path lockFile(const std::filesystem::path &folder, const std::string &token)
{
    return folder / (prefix + token + lockSuffix);
}

// The batch token of a temporary's or a lock file's name; empty for any
// other name.
std::string tokenOf(const std::string &name)
{
    if (name.rfind(prefix, 0) != 0)
        return {};
    const std::size_t start = prefix.size();
    const std::size_t end = name.find_first_of("~.", start);
    return end == std::string::npos || end == start ? std::string() : name.substr(start, end - start);
}

// Whether a batch still holds the token's lock: the lock file exists and
// another descriptor keeps its flock.
bool heldByLivingBatch(const std::filesystem::path &lock)
{
    const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

} // namespace

UnfinishedCopies::UnfinishedCopies(std::filesystem::path folder)
    : m_folder(std::move(folder))
    , m_token(newToken())
{
    removeEndedBatches();
    m_lock = ::open(lockFile(m_folder, m_token).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lock >= 0 && ::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_lock);
        m_lock = -1;
    }
}

UnfinishedCopies::~UnfinishedCopies()
{
    std::error_code ignored;
    for (const auto &entry : std::filesystem::directory_iterator(m_folder, ignored)) {
        const std::string name = entry.path().filename().string();
        if (tokenOf(name) == m_token && !name.ends_with(lockSuffix))
            std::filesystem::remove(entry.path(), ignored);
    }
    std::filesystem::remove(lockFile(m_folder, m_token), ignored);
    if (m_lock >= 0)
        ::close(m_lock);
}

void UnfinishedCopies::removeEndedBatches() const
{
    std::error_code error;
    std::filesystem::directory_iterator entries(m_folder, error);
    if (error)
        return;
    std::vector<std::filesystem::path> ended;
    std::vector<std::string> endedTokens;
    for (const auto &entry : entries) {
        const std::string token = tokenOf(entry.path().filename().string());
        if (token.empty())
            continue;
        if (heldByLivingBatch(lockFile(m_folder, token)))
            continue;
        ended.push_back(entry.path());
    }
    // Temporaries first, the lock files after them: a lock file gone early
    // would only make its temporaries look ended again.
    std::error_code ignored;
    for (const auto &path : ended)
        if (!path.filename().string().ends_with(lockSuffix))
            std::filesystem::remove(path, ignored);
    for (const auto &path : ended)
        std::filesystem::remove(path, ignored);
}

std::filesystem::path UnfinishedCopies::temporaryFor(const std::filesystem::path &finalName) const
{
    const std::string head = prefix + m_token + tokenEnd;
    std::string name = finalName.filename().string();
    // A long name keeps its end (and so its extension, which tells the
    // office the file's kind).
    if (head.size() + name.size() > longestName)
        name = name.substr(name.size() - (longestName - head.size()));
    return m_folder / (head + name);
}

void UnfinishedCopies::finish(const std::filesystem::path &temporary, const std::filesystem::path &finalName)
{
    std::error_code error;
    std::filesystem::rename(temporary, finalName, error);
    if (error) {
        discard(temporary);
        throw runtimeError::pathFileAccess();
    }
}

void UnfinishedCopies::discard(const std::filesystem::path &temporary)
{
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
}

std::filesystem::path UnfinishedCopies::finalNameOf(const std::filesystem::path &temporary)
{
    const std::string name = temporary.filename().string();
    const std::string token = tokenOf(name);
    if (token.empty() || name.size() <= prefix.size() + token.size() + 1 || name[prefix.size() + token.size()] != tokenEnd)
        return {};
    return temporary.parent_path() / name.substr(prefix.size() + token.size() + 1);
}
