// A stand-alone 672 x 299 scope image for display tests: the display
// routines draw on it instead of the main window's Image1.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "common/scope_state.h"
#include "platform/ui/graphics.h"
#include "scope/display/display.h"
#include "scope/display/trace_render.h"

namespace test {

class ScopeImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetScopeBitmap(&image);
        ComputeGraticuleOrigin();
        DeriveDisplayColours(false);
        BuildInterpolationKernels();
        X = MainPicture.Origin.X;
        Y = MainPicture.Origin.Y;
    }
    void TearDown() override { SetScopeBitmap(nullptr); }

    ui::Color At(int x, int y) const { return image.At(x, y); }
    std::vector<std::uint32_t> Pixels() const {
        std::vector<std::uint32_t> v;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) v.push_back(image.At(x, y));
        return v;
    }
    // Number of pixels that differ between two snapshots.
    static int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    }

    ui::Bitmap image{kScopeImageWidth, kScopeImageHeight, ui::colors::White};
    int X = 0;
    int Y = 0;
};

}  // namespace test
