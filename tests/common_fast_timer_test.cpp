/*
 * Checks FastTimer against a fake timer library and against the platform one. Each fixture test
 * installs a RecordingLibrary through SetFastTimerLibrary before any timer exists and uninstalls
 * it in the destructor, so the global library never points at a destroyed fake. The fake logs
 * every Start and Stop as text and hands out ids 7, 8 and 9 in turn, then 0, which the timer
 * treats as no timer available. The platform tests install the library by hand around an inner
 * scope, so each timer is destroyed while its library is still installed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "common/fast_timer.h"
#include "platform/ui/application.h"
#include "tests/support/headless_app.h"

namespace {
// A timer library that records its calls; Start answers from `ids`.
struct RecordingLibrary : FastTimerLibrary {
    // Every Start and Stop in call order; tests compare the whole log, so any extra library call
    // fails them.
    std::vector<std::string> calls;
    // Consumed front first; once it is empty, Start returns 0.
    std::vector<std::uint32_t> ids{7, 8, 9};
    // The callback is dropped, so timers on this library never tick.
    std::uint32_t Start(std::uint32_t res, std::uint32_t interval, std::function<void(std::uint32_t)>) override {
        calls.push_back("start " + std::to_string(res) + " " + std::to_string(interval));
        if (ids.empty()) return 0;
        auto id = ids.front();
        ids.erase(ids.begin());
        return id;
    }
    void Stop(std::uint32_t id) override { calls.push_back("stop " + std::to_string(id)); }
    // Together with MaxResolution this gives the range 1..50 that
    // ResolutionIsClampedToTheLibraryRange expects.
    std::uint32_t MinResolution() override { return 1; }
    std::uint32_t MaxResolution() override { return 50; }
};

struct FastTimerTest : ::testing::Test {
    test::HeadlessApp app;
    RecordingLibrary lib;
    FastTimerTest() { SetFastTimerLibrary(&lib); }
    ~FastTimerTest() override { SetFastTimerLibrary(nullptr); }
};
}  // namespace

TEST_F(FastTimerTest, StartsWithTheComponentDefaults) {
    FastTimer t(nullptr);
    EXPECT_FALSE(t.Enabled());
    EXPECT_EQ(t.Interval(), 1000u);
    EXPECT_EQ(t.Resolution(), 10u);
}

TEST_F(FastTimerTest, ResolutionIsClampedToTheLibraryRange) {
    FastTimer t(nullptr);
    struct Case {
        std::uint32_t set, stored;
    } cases[] = {{0, 1}, {1, 1}, {20, 20}, {50, 50}, {51, 50}, {100000, 50}};
    for (const auto& c : cases) {
        t.SetResolution(c.set);
        EXPECT_EQ(t.Resolution(), c.stored) << c.set;
    }
    // A disabled timer only stores the resolution and makes no library call.
    EXPECT_TRUE(lib.calls.empty());  // disabled: nothing restarted
}

TEST_F(FastTimerTest, EnableWithoutHandlerStartsNothing) {
    FastTimer t(nullptr);
    t.SetEnabled(true);
    EXPECT_TRUE(t.Enabled());
    // With no OnTimer, enabling logs a Stop of id 0 and no Start, yet Enabled still reports true.
    EXPECT_EQ(lib.calls, std::vector<std::string>{"stop 0"});
}

TEST_F(FastTimerTest, EnablingTwiceStartsOneTimerAndIntervalChangeRestarts) {
    FastTimer t(nullptr);
    t.OnTimer = [](ui::Object*) {};
    t.SetInterval(10);  // disabled: only stored
    EXPECT_TRUE(lib.calls.empty());
    t.SetResolution(1);
    t.SetEnabled(true);
    // A second enable of a running timer adds nothing to the log.
    t.SetEnabled(true);
    EXPECT_EQ(lib.calls, (std::vector<std::string>{"start 1 10"}));
    t.SetInterval(20);
    // The first Start returned id 7, so the new interval stops 7 and starts again with 20 (that
    // Start takes id 8).
    EXPECT_EQ(lib.calls, (std::vector<std::string>{"start 1 10", "stop 7", "start 1 20"}));
    t.SetInterval(20);  // unchanged: nothing
    EXPECT_EQ(lib.calls.size(), 3u);
}

TEST_F(FastTimerTest, NoTimerAvailableRaisesAndLeavesItDisabled) {
    // With no ids left, Start returns 0, which SetEnabled turns into the runtime_error below.
    lib.ids.clear();
    FastTimer t(nullptr);
    t.OnTimer = [](ui::Object*) {};
    try {
        t.SetEnabled(true);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No FastTimers available.");
    }
    // The failed start must not leave the timer marked enabled.
    EXPECT_FALSE(t.Enabled());
}

TEST_F(FastTimerTest, MissingLibraryKeepsTimersSilent) {
    // With no library installed, enabling must neither throw nor report the timer as enabled.
    SetFastTimerLibrary(nullptr);
    FastTimer t(nullptr);
    int ticks = 0;
    t.OnTimer = [&](ui::Object*) { ++ticks; };
    t.SetEnabled(true);
    EXPECT_FALSE(t.Enabled());
}

TEST(FastTimerPlatform, TicksOnTheClockAndCanBeEnteredAgainWhileProcessingMessages) {
    test::HeadlessApp app;
    PlatformFastTimerLibrary lib;
    SetFastTimerLibrary(&lib);
    {
        FastTimer t(nullptr);
        t.SetInterval(10);
        t.SetResolution(1);
        int ticks = 0, depth = 0, maxDepth = 0;
        // depth counts handler calls in progress; maxDepth records how far they nested.
        t.OnTimer = [&](ui::Object*) {
            ++ticks;
            ++depth;
            maxDepth = std::max(maxDepth, depth);
            if (ticks == 3) {
                // The third tick (at 30 ms) sleeps to 45 ms, past the next due time, so the
                // ProcessMessages call runs the fourth tick nested, giving a depth of 2.
                ui::App().Sleep(15);
                ui::App().ProcessMessages();  // the next tick runs in here
            }
            --depth;
        };
        t.SetEnabled(true);
        // With a 10 ms interval, 25 ms brings ticks at 10 and 20 only.
        app.RunFor(25);
        EXPECT_EQ(ticks, 2);
        app.RunFor(10);
        // By 35 ms the third tick has run and the nested fourth with it, so at least 4.
        EXPECT_GE(ticks, 4);
        EXPECT_EQ(maxDepth, 2);
        t.SetEnabled(false);
        const int before = ticks;
        app.RunFor(100);
        // Once disabled, 100 ms more brings no tick.
        EXPECT_EQ(ticks, before);
    }
    SetFastTimerLibrary(nullptr);
}

TEST(FastTimerPlatform, ATickAfterMissedIntervalsTellsHowManyIntervalsItStandsFor) {
    test::HeadlessApp app;
    PlatformFastTimerLibrary lib;
    SetFastTimerLibrary(&lib);
    {
        FastTimer t(nullptr);
        t.SetInterval(10);
        t.SetResolution(1);
        std::vector<std::uint32_t> periods;
        t.OnTimer = [&](ui::Object*) {
            // Periods is read inside the handler, where it holds the count for the current tick.
            periods.push_back(t.Periods());
            // The second tick holds the thread for 34 ms: the ticks due in
            // that time are merged into the next one.
            if (periods.size() == 2) ui::App().Sleep(34);
        };
        const auto start = app.Now();
        t.SetEnabled(true);
        app.RunFor(80);
        // Ticks at 10, 20 (until 54), 54 for 30, 40 and 50, then 60, 70, 80.
        EXPECT_EQ(periods, (std::vector<std::uint32_t>{1, 1, 3, 1, 1, 1}));
        std::uint32_t total = 0;
        for (std::uint32_t p : periods) total += p;
        // The six periods sum to 8, and 80 ms / 10 ms is 8, so no interval is lost or counted
        // twice.
        EXPECT_EQ(total, std::uint32_t((app.Now() - start) / 10)) << "every interval is accounted for";
        t.SetEnabled(false);
    }
    SetFastTimerLibrary(nullptr);
}
