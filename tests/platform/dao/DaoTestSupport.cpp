/*
 * Implements DaoTest's helpers, which all work inside the fixture's temporary folder: building a
 * file by running a script through DatabaseWriter and finishing it, opening a built file with the
 * fixture's engine, listing the folder, and reading one field down a recordset.
 */
#include "DaoTestSupport.h"

#include "DatabaseWriter.h"

#include <QDir>

namespace daotest {

std::filesystem::path DaoTest::pathOf(const QString &fileName) const
{
    return QDir(folder.path()).filePath(fileName).toStdU16String();
}

std::filesystem::path DaoTest::build(const QString &script, const QString &fileName) const
{
    const std::filesystem::path path = pathOf(fileName);
    dao::DatabaseWriter writer(path);
    writer.Execute(script);
    // Finish is what puts the file at path; a writer destroyed without it leaves nothing behind.
    writer.Finish();
    return path;
}

std::shared_ptr<dao::Database> DaoTest::open(const QString &script) const
{
    return engine.OpenDatabase(build(script));
}

QStringList DaoTest::folderEntries() const
{
    // Hidden entries are listed too, so a dot-file left over from a build would show.
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QVariantList walk(dao::Recordset &recordset, const QString &field)
{
    QVariantList values;
    // Reads from the current row to the end and leaves the recordset at Eof.
    while (!recordset.Eof()) {
        values.append(recordset.Fields(field));
        recordset.MoveNext();
    }
    return values;
}

} // namespace daotest
