// The scope image: graticule, screen texts and the erase/redraw cycle.
//
// Everything on the image is painted by the program itself. Moving objects
// (traces, markers, cursor lines) are drawn with not-xor pens, so drawing
// the same object again removes it; each has a flag saying whether it is on
// the image. Texts are removed by drawing the same text again in the
// background colour. A new picture is made by EraseTraces (remove what is on the
// image, before the data change) and DrawTracesAndNotes (draw the current record);
// ClearScreenIfRequested repaints the image from scratch when ScopeScreen.ClearRequest is set.
#pragma once
#include <cstddef>
#include <string>

#include "common/module_state.h"
#include "common/types.h"
#include "platform/ui/graphics.h"
#include "scope/display/notes.h"
#include "scope/display/picture.h"

// ---- geometry ----
constexpr int kScopeImageWidth = 672;
constexpr int kScopeImageHeight = 299;
// 13 divisions of 50 px by 8 of 32 px (32 sample codes per division).
constexpr int kGraticuleWidth = 650;
constexpr int kGraticuleHeight = 256;

// The main picture's graticule starts at (11, 20), its bottom texts on row
// 279; the top texts of either picture are drawn at row 3.
constexpr int kTopTextRow = 3;
// Columns of the screen texts, from the graticule's left edge: the channel
// ranges, RMS, dBm and sample rate on the bottom row, the cursor and FFT
// marker readouts on the top row.
constexpr int kCh1RangeX = 10;
constexpr int kCh2RangeX = 70;
constexpr int kRmsX = 510;
constexpr int kDbmX = 595;
constexpr int kSampleRateX = 492;
constexpr int kCursorVoltsX = 0;
constexpr int kCursorTimeX = 185;
constexpr int kCursorFreqX = 265;
constexpr int kFftLevelX = 0;
constexpr int kFftFreqX = 125;

// ---- colours ----
// Not-xor pens: not(C xor Background) on 24 bits. On a background pixel the
// pen gives exactly C; drawn again it gives the background back.
struct XorPenT {
    ui::Color Ch1Base = 0;
    ui::Color Ch2Base = 0;
    ui::Color Math1 = 0;
    ui::Color Math2 = 0;
    ui::Color TimeMarker = 0;
    ui::Color Ch1 = 0;  // the pen in use for CH1
    ui::Color Ch2 = 0;  // the pen in use for CH2 (Math2 while CH2 is inverted)
};
struct GridColorsT {
    ui::Color Dark = 0xC0C0C0;
    ui::Color Bright = 0x808080;
    ui::Color InUse = 0xC0C0C0;
};

// The not-xor pen that draws colour `c` on `background`.
constexpr ui::Color XorPenFor(ui::Color c, ui::Color background) { return ~(c ^ background) & 0xFFFFFF; }

// ---- screen texts ----
// A text stays in its slot while it is on the image, because erasing it
// draws exactly that text again in the background colour.
constexpr std::size_t kScreenTextMax = 50;
struct ScreenTextT {
    std::string SampleRate, PendingSampleRate, TimeDiv, Ch1Range, Ch2Range;
    std::string Rms, Dbm, FftSpan;
    std::string CaptureTimeDiv, CaptureCh1Range, CaptureCh2Range, Ch1RangePlain, Ch2RangePlain;
};

// What both pictures draw with and show alike (each picture's own on-image
// flags are in picture.h).
struct ScopeScreenT {
    // Set by a handler that changes geometry or mode before it calls
    // ClearScreenIfRequested; the main picture's clear takes it back.
    byte ClearRequest = 0;
    XorPenT Pens;
    GridColorsT Grid;
    // The trigger-level line is on the pictures. Left set by a clear: DoGrid
    // draws the level mark again while it is set.
    byte LevelLineOn = 0;
    // The status texts, at each picture's place.
    ScreenTextT Texts;
    // The Add Text note's place and looks.
    ScopeNoteT Note;
};
inline ScopeScreenT ScopeScreen;
inline const bool kScopeScreenKept = module_state::Keep(ScopeScreen);

// Stores `text` in a slot, cut to its first 50 characters.
void StoreScreenText(std::string& slot, const std::string& text);

// ---- the image ----
// The bitmap the main picture draws on: the main window's scope image. A
// program without the main window (a benchmark, an off-screen render)
// points it at a bitmap of its own; nullptr goes back to the window's.
ui::Bitmap& ScopeBitmap();
// Returns the bitmap set before.
ui::Bitmap* SetScopeBitmap(ui::Bitmap* bitmap);
// Tells whoever shows the picture that it changed.
void ShowScopeImage(ScopePicture& pic);

// The main picture's graticule origin and text row from its image size.
void ComputeGraticuleOrigin();
// The pens and the grid colours from UserColors.Scope; `brightGrid` picks GridColor.
void DeriveDisplayColours(bool brightGrid);

// Background, graticule and frame of the picture (the first part of
// DoGrid) on any canvas.
void PaintGraticule(const ScopePicture& pic, ui::Canvas& canvas);
// The whole empty picture: graticule, markers, cursors and texts.
void DoGrid(ScopePicture& pic);
// Clears and repaints the picture when ScopeScreen.ClearRequest is 1.
void ClearScreenIfRequested(ScopePicture& pic);
// Removes the traces and the trigger tick now on the picture.
void EraseTraces(ScopePicture& pic);
// Draws the traces of the current record, the trigger tick and the notes.
void DrawTracesAndNotes(ScopePicture& pic);

// One text at (x, y) in `colour` on the picture; the main picture's is
// mirrored to the Big Screen.
void DrawScreenText(ScopePicture& pic, const std::string& text, int x, int y, ui::Color colour);
// All status texts the current mode shows / erases them all.
void DrawStatusTexts(ScopePicture& pic);
void EraseStatusTexts(ScopePicture& pic);
// The start-up's texts: time/div, sample rate, the two range texts.
void DrawTimeDivText(ScopePicture& pic);
void DrawSampleRateText(ScopePicture& pic);
void DrawRangeTexts(ScopePicture& pic);

// Interpolation kernels of the trace builders.
void BuildInterpolationKernels();
