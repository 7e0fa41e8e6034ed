#include "DBEngine.h"

#include "Connection.h"
#include "Database.h"

namespace dao {

std::shared_ptr<Database> DBEngine::OpenDatabase(const std::filesystem::path &path) const
{
    return std::shared_ptr<Database>(new Database(std::make_shared<Connection>(path)));
}

} // namespace dao
