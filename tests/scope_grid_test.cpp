// The graticule: background, grid lines, ticks and frame, in the Y-T and
// the XY layout, and the derived pens and grid colours.
#include <gtest/gtest.h>

#include "scope/display/view_state.h"
#include "tests/support/scope_image.h"

namespace {

// Selects which colour a table entry expects; Expected resolves it from the shared colour state
// when the check runs, so a test that changes colours before drawing is compared against the
// current values.
enum Kind { Bg, Grid, Frame, Blank };

// One row of a pixel table: an offset, the colour kind expected there, and a label printed when
// the pixel differs.
struct Px {
    int dx, dy;  // relative to the graticule origin
    // Resolved through Expected at check time, not stored as a colour.
    Kind kind;
    const char* what;
};

class Graticule : public test::ScopeImageTest {
protected:
    // Grid resolves to the grid's in-use colour rather than a fixed one, so one table covers both
    // the dark and the bright grid.
    ui::Color Expected(Kind k) const {
        switch (k) {
            case Bg: return UserColors.Scope.Background;
            case Grid: return ScopeScreen.Grid.InUse;
            case Frame: return ScopeScreen.Grid.Bright;
            case Blank: return ui::colors::White;
        }
        // Reached only with a value outside the four enumerators; it gives the function a return
        // on every path.
        return 0;
    }
    // Adds X and Y to each offset, so tables are written relative to the graticule origin;
    // EXPECT_EQ keeps going after a mismatch, so one run reports every wrong pixel with its label
    // and offsets.
    void Check(const std::vector<Px>& table) {
        for (const Px& p : table)
            EXPECT_EQ(At(X + p.dx, Y + p.dy), Expected(p.kind))
                << p.what << " at (X + " << p.dx << ", Y + " << p.dy << ")";
    }
};

// Pins the origin and text row the pixel tables depend on: with X = 11 and Y = 20, the entry {-11,
// -20} reads image pixel (0, 0).
TEST_F(Graticule, OriginAndTextRowFollowTheImageSize) {
    EXPECT_EQ(X, 11);
    EXPECT_EQ(Y, 20);
    EXPECT_EQ(MainPicture.TextRow, 279);
}

TEST_F(Graticule, YtLayoutPixels) {
    DoGrid(MainPicture);
    Check({
        // background, outside and inside the graticule
        {-6, -15, Bg, "image corner area (5, 5)"},
        {-11, -20, Bg, "image corner (0, 0)"},
        {660, 278, Bg, "bottom right corner"},
        {25, 16, Bg, "inside a division"},
        {-2, -2, Bg, "just outside the frame"},
        {652, 258, Bg, "just outside the frame"},
        // frame corners and edges
        {-1, -1, Frame, "frame top left"},
        {651, -1, Frame, "frame top right"},
        {-1, 257, Frame, "frame bottom left"},
        {651, 257, Frame, "frame bottom right"},
        {300, -1, Frame, "frame top"},
        {300, 257, Frame, "frame bottom"},
        {-1, 100, Frame, "frame left"},
        {651, 100, Frame, "frame right"},
        // grid lines, both ends included
        {0, 0, Grid, "top left grid corner"},
        {650, 0, Grid, "top line end"},
        {650, 256, Grid, "bottom right grid corner"},
        {0, 256, Grid, "bottom line start"},
        {25, 32, Grid, "horizontal line 1"},
        {333, 128, Grid, "centre line"},
        {25, 224, Grid, "horizontal line 7"},
        {50, 17, Grid, "vertical line 1"},
        {600, 250, Grid, "vertical line 12"},
        {51, 17, Bg, "beside a vertical line"},
        {25, 33, Bg, "below a horizontal line"},
        // centre-line ticks every 10 px over rows 126..130
        {10, 126, Grid, "tick top"},
        {10, 130, Grid, "tick bottom"},
        {10, 125, Bg, "above the tick"},
        {10, 131, Bg, "below the tick"},
        {640, 127, Grid, "last tick"},
        {15, 127, Bg, "between ticks"},
        // edge ticks over x 1..3 and 647..649, 6/7 px apart
        {1, 6, Grid, "left edge tick"},
        {3, 6, Grid, "left edge tick end"},
        {4, 6, Bg, "past the left tick"},
        {2, 7, Bg, "between edge ticks"},
        {2, 13, Grid, "left tick at 13"},
        {2, 19, Grid, "left tick at 19"},
        {2, 58, Grid, "left tick at 58"},
        {2, 64 + 45, Grid, "left tick in the second group"},
        {2, 192 + 58, Grid, "last left tick"},
        {647, 39, Grid, "right edge tick"},
        {649, 39, Grid, "right edge tick end"},
        {646, 39, Bg, "before the right tick"},
        {648, 40, Bg, "between right ticks"},
    });
}

TEST_F(Graticule, BrightGridPaintsTheGridInTheFrameColour) {
    DeriveDisplayColours(true);
    DoGrid(MainPicture);
    EXPECT_EQ(ScopeScreen.Grid.InUse, UserColors.Scope.BrightGrid);
    EXPECT_EQ(At(X + 100, Y + 10), UserColors.Scope.BrightGrid);
    EXPECT_EQ(At(X + 10, Y + 128), UserColors.Scope.BrightGrid);
}

TEST_F(Graticule, XyLayoutPixels) {
    // Both flags are set together to select the XY layout.
    ScopeView.Math.XyPlot = 1;
    ScopeView.Math.NormalView = 0;
    DoGrid(MainPicture);
    Check({
        {197, 32, Grid, "first horizontal line start"},
        {453, 32, Grid, "horizontal line end"},
        {454, 10, Grid, "ninth vertical line, 257 px from the first"},
        {453, 10, Bg, "left of the ninth line"},
        {229, 10, Grid, "second vertical line"},
        {421, 10, Grid, "eighth vertical line"},
        {196, 100, Frame, "inner frame left"},
        {455, 100, Frame, "inner frame right"},
        {300, -1, Frame, "outer frame top"},
        {-1, 100, Frame, "outer frame left"},
        {651, 100, Frame, "outer frame right"},
        {100, 128, Bg, "no Y-T grid outside the square"},
        {50, 100, Bg, "no Y-T vertical line"},
        {197 + 6, 126, Grid, "centre-row tick"},
        {197 + 6, 131, Bg, "below the centre-row tick"},
        {323, 13, Grid, "centre-column tick"},
        {327, 13, Grid, "centre-column tick end"},
        {328, 13, Bg, "past the centre-column tick"},
    });
}

// For each background, a pen drawn in NotXor mode must show the user colour on the first pass and
// restore the background on the second. Black, white and two mixed backgrounds are checked.
TEST_F(Graticule, XorPensGiveTheColourOnTheBackgroundAndUndoOnASecondDraw) {
    struct Case {
        ui::Color background;
    } cases[] = {{0xF5FFFF}, {0x000000}, {0xFFFFFF}, {0x123456}};
    for (const Case& c : cases) {
        UserColors.Scope.Background = c.background;
        DeriveDisplayColours(false);
        const std::pair<ui::Color, ui::Color> pens[] = {{ScopeScreen.Pens.Ch1, UserColors.Scope.Ch1},
                                                        {ScopeScreen.Pens.Ch2, UserColors.Scope.Ch2},
                                                        {ScopeScreen.Pens.Math1, UserColors.Scope.Math1},
                                                        {ScopeScreen.Pens.Math2, UserColors.Scope.Math2},
                                                        {ScopeScreen.Pens.TimeMarker, UserColors.Scope.TimeMarker}};
        for (const auto& [pen, colour] : pens) {
            // A 4x1 bitmap filled with the background; the line from (0, 0) to (2, 0) covers pixel
            // 0, which is the pixel checked.
            ui::Bitmap bm(4, 1, c.background);
            ui::Canvas& cv = bm.GetCanvas();
            cv.pen.mode = ui::PenMode::NotXor;
            cv.pen.color = pen;
            cv.MoveTo(0, 0);
            cv.LineTo(2, 0);
            EXPECT_EQ(bm.At(0, 0), colour);
            cv.MoveTo(0, 0);
            cv.LineTo(2, 0);
            EXPECT_EQ(bm.At(0, 0), c.background);
            // On black the pen must be the 24-bit complement of the colour: for example, colour
            // 0x00FF00 needs pen 0xFF00FF.
            if (c.background == 0) {
                EXPECT_EQ(pen, ~colour & 0xFFFFFF);  // the complement on black
            }
        }
    }
}

// With the inversion on, CH2 draws with the Math2 pen, while CH1 keeps its base pen.
TEST_F(Graticule, InvertedCh2UsesTheMath2Pen) {
    ScopeView.Math.InvertCh2 = 1;
    DeriveDisplayColours(false);
    EXPECT_EQ(ScopeScreen.Pens.Ch2, ScopeScreen.Pens.Math2);
    EXPECT_EQ(ScopeScreen.Pens.Ch1, ScopeScreen.Pens.Ch1Base);
}

TEST_F(Graticule, ClearRepaintsAnEmptyImageAndResetsTheTraceFlags) {
    DoGrid(MainPicture);
    const auto clean = Pixels();
    // Row 140 is Y + 120, inside the grid, and 672 is the full image width, so the green stripe
    // crosses grid lines and background alike.
    for (int x = 0; x < 672; ++x) image.GetCanvas().SetPixel(x, 140, 0x00FF00);
    // All four flags are set so the clear can be seen resetting them.
    MainPicture.OnScreen = {1, 1, 1, 1};
    ClearScreenIfRequested(MainPicture);  // no clear requested: nothing happens
    EXPECT_EQ(At(300, 140), 0x00FF00u);
    ScopeScreen.ClearRequest = 1;
    // With the request set, the picture must match the snapshot taken after DoGrid exactly, and
    // the request must be consumed.
    ClearScreenIfRequested(MainPicture);
    EXPECT_EQ(Pixels(), clean);
    EXPECT_EQ(ScopeScreen.ClearRequest, 0);
    EXPECT_EQ(MainPicture.OnScreen.Ch1, 0);
    EXPECT_EQ(MainPicture.OnScreen.Ch2, 0);
    EXPECT_EQ(MainPicture.OnScreen.Math, 0);
    EXPECT_EQ(MainPicture.OnScreen.TriggerTick, 1);  // DoGrid drew the tick again
}

// Texts sit on the top row (y = 3) at X + 10, X + 70 and X + 592, and on the bottom text row at X
// + 510 for the RMS readout.
TEST_F(Graticule, TextsAreDrawnAtTheirPlacesAndErasedInTheBackground) {
    ScopeOptions.RmsReadoutOn = 1;
    DoGrid(MainPicture);  // empty slots: no text pixels
    const auto clean = Pixels();
    StoreScreenText(ScopeScreen.Texts.TimeDiv, "1ms");
    StoreScreenText(ScopeScreen.Texts.Ch1Range, "1V~");
    // Sixty characters go in, but only 50 are kept, as the next check shows.
    StoreScreenText(ScopeScreen.Texts.Ch2Range, std::string(60, 'x'));
    EXPECT_EQ(ScopeScreen.Texts.Ch2Range.size(), 50u);
    StoreScreenText(ScopeScreen.Texts.Rms, "RMS 1.0V");
    DrawStatusTexts(MainPicture);
    // More than 100 changed pixels shows that the texts were really rendered, not only recorded.
    EXPECT_GT(Differences(Pixels(), clean), 100);
    const ui::Canvas& c = image.GetCanvas();
    ASSERT_NE(c.LastTextAt(X + 592, 3), nullptr);
    EXPECT_EQ(c.LastTextAt(X + 592, 3)->text, "1ms");
    EXPECT_EQ(c.LastTextAt(X + 592, 3)->color, UserColors.Scope.TimeMarker);
    EXPECT_EQ(c.LastTextAt(X + 10, 3)->color, UserColors.Scope.Ch1);
    EXPECT_EQ(c.LastTextAt(X + 70, 3)->color, UserColors.Scope.Ch2);
    EXPECT_EQ(c.LastTextAt(X + 510, MainPicture.TextRow)->text, "RMS 1.0V");
    EXPECT_EQ(c.LastTextAt(X + 510, MainPicture.TextRow)->background, UserColors.Scope.Background);
    EXPECT_EQ(c.LastTextAt(X + 10, 3)->fontName, "MS Sans Serif");
    EXPECT_EQ(c.LastTextAt(X + 10, 3)->fontSize, 8);

    // Erasing draws the same texts in the background colour: the picture is
    // as it was before, pixel for pixel.
    EraseStatusTexts(MainPicture);
    // Erasing repeats the last text at the same place with the same string but in the background
    // colour; a zero pixel difference follows only if place, font and string all match the earlier
    // draw.
    EXPECT_EQ(c.LastTextAt(X + 592, 3)->color, UserColors.Scope.Background);
    EXPECT_EQ(c.LastTextAt(X + 592, 3)->text, "1ms");
    EXPECT_EQ(c.LastTextAt(X + 510, MainPicture.TextRow)->color, UserColors.Scope.Background);
    EXPECT_EQ(Differences(Pixels(), clean), 0);
}

// Both time cursors sit five pixels left of the graticule, so no time readout appears at X + 185.
// The voltage cursor sits on the top grid row, so its readout at X is drawn, coloured after the
// first channel shown.
TEST_F(Graticule, CursorTextsOnlyWhenACursorLiesOnTheGraticule) {
    ScopeView.Markers.Scope = 1;
    StoreScreenText(MainPicture.CursorTime, "dt:1ms");
    StoreScreenText(MainPicture.CursorVolts, "dV:2V");
    MainPicture.Cursors.TimeAX = MainPicture.Cursors.TimeBX = X - 5;
    MainPicture.Cursors.VoltAY = Y;
    // With CH1 off, the voltage readout takes CH2's colour.
    instrument.scopeChannelsOn.Ch1 = 0;
    DoGrid(MainPicture);
    const ui::Canvas& c = image.GetCanvas();
    EXPECT_EQ(c.LastTextAt(X + 185, MainPicture.TextRow), nullptr);
    ASSERT_NE(c.LastTextAt(X, MainPicture.TextRow), nullptr);
    EXPECT_EQ(c.LastTextAt(X, MainPicture.TextRow)->color, UserColors.Scope.Ch2);  // CH1 off
}

}  // namespace

