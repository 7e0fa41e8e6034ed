#pragma once

#include "OfficeHosts.h"

#include <cstdint>

// Starts the hosts of a batch in a LibreOffice of the batch's own: a headless
// office with a private profile, a pipe of its own and a UTF-8 locale (so
// that it opens and saves any file name), started when the first
// host is asked for. The Word (Writer) and PowerPoint (Impress) hosts of a
// batch share it; it is ended by its process id once every host of it has
// quit, on a thread of its own, while the next one starts; the next office
// waits for its end once started. An office that cannot be started gives no
// host (429 for the batch).
OfficeHosts::Starter batchOfficeStarter();

// The memory of the office a batch host runs in (0 for any other host), for
// OfficeHosts::MemoryGauge.
std::uint64_t batchOfficeMemory(office::Application &host);
