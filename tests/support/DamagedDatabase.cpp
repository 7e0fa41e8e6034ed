/*
 * Damages a database file in place and moves its modification time one second later.
 * overwriteRootPage asks the engine for the page size and for the root page of a table or index,
 * closes the database, then writes one page of filler bytes over that page. truncate cuts the
 * file. restoreTime moves the time back.
 */
#include "DamagedDatabase.h"

#include "DBEngine.h"
#include "Database.h"
#include "Recordset.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

namespace damage {
namespace {

void moveTime(const std::filesystem::path &file, std::chrono::seconds by)
{
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + by);
}

// The file's time a second after what it was before the change.
void markChanged(const std::filesystem::path &file, std::filesystem::file_time_type before)
{
    std::filesystem::last_write_time(file, before + std::chrono::seconds(1));
}

qint64 number(dao::Database &database, const QString &sql, const QVariantList &params = {})
{
    const auto recordset = database.OpenRecordset(sql, params);
    return recordset->Fields(0).toLongLong();
}

} // namespace

void overwriteRootPage(const std::filesystem::path &file, const QString &name)
{
    qint64 pageSize = 0;
    qint64 rootPage = 0;
    {
        const QTemporaryDir cache; // the engine remembers nothing of the sound file
        const auto database = dao::DBEngine(cache.path().toStdU16String()).OpenDatabase(file);
        pageSize = number(*database, QStringLiteral("SELECT page_size FROM pragma_page_size()"));
        rootPage = number(*database, QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = ?"), {name});
        database->Close();
    }
    // Page 1 holds the schema itself, so only a later page may be overwritten.
    ASSERT_GT(rootPage, 1) << name.toStdString();
    const auto before = std::filesystem::last_write_time(file);
    QFile out(QString::fromStdU16String(file.u16string()));
    ASSERT_TRUE(out.open(QIODevice::ReadWrite));
    // Pages are numbered from 1, so with 4096-byte pages, root page 3 starts at byte 8192.
    ASSERT_TRUE(out.seek((rootPage - 1) * pageSize));
    ASSERT_EQ(out.write(QByteArray(pageSize, '\xA5')), pageSize);
    out.close();
    markChanged(file, before);
}

void truncate(const std::filesystem::path &file, std::uintmax_t keptBytes)
{
    const auto before = std::filesystem::last_write_time(file);
    std::filesystem::resize_file(file, keptBytes);
    markChanged(file, before);
}

void restoreTime(const std::filesystem::path &file)
{
    // This undoes exactly the one-second shift that markChanged adds, so it restores the time only
    // after a single damage.
    moveTime(file, std::chrono::seconds(-1));
}

} // namespace damage
