#pragma once

// Thrown out of a conversion run whose documents went away (the user closed
// the source or the copy): the run stops where it is, past every step that
// would skip a failure, up to its driver, which ends it.
struct RunStopped {};
