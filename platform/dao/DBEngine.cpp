#include "DBEngine.h"

#include "Connection.h"
#include "Database.h"
#include "JetHeader.h"

namespace dao {

DBEngine::DBEngine()
    : DBEngine(JetCache::defaultFolder())
{
}

DBEngine::DBEngine(std::filesystem::path jetCacheFolder)
    : m_jetCache(std::move(jetCacheFolder))
{
}

std::shared_ptr<Database> DBEngine::OpenDatabase(const std::filesystem::path &path) const
{
    const std::optional<JetHeader> jetHeader = JetHeader::read(path);
    std::shared_ptr<Connection> connection =
        jetHeader ? m_jetCache.open(path, *jetHeader) : std::make_shared<Connection>(path);
    return std::shared_ptr<Database>(new Database(std::move(connection)));
}

} // namespace dao
