#include <gtest/gtest.h>

#include "tests/support/headless_app.h"
#include "platform/ui/timer.h"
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
