#include <gtest/gtest.h>

#include <vector>

#include "tests/support/headless_app.h"
#include "platform/ui/timer.h"
#include "platform/ui/timer_ticks.h"
#include "platform/ui/form.h"

using namespace ui;

TEST(Timer, FiresOnVirtualClockAndRestartsOnIntervalChange) {
    test::HeadlessApp app;
    Timer t(nullptr, "t");
    std::vector<std::int64_t> ticks;
    t.SetInterval(100);
    t.OnTimer = [&](Object*) { ticks.push_back(app.Now()); };
    const auto start = app.Now();
    app.RunFor(350);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[0] - start, 100);
    EXPECT_EQ(ticks[2] - start, 300);
    // Setting the interval restarts the period from now.
    app.RunFor(20);  // now start+370
    t.SetInterval(100);
    app.RunFor(99);
    EXPECT_EQ(ticks.size(), 3u);
    app.RunFor(1);
    EXPECT_EQ(ticks.size(), 4u);
    EXPECT_EQ(ticks[3] - start, 470);
}

TEST(Timer, HandlerIsNotReenteredAndMissedTicksAreMerged) {
    test::HeadlessApp app;
    Timer t(nullptr, "t");
    t.SetInterval(10);
    int depth = 0, maxDepth = 0, count = 0;
    t.OnTimer = [&](Object*) {
        ++count;
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (count == 1) {
            // A long handler that processes messages: its own ticks wait.
            for (int i = 0; i < 10; ++i) {
                App().Sleep(10);
                App().ProcessMessages();
            }
        }
        --depth;
    };
    app.RunFor(10);  // first tick, lasting 100 ms, then one merged tick, not ten
    EXPECT_EQ(count, 2);
    EXPECT_EQ(maxDepth, 1);
    app.RunFor(9);
    EXPECT_EQ(count, 2);
    app.RunFor(1);
    EXPECT_EQ(count, 3);
}

TEST(Timer, SlowHandlersKeepThePhaseAndLateTicksCountThePeriodsMergedIntoThem) {
    test::HeadlessApp app;
    Timer t(nullptr, "t");
    t.SetInterval(10);
    const auto start = app.Now();
    // How long each tick's handler runs.
    const int runs[] = {4, 9, 25, 0, 31, 0, 0};
    struct Tick {
        std::int64_t at;
        std::int64_t missed;
        bool operator==(const Tick&) const = default;
    };
    std::vector<Tick> ticks;
    t.OnTimer = [&](Object*) {
        ticks.push_back({app.Now() - start, MissedByThisTick()});
        if (ticks.size() <= std::size(runs)) App().Sleep(runs[ticks.size() - 1]);
    };
    app.RunFor(100);
    // A handler shorter than the interval moves nothing. The tick due at 40
    // comes at 55, when the one due at 50 has passed as well: it stands for
    // both, and the next tick is due at 60 as if none had been late. The
    // tick due at 70 comes at 91, standing for 80 and 90 too.
    const std::vector<Tick> want = {{10, 0}, {20, 0}, {30, 0}, {55, 1}, {60, 0}, {91, 2}, {100, 0}};
    EXPECT_EQ(ticks, want);
}

TEST(Timer, ATickHeldUpByAnotherHandlerComesLateAndTheNextOneOnTime) {
    test::HeadlessApp app;
    Timer t(nullptr, "t");
    Timer other(nullptr, "other");
    t.SetInterval(10);
    other.SetInterval(25);
    const auto start = app.Now();
    std::vector<std::int64_t> ticks;
    std::vector<std::int64_t> missed;
    t.OnTimer = [&](Object*) {
        ticks.push_back(app.Now() - start);
        missed.push_back(MissedByThisTick());
    };
    other.OnTimer = [&](Object*) {
        other.SetEnabled(false);
        App().Sleep(12);  // the loop is busy from 25 to 37
    };
    app.RunFor(50);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{10, 20, 37, 40, 50}));
    EXPECT_EQ(missed, (std::vector<std::int64_t>{0, 0, 0, 0, 0}));
}

TEST(Timer, DisabledTimerNeverFiresAndEnableRestarts) {
    test::HeadlessApp app;
    Timer t(nullptr, "t");
    t.SetInterval(50);
    t.SetEnabled(false);
    int count = 0;
    t.OnTimer = [&](Object*) { ++count; };
    app.RunFor(500);
    EXPECT_EQ(count, 0);
    t.SetEnabled(true);
    app.RunFor(49);
    EXPECT_EQ(count, 0);
    app.RunFor(1);
    EXPECT_EQ(count, 1);
}

TEST(Timer, WaitWithNothingArmedFailsInsteadOfHanging) {
    test::HeadlessApp app;
    Form f(nullptr, "Dialog1");
    EXPECT_THROW(f.ShowModal(), ui::headless::HeadlessError);
}
