// Stored window rectangles fitted onto the screens before a window uses them.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/ui/screen_fit.h"

using ui::FitOnScreen;
using ui::Rect;

namespace {
// One full-HD screen with a 40-pixel panel at the bottom.
const std::vector<Rect> kOneScreen{{0, 0, 1920, 1040}};
// The same screen with a second one to its right, lower and smaller.
const std::vector<Rect> kTwoScreens{{0, 0, 1920, 1040}, {1920, 200, 1920 + 1280, 200 + 1024}};
// The window's own size, which replaces a stored width or height below the minimum, such as 0,
// negative, or kMinStoredWidth - 1.
constexpr int kOwnW = 640;
constexpr int kOwnH = 480;
}  // namespace

// A rectangle that sticks out is moved, not shrunk. For example, 1500 + 800 = 2300 passes 1920, so
// left becomes 1920 - 800 = 1120. Likewise top 900 with height 600 passes 1040 and becomes 440.
// The INT_MAX case expects the window's own size pushed against the right edge.
TEST(FitOnScreen, StoredRectanglesOnOneScreen) {
    const struct {
        const char* what;
        int left, top, width, height;
        Rect want;
    } cases[] = {
        {"normal stays unchanged", 100, 50, 800, 600, {100, 50, 900, 650}},
        {"filling the work area stays", 0, 0, 1920, 1040, {0, 0, 1920, 1040}},
        {"smallest stored size stays", 10, 10, ui::kMinStoredWidth, ui::kMinStoredHeight,
         {10, 10, 10 + ui::kMinStoredWidth, 10 + ui::kMinStoredHeight}},
        {"zero width takes the window's own", 100, 50, 0, 600, {100, 50, 100 + kOwnW, 650}},
        {"zero size takes the window's own", 100, 50, 0, 0, {100, 50, 100 + kOwnW, 50 + kOwnH}},
        {"negative height takes the window's own", 100, 50, 800, -300, {100, 50, 900, 50 + kOwnH}},
        {"just too narrow takes the window's own", 100, 50, ui::kMinStoredWidth - 1, 600,
         {100, 50, 100 + kOwnW, 650}},
        {"far right and below comes back to the corner", 50000, 40000, 800, 600,
         {1120, 440, 1920, 1040}},
        {"far left and above comes back to the origin", -50000, -40000, 800, 600, {0, 0, 800, 600}},
        {"partly off the right edge moves in", 1500, 100, 800, 600, {1120, 100, 1920, 700}},
        {"partly above the top moves down", 300, -200, 800, 600, {300, 0, 1100, 600}},
        {"below the panel moves up", 300, 900, 800, 600, {300, 440, 1100, 1040}},
        {"larger than the screen shrinks to it", -10, -10, 4000, 3000, {0, 0, 1920, 1040}},
        {"extreme numbers do not overflow", INT_MAX, INT_MIN, INT_MAX, INT_MAX,
         {1920 - kOwnW, 0, 1920, kOwnH}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitOnScreen(c.left, c.top, c.width, c.height, kOwnW, kOwnH, kOneScreen), c.want);
    }
}

// The second screen spans x 1920..3200 and y 200..1224. At left 1800, 720 of the 800 pixels lie on
// it, so the rectangle moves wholly onto it at 1920. A height of 2000 shrinks to 1024 and the top
// moves to 200.
TEST(FitOnScreen, StoredRectanglesWithTwoScreens) {
    const struct {
        const char* what;
        int left, top, width, height;
        Rect want;
    } cases[] = {
        {"on the second screen stays", 2000, 300, 800, 600, {2000, 300, 2800, 900}},
        {"mostly on the second screen goes wholly onto it", 1800, 300, 800, 600,
         {1920, 300, 2720, 900}},
        {"mostly on the first screen goes wholly onto it", 1500, 300, 800, 600,
         {1120, 300, 1920, 900}},
        {"above the second screen goes to it", 2500, -900, 800, 600, {2400, 200, 3200, 800}},
        {"far left goes to the first screen", -9000, 300, 800, 600, {0, 300, 800, 900}},
        {"too tall for the second screen shrinks to it", 2000, 300, 800, 2000,
         {2000, 200, 2800, 1224}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitOnScreen(c.left, c.top, c.width, c.height, kOwnW, kOwnH, kTwoScreens), c.want);
    }
}

// With an empty screen list the position stays untouched, even far off, and only the zero width
// becomes kOwnW.
TEST(FitOnScreen, WithoutAScreenOnlyTheSizeIsMended) {
    EXPECT_EQ(FitOnScreen(-5000, 7000, 0, 300, kOwnW, kOwnH, {}), (Rect{-5000, 7000, -5000 + kOwnW, 7300}));
}
