// The extension's hold on a program it started: whether it still runs, its
// requests and their answers over its input (one at a time), and the call
// that brings its window to the front, as a program that does not take
// SIGUSR1 meets it (it ends).
#include "OutsideProgram.h"
#include "Within.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using addinextension::OutsideProgram;

namespace {

bool endsWithin(const OutsideProgram &program, std::chrono::seconds patience)
{
    return within(patience, [&] { return !program.running(); });
}

// A program that answers each request line after a moment, on its input.
std::unique_ptr<OutsideProgram> answering()
{
    return OutsideProgram::start(QStringLiteral("/bin/sh"),
                                 {QStringLiteral("-c"), QStringLiteral("while read line; do sleep 0.2; echo \"$line\" >&0; done")});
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

TEST(RunningProgram, TakesOneRequestAtATimeAndLetsItsHoldGoWithTheAnswer)
{
    const auto program = answering();
    ASSERT_TRUE(program);
    for (int request = 1; request <= 2; ++request) {
        auto hold = std::make_shared<int>(request);
        const std::weak_ptr<int> held = hold;
        auto unanswered = std::make_shared<std::atomic<bool>>(false);
        EXPECT_TRUE(program->request("frame_1 1", std::move(hold), [unanswered] { *unanswered = true; })) << request;
        EXPECT_TRUE(program->busy());
        EXPECT_FALSE(program->request("frame_2 1", {})) << "a busy program takes no second request";
        EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return held.expired(); })) << request;
        EXPECT_FALSE(*unanswered) << "an answered request is not left";
        EXPECT_FALSE(program->busy());
        EXPECT_TRUE(program->running()) << "the program stays for the next request";
    }
}

TEST(RunningProgram, ARequestMadeWhileTheProgramStartsWaitsForIt)
{
    const auto program = OutsideProgram::start(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.5; while read line; do echo \"$line\" >&0; done")});
    ASSERT_TRUE(program);
    auto hold = std::make_shared<int>(1);
    const std::weak_ptr<int> held = hold;
    EXPECT_TRUE(program->request("frame_1 1", std::move(hold)));
    EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return held.expired(); })) << "the request is answered once it reads";
    EXPECT_TRUE(program->running());
    EXPECT_FALSE(program->busy());
}

// A program that ends (here killed) before it answers: the office hears
// that the request was left, while the hold of the request is still there,
// then the hold goes.
TEST(RunningProgram, AProgramThatEndsLetsTheHoldOfItsRequestGo)
{
    const auto program = OutsideProgram::start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(program);
    auto hold = std::make_shared<int>(1);
    const std::weak_ptr<int> held = hold;
    std::atomic<bool> heldWhenLeft = false;
    EXPECT_TRUE(program->request("frame_1 1", std::move(hold), [&] { heldWhenLeft = !held.expired(); }));
    program->callToFront(); // sleep ends
    EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return held.expired(); }));
    EXPECT_TRUE(heldWhenLeft) << "the request's end is told before its hold goes";
    EXPECT_FALSE(program->running());
    EXPECT_FALSE(program->request("frame_2 1", {})) << "an ended program takes no request";
}

TEST(RunningProgram, AProgramEndsWhenTheOfficeLetsItGo)
{
    QTemporaryDir folder;
    const QString ended = folder.filePath(QStringLiteral("ended"));
    auto program = OutsideProgram::start(QStringLiteral("/bin/sh"),
                                         {QStringLiteral("-c"), QStringLiteral("while read line; do :; done; touch ") + ended});
    ASSERT_TRUE(program);
    program.reset(); // its input ends
    EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return QFile::exists(ended); }));
}

TEST(RunningProgram, AProgramThatCannotStartGivesNothing)
{
    EXPECT_FALSE(OutsideProgram::start(QStringLiteral("/nonexistent/glyphoffice"), {}));
}

} // namespace
