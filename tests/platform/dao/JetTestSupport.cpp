/*
 * Helpers behind JetTest: copying fixtures into the per-test folder, naming the cache folder and
 * listing its entries, changing file bytes in place, and listing a converted database's schema.
 * Each byte editor reads the whole file, changes it in memory and writes it back truncated to the
 * new contents. patch, replaceOnce and zero first assert the expected bytes or bounds, so a
 * fixture that no longer matches fails the test instead of being changed at the wrong place.
 */
#include "JetTestSupport.h"

#include "Recordset.h"

#include <QDir>
#include <QFile>

namespace jettest {
namespace {

QString text(const std::filesystem::path &path)
{
    return QString::fromStdU16String(path.u16string());
}

QByteArray contentsOf(const std::filesystem::path &file)
{
    QFile input(text(file));
    // EXPECT rather than ASSERT because gtest's ASSERT needs a void function; a failed open is
    // reported and yields an empty array.
    EXPECT_TRUE(input.open(QIODevice::ReadOnly)) << text(file).toStdString();
    return input.readAll();
}

void write(const std::filesystem::path &file, const QByteArray &contents)
{
    QFile output(text(file));
    ASSERT_TRUE(output.open(QIODevice::WriteOnly | QIODevice::Truncate)) << text(file).toStdString();
    // Checks that every byte was written, so a short write cannot pass as a finished edit.
    ASSERT_EQ(output.write(contents), contents.size());
}

} // namespace

std::filesystem::path JetTest::copyOf(const char *testFile, const QString &name) const
{
    const QString source = QStringLiteral(GLYPHKEEP_JET_TEST_FILES "/") + QString::fromLatin1(testFile);
    // An empty name keeps the fixture's own file name; a name with a folder, such as
    // one/glyphkeep.mdb, needs that folder to exist first, and QFile::copy fails if the target
    // already exists.
    const QString target = QDir(folder.path()).filePath(name.isEmpty() ? QString::fromLatin1(testFile) : name);
    EXPECT_TRUE(QFile::copy(source, target)) << source.toStdString();
    // Owner read and write are set so that the helpers below can rewrite the copy whatever
    // permissions the source had.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target.toStdU16String();
}

std::filesystem::path JetTest::cacheFolder() const
{
    return QDir(folder.path()).filePath(QStringLiteral("cache")).toStdU16String();
}

QStringList JetTest::cacheEntries() const
{
    QStringList entries =
        QDir(text(cacheFolder())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.removeOne(QStringLiteral("sound-databases")); // the engine's list of checked files
    return entries;
}

void replaceOnce(const std::filesystem::path &file, QByteArrayView original, QByteArrayView replacement)
{
    ASSERT_EQ(original.size(), replacement.size());
    QByteArray contents = contentsOf(file);
    const qsizetype at = contents.indexOf(original);
    ASSERT_GE(at, 0) << "not in the file: " << original.toByteArray().toStdString();
    // The second search starts one byte after the first match, so even an overlapping second
    // occurrence fails the test.
    ASSERT_EQ(contents.indexOf(original, at + 1), -1) << "twice in the file: " << original.toByteArray().toStdString();
    contents.replace(at, replacement.size(), replacement.toByteArray());
    write(file, contents);
}

void xorBytes(const std::filesystem::path &file, qint64 offset, QByteArrayView mask)
{
    QByteArray contents = contentsOf(file);
    for (qsizetype i = 0; i < mask.size(); ++i)
        contents[offset + i] = char(contents[offset + i] ^ mask[i]);
    write(file, contents);
}

void patch(const std::filesystem::path &file, qint64 offset, QByteArrayView original, QByteArrayView replacement)
{
    ASSERT_EQ(original.size(), replacement.size());
    QByteArray contents = contentsOf(file);
    // The bytes at offset must equal original before anything is written.
    ASSERT_EQ(QByteArrayView(contents).sliced(offset, original.size()), original) << "at " << offset;
    contents.replace(offset, replacement.size(), replacement.toByteArray());
    write(file, contents);
}

void truncate(const std::filesystem::path &file, qint64 size)
{
    // left keeps the whole file when size is larger than it.
    write(file, contentsOf(file).left(size));
}

void zero(const std::filesystem::path &file, qint64 offset, qint64 size)
{
    QByteArray contents = contentsOf(file);
    ASSERT_LE(offset + size, contents.size());
    contents.replace(offset, size, QByteArray(size, '\0'));
    write(file, contents);
}

QStringList schemaOf(dao::Database &database)
{
    QStringList lines;
    // The inner query lists each field as "name type", sorted by table rowid and column id, and
    // the outer query joins them into one line per table, with tables in rowid order.
    const auto tables = database.OpenRecordset(QStringLiteral(
        "SELECT name, group_concat(field, ', ') FROM (SELECT t.rowid AS id, t.name, f.name || ' ' || f.type AS field"
        " FROM sqlite_schema AS t, pragma_table_info(t.name) AS f WHERE t.type = 'table' ORDER BY t.rowid, f.cid)"
        " GROUP BY id ORDER BY id"));
    for (; !tables->Eof(); tables->MoveNext()) {
        const QString table = tables->Fields(0).toString();
        lines.append(table + QStringLiteral(": ") + tables->Fields(1).toString());
        const auto indexes = database.OpenRecordset(
            QStringLiteral("SELECT l.name, l.\"unique\", group_concat(k.name || iif(k.\"desc\", ' DESC', ''), ', ')"
                           " FROM pragma_index_list(?) AS l, pragma_index_xinfo(l.name) AS k WHERE k.key"
                           " GROUP BY l.name ORDER BY l.name"),
            {table});
        for (; !indexes->Eof(); indexes->MoveNext()) {
            lines.append(indexes->Fields(0).toString() + QStringLiteral(": ") + indexes->Fields(2).toString()
                         + (indexes->Fields(1).toBool() ? QStringLiteral(" (unique)") : QString()));
        }
    }
    return lines;
}

} // namespace jettest
