// The recorder's picture: grid pixels, traces with zoom, scroll and shift,
// XOR symmetry, and the markers with their dragging and readouts.
#include <gtest/gtest.h>

#include <vector>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "recorder/recorder_display.h"
#include "recorder/recorder_state.h"
#include "tests/support/recorder_fixture.h"

namespace {

class RecorderDisplay : public test::RecorderTest {
protected:
    RecorderDisplay() {
        Enter();
        L = Recorder.Screen.View.GridLeft;
        T = Recorder.Screen.View.GridTop;
    }
    ui::Bitmap& Picture() { return rec().recordImage->Picture(); }
    std::vector<std::uint32_t> Pixels() {
        ui::Bitmap& b = Picture();
        return {b.Words(), b.Words() + std::size_t(b.Width()) * std::size_t(b.Height())};
    }
    // A stored record of `length` samples, CH1 at code `ch1`, CH2 at `ch2`
    // (slot values), as a stop leaves it; the picture is rebuilt.
    void Store(int length, int ch1, int ch2) {
        Recorder.Record.Samples.fill(255);
        for (int i = 0; i < length; ++i) {
            Recorder.Record.Samples[std::size_t(i)] = ch2;
            Recorder.Record.Samples[std::size_t(kRecorderCh1Base + i)] = ch1;
        }
        Recorder.Screen.View.RecordLength = length;
        Recorder.Run.ClearRequest = 1;
        rec().ClearScreenIfRequested();
        rec().DrawTraces();
    }
    // Columns of row y that carry colour c.
    int CountInRow(int y, ui::Color c) {
        int n = 0;
        for (int x = 0; x < Picture().Width(); ++x) n += Picture().At(x, y) == c;
        return n;
    }
    void Mouse(int x, int y) {
        rec().recordImage->MouseDown(ui::MouseButton::Left, 0, x, y);
    }
    int L = 0, T = 0;
};

TEST_F(RecorderDisplay, GridFrameAndTicksSitWhereTheyShould) {
    const ScopeColorsT& c = UserColors.Recorder;
    // The frame's corners are one pixel outside the grid.
    for (auto [x, y] : {std::pair{L - 1, T - 1}, std::pair{L + 641, T - 1}, std::pair{L - 1, T + 257},
                        std::pair{L + 641, T + 257}})
        EXPECT_EQ(Picture().At(x, y), c.BrightGrid) << x << "," << y;
    EXPECT_EQ(Picture().At(L - 2, T - 2), c.Background);
    // Division lines every 32 pixels, both ends included.
    EXPECT_EQ(Picture().At(L + 32, T + 5), c.DarkGrid);
    EXPECT_EQ(Picture().At(L + 640, T + 256), c.DarkGrid);
    EXPECT_EQ(Picture().At(L + 33, T + 5), c.Background);
    // Minor ticks: on the centre line and on both edges.
    EXPECT_EQ(Picture().At(L + 6, T + 126), c.DarkGrid);
    EXPECT_EQ(Picture().At(L + 6, T + 131), c.Background);
    EXPECT_EQ(Picture().At(L + 3, T + 13), c.DarkGrid);
    EXPECT_EQ(Picture().At(L + 4, T + 13), c.Background);
    EXPECT_EQ(Picture().At(L + 637, T + 45), c.DarkGrid);
}

TEST_F(RecorderDisplay, FullViewDrawsTheWholeRecordAcrossTheGrid) {
    Store(2000, 100, 200);
    const ui::Color ch1 = UserColors.Recorder.Ch1;
    // 320 points two pixels apart: a flat trace from GridLeft to the last point.
    EXPECT_EQ(Picture().At(L + 2, T + 100), ch1);
    EXPECT_EQ(Picture().At(L + 637, T + 100), ch1);
    EXPECT_NE(Picture().At(L + 639, T + 100), ch1);
    EXPECT_EQ(Picture().At(L + 300, T + 200), UserColors.Recorder.Ch2);
    EXPECT_EQ(Recorder.Screen.TraceDrawn.Ch1, 1);
}

TEST_F(RecorderDisplay, RemovingTheTracesRestoresThePictureExactly) {
    Store(0, 0, 0);
    const auto blank = Pixels();
    Store(2000, 100, 200);
    rec().EraseTraces();
    for (int i = 0; i < 2000; ++i) Recorder.Record.Samples[std::size_t(kRecorderCh1Base + i)] = (i * 7) % 256;
    rec().DrawTraces();  // a jagged CH1 crossing grid lines and CH2
    EXPECT_NE(Pixels(), blank);
    rec().EraseTraces();
    EXPECT_EQ(Pixels(), blank);
}

TEST_F(RecorderDisplay, ScrollAtTheEndDrawsNothingAndZoomSpreadsTheRecord) {
    Store(0, 0, 0);
    const auto blank = Pixels();
    Store(2000, 100, 200);
    rec().horizontalPositionBar->SetPosition(2000);
    EXPECT_EQ(Pixels(), blank);
    rec().horizontalPositionBar->SetPosition(0);
    // A record shorter than the view ends where its samples end: 100
    // samples at 0.1 s/div (step 0.625) reach 160 points.
    Store(100, 100, 200);
    rec().timeDiv100msButton->UserClick();
    EXPECT_EQ(Picture().At(L + 2 * 159 - 1, T + 100), UserColors.Recorder.Ch1);
    EXPECT_NE(Picture().At(L + 2 * 160 + 1, T + 100), UserColors.Recorder.Ch1);
}

TEST_F(RecorderDisplay, ShiftedPointsStopAtTheGridsTopAndBottomRows) {
    Store(2000, 10, 240);
    rec().EraseTraces();
    Recorder.Screen.TraceShift.Ch1 = 20;   // 40 pixels up from row 10
    Recorder.Screen.TraceShift.Ch2 = -20;  // 40 pixels down from row 240
    rec().DrawTraces();
    // Row GridTop is a grid line: the not-xor pen lands on the grid colour.
    const ui::Color onGrid = ~(RecorderXorPen(UserColors.Recorder.Ch1) ^ UserColors.Recorder.DarkGrid) & 0xFFFFFF;
    EXPECT_EQ(Picture().At(L + 100, T), onGrid);
    EXPECT_EQ(Picture().At(L + 100, T + 255), UserColors.Recorder.Ch2);
    EXPECT_EQ(CountInRow(T + 10, UserColors.Recorder.Ch1), 0);
}

TEST_F(RecorderDisplay, MarkersDvAndDtDragWithClampsAndReadouts) {
    rec().markersDvDtMenuItem->Click();
    ASSERT_EQ(Recorder.Screen.MarkersOn, 1);
    EXPECT_EQ(Recorder.Screen.Marker.T1, L + 16);
    EXPECT_EQ(Recorder.Screen.Text.TimeReadout, "dt: 19.00s");
    // dV between rows 16 and 240 at 1 V/div, levels from the zero row.
    const int zero = Recorder.Screen.ZeroRow.Ch1;
    auto level = [&](int row) {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", (zero - row) / 32.0);
        return std::string(b);
    };
    EXPECT_EQ(Recorder.Screen.Text.VoltReadout, "dV: 7.00V  (" + level(16) + ") (" + level(240) + ")");

    // T2 dragged past the right edge stops at GridLeft + 640.
    const auto before = Pixels();
    Mouse(L + 620, T + 100);
    EXPECT_EQ(Recorder.Screen.MarkerDrag, 2);
    rec().recordImage->MouseMove(0, L + 900, T + 100);
    rec().recordImage->MouseUp(ui::MouseButton::Left, 0, L + 900, T + 100);
    EXPECT_EQ(Recorder.Screen.Marker.T2, L + 640);
    EXPECT_EQ(Recorder.Screen.Text.TimeReadout, "dt: 19.50s");
    // V2 dragged below the grid stops at GridTop + 256.
    Mouse(L + 300, T + 238);
    EXPECT_EQ(Recorder.Screen.MarkerDrag, 4);
    rec().recordImage->MouseMove(0, L + 300, T + 400);
    rec().recordImage->MouseUp(ui::MouseButton::Left, 0, L + 300, T + 400);
    EXPECT_EQ(Recorder.Screen.Marker.V2, T + 256);
    EXPECT_EQ(Recorder.Screen.Text.VoltReadout.substr(0, 10), "dV: 7.50V ");
    // Dragged back home, the picture is the one before the drags.
    Mouse(L + 640, T + 100);
    rec().recordImage->MouseMove(0, L + 624, T + 100);
    rec().recordImage->MouseUp(ui::MouseButton::Left, 0, L + 624, T + 100);
    Mouse(L + 300, T + 256);
    rec().recordImage->MouseMove(0, L + 300, T + 240);
    rec().recordImage->MouseUp(ui::MouseButton::Left, 0, L + 300, T + 240);
    EXPECT_EQ(Recorder.Screen.Marker.T2, L + 624);
    EXPECT_EQ(Recorder.Screen.Marker.V2, T + 240);
    EXPECT_EQ(Pixels(), before);
}

TEST_F(RecorderDisplay, MarkersDvAndTGiveTheTimeFromTheStartOfTheData) {
    rec().markersDvTMenuItem->Click();
    EXPECT_EQ(Recorder.Screen.Marker.T1, -600);
    EXPECT_EQ(Recorder.Screen.Text.TimeReadout, "t: 19.50s");
    // Scrolled by 100 samples at 10 ms: one second more.
    rec().timeDiv100msButton->UserClick();  // 0.1 s/div
    rec().horizontalPositionBar->SetPosition(100);
    EXPECT_EQ(Recorder.Screen.Text.TimeReadout, "t: 2.95s");  // 624 / 32 * 0.1 + 1
    // Only T2 is drawn: no time marker line at GridLeft + 16.
    EXPECT_NE(Picture().At(L + 16, T + 100), UserColors.Recorder.TimeMarker);
}

TEST_F(RecorderDisplay, VoltageReadoutAndPenFollowCh2WhenCh1IsOff) {
    rec().ch2Volts300mVButton->UserClick();  // CH2 at 0.3 V/div
    rec().markersDvDtMenuItem->Click();
    rec().ch1OnButton->UserClick();
    EXPECT_EQ(instrument.recorderChannelsOn.Ch1, 0);
    EXPECT_EQ(Recorder.Screen.Text.VoltReadout.substr(0, 10), "dV: 2.10V ");
    const ui::TextRecord* t = rec().recordImage->GetCanvas().LastTextAt(L, Recorder.Screen.View.TextRow);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->color, UserColors.Recorder.Ch2);
    EXPECT_EQ(rec().ch1Label->GetFont().color, ui::RGB(128, 128, 128));
}

TEST_F(RecorderDisplay, MarkersAreXorSymmetric) {
    rec().markersDvDtMenuItem->Click();
    const auto with = Pixels();
    rec().DrawMarkers();
    const auto without = Pixels();
    EXPECT_NE(with, without);
    rec().DrawMarkers();
    EXPECT_EQ(Pixels(), with);
}

TEST_F(RecorderDisplay, BrightGridAndSampleRateItems) {
    rec().brightGridMenuItem->Click();
    EXPECT_EQ(ScopeOptions.RecorderBrightGrid, 1);
    EXPECT_EQ(Picture().At(L + 32, T + 5), UserColors.Recorder.BrightGrid);
    rec().sampleRateMenuItem->Click();
    const ui::TextRecord* t = rec().recordImage->GetCanvas().LastTextAt(L + 352, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "100S/s");
    rec().sampleRateMenuItem->Click();
    t = rec().recordImage->GetCanvas().LastTextAt(L + 352, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->color, UserColors.Scope.Background);
}

}  // namespace
