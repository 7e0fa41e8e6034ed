/*
 * Tests runInChildProcess, which runs a job in a child process and hands the job a heartbeat
 * callback. The parent gets back the job's bytes, or the EngineError the job raised. If the child
 * crashes, exits without an answer, or sends nothing within the stall limit, the parent gets a
 * ChildProcessFailure whose reason() says which of these happened. Each test makes one of these
 * outcomes happen and checks what the parent sees.
 */
#include "ChildProcess.h"

#include "EngineError.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <thread>

namespace {

using namespace std::chrono_literals;
using dao::ChildProcessFailure;
using dao::runInChildProcess;

// Why the child ended without an answer, or "" when it answered.
QString failureOf(const dao::ChildJob &job, std::chrono::milliseconds stallLimit = 5s)
{
    try {
        runInChildProcess(job, stallLimit);
    } catch (const ChildProcessFailure &failure) {
        return failure.reason();
    }
    // Reached only when the job answered; the empty reason then makes the string checks in the
    // tests fail and show a readable difference.
    return {};
}

TEST(ChildProcess, AnAnswerLargerThanThePipeComesBackWhole)
{
    // 3 MiB, well beyond a pipe's usual buffer, so the answer cannot pass in a single write.
    QByteArray large(3 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 % 251);
    const QByteArray answer = runInChildProcess(
        [&](const std::function<void()> &heartbeat) {
            heartbeat();
            return large;
        },
        5s);
    EXPECT_EQ(answer, large);
}

TEST(ChildProcess, AnEngineErrorComesBackAsTheSameError)
{
    try {
        // Both the number and a description holding a non-ASCII character must survive the trip
        // from child to parent unchanged.
        runInChildProcess(
            [](const auto &) -> QByteArray { throw dao::EngineError(3049, QStringLiteral("書 damaged")); }, 5s);
        FAIL() << "raised nothing";
    } catch (const dao::EngineError &error) {
        EXPECT_EQ(error.Number(), 3049);
        EXPECT_EQ(error.Description(), QStringLiteral("書 damaged"));
    }
}

// AddressSanitizer handles a crash itself: it reports it, then ends the
// process by an abort or with an error status.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitizerHandlesCrashes = true;
#elif defined(__has_feature)
// Clang reports AddressSanitizer through __has_feature rather than through the macro that GCC
// defines.
constexpr bool sanitizerHandlesCrashes = __has_feature(address_sanitizer);
#else
constexpr bool sanitizerHandlesCrashes = false;
#endif

TEST(ChildProcess, ACrashCostsTheChildOnly)
{
    const QString reason = failureOf([](const auto &) -> QByteArray {
        // Without a sanitizer, the reason names signal 11. With one, the sanitizer reports the
        // fault itself and then aborts (signal 6) or exits with a status, so either form is
        // accepted above.
        std::raise(SIGSEGV);
        return {};
    });
    if (sanitizerHandlesCrashes)
        EXPECT_TRUE(reason.startsWith(QStringLiteral("it crashed (signal 6"))
                    || reason.startsWith(QStringLiteral("it ended without an answer (exit status")))
            << reason.toStdString();
    else
        EXPECT_TRUE(reason.startsWith(QStringLiteral("it crashed (signal 11"))) << reason.toStdString();
}

TEST(ChildProcess, AChildThatSendsNothingForTheStallLimitIsStopped)
{
    const auto started = std::chrono::steady_clock::now();
    const QString reason = failureOf(
        [](const auto &) -> QByteArray {
            // One hour of silence against a 300 ms limit, so the test ends only if the parent
            // stops the child rather than waiting for it.
            std::this_thread::sleep_for(1h);
            return {};
        },
        300ms);
    EXPECT_EQ(reason, QStringLiteral("it sent nothing for 300 ms"));
    // A generous bound for slow machines that still proves the hour-long sleep was cut short.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
}

TEST(ChildProcess, HeartbeatsKeepALongJobAlive)
{
    const QByteArray answer = runInChildProcess(
        [](const std::function<void()> &heartbeat) {
            // 12 × 50 ms = 600 ms of work, twice the 300 ms limit, yet no gap between heartbeats
            // exceeds 50 ms, so the job survives.
            for (int i = 0; i < 12; ++i) {
                std::this_thread::sleep_for(50ms);
                heartbeat();
            }
            return QByteArray("done");
        },
        300ms);
    EXPECT_EQ(answer, QByteArray("done"));
}

TEST(ChildProcess, AChildThatQuitsWithoutAnAnswerFails)
{
    // _exit ends the child at once without writing any answer, so the parent sees only the exit
    // status 3.
    const QString reason = failureOf([](const auto &) -> QByteArray { ::_exit(3); });
    EXPECT_EQ(reason, QStringLiteral("it ended without an answer (exit status 3)"));
}

} // namespace
