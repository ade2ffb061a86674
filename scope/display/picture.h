// A picture of the scope display: the main window's image or the Big
// Screen's larger one. Both are drawn by the same routines (display.h,
// trace_render.h, cursors.h, ground_markers.h), which take the picture they
// draw on; each picture keeps its own graticule origin, on-image flags,
// cursor positions, readout texts, ground markers and bitmap, and points at
// the policy record of its geometry (display_view.h).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/types.h"
#include "platform/ui/graphics.h"

struct DisplayPolicy;

// Top-left corner of the graticule on the picture (X, Y).
struct GraticuleOriginT {
    int X = 11;
    int Y = 20;
    bool operator==(const GraticuleOriginT&) const = default;
};

// On-image flags: 1 = the object is now on the picture.
struct TraceOnScreenT {
    byte TriggerTick = 0;
    byte Ch1 = 0;
    byte Ch2 = 0;
    byte Math = 0;
    bool operator==(const TraceOnScreenT&) const = default;
};

// Which line a drag holds: the first time cursor (or the frequency
// marker), the second time cursor, the first or second voltage (or level)
// cursor.
enum CursorDragLine : int { kDragTimeA = 1, kDragTimeB = 2, kDragLevelA = 3, kDragLevelB = 4 };
// Cursor and marker positions (pixels on the picture) and the line a drag
// holds.
struct CursorStateT {
    int TimeAX = 11 + 16;
    int TimeBX = 11 + 634;
    int VoltAY = 20 + 16;
    int VoltBY = 20 + 240;
    int DragX = 0;
    int DragY = 0;
    int DragWhich = 0;
    int FftFreqX = 11 + 16;
    int FftLevelAY = 20 + 16;
    int FftLevelBY = 20 + 240;
    bool operator==(const CursorStateT&) const = default;
};

// Where a channel's ground marker was drawn: its row and pen.
struct DrawnGroundMarker {
    bool on = false;
    int row = 0;
    ui::Color pen = 0;
    bool operator==(const DrawnGroundMarker&) const = default;
};

// The channels' ground levels in rows below the origin, for a picture that
// keeps its own (the Big Screen's, doubled).
struct GroundRowsT {
    int Ch1 = 256;
    int Ch2 = 256;
    bool operator==(const GroundRowsT&) const = default;
};

struct ScopePicture {
    // Geometry and the ways the picture's routines differ.
    const DisplayPolicy* policy = nullptr;
    // The bitmap drawn on; the main picture's is the main window's image
    // while this is null.
    ui::Bitmap* bitmap = nullptr;
    GraticuleOriginT Origin;
    // Row of the bottom status texts; the top ones are drawn at row 3.
    int TextRow = 0;
    TraceOnScreenT OnScreen;
    // 1 while the spectrum's frequency marker is on the picture.
    byte FftMarker = 0;
    CursorStateT Cursors;
    // 1 while a cursor or marker line is being dragged with the mouse.
    byte DragActive = 0;
    // RecordBuffers.Samples index of the spectrum's frequency marker.
    std::int32_t MarkerBin = 0;
    // The cursor and marker readouts now on the picture (erasing one draws
    // exactly this text again in the background colour).
    std::string CursorVolts, CursorTime, CursorFreq, FftLevel, FftFreq;
    // Ground levels of a picture whose policy has ownGroundLevels (the main
    // picture's are instrument.groundLevel's).
    GroundRowsT GroundRows;
    // The ground markers drawn on the picture, per channel.
    std::array<DrawnGroundMarker, 2> GroundMarkers{};
    // Drawing routines running on the picture now (NestedDrawing).
    int Nesting = 0;

    const DisplayPolicy& View() const { return *policy; }
    // The bitmap drawn on (display_surface.cpp).
    ui::Bitmap& Bitmap() const;
};

// The two pictures, kept by the display engine for the whole program: the
// main window's and the Big Screen's (which draws only while its bitmap is
// set, see display_view.h).
extern ScopePicture MainPicture;
extern ScopePicture BigPicture;

inline bool IsBigPicture(const ScopePicture& pic) { return &pic == &BigPicture; }
