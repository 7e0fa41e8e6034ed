/*
 * Builds test databases: each file gets its schema script, then any rows the test gives, through a
 * DatabaseWriter that Finish completes.
 */
#include "FixtureDatabases.h"

#include "DatabaseWriter.h"

#include <QFile>

#include <stdexcept>

namespace fixtures {

QString fixtureText(const QString &relativePath)
{
    QFile file(QStringLiteral(GLYPHKEEP_FIXTURES_DIR "/") + relativePath);
    // A missing fixture throws, so the test stops instead of running on with empty text.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + relativePath.toStdString());
    return QString::fromUtf8(file.readAll());
}

void buildDatabase(const std::filesystem::path &folder, const QString &fileName, const QString &rowsSql)
{
    dao::DatabaseWriter writer(folder / fileName.toStdU16String());
    writer.Execute(glyphSchema::schemaScript(fileName));
    // A file absent from rowsByFile gets an empty string, so nothing runs after its schema.
    if (!rowsSql.isEmpty())
        writer.Execute(rowsSql);
    writer.Finish();
}

void buildDatabases(const std::filesystem::path &folder, const QMap<QString, QString> &rowsByFile)
{
    for (const QString &file : databaseFiles)
        buildDatabase(folder, file, rowsByFile.value(file));
}

} // namespace fixtures
