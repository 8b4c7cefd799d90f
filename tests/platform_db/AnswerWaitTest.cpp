// The watch around every call of the database client, without a database: where calls run (one worker per calling
// thread, kept), calls inside calls and calls made by the painter while waiting, errors carried back, and the end of
// the program during a call that never returns.
#include "platform/db/AnswerWait.h"
#include "platform/runtime/Encerramento.h"

#include <QDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

qsizetype threadsOfProcess() { return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); }

// Waits (a bounded while) for the process to have `n` threads: a thread joined leaves the list a moment later.
bool threadsBecome(qsizetype n)
{
    for (int i = 0; i < 500 && threadsOfProcess() != n; ++i)
        std::this_thread::sleep_for(10ms);
    return threadsOfProcess() == n;
}

std::thread::id runWatched(const std::function<void()>& inside = {})
{
    std::thread::id where;
    EXPECT_EQ(AnswerWait::run(nullptr, false, 20,
                              [&] {
                                  where = std::this_thread::get_id();
                                  if (inside)
                                      inside();
                              }),
              AnswerWait::Outcome::Answered);
    return where;
}

class AnswerWaitTest : public ::testing::Test
{
protected:
    void TearDown() override { AnswerWait::setWhileWaiting({}); }
};

} // namespace

// Every call of a thread runs on the same worker, another thread's on its own; a thread's worker ends with it.
TEST_F(AnswerWaitTest, EachCallingThreadKeepsOneWorker)
{
    const qsizetype before = threadsOfProcess();
    std::thread::id worker;
    std::thread caller([&] {
        worker = runWatched();
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(runWatched(), worker);
        EXPECT_EQ(threadsOfProcess(), before + 2);   // this thread and its worker
    });
    caller.join();
    EXPECT_NE(worker, std::thread::id());
    EXPECT_TRUE(threadsBecome(before)) << "the worker outlived its thread";
    const std::thread::id mine = runWatched();
    EXPECT_NE(mine, std::this_thread::get_id());
    EXPECT_NE(mine, worker);
    EXPECT_EQ(runWatched(), mine);
}

// A call made inside a call runs where it is, and what it throws reaches the first caller.
TEST_F(AnswerWaitTest, ACallInsideACallRunsOnItsWorker)
{
    std::thread::id inner;
    const std::thread::id outer = runWatched([&] { inner = runWatched(); });
    EXPECT_EQ(inner, outer);
    try {
        AnswerWait::run(nullptr, false, 20, [] {
            AnswerWait::run(nullptr, false, 20, [] { throw std::runtime_error("de dentro"); });
        });
        ADD_FAILURE() << "the error was lost";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "de dentro");
    }
    // The worker goes on after an error.
    EXPECT_EQ(runWatched(), outer);
}

// The painter comes only after a call has waited a moment; a call it makes while the first one waits gets a worker
// of its own and answers, and the first call then ends as usual.
TEST_F(AnswerWaitTest, ThePainterWaitsAMomentAndMayMakeACall)
{
    std::atomic<int> paintings = 0;   // read by the call, on its worker
    std::vector<std::thread::id> paintedCalls;
    AnswerWait::setWhileWaiting([&] {
        ++paintings;
        paintedCalls.push_back(runWatched());
    });
    runWatched();
    EXPECT_EQ(paintings, 0) << "a call that answers at once is not interrupted";

    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration firstPainting{};
    int paintingsSeenInside = -1;
    AnswerWait::setWhileWaiting([&] {
        if (paintings++ == 0)
            firstPainting = std::chrono::steady_clock::now() - start;
        paintedCalls.push_back(runWatched());
    });
    const std::thread::id outer = runWatched([&] {
        while (paintings < 3)
            std::this_thread::sleep_for(10ms);
        paintingsSeenInside = paintings;
    });
    EXPECT_GE(paintingsSeenInside, 3);
    EXPECT_GE(firstPainting, 200ms);
    ASSERT_FALSE(paintedCalls.empty());
    for (const std::thread::id& id : paintedCalls) {
        EXPECT_NE(id, outer);
        EXPECT_EQ(id, paintedCalls.front());
    }
}

// A call made as the program exits, after this thread's own objects are gone (a connection closed by a static object,
// as the station's system object does): it still runs, watched, and the program ends normally.
TEST_F(AnswerWaitTest, ACallAtTheProgramsExitStillRuns)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            struct ClosedAtExit
            {
                ~ClosedAtExit()
                {
                    const std::thread::id where = runWatched();
                    std::fprintf(stderr, where != std::this_thread::get_id() ? "fechada no fim\n" : "sem vigia\n");
                }
            };
            static ClosedAtExit connection;
            runWatched();   // this thread's worker, gone before the static object
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "fechada no fim");
}

// Asked to end while a call does not come back and has nothing to cut (an attach): the process ends at once, with
// exit code 0, within the program's 2 s.
TEST_F(AnswerWaitTest, TheEndOfTheProgramEndsACallThatNeverReturns)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::thread ending([] {
                std::this_thread::sleep_for(100ms);
                solicitarEncerramento();
            });
            ending.detach();
            AnswerWait::run(nullptr, true, 0, [] { std::this_thread::sleep_for(60s); });
        },
        ::testing::ExitedWithCode(0), "");
}
