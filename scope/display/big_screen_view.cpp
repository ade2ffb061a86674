// The Big Screen as a second picture of the display engine: its own state,
// swapped into the engine's module-level state while its routines run, its
// bitmap, and whether it follows the main picture.
#include <utility>

#include "common/module_state.h"
#include "scope/display/display_view.h"

namespace {

const DisplayPolicy* g_active = &kMainPicture;
PictureStateT g_bigState;
ui::Bitmap* g_bigBitmap = nullptr;
bool g_bigShown = false;
int g_nesting = 0;
const bool kBigScreenViewKept = module_state::Keep(g_active, g_bigState, g_bigBitmap, g_bigShown, g_nesting);

// Exchanges the Big Screen's own state with the engine's module-level state.
void SwapPictureState() {
    PictureStateT& s = g_bigState;
    std::swap(GraticuleOrigin, s.Origin);
    std::swap(TextRowY, s.TextRow);
    std::swap(TraceOnScreen, s.OnScreen);
    std::swap(FftMarkerOnScreen, s.FftMarker);
    std::swap(CursorState, s.Cursors);
    std::swap(CursorDragActive, s.DragActive);
    std::swap(FftMarkerBin, s.MarkerBin);
    std::swap(ScreenText.CursorVolts, s.CursorVolts);
    std::swap(ScreenText.CursorTime, s.CursorTime);
    std::swap(ScreenText.CursorFreq, s.CursorFreq);
    std::swap(ScreenText.FftLevel, s.FftLevel);
    std::swap(ScreenText.FftFreq, s.FftFreq);
}

}  // namespace

const DisplayPolicy& ActiveView() { return *g_active; }
bool BigScreenActive() { return g_active == &kBigScreenPicture; }

PictureStateT& BigScreenState() { return g_bigState; }

void SetBigScreenGeometry(int w, int h) {
    PictureStateT& s = g_bigState;
    const int X = w / 2 - 475, Y = h / 2 - 256;
    s.Origin = {X, Y};
    s.TextRow = h - 20;
    s.Cursors.TimeAX = X + 16;
    s.Cursors.TimeBX = X + 934;
    s.Cursors.VoltAY = Y + 16;
    s.Cursors.VoltBY = Y + 496;
    s.Cursors.FftFreqX = X + 16;
    s.Cursors.FftLevelAY = Y + 16;
    s.Cursors.FftLevelBY = Y + 496;
}

void SetBigScreenBitmap(ui::Bitmap* bitmap) { g_bigBitmap = bitmap; }
ui::Bitmap* BigScreenBitmap() { return g_bigBitmap; }

void SetBigScreenShown(bool shown) { g_bigShown = shown; }

bool BigScreenFollows() { return g_bigShown && g_bigBitmap && g_nesting == 0 && !BigScreenActive(); }

BigScreenDrawing::BigScreenDrawing() : savedBitmap_(SetScopeBitmap(g_bigBitmap)) {
    SwapPictureState();
    g_active = &kBigScreenPicture;
}

BigScreenDrawing::~BigScreenDrawing() {
    g_active = &kMainPicture;
    SwapPictureState();
    SetScopeBitmap(savedBitmap_);
}

NestedDrawing::NestedDrawing() { ++g_nesting; }
NestedDrawing::~NestedDrawing() { --g_nesting; }

ui::Point MirroredTextPlace(int x, int y) {
    int bx = x - GraticuleOrigin.X + g_bigState.Origin.X;
    if (bx > 500) bx += 300;
    if (bx > 300 && bx < 400) bx += 150;
    return {bx, y <= kTopTextRow ? y : g_bigState.TextRow};
}
