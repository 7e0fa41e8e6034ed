#include "glyphoffice/ButtonTables.h"
#include "glyphoffice/FormulaResolver.h"
#include "glyphoffice/ConversionDrivers.h"
#include "glyphoffice/MainProgram.h"
#include "glyphoffice/ProceduresWithDrivers.h"
#include "office/TextRange.h"
#include "office/memory/MemoryApplication.h"
#include "office/memory/TextDocumentBuilder.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;
using namespace glyphoffice;
using office::memory::MemoryApplication;
using office::memory::TextDocumentBuilder;

// Every host of the host table has one driver, and each driver states its
// candidate step and its commands (a zero way of showing the formula is none).
TEST(ConversionDrivers, EveryHostOfTheHostTableHasOneDriverThatStatesEveryColumn)
{
    std::set<office::HostKind> hosts;
    for (const HostDriver& driver : hostDrivers()) {
        EXPECT_TRUE(hosts.insert(driver.host).second);
        EXPECT_EQ(&driverOf(driver.host), &driver);
        EXPECT_NE(driver.candidateStep.formula, FormulaShown{});
        EXPECT_NE(driver.addCommands, nullptr);
    }
    for (const office::HostDescription& row : office::hostTable())
        EXPECT_TRUE(hosts.contains(row.kind)) << row.name.toStdString();
}

// Every host of the host table has one row of the add-in's controls, which
// states its on-action text.
TEST(ConversionDrivers, EveryHostOfTheHostTableHasOneRowOfControls)
{
    for (const office::HostDescription& row : office::hostTable()) {
        SCOPED_TRACE(row.name.toStdString());
        const HostControls* controls = controlsIn(row.kind);
        ASSERT_NE(controls, nullptr);
        EXPECT_FALSE(controls->onAction.isEmpty());
    }
    EXPECT_EQ(hostControls().size(), office::hostTable().size());
}

// The driver of a host gives it the conversion items its row of controls
// has, and no other.
TEST(ConversionDrivers, EachHostGetsTheConversionItemsOfItsRow)
{
    const MainProgram mainProgram([] { return std::optional<QString>(); },
                                  [](const QString&, const QStringList&) { return true; });
    const AddinProcedures procedures = proceduresWithDrivers(mainProgram);
    for (const HostControls& row : hostControls()) {
        SCOPED_TRACE(int(row.host));
        const HostProcedures& host = procedures.hosts.at(row.host);
        EXPECT_TRUE(host.InsertOperator);
        EXPECT_EQ(bool(host.ConvertExpToGlyph), row.convertsToGlyphs);
        EXPECT_EQ(bool(host.ConvertExpToImg), row.convertsPictures);
        EXPECT_EQ(bool(host.ConvertImgToExp), row.convertsPictures);
    }
}

// Around the dialog, during a run (wait pointer, screen off, the user's
// selection "ab" in "ab cd"): what each step shows while the dialog asks,
// the formula "cd" standing at the place given, and what it leaves after.
TEST(CandidateStep, ShowsWhatTheStepSaysWhileTheDialogAsksAndPutsItBack)
{
    struct State {
        bool waitCursor;
        bool screenUpdating;
        QString selected;
    };
    const struct {
        CandidateStep step;
        bool withHost;
        State during;
        State after;
    } cases[] = {
        {{true, true, FormulaShown::Selected}, true, {false, true, u"cd"_s}, {true, false, u"ab"_s}},
        {{true, false, FormulaShown::NotShown}, true, {false, false, u"ab"_s}, {true, false, u"ab"_s}},
        {{true, true, FormulaShown::Activated}, true, {false, true, u"cd"_s}, {true, false, u"cd"_s}},
        {{false, false, FormulaShown::Selected}, true, {true, false, u"cd"_s}, {true, false, u"ab"_s}},
        // A page worked on alone: no host to change.
        {{true, true, FormulaShown::Selected}, false, {true, false, u"cd"_s}, {true, false, u"ab"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        MemoryApplication application(u"Microsoft Word"_s);
        const auto document = application.show(TextDocumentBuilder().text(u"ab cd"_s).build());
        document->Content()->Range(0, 2)->Select();
        application.SetWaitCursor(true);
        application.SetScreenUpdating(false);
        const auto state = [&]() -> State {
            return {application.waitCursor(), application.ScreenUpdating(),
                    document->ActiveWindow().selection().Range()->Text()};
        };
        const auto check = [](const State& is, const State& expected) {
            EXPECT_EQ(is.waitCursor, expected.waitCursor);
            EXPECT_EQ(is.screenUpdating, expected.screenUpdating);
            EXPECT_EQ(is.selected, expected.selected);
        };

        const DialogView view =
            candidateView(c.step, c.withHost ? &application : nullptr,
                          {[&] { document->Content()->Range(3, 5)->Select(); },
                           [&] { return document->ActiveWindow().selection().Range(); }});
        view.before();
        check(state(), c.during);
        view.after();
        check(state(), c.after);
    }
}
