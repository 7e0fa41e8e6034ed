/*
 * Tests OfficeHosts, which gets each office host by name from a starter function and keeps it for
 * later calls. Hosts are run here as in-memory applications whose faults are injected by
 * overriding one call. The tests cover several behaviours: a host is started once, and its
 * visibility is set only at that start. quitAll survives a failing Quit and lets every host go. A
 * missing starter result is error 429. A memory bound after each document forces a fresh office.
 * dropUnanswering lets go only of hosts whose Documents call fails. againInNewOffice retries a
 * piece of work once when its office stops answering.
 */
#include "OfficeHosts.h"

#include "EngineError.h"
#include "office/HostTable.h"
#include "office/OfficeError.h"
#include "office/memory/MemoryApplication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;
using office::memory::MemoryApplication;

namespace {

// A host whose connection is gone when it is told to quit.
class LostHost : public MemoryApplication
{
public:
    LostHost() : MemoryApplication(office::PowerPointHostName) {}
    // Quit fails as a lost connection would, so quitAll must go on past it without raising.
    void Quit() override { throw office::OfficeError(u"bridge lost"_s); }
};

TEST(OfficeHosts, StartEachHostOnceAndQuitThemAll)
{
    std::map<QString, int> starts;
    auto word = std::make_shared<MemoryApplication>(office::WordHostName);
    auto powerPoint = std::make_shared<LostHost>();
    OfficeHosts hosts([&](const QString &name) -> std::shared_ptr<office::Application> {
        ++starts[name];
        return name == office::WordHostName ? std::shared_ptr<office::Application>(word) : powerPoint;
    });

    EXPECT_EQ(&hosts.host(office::WordHostName, false), word.get());
    // Asking again with visible true returns the same host and starts nothing, so its visibility
    // stays false.
    EXPECT_EQ(&hosts.host(office::WordHostName, true), word.get());
    hosts.host(office::PowerPointHostName, true);
    EXPECT_FALSE(word->Visible()) << "visibility is set when a host starts";
    EXPECT_TRUE(powerPoint->Visible());

    EXPECT_NO_THROW(hosts.quitAll());
    EXPECT_TRUE(word->quit());
    // quitAll let Word go, so this call starts it a second time: Word counts 2 starts, PowerPoint
    // only 1.
    hosts.host(office::WordHostName, false);
    EXPECT_EQ(starts, (std::map<QString, int>{{office::WordHostName, 2}, {office::PowerPointHostName, 1}}));
}

TEST(OfficeHosts, AHostThatCannotStartIsError429)
{
    // Both an empty starter and one that returns null must end in the same error.
    for (OfficeHosts::Starter starter : {OfficeHosts::Starter(), OfficeHosts::Starter([](const QString &) { return nullptr; })}) {
        OfficeHosts hosts(starter);
        try {
            hosts.host(office::WordHostName, false);
            ADD_FAILURE() << "no error";
        } catch (const dao::EngineError &error) {
            EXPECT_EQ(error.Number(), 429);
        }
    }
}

// Each document takes the office's memory 40 bytes further: the third
// passes the bound of 100, and the next document starts a fresh office.
TEST(OfficeHosts, StartAFreshOfficeOnceItsMemoryPassesTheBound)
{
    int starts = 0;
    std::uint64_t memory = 0;
    std::vector<std::uint64_t> measured;
    OfficeHosts hosts(
        [&](const QString &) -> std::shared_ptr<office::Application> {
            ++starts;
            // A freshly started office measures from zero, so the counts go 40, 80, 120 and then
            // begin again at 40.
            memory = 0;
            return std::make_shared<MemoryApplication>(office::WordHostName);
        },
        [&](office::Application &) {
            measured.push_back(memory);
            return memory;
        },
        100);
    for (int document = 0; document < 7; ++document) {
        hosts.host(office::WordHostName, false);
        memory += 40;
        hosts.documentDone();
    }
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(measured, (std::vector<std::uint64_t>{40, 80, 120, 40, 80, 120, 40})) << "measured after each document";
}

// A host that died answers no call; one that lives is kept.
TEST(OfficeHosts, OnlyHostsThatNoLongerAnswerAreLetGo)
{
    class DeadHost : public MemoryApplication
    {
    public:
        DeadHost() : MemoryApplication(office::PowerPointHostName) {}
        // The failing Documents call is what makes this host count as no longer answering.
        std::vector<std::shared_ptr<office::Document>> Documents() override { throw office::OfficeError(u"bridge lost"_s); }
    };
    std::map<QString, int> starts;
    OfficeHosts hosts([&](const QString &name) -> std::shared_ptr<office::Application> {
        ++starts[name];
        if (name == office::WordHostName)
            return std::make_shared<MemoryApplication>(office::WordHostName);
        return std::make_shared<DeadHost>();
    });
    hosts.host(office::WordHostName, false);
    hosts.host(office::PowerPointHostName, false);

    hosts.dropUnanswering();
    hosts.host(office::WordHostName, false);
    hosts.host(office::PowerPointHostName, false);

    EXPECT_EQ(starts, (std::map<QString, int>{{office::WordHostName, 1}, {office::PowerPointHostName, 2}}));
}

// A document whose office stops answering while it works on it is tried once
// more in a new office; a failure in an office that still answers, or of the
// second try, is raised as it is.
TEST(OfficeHosts, ADocumentIsTriedOnceMoreWhenItsOfficeStopsAnswering)
{
    class DyingHost : public MemoryApplication
    {
    public:
        DyingHost() : MemoryApplication(office::WordHostName) {}
        std::vector<std::shared_ptr<office::Document>> Documents() override
        {
            if (dead)
                throw office::OfficeError(u"bridge lost"_s);
            return MemoryApplication::Documents();
        }
        // Set during a failing try, so that the office stops answering only after that failure.
        bool dead = false;
    };
    struct Case {
        const char *what;
        int failingTries;
        bool officeDies;
        int tries;
        bool raised;
        int starts;
    };
    // Reading the first row: try one fails and its office dies, so try two runs in a second office
    // and succeeds, giving 2 tries, 2 starts and nothing raised. In the third row the office still
    // answers, so the first failure is raised after 1 try and 1 start.
    for (const Case &row : {Case{"the office dies once", 1, true, 2, false, 2},
                            Case{"the office dies twice", 2, true, 2, true, 2},
                            Case{"the office lives on", 1, false, 1, true, 1}}) {
        int starts = 0;
        OfficeHosts hosts([&](const QString &) -> std::shared_ptr<office::Application> {
            ++starts;
            return std::make_shared<DyingHost>();
        });
        int tries = 0;
        bool raised = false;
        try {
            hosts.againInNewOffice([&] {
                // The starter makes only DyingHost objects, so the cast matches what host returns.
                auto &host = static_cast<DyingHost &>(hosts.host(office::WordHostName, false));
                if (++tries <= row.failingTries) {
                    host.dead = row.officeDies;
                    throw dao::EngineError(440, u"Automation error"_s);
                }
                return true;
            });
        } catch (const dao::EngineError &) {
            raised = true;
        }
        EXPECT_EQ(tries, row.tries) << row.what;
        EXPECT_EQ(raised, row.raised) << row.what;
        EXPECT_EQ(starts, row.starts) << row.what;
    }
}

} // namespace