// ---- on the main window ----

#include "scope/windows/main_form.h"
#include "tests/support/program_fixture.h"

TEST(ScopeImageStartup, MainWindowImageShowsTheGraticuleAfterStartUp) {
    test::ProgramFixture p;
    p.Start();
    p.ExpectNoHardwareRoad();
    p.RunStartup();
    const ui::Bitmap& bm = mainWindow->scopeImage->Picture();
    ASSERT_EQ(bm.Width(), 672);
    ASSERT_EQ(bm.Height(), 299);
    EXPECT_EQ(&ScopeBitmap(), &mainWindow->scopeImage->Picture());
    EXPECT_EQ(MainPicture.Origin.X, 11);
    EXPECT_EQ(MainPicture.Origin.Y, 20);
    EXPECT_EQ(bm.At(5, 5), UserColors.Scope.Background);
    EXPECT_EQ(bm.At(10, 19), UserColors.Scope.BrightGrid);    // frame corner
    EXPECT_EQ(bm.At(662, 277), UserColors.Scope.BrightGrid);  // frame corner
    EXPECT_EQ(bm.At(11 + 100, 20 + 64), UserColors.Scope.DarkGrid);
    EXPECT_EQ(ScopeScreen.ClearRequest, 0);
    // The CH1 pen after start-up must equal the pen XorPenFor derives from the CH1 colour and the
    // background.
    EXPECT_EQ(ScopeScreen.Pens.Ch1, XorPenFor(UserColors.Scope.Ch1, UserColors.Scope.Background));
    EXPECT_EQ(mainWindow->scopeImage->GetCanvas().pen.mode, ui::PenMode::NotXor);
}
