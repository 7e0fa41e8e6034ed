/*
 * Checks the command bars of the in-memory Word host. The built-in Tools menu holds no custom
 * controls, and the host can also be built without that menu. Bars are added by a unique name, and
 * each added control carries CustomControlId and can be found by tag across bars. Deleting a
 * control or a bar shifts or removes it, and later lookups of it throw. A click binding reaches
 * each control of the same tag on the same bar, and stops once the returned binding is released.
 */
#include "office/HostTable.h"
#include "office/OfficeError.h"
#include "office/memory/MemoryApplication.h"

#include <gtest/gtest.h>

using namespace office;
using namespace office::memory;

namespace {

TEST(MemoryCommandBars, ToolsMenuHoldsBuiltInCommandsOnly)
{
    MemoryApplication word(WordHostName);
    auto tools = word.CommandBars().Item(QStringLiteral("Tools"));
    // The loop below would check nothing on an empty menu, so the test first asserts that the menu
    // is filled.
    ASSERT_GT(tools->ControlCount(), 0);
    // Controls are indexed from 1 up to ControlCount, inclusive.
    for (int i = 1; i <= tools->ControlCount(); ++i)
        EXPECT_NE(tools->Control(i)->Id(), CustomControlId);
    // With the Tools menu built absent, the lookup by name throws OfficeError instead of returning
    // null.
    MemoryApplication bare(WordHostName, MemoryApplication::ToolsMenu::Absent);
    EXPECT_THROW(bare.CommandBars().Item(QStringLiteral("Tools")), OfficeError);
}

TEST(MemoryCommandBars, AddedControlsAreCustomAndDeleteCleanly)
{
    MemoryApplication word(WordHostName);
    auto bar = word.CommandBars().Add(QStringLiteral("bar"));
    EXPECT_THROW(word.CommandBars().Add(QStringLiteral("bar")), OfficeError);
    auto first = bar->AddControl();
    first->SetTag(QStringLiteral("one"));
    auto second = bar->AddControl();
    second->SetTag(QStringLiteral("two"));
    EXPECT_EQ(first->Id(), CustomControlId);
    EXPECT_EQ(word.CommandBars().FindControl(QStringLiteral("two")), second);
    // Once the first of the two controls is deleted, the second takes index 1. Deleting the first
    // again, or asking for index 2, throws.
    first->Delete();
    EXPECT_EQ(bar->ControlCount(), 1);
    EXPECT_EQ(bar->Control(1), second) << "later controls move up";
    EXPECT_THROW(first->Delete(), OfficeError);
    EXPECT_THROW(bar->Control(2), OfficeError);
    // Deleting the bar takes its controls with it, so the search by tag finds nothing and returns
    // nullptr.
    bar->Delete();
    EXPECT_THROW(word.CommandBars().Item(QStringLiteral("bar")), OfficeError);
    EXPECT_EQ(word.CommandBars().FindControl(QStringLiteral("two")), nullptr);
}

TEST(MemoryCommandBars, ClicksReachBindingsOfTheSameBarAndTagUntilReleased)
{
    MemoryApplication word(WordHostName);
    auto bar = word.CommandBars().Add(QStringLiteral("bar"));
    auto other = word.CommandBars().Add(QStringLiteral("other"));
    auto button = bar->AddControl();
    button->SetTag(QStringLiteral("t"));
    auto twin = bar->AddControl();
    twin->SetTag(QStringLiteral("t"));
    auto elsewhere = other->AddControl();
    elsewhere->SetTag(QStringLiteral("t"));
    int clicks = 0;
    // The handler stays bound only while the returned handle lives. After the reset below,
    // executing the button adds no click.
    auto binding = button->BindClick([&] { ++clicks; });
    twin->Execute();
    EXPECT_EQ(clicks, 1) << "a control of the same tag on the same bar";
    elsewhere->Execute();
    EXPECT_EQ(clicks, 1) << "another bar's control is not bound";
    binding.reset();
    button->Execute();
    EXPECT_EQ(clicks, 1);
}

} // namespace
