/*
 * Returns the folder in GLYPHKEEP_BENCH_FOLDER, read again at each call, when it is set; otherwise
 * it returns one temporary folder that lasts until the program exits, whose glyphkeep.mdb is built
 * from the base fixture rows on the first call only.
 */
#include "ProgramFolder.h"

#include "FixtureDatabases.h"

#include <QTemporaryDir>

std::filesystem::path benchmarkProgramFolder()
{
    if (const QByteArray given = qgetenv("GLYPHKEEP_BENCH_FOLDER"); !given.isEmpty())
        return std::filesystem::path(given.toStdString());
    static QTemporaryDir dir;
    static const bool built = [] {
        fixtures::buildDatabases(dir.path().toStdU16String(),
                                 {{QStringLiteral("glyphkeep.mdb"), fixtures::fixtureText(QStringLiteral("rows/base-main.sql"))}});
        return true;
    }();
    (void)built;
    return dir.path().toStdU16String();
}
