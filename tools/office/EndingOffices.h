#pragma once

#include <memory>
#include <thread>
#include <vector>

namespace office::libreoffice {
class HeadlessOffice;
}

// Offices that end on threads of their own: a batch that starts its office
// again starts the next one while the last one ends. Used from one thread.
class EndingOffices
{
public:
    EndingOffices() = default;
    // Waits until every office has ended.
    ~EndingOffices();
    EndingOffices(const EndingOffices &) = delete;
    EndingOffices &operator=(const EndingOffices &) = delete;

    // Ends the office (its destruction) on a thread of its own.
    void end(std::unique_ptr<office::libreoffice::HeadlessOffice> office);
    // Waits until every office given has ended.
    void waitAll();

private:
    std::vector<std::thread> m_threads;
};
