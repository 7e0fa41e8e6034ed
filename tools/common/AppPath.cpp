#include "AppPath.h"

#include "RuntimeErrors.h"

namespace appPath {
namespace {

// The default value of the App Paths key. The registry layer is not there
// yet: until it is, the key reads as missing.
std::optional<QString> appPathsValue()
{
    return std::nullopt;
}

} // namespace

QString programFolderOf(const std::optional<QString> &appPathsValue)
{
    const qsizetype separator = appPathsValue ? appPathsValue->lastIndexOf(u'/') : -1;
    if (separator < 0)
        throw runtimeError::invalidProcedureCall();
    return appPathsValue->left(separator + 1);
}

QString GetAppPath()
{
    return programFolderOf(appPathsValue());
}

} // namespace appPath
