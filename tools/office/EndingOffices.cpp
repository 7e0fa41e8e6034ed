/*
 * Destroys each office it is handed on a thread of its own. waitAll joins those threads and
 * forgets them, and the destructor waits the same way.
 */
#include "EndingOffices.h"

#include "office/libreoffice/HeadlessOffice.h"

EndingOffices::~EndingOffices()
{
    waitAll();
}

void EndingOffices::end(std::unique_ptr<office::libreoffice::HeadlessOffice> office)
{
    m_threads.emplace_back([office = std::move(office)]() mutable { office.reset(); });
}

void EndingOffices::waitAll()
{
    for (std::thread &thread : m_threads)
        thread.join();
    m_threads.clear();
}
