#include "AppPath.h"

#include "AppPaths.h"
#include "RuntimeErrors.h"

namespace appPath {

QString GetAppPath()
{
    const std::optional<QString> folder = registry::mainProgramFolder();
    if (!folder)
        throw runtimeError::invalidProcedureCall();
    return *folder;
}

} // namespace appPath
