// The Big Screen's picture: its state, its bitmap, its geometry, and
// whether it follows the main picture.
#include "common/module_state.h"
#include "scope/display/display_view.h"

// The Big Screen's picture: it draws once the window gives it a bitmap.
ScopePicture BigPicture = [] {
    ScopePicture p;
    p.policy = &kBigScreenPolicy;
    return p;
}();

namespace {

bool g_bigShown = false;
const bool kBigScreenViewKept = module_state::Keep(BigPicture, g_bigShown);

}  // namespace

void SetBigScreenGeometry(int w, int h) {
    ScopePicture& s = BigPicture;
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

void SetBigScreenBitmap(ui::Bitmap* bitmap) { BigPicture.bitmap = bitmap; }
ui::Bitmap* BigScreenBitmap() { return BigPicture.bitmap; }

void SetBigScreenShown(bool shown) { g_bigShown = shown; }

bool BigScreenFollows(const ScopePicture& pic) {
    return &pic == &MainPicture && g_bigShown && BigPicture.bitmap && MainPicture.Nesting == 0;
}

NestedDrawing::NestedDrawing(ScopePicture& pic) : pic_(pic) { ++pic_.Nesting; }
NestedDrawing::~NestedDrawing() { --pic_.Nesting; }

ui::Point MirroredTextPlace(int x, int y) {
    int bx = x - MainPicture.Origin.X + BigPicture.Origin.X;
    if (bx > 500) bx += 300;
    if (bx > 300 && bx < 400) bx += 150;
    return {bx, y <= kTopTextRow ? y : BigPicture.TextRow};
}
