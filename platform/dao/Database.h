#pragma once

#include <QString>
#include <QVariantList>

#include <memory>

namespace dao {

class Connection;
class DBEngine;
class Recordset;

// One database file opened read-only by DBEngine::OpenDatabase.
class Database
{
public:
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Text that begins with SELECT (any case, after blanks) opens an SQL
    // recordset; params fill its ? placeholders in order. Any other text names
    // a table (any case of A-Z) and opens a table recordset, which takes no
    // params (3001). 3078 for a missing table; SQLite's error for bad SQL.
    //
    // The SQL is SQLite's, with the Jet dialect the system writes: Like with
    // Jet's patterns (JetLikePattern), First(field) with GROUP BY, names in
    // [brackets]. A column of an expression such as First(形碼) is named by
    // its text; read it by ordinal.
    std::shared_ptr<Recordset> OpenRecordset(const QString &tableOrSql, const QVariantList &params = {});

    // Closes the recordsets opened on it, then the file. Any later use of the
    // database or of those recordsets raises 3420; closing again is harmless.
    void Close();

private:
    friend class DBEngine;
    explicit Database(std::shared_ptr<Connection> connection);

    std::shared_ptr<Connection> m_connection;
};

} // namespace dao
