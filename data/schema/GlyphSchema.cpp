/*
 * Builds the creation script for one glyph database from Qt resources under :/schema/, putting
 * common.sql first and the database's own file after it. Unknown names and unreadable resources
 * throw std::logic_error.
 */
#include "GlyphSchema.h"

#include <QFile>

#include <stdexcept>

namespace glyphSchema {

namespace {

QString resourceText(const QString &name)
{
    QFile file(QStringLiteral(":/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("no schema " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString schemaScript(const QString &databaseFile)
{
    if (!databaseFiles.contains(databaseFile))
        throw std::logic_error("no glyph database " + databaseFile.toStdString());
    // section(u'.', 0, 0) keeps the text before the first dot, so gkpseal.mdb reads gkpseal.sql.
    return resourceText(QStringLiteral("common.sql")) + resourceText(databaseFile.section(u'.', 0, 0) + QStringLiteral(".sql"));
}

} // namespace glyphSchema
