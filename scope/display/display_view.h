// The two pictures of the scope display: the main window's image and the
// Big Screen's larger one (picture.h). Both are drawn by the same routines
// (display.h, trace_render.h, cursors.h, ground_markers.h), which read the
// geometry and the few ways the Big Screen differs from the policy record
// of the picture they draw on (ScopePicture::View()); the Big Screen's
// persistence pictures and doubled ground levels are kept here.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/module_state.h"
#include "common/types.h"
#include "platform/ui/graphics.h"
#include "scope/display/display.h"
#include "scope/display/persistence_state.h"
#include "scope/display/view_state.h"

// ---- policy ----
struct DisplayPolicy {
    // Graticule: width in pixels (50 per division), pixel rows per vertical
    // division, pixel rows per sample code.
    int width;
    int divisionRows;
    int rowsPerCode;
    // Rows below the origin: the lower end of the vertical grid lines, the
    // first of the five centre-line tick rows, an extra grid row (-1: none),
    // the bottom frame row, and the lower end of the time-cursor lines
    // (which is also the vertical limit of the cursors' keyboard-free moves).
    int gridLineBottom;
    int centreTickTop;
    int extraGridRow;
    int frameBottom;
    int cursorBottom;
    // Edge ticks: groups of 64 rows, each with these offsets.
    int edgeTickGroups;
    int edgeTickCount;
    std::array<int, 10> edgeTicks;
    // XY layout, from the origin: left edge of the square grid, right end of
    // its horizontal lines, its last vertical line, the centre column's
    // first tick column, the inner frame's right column, and the first
    // column of the XY trace.
    int xyLeft;
    int xyLineEnd;
    int xyLastLine;
    int xyCentreColumn;
    int xyFrameRight;
    int xyTraceLeft;
    // Interpolating builders: upsampled positions held (per step), the
    // sample reach of the sine builder's window, the record length (per
    // step) from which every point is drawn; the linear builder holds
    // samples while 20 q < linearHeld x step.
    int sineHeld;
    int sineReach;
    int sineFullFrom;
    int linearHeld;
    int linearFullFrom;
    // Status text columns, from the origin.
    int timeDivX, sampleRateX, rmsX, dbmX;
    // The persistence colour bar, from the origin: its first column, and
    // the row its upper stripes are placed from (they cover rows -6 .. -3
    // from it). The Big Screen's bar starts 330 px right of the main
    // picture's origin (11, 20), on the main picture's rows, clear of the
    // range texts.
    int colourBarLeft, colourBarTop;
    // Differences of the Big Screen's routines.
    bool widePenForMath;         // the math trace 2 px wide
    bool topRailNormalViewOnly;  // code 255 onto the top frame row only in the normal view
    bool ownsClearRequest;       // ClearScreenIfRequested clears ScopeScreen.ClearRequest, grabber text, Autoset buttons
    bool buildsLogicView;        // DrawTracesAndNotes expands the digital level view
    bool reportsBadCalibration;  // UpdateGroundMarkers warns of degenerate calibration points
    bool sumColourVoltReadout;   // the dV readout in the Math1 colour while a sum or difference shows
    bool ownGroundLevels;        // ground levels kept doubled in the picture's GroundRows
};

inline constexpr DisplayPolicy kMainPolicy{
    .width = 650, .divisionRows = 32, .rowsPerCode = 1,
    .gridLineBottom = 256, .centreTickTop = 126, .extraGridRow = -1, .frameBottom = 257, .cursorBottom = 256,
    .edgeTickGroups = 4, .edgeTickCount = 10, .edgeTicks = {0, 6, 13, 19, 26, 32, 39, 45, 52, 58},
    .xyLeft = 197, .xyLineEnd = 453, .xyLastLine = 454, .xyCentreColumn = 323, .xyFrameRight = 455,
    .xyTraceLeft = 198,
    .sineHeld = 134, .sineReach = 165, .sineFullFrom = 71, .linearHeld = 670, .linearFullFrom = 70,
    .timeDivX = 592, .sampleRateX = 492, .rmsX = 510, .dbmX = 595,
    .colourBarLeft = 0, .colourBarTop = 0,
    .widePenForMath = true, .topRailNormalViewOnly = true, .ownsClearRequest = true, .buildsLogicView = true,
    .reportsBadCalibration = true, .sumColourVoltReadout = false, .ownGroundLevels = false};

inline constexpr DisplayPolicy kBigScreenPolicy{
    .width = 950, .divisionRows = 64, .rowsPerCode = 2,
    .gridLineBottom = 510, .centreTickTop = 254, .extraGridRow = 511, .frameBottom = 512, .cursorBottom = 513,
    .edgeTickGroups = 8, .edgeTickCount = 5, .edgeTicks = {0, 13, 26, 39, 52},
    .xyLeft = 220, .xyLineEnd = 731, .xyLastLine = 732, .xyCentreColumn = 474, .xyFrameRight = 733,
    .xyTraceLeft = 221,
    .sineHeld = 194, .sineReach = 241, .sineFullFrom = 100, .linearHeld = 970, .linearFullFrom = 100,
    .timeDivX = 892, .sampleRateX = 792, .rmsX = 810, .dbmX = 895,
    .colourBarLeft = 11 + 330 - 16, .colourBarTop = 20 - 21,
    .widePenForMath = false, .topRailNormalViewOnly = false, .ownsClearRequest = false, .buildsLogicView = false,
    .reportsBadCalibration = false, .sumColourVoltReadout = true, .ownGroundLevels = true};

// ---- the Big Screen's own state ----
// scopeImage is 982 x 555: the graticule at (16, 21), texts on row 535.
constexpr int kBigScreenImageWidth = 982;
constexpr int kBigScreenImageHeight = 555;

// The Big Screen's origin, text row and cursor start positions for an
// image of w x h.
void SetBigScreenGeometry(int w, int h);

// ---- drawing on the Big Screen ----
// The bitmap the Big Screen draws on: scopeImage's once the window exists; a
// program without it (a benchmark) gives one of its own.
void SetBigScreenBitmap(ui::Bitmap* bitmap);
ui::Bitmap* BigScreenBitmap();
// A routine drawing on `pic` repeats itself on the Big Screen: `pic` is the
// main picture, the Big Screen is shown, and no drawing routine is already
// running on the main picture (a routine's own steps do not call the
// twins; the routine calls its twin once at its end).
bool BigScreenFollows(const ScopePicture& pic);
// Shows (true) or hides the Big Screen picture for BigScreenFollows.
void SetBigScreenShown(bool shown);

// Marks a drawing routine running on the picture, so that the routines it
// calls draw only on that picture (the main picture's routine calls its
// Big Screen twin once at its end).
class NestedDrawing {
public:
    explicit NestedDrawing(ScopePicture& pic);
    ~NestedDrawing();
    NestedDrawing(const NestedDrawing&) = delete;
    NestedDrawing& operator=(const NestedDrawing&) = delete;

private:
    ScopePicture& pic_;
};

// Where the main picture's text at (x, y) is mirrored on the Big Screen.
ui::Point MirroredTextPlace(int x, int y);
