#include "SourceDatabase.h"

#include "DBEngine.h"
#include "Database.h"
#include "EngineError.h"
#include "Recordset.h"
#include "SourceError.h"

// Wraps the DAO engine so that each query over a source database reports its failures as a
// SourceError.
void forEachSourceRow(const std::filesystem::path &file, const QString &sql,
                      const std::function<void(const dao::Recordset &row)> &rowHandler)
{
    try {
        const dao::DBEngine engine;
        const auto database = engine.OpenDatabase(file);
        const auto rows = database->OpenRecordset(sql);
        for (; !rows->Eof(); rows->MoveNext())
            rowHandler(*rows);
        database->Close();
    } catch (const dao::EngineError &error) {
        throw SourceError(file, error.Description());
    }
}
