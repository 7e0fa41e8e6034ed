/*
 * Opens a file read-only as a Database. A file with a Jet header is served through its converted
 * copy from JetCache; any other file gets its own Connection and must pass IntegrityCheck. Either
 * way, the connection then keeps its character indexes in the cache folder.
 */
#include "DBEngine.h"

#include "Connection.h"
#include "Database.h"
#include "EngineError.h"
#include "JetHeader.h"

namespace dao {

DBEngine::DBEngine(FileReading reading)
    : DBEngine(JetCache::defaultFolder(), reading)
{
}

DBEngine::DBEngine(std::filesystem::path jetCacheFolder, FileReading reading)
    : m_jetCache(jetCacheFolder)
    , m_integrityCheck(jetCacheFolder)
    , m_reading(reading)
{
}

std::shared_ptr<Database> DBEngine::OpenDatabase(const std::filesystem::path &path) const
{
    try {
        std::shared_ptr<Connection> connection;
        if (const std::optional<JetHeader> jetHeader = JetHeader::read(path)) {
            connection = m_jetCache.open(path, *jetHeader, m_reading);
        } else {
            connection = std::make_shared<Connection>(path, m_reading);
            m_integrityCheck.check(*connection);
        }
        connection->keepIndexesIn(m_jetCache.folder());
        return std::shared_ptr<Database>(new Database(std::move(connection)));
    } catch (const EngineError &error) {
        // Any engine error, from reading the header to placing the indexes, is raised again naming
        // the path as given.
        throw error.at({QString::fromStdU16String(path.u16string()), {}, {}});
    }
}

} // namespace dao
