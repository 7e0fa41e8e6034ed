/*
 * Returns the folder found by registry::mainProgramFolder. When none is found, it raises the
 * invalid-procedure-call error, with the not-registered text appended to its description.
 */
#include "AppPath.h"

#include "AppPaths.h"
#include "RuntimeErrors.h"

namespace appPath {

QString GetAppPath()
{
    const std::optional<QString> folder = registry::mainProgramFolder();
    if (!folder) {
        const dao::EngineError error = runtimeError::invalidProcedureCall();
        throw dao::EngineError(error.Number(),
                               QStringLiteral("%1 (%2)").arg(error.Description(), registry::notRegisteredText));
    }
    return *folder;
}

} // namespace appPath
