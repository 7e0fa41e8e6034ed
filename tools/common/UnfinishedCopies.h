#pragma once

#include <QString>

#include <filesystem>

// The files a batch writes into one folder while it works on them: each is
// written under a temporary name beside its final one (a hidden name that
// carries the batch's token and the final name) and renamed to its final
// name only once it is finished, so a copy under a final name is always
// whole. A batch holds a lock file in the folder for its life (an advisory
// lock, as the settings writer takes); when a batch starts, the temporaries
// of batches that no longer hold their lock (killed ones) are removed.
class UnfinishedCopies
{
public:
    // Takes the batch's lock in the folder and removes the temporaries of
    // ended batches there.
    explicit UnfinishedCopies(std::filesystem::path folder);
    // Releases the lock and removes the lock file and any temporary of this
    // batch left behind.
    ~UnfinishedCopies();
    UnfinishedCopies(const UnfinishedCopies &) = delete;
    UnfinishedCopies &operator=(const UnfinishedCopies &) = delete;

    const std::filesystem::path &folder() const { return m_folder; }

    // The temporary name for the file of that final name in the folder.
    std::filesystem::path temporaryFor(const std::filesystem::path &finalName) const;

    // Gives the finished temporary its final name, replacing a file of that
    // name; 75 when it cannot be renamed (the temporary is then removed).
    static void finish(const std::filesystem::path &temporary, const std::filesystem::path &finalName);
    static void discard(const std::filesystem::path &temporary);

    // The final name (in the same folder) of a temporary of any batch;
    // empty when the name is no temporary's.
    static std::filesystem::path finalNameOf(const std::filesystem::path &temporary);

private:
    void removeEndedBatches() const;

    std::filesystem::path m_folder;
    std::string m_token;
    int m_lock = -1;
};
