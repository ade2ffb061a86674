// A stand-alone 672 x 299 scope image for display tests: the display
// routines draw on it instead of the main window's Image1.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "acquisition/acquisition_controller.h"
#include "common/scope_state.h"
#include "platform/ui/graphics.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/display/persistence_state.h"
#include "scope/display/view_state.h"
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

// Both pictures: the stand-alone scope image as the main picture and a Big
// Screen bitmap of its full size as the Big Screen's.
class TwoPicturesTest : public ScopeImageTest {
protected:
    void SetUp() override {
        ScopeImageTest::SetUp();
        SetBigScreenBitmap(&big);
        SetBigScreenGeometry(kBigScreenImageWidth, kBigScreenImageHeight);
    }
    void TearDown() override {
        SetBigScreenBitmap(nullptr);
        ScopeImageTest::TearDown();
    }
    // Running plain traces of CH1 (and CH2 when asked), joined, one record
    // sample per point from the record's middle.
    static void DrawRunningTraces(bool ch2On) {
        ScopeOptions.DotJoin = 1;
        PersistenceMode.PlainTraces = 1;
        Acquisition().Begin(AcquisitionState::Run);
        instrument.scopeChannelsOn.Ch1 = 1;
        instrument.scopeChannelsOn.Ch2 = ch2On ? 1 : 0;
        ScopeView.Horizontal.Start = 1024;
        ScopeView.Horizontal.Zoom = 1;
        instrument.settings.DisplayStretch = 1;
    }
    // Clears the Big Screen's picture, then the main one.
    static void ClearBoth() {
        ScopeScreen.ClearRequest = 1;
        ClearScreenIfRequested(BigPicture);
        ScopeScreen.ClearRequest = 1;
        ClearScreenIfRequested(MainPicture);
    }

    ui::Bitmap big{kBigScreenImageWidth, kBigScreenImageHeight, ui::colors::White};
};

}  // namespace test
