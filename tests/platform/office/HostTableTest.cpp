#include "office/HostTable.h"

#include <gtest/gtest.h>

#include <set>

using namespace office;

// Every host but Other is one row, found by its kind and by the name it
// reports; a new host kind without its row fails here.
TEST(HostTable, EveryHostHasOneRowFoundByKindAndName)
{
    std::set<HostKind> kinds;
    for (const HostDescription& row : hostTable()) {
        EXPECT_TRUE(kinds.insert(row.kind).second) << row.name.toStdString();
        EXPECT_EQ(hostDescription(row.kind), &row);
        EXPECT_EQ(hostNamed(row.name), &row);
        EXPECT_EQ(hostKindOf(row.name), row.kind);
    }
    EXPECT_EQ(kinds, (std::set{HostKind::Word, HostKind::Excel, HostKind::PowerPoint, HostKind::FrontPage}));
}

TEST(HostTable, AnyOtherNameIsNoHost)
{
    EXPECT_EQ(hostDescription(HostKind::Other), nullptr);
    for (const QString name : {QStringLiteral("LibreOffice"), QStringLiteral("microsoft word"), QString()}) {
        EXPECT_EQ(hostNamed(name), nullptr) << name.toStdString();
        EXPECT_EQ(hostKindOf(name), HostKind::Other);
    }
}

// A row states every column: one that leaves out its last columns gets an
// empty name or a walk of zero, which no walk is.
TEST(HostTable, EveryRowStatesEveryColumn)
{
    for (const HostDescription& row : hostTable()) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_FALSE(row.name.isEmpty());
        EXPECT_NE(row.walk, TextWalk{});
    }
}
