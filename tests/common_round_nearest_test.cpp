// Rounding without the maths library gives what std::nearbyint gives.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/round_nearest.h"

namespace {

// Ties at .5 go to the even integer on both signs, also near ±1e7: 9999999.5 lies between 9999999
// and 10000000 and goes to the even 10000000. Values just off a half, such as 0.49999999 and
// 0.50000001, round by distance.
TEST(RoundNearest, HalvesGoToTheEvenNeighbour) {
    const struct {
        double v;
        int want;
    } cases[] = {{0.5, 0},    {1.5, 2},     {2.5, 2},       {-0.5, 0},       {-1.5, -2},     {-2.5, -2},
                 {254.5, 254}, {255.5, 256}, {0.49999999, 0}, {0.50000001, 1}, {-0.3, 0},      {127.0, 127},
                 {1.0e7, 10000000}, {-1.0e7, -10000000}, {9999999.5, 10000000}, {-9999998.5, -9999998}};
    for (const auto& c : cases) EXPECT_EQ(RoundNearestInt(c.v), c.want) << c.v;
}

// Seed 7 makes the 200000 draws repeat from run to run. i % 3 rotates among the ±1e7 range, the
// ±300 range and exact halves from -19999.5 to 20000.5, which are checked against std::nearbyint
// in the default to-nearest mode.
TEST(RoundNearest, MatchesNearbyintOverTheLimitedRange) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> wide(-1.0e7, 1.0e7), narrow(-300.0, 300.0);
    std::uniform_int_distribution<int> halves(-20000, 20000);
    for (int i = 0; i < 200000; ++i) {
        const double v = i % 3 == 0 ? wide(rng) : i % 3 == 1 ? narrow(rng) : halves(rng) + 0.5;
        // ASSERT stops at the first mismatch and prints its value, so one bad input does not
        // repeat across every draw.
        ASSERT_EQ(RoundNearestInt(v), int(std::nearbyint(v))) << v;
    }
}

}  // namespace
