#pragma once

#include "DBEngine.h"
#include "Database.h"

#include <QByteArrayView>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>

// Values in failure messages: the type and the text.
inline void PrintTo(const QVariant &value, std::ostream *out)
{
    *out << (value.isNull() ? "Null" : value.typeName()) << ' ' << value.toString().toStdString();
}

namespace jettest {

// A test with its own folder: writable copies of the Jet test files (real
// files written by the Jet engine, see jet/NOTICE), and a cache folder of
// its own for the engine's converted copies.
class JetTest : public ::testing::Test
{
protected:
    // A copy of the test file in the test's folder, under its own name or
    // the one given.
    std::filesystem::path copyOf(const char *testFile, const QString &name = {}) const;
    std::filesystem::path cacheFolder() const;
    // What the cache folder holds, temporary files included.
    QStringList cacheEntries() const;

    QTemporaryDir folder;
    dao::DBEngine engine{cacheFolder()};
};

// Puts replacement where the file holds original, which must occur in it
// exactly once (a row's text, a table's name in the catalog).
void replaceOnce(const std::filesystem::path &file, QByteArrayView original, QByteArrayView replacement);
// XORs the bytes at offset with mask: in a Jet header's RC4-encoded part
// this XORs the decoded bytes too.
void xorBytes(const std::filesystem::path &file, qint64 offset, QByteArrayView mask);
// Puts replacement at offset, where the file must hold original.
void patch(const std::filesystem::path &file, qint64 offset, QByteArrayView original, QByteArrayView replacement);
// size bytes from offset on set to zero.
void zero(const std::filesystem::path &file, qint64 offset, qint64 size);
// The file cut to its first size bytes.
void truncate(const std::filesystem::path &file, qint64 size);

// The schema a database holds, one line per table and per index:
//   "Table1: A TEXT, B INTEGER"
//   "Table1.B: B" / "Table1.PrimaryKey: A, C DESC (unique)"
// tables in the order they were made, each followed by its indexes by name.
QStringList schemaOf(dao::Database &database);

} // namespace jettest
