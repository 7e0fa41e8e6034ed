// Stands in for a batch tool that has started its office: starts the batch's
// Word host, prints the office's process id, and waits to be ended.
#include "BatchOffice.h"
#include "OfficeFixture.h"
#include "office/Application.h"
#include "office/HostTable.h"

#include <iostream>
#include <unistd.h>

int main()
{
    const auto word = batchOfficeStarter()(office::WordHostName);
    if (!word)
        return 1;
    for (const pid_t pid : OfficeFixture::batchOffices())
        std::cout << pid << std::endl;
    for (;;)
        pause();
}
