// The main picture and the Big Screen's are two instances of one picture
// state: a drawing routine or a cursor drag given one of them changes that
// picture's pixels and state and leaves the other's exactly as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "acquisition/acquisition_controller.h"
#include "acquisition/sample_buffers.h"
#include "common/scope_state.h"
#include "scope/display/cursors.h"
#include "scope/display/display_view.h"
#include "scope/display/ground_markers.h"
#include "scope/display/persistence_state.h"
#include "scope/display/view_state.h"
#include "scope/panel/cursor_drag.h"
#include "scope/panel/front_panel.h"
#include "tests/support/scope_image.h"

namespace {

// Everything a picture keeps for itself, comparable as a whole.
using PictureState =
    std::tuple<GraticuleOriginT, int, TraceOnScreenT, byte, CursorStateT, byte, std::int32_t, std::string, std::string,
               std::string, std::string, std::string, GroundRowsT, std::array<DrawnGroundMarker, 2>>;

PictureState StateOf(const ScopePicture& p) {
    return {p.Origin,      p.TextRow,    p.OnScreen,   p.FftMarker, p.Cursors, p.DragActive, p.MarkerBin,
            p.CursorVolts, p.CursorTime, p.CursorFreq, p.FftLevel,  p.FftFreq, p.GroundRows, p.GroundMarkers};
}

struct Snapshot {
    std::vector<std::uint32_t> pixels;
    PictureState state;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const ScopePicture& p) {
    const ui::Bitmap& bm = p.Bitmap();
    return {std::vector<std::uint32_t>(bm.Words(), bm.Words() + std::size_t(bm.Width()) * std::size_t(bm.Height())),
            StateOf(p)};
}

struct RoutineCase {
    const char* name;
    // Puts the view in the mode the routine works in (before both pictures
    // are drawn empty).
    std::function<void()> prepare;
    std::function<void(ScopePicture&)> run;
};
void PrintTo(const RoutineCase& c, std::ostream* os) { *os << c.name; }

class ScopePictures : public test::TwoPicturesTest, public ::testing::WithParamInterface<RoutineCase> {
protected:
    void SetUp() override {
        TwoPicturesTest::SetUp();
        DrawRunningTraces(true);
        // A record of two ramps.
        for (int i = 0; i < kChannelSamples; ++i) {
            RecordBuffers.Samples[std::size_t(i)] = 40 + i % 150;
            RecordBuffers.Samples[std::size_t(kChannelSamples + i)] = 220 - i % 120;
        }
        RecordPipeline.TraceDataValid = 1;
        GetParam().prepare();
        for (ScopePicture* p : {&BigPicture, &MainPicture}) {
            ScopeScreen.ClearRequest = 1;
            ClearScreenIfRequested(*p);
        }
    }
};

// The Big Screen is not shown here, so no routine repeats itself on the
// other picture: whatever changes there is a routine reaching the wrong one.
TEST_P(ScopePictures, ARoutineChangesOnlyThePictureItIsGiven) {
    for (ScopePicture* target : {&BigPicture, &MainPicture}) {
        ScopePicture& other = target == &BigPicture ? MainPicture : BigPicture;
        const Snapshot targetBefore = Take(*target), otherBefore = Take(other);
        GetParam().run(*target);
        EXPECT_FALSE(Take(*target) == targetBefore) << (target == &BigPicture ? "Big Screen" : "main") << " unchanged";
        EXPECT_TRUE(Take(other) == otherBefore) << (target == &BigPicture ? "main" : "Big Screen") << " changed";
    }
}

// Drags the first time cursor (the spectrum's frequency marker) right by
// 40 px and lets it go.
void DragTimeLine(ScopePicture& p) {
    const int x = RecordPipeline.FftMode ? p.Cursors.FftFreqX : p.Cursors.TimeAX, y = p.Origin.Y + 100;
    PressCursorLine(p, x, y);
    DragCursorLine(p, x + 40, y);
    ReleaseCursorLine(p);
}

const RoutineCase kRoutines[] = {
    {"NewRecordsTraces", [] {},
     [](ScopePicture& p) {
         EraseTraces(p);
         std::rotate(RecordBuffers.Samples.begin(), RecordBuffers.Samples.begin() + 37, RecordBuffers.Samples.begin() + kChannelSamples);
         DrawTracesAndNotes(p);
     }},
    {"ScopeCursors", [] { ScopeView.Markers.Scope = 1; }, [](ScopePicture& p) { DrawCursors(p); }},
    {"CursorReadouts", [] { ScopeView.Markers.Scope = 1; },
     [](ScopePicture& p) {
         p.Cursors.VoltAY += 30;
         DrawVoltCursorReadout(p);
         DrawTimeCursorReadout(p);
     }},
    {"CursorDrag", [] { ScopeView.Markers.Scope = 1; }, DragTimeLine},
    {"FrequencyMarker",
     [] {
         RecordPipeline.FftMode = 1;
         ScopeView.Markers.Spectrum = 1;
     },
     [](ScopePicture& p) {
         HideFftFrequencyMarker(p);
         p.MarkerBin = ScopeView.Horizontal.Start + 400;
         ShowFftFrequencyMarker(p);
         DrawFrequencyMarkerReadout(p);
     }},
    {"FrequencyMarkerDrag",
     [] {
         RecordPipeline.FftMode = 1;
         ScopeView.Markers.Spectrum = 1;
     },
     DragTimeLine},
    {"GroundMarkers", [] { DeviceLink.Demo = 1; },
     [](ScopePicture& p) {
         VerticalState.Position.Ch1 += 20;
         UpdateGroundMarkers(p);
     }},
};
INSTANTIATE_TEST_SUITE_P(Routines, ScopePictures, ::testing::ValuesIn(kRoutines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
