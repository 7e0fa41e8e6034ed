#pragma once

#include "EngineError.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace office {
class Application;
}

// The office programs of one batch: each started on first need, at most once
// per batch, and quit at its end (also when a failure ends the batch). They
// are offices of the batch's own, never the office the user has open.
class OfficeHosts
{
public:
    // Starts a host by its application name ("Microsoft Word", ...); null
    // when it cannot be started.
    using Starter = std::function<std::shared_ptr<office::Application>(const QString &hostName)>;

    // The memory, in bytes, that the office a started host runs in takes
    // now (0 when it is not known).
    using MemoryGauge = std::function<std::uint64_t(office::Application &host)>;

    // When an office takes more memory than this after a document, the hosts
    // are quit and the next document starts a fresh office: an office's
    // memory grows with every document a batch has had it open, also once
    // closed (from about 130 MB by half a MB for each small Word document),
    // and a batch used to start its office again after every hundred
    // documents for that. Four times a fresh office's: a document with
    // pictures does not have it started again after each.
    static constexpr std::uint64_t memoryBound = std::uint64_t(512) << 20;

    // Without a gauge the offices are never started again for their memory.
    explicit OfficeHosts(Starter starter, MemoryGauge officeMemory = {},
                         std::uint64_t memoryBound = OfficeHosts::memoryBound);
    ~OfficeHosts();
    OfficeHosts(const OfficeHosts &) = delete;
    OfficeHosts &operator=(const OfficeHosts &) = delete;

    // The started host, started now when it is not yet, with its visibility
    // set then. A host that cannot be started raises 429.
    office::Application &host(const QString &hostName, bool visible);
    // Quits every started host.
    void quitAll();
    // One document of the batch is done (converted, stopped or failed): the
    // hosts are quit when their office's memory has passed the bound.
    void documentDone();
    // Lets go of every started host that no longer answers (its office died
    // or lost its connection), so that the next call of host() starts it
    // again. True when one was let go.
    bool dropUnanswering();

    // Runs the office work of one document. When it fails because its office
    // no longer answers (the office ended, or its connection was lost), the
    // document is tried once more in a new office; a failure then, or one in
    // an office that still answers, is raised as it is.
    template <class Work>
    auto againInNewOffice(Work work) -> decltype(work())
    {
        try {
            return work();
        } catch (const dao::EngineError &error) {
            if (!dropUnanswering())
                throw;
            noteTryAgain(error);
        }
        return work();
    }

private:
    static void noteTryAgain(const dao::EngineError &failure);

    Starter m_starter;
    MemoryGauge m_officeMemory;
    std::uint64_t m_memoryBound;
    std::map<QString, std::shared_ptr<office::Application>> m_started;
};
