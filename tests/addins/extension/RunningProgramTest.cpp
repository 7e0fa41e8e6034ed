// The extension's hold on a program it started: whether its run is still
// going (one run per document) and the call that brings its window to the
// front, as a program that does not take SIGUSR1 meets it (it ends).
#include "OutsideProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using addinextension::OutsideProgram;

namespace {

bool endsWithin(const OutsideProgram &program, std::chrono::seconds patience)
{
    const auto until = std::chrono::steady_clock::now() + patience;
    while (program.running()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(RunningProgram, RunsUntilItEndsAndIsCalledBySignal)
{
    const auto quick = OutsideProgram::start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(quick);
    EXPECT_TRUE(endsWithin(*quick, std::chrono::seconds(10)));

    const auto waiting = OutsideProgram::start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->running());
    waiting->callToFront(); // sleep takes SIGUSR1's default: it ends
    EXPECT_TRUE(endsWithin(*waiting, std::chrono::seconds(10)));
    waiting->callToFront(); // an ended program is not signalled again
}

TEST(RunningProgram, AProgramThatCannotStartGivesNothing)
{
    EXPECT_FALSE(OutsideProgram::start(QStringLiteral("/nonexistent/glyphoffice"), {}));
}

} // namespace
