/*
 * Maps an application name to its host kind by exact comparison with each host name in turn,
 * giving Other when none matches.
 */
#include "HostNames.h"

namespace office {

HostKind hostKindOf(const QString& applicationName)
{
    if (applicationName == WordHostName)
        return HostKind::Word;
    if (applicationName == ExcelHostName)
        return HostKind::Excel;
    if (applicationName == PowerPointHostName)
        return HostKind::PowerPoint;
    if (applicationName == FrontPageHostName)
        return HostKind::FrontPage;
    return HostKind::Other;
}

} // namespace office
