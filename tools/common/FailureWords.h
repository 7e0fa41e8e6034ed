#pragma once

#include <QString>

namespace dao {
class EngineError;
}

// What a batch tells the user about a file whose work failed: what happened,
// in the user's words. The error's own text (an office's exception, the
// member that met it) is detail for stderr, not for the list.
// `officeStopped`: the office no longer answered after the failure.
QString failureInWords(const dao::EngineError &error, bool officeStopped);
