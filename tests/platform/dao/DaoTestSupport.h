#pragma once

#include "DBEngine.h"
#include "Database.h"
#include "EngineError.h"
#include "JetError.h"
#include "Recordset.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace daotest {

// A test with its own folder, in which it builds database files from SQL.
class DaoTest : public ::testing::Test
{
protected:
    std::filesystem::path pathOf(const QString &fileName) const;
    // Builds fileName from the script with DatabaseWriter and returns its path.
    std::filesystem::path build(const QString &script, const QString &fileName = QStringLiteral("test.mdb")) const;
    std::shared_ptr<dao::Database> open(const QString &script) const;
    QStringList folderEntries() const;

    QTemporaryDir folder;
    dao::DBEngine engine;
};

// Whether call raises the engine error with that number.
template <typename Call>
::testing::AssertionResult raises(int number, Call &&call)
{
    try {
        call();
    } catch (const dao::EngineError &error) {
        if (error.Number() == number)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "raised " << error.Number() << " " << error.Description().toStdString();
    }
    return ::testing::AssertionFailure() << "raised nothing";
}

template <typename Call>
::testing::AssertionResult raises(dao::JetError number, Call &&call)
{
    return raises(static_cast<int>(number), std::forward<Call>(call));
}

// Values of one field over the rows from the current one to the end.
QVariantList walk(dao::Recordset &recordset, const QString &field);

} // namespace daotest
