/*
 * Keeps started hosts by name and starts each one through the starter on first request. All of
 * them are quit when an office's memory passes the bound, when asked, or on destruction.
 * dropUnanswering probes each host with Documents() and quits and forgets those that throw, which
 * lets againInNewOffice retry once.
 */
#include "OfficeHosts.h"

#include "RuntimeErrors.h"
#include "office/Application.h"

#include <cstdio>

OfficeHosts::OfficeHosts(Starter starter, MemoryGauge officeMemory, std::uint64_t memoryBound)
    : m_starter(std::move(starter))
    , m_officeMemory(std::move(officeMemory))
    , m_memoryBound(memoryBound)
{
}

void OfficeHosts::documentDone()
{
    if (!m_officeMemory)
        return;
    // A host's gauge measures the office it runs in, which hosts can share, so one host over the
    // bound quits every host.
    for (auto &[name, application] : m_started)
        if (m_officeMemory(*application) > m_memoryBound) {
            quitAll();
            return;
        }
}

OfficeHosts::~OfficeHosts()
{
    quitAll();
}

office::Application &OfficeHosts::host(const QString &hostName, bool visible)
{
    auto started = m_started.find(hostName);
    if (started == m_started.end()) {
        std::shared_ptr<office::Application> application = m_starter ? m_starter(hostName) : nullptr;
        if (!application)
            throw runtimeError::cannotCreateObject();
        // Visibility is set only when the host starts; a later call with another value leaves it
        // as it was.
        application->SetVisible(visible);
        started = m_started.emplace(hostName, std::move(application)).first;
    }
    return *started->second;
}

bool OfficeHosts::dropUnanswering()
{
    return std::erase_if(m_started, [](auto &started) {
        try {
            started.second->Documents();
            return false;
        } catch (...) {
        }
        // A failure of Quit itself is swallowed; the host is dropped either way.
        try {
            started.second->Quit();
        } catch (...) {
        }
        return true;
    }) > 0;
}

void OfficeHosts::noteTryAgain(const dao::EngineError &failure)
{
    std::fprintf(stderr, "The office stopped answering (%s); the document is tried again in a new office.\n",
                 qPrintable(failure.Description()));
}

// A host that fails to quit (a lost connection, an office that has ended)
// is let go all the same; this runs in the destructor too.
void OfficeHosts::quitAll()
{
    for (auto &[name, application] : m_started) {
        try {
            application->Quit();
        } catch (...) {
        }
    }
    m_started.clear();
}
