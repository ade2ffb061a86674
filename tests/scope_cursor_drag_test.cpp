// The cursors and markers on the main window: the View items that show
// them, dragging them through Image1's mouse events, the spectrum
// readouts, and the right click that places the Add Text note.
#include <gtest/gtest.h>

#include <string>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/windows/control_panel.h"
#include "scope/panel/front_panel.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/display/notes.h"
#include "scope/windows/scope_windows.h"
#include "scope/panel/spectrum_state.h"
#include "scope/display/view_state.h"
#include "tests/support/front_panel_fixture.h"
#include "tests/support/program_fixture.h"

namespace {

using ui::MouseButton;

// The image and the pointer of the main window.
class ImageAccess {
protected:
    // Requests a clear and runs it at once so the picture starts blank, then keeps the graticule
    // origin in X and Y, which all coordinates below are relative to.
    void ClearImage() {
        ScopeScreen.ClearRequest = 1;
        ClearScreenIfRequested(MainPicture);
        X = MainPicture.Origin.X;
        Y = MainPicture.Origin.Y;
    }
    ui::Bitmap& Image() { return mainWindow->scopeImage->Picture(); }
    ui::Color At(int x, int y) { return Image().At(x, y); }
    // Mouse events go straight to the image with no shift state, as the user's clicks would
    // arrive.
    void Press(int x, int y, MouseButton b = MouseButton::Left) { mainWindow->scopeImage->MouseDown(b, 0, x, y); }
    void Move(int x, int y) { mainWindow->scopeImage->MouseMove(0, x, y); }
    void Release(int x, int y, MouseButton b = MouseButton::Left) { mainWindow->scopeImage->MouseUp(b, 0, x, y); }
    // A midpoint move comes before the end move, so the handler sees more than one move while the
    // button is held.
    void Drag(int fromX, int fromY, int toX, int toY) {
        Press(fromX, fromY);
        Move((fromX + toX) / 2, (fromY + toY) / 2);
        Move(toX, toY);
        Release(toX, toY);
    }
    // The spectrum view on an image without traces.
    void EnterSpectrum() {
        mainWindow->displayPanel.ShowSpectrum();
        // Marked invalid before the clear so no traces are drawn on the spectrum picture.
        RecordPipeline.TraceDataValid = 0;
        ClearImage();
    }
    // The bottom text drawn last at x.
    std::string BottomText(int dx) {
        // Returns an empty string when nothing is drawn there, so a failed comparison prints a
        // readable value.
        const ui::TextRecord* t = Image().GetCanvas().LastTextAt(X + dx, MainPicture.TextRow);
        return t ? t->text : std::string();
    }
    int X = 0, Y = 0;
};

// Scope view with the instrument open.
class CursorTest : public test::FrontPanelTest, protected ImageAccess {
protected:
    // Math mode and ground levels are reset and colours derived again before clearing, since they
    // are shared globals that earlier tests may have changed.
    CursorTest() {
        ScopeView.Math = MathModeT{};
        instrument.groundLevel = GroundLevelT{};
        DeriveDisplayColours(false);
        ClearImage();
    }
};

// Spectrum view of the demo.
class SpectrumCursorTest : public ::testing::Test, protected ImageAccess {
protected:
    SpectrumCursorTest() {
        // No hardware is expected, so start-up runs the demo.
        program.Start();
        program.ExpectNoHardwareRoad();
        program.RunStartup();
        ClearImage();
    }
    test::ProgramFixture program;
};

// ---- View items ----

TEST_F(SpectrumCursorTest, MarkerItemsHaveTheirCaptionsAndOnlyTheScopeOneStartsEnabled) {
    EXPECT_EQ(mainWindow->dsoMarkersMenuItem->Caption(), "Markers (DSO) ");
    EXPECT_EQ(mainWindow->fftLevelMarkersMenuItem->Caption(), "Markers (FFT)  f && V");
    EXPECT_EQ(mainWindow->fftLevelDifferenceMarkersMenuItem->Caption(), "Markers (FFT)  f && dV");
    EXPECT_EQ(mainWindow->fftSpectralDensityMarkersMenuItem->Caption(), "Markers (FFT)  f && Spectral Density  dBV/sqrt(Hz)");
    // Only the scope item starts enabled; entering the spectrum swaps which items are enabled, on
    // the panel too, and the oscilloscope view swaps them back.
    EXPECT_TRUE(mainWindow->dsoMarkersMenuItem->Enabled());
    for (ui::MenuItem* m : {mainWindow->fftLevelMarkersMenuItem, mainWindow->fftLevelDifferenceMarkersMenuItem, mainWindow->fftSpectralDensityMarkersMenuItem})
        EXPECT_FALSE(m->Enabled()) << m->Name();
    EnterSpectrum();
    EXPECT_FALSE(mainWindow->dsoMarkersMenuItem->Enabled());
    EXPECT_FALSE(bigScreenPanel->dsoMarkersMenuItem->Enabled());
    for (ui::MenuItem* m : {mainWindow->fftLevelMarkersMenuItem, mainWindow->fftLevelDifferenceMarkersMenuItem, mainWindow->fftSpectralDensityMarkersMenuItem})
        EXPECT_TRUE(m->Enabled()) << m->Name();
    EXPECT_TRUE(bigScreenPanel->fftLevelDifferenceMarkersMenuItem->Enabled());
    mainWindow->displayPanel.ShowOscilloscope();
    EXPECT_TRUE(mainWindow->dsoMarkersMenuItem->Enabled());
    EXPECT_FALSE(mainWindow->fftLevelMarkersMenuItem->Enabled());
}

TEST_F(CursorTest, ScopeMarkersOnDrawLinesAndReadoutsAndOffRestoresThePictureExactly) {
    // A copy of the first 672 * 299 pixel words taken before the markers, compared word for word
    // once they are turned off.
    const std::vector<std::uint32_t> before(Image().Words(), Image().Words() + 672 * 299);
    mainWindow->dsoMarkersMenuItem->Click();
    EXPECT_TRUE(mainWindow->dsoMarkersMenuItem->Checked());
    EXPECT_TRUE(bigScreenPanel->dsoMarkersMenuItem->Checked());
    // Row Y + 1 carries a dot of the dotted line.
    EXPECT_EQ(At(MainPicture.Cursors.TimeAX, Y + 1), UserColors.Scope.TimeMarker);
    // Cursors at 16 and 634 pixels are 618 pixels apart; at 50 pixels per division that is 12.36
    // divisions of 1 ms, and 1 / 12.36 ms is 80.91 Hz.
    EXPECT_EQ(MainPicture.CursorTime, "dt: 12.36ms");
    EXPECT_EQ(MainPicture.CursorFreq, "1/dt: 80.91Hz");
    EXPECT_EQ(BottomText(185), "dt: 12.36ms");
    // Rows 16 and 240 are 224 rows apart, 7 divisions of 32 rows, hence 7.00 V at 1 V per
    // division.
    EXPECT_EQ(MainPicture.CursorVolts.substr(0, 12), "dV: 7.00V  (");

    mainWindow->dsoMarkersMenuItem->Click();
    EXPECT_FALSE(bigScreenPanel->dsoMarkersMenuItem->Checked());
    EXPECT_EQ(ScopeView.Markers.Scope, 0);
    const std::vector<std::uint32_t> after(Image().Words(), Image().Words() + 672 * 299);
    EXPECT_TRUE(before == after) << "the lines and texts are gone";
}

TEST_F(SpectrumCursorTest, SpectrumMarkerItemsExcludeEachOther) {
    EnterSpectrum();
    mainWindow->fftLevelMarkersMenuItem->Click();
    EXPECT_TRUE(mainWindow->fftLevelMarkersMenuItem->Checked());
    EXPECT_EQ(ScopeView.Markers.Spectrum, 1);
    // The plain level marker uses one line; the second is parked at the hidden position.
    EXPECT_EQ(MainPicture.Cursors.FftLevelBY, kHiddenMarkerY);
    mainWindow->fftLevelDifferenceMarkersMenuItem->Click();
    EXPECT_FALSE(mainWindow->fftLevelMarkersMenuItem->Checked());
    EXPECT_FALSE(bigScreenPanel->fftLevelMarkersMenuItem->Checked());
    EXPECT_TRUE(bigScreenPanel->fftLevelDifferenceMarkersMenuItem->Checked());
    // At 10 dB per 32-row division, as the one-division difference case below shows, 70 dB is 224
    // rows between the two markers.
    EXPECT_EQ(MainPicture.Cursors.FftLevelBY, Y + 240);
    EXPECT_EQ(MainPicture.FftLevel, "dV: 70.00dB");
    mainWindow->fftSpectralDensityMarkersMenuItem->Click();
    EXPECT_FALSE(mainWindow->fftLevelDifferenceMarkersMenuItem->Checked());
    EXPECT_TRUE(SpectralDensityMarkerTicked());
    // Clicking the ticked item again turns all spectrum markers off.
    mainWindow->fftSpectralDensityMarkersMenuItem->Click();
    EXPECT_EQ(ScopeView.Markers.Spectrum, 0);
    EXPECT_FALSE(SpectralDensityMarkerTicked());
}

// ---- spectrum readouts ----

struct SpectrumLevelCase {
    const char* name;
    // Row index into the volts-per-division table, pressed through the channel panel.
    int voltsRow;  // row of the volts/div table
    bool x10;
    // A MainWindow handler taking the sender object; the test calls it through ->* with the main
    // window as sender.
    void (MainWindow::*item)(ui::Object*);
    std::int32_t fftTimeDiv;
    // Marker A's row below the graticule top, set after the handler so the handler's own placement
    // is overridden.
    int markerARow;  // rows below the graticule top
    const char* text;
};

void PrintTo(const SpectrumLevelCase& c, std::ostream* os) { *os << c.name; }

class SpectrumLevelReadout : public SpectrumCursorTest, public ::testing::WithParamInterface<SpectrumLevelCase> {};

TEST_P(SpectrumLevelReadout, ReadsTheLevel) {
    const SpectrumLevelCase c = GetParam();
    // Set so the probe press shows no warning dialog.
    ScopeOptions.X10WarningOff = 1;
    mainWindow->ch1Panel.PressProbe(c.x10 ? scope_settings::Probe::X10 : scope_settings::Probe::X1);
    mainWindow->ch1Panel.PressVoltsRow(c.voltsRow);
    EnterSpectrum();
    (mainWindow->*c.item)(mainWindow);
    // The time base and marker row are set directly after the handler, and only the readout is
    // redrawn, so the text depends on these values alone.
    SpectrumState.OnScreen.TimeDiv = c.fftTimeDiv;
    MainPicture.Cursors.FftLevelAY = Y + c.markerARow;
    DrawLevelMarkerReadout(MainPicture);
    EXPECT_EQ(MainPicture.FftLevel, c.text);
    EXPECT_EQ(BottomText(0), c.text);
}

// The difference case puts marker A 32 rows, one division, above marker B at row 240 and reads 10
// dB.
INSTANTIATE_TEST_SUITE_P(
    Markers, SpectrumLevelReadout,
    ::testing::Values(
        SpectrumLevelCase{"OneVoltTimesTenAtTheTop", 1, true, &MainWindow::OnFftLevelMarkersClick, 100000, 0, "V: 26.00dBV"},
        SpectrumLevelCase{"ThreeVoltsOneDivisionDown", 0, false, &MainWindow::OnFftLevelMarkersClick, 100000, 32, "V: 5.56dBV"},
        SpectrumLevelCase{"TenMillivoltsAtTheBottom", 5, false, &MainWindow::OnFftLevelMarkersClick, 100000, 256, "V: -113.98dBV"},
        SpectrumLevelCase{"TwoMarkersOneDivisionApart", 1, false, &MainWindow::OnFftLevelDifferenceMarkersClick, 100000, 208,
                  "dV: 10.00dB"},
        // Hamming's correction is 1 dB; at 1 ms/div a bin is 30.52 Hz wide.
        SpectrumLevelCase{"DensityAtOneMillisecond", 1, false, &MainWindow::OnFftSpectralDensityMarkersClick, 100000, 0,
                  "V: -9.85dBV/sqrt(Hz)"},
        SpectrumLevelCase{"DensityAtTheWidestRange", 1, false, &MainWindow::OnFftSpectralDensityMarkersClick, 500, 0,
                  "V: -32.86dBV/sqrt(Hz)"},
        SpectrumLevelCase{"DensityOfAnUnknownTimebase", 1, false, &MainWindow::OnFftSpectralDensityMarkersClick, 12345, 0,
                  "V: 5.00dBV/sqrt(Hz)"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- dragging in the scope view ----

TEST_F(CursorTest, ADragMovesTheNearestTimeCursorAndItsReadout) {
    // A press 3 pixels right of cursor A picks it and starts the drag.
    mainWindow->dsoMarkersMenuItem->Click();
    const int a = MainPicture.Cursors.TimeAX;
    Press(a + 3, Y + 128);
    EXPECT_EQ(MainPicture.DragActive, 1);
    EXPECT_EQ(MainPicture.Cursors.DragWhich, kDragTimeA);
    // The held line is solid.
    EXPECT_EQ(At(a, Y + 2), UserColors.Scope.TimeMarker);
    Move(X + 66, Y + 128);
    EXPECT_EQ(MainPicture.Cursors.TimeAX, X + 66);
    EXPECT_EQ(At(a, Y + 1), UserColors.Scope.Background);
    EXPECT_EQ(At(X + 66, Y + 2), UserColors.Scope.TimeMarker);
    // A moved from 16 to 66 pixels leaves 634 - 66 = 568 pixels, 11.36 divisions of 1 ms.
    EXPECT_EQ(MainPicture.CursorTime, "dt: 11.36ms");
    Release(X + 66, Y + 128);
    EXPECT_EQ(MainPicture.DragActive, 0);
    // Dotted again.
    EXPECT_EQ(At(X + 66, Y + 1), UserColors.Scope.TimeMarker);
    EXPECT_EQ(At(X + 66, Y + 2), UserColors.Scope.Background);
}

struct PickCase {
    const char* name;
    // Offsets from X for time cursors and from Y for voltage cursors.
    int timeA, timeB, voltA, voltB;  // cursors, relative to the graticule origin
    int dx, dy;                      // the click
    int which;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class CursorPick : public CursorTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(CursorPick, TakesTheNearestLine) {
    const PickCase c = GetParam();
    // Cursors are placed before the item is ticked, so the markers are drawn where the case put
    // them.
    MainPicture.Cursors.TimeAX = X + c.timeA;
    MainPicture.Cursors.TimeBX = X + c.timeB;
    MainPicture.Cursors.VoltAY = Y + c.voltA;
    MainPicture.Cursors.VoltBY = Y + c.voltB;
    mainWindow->dsoMarkersMenuItem->Click();
    Press(X + c.dx, Y + c.dy);
    EXPECT_EQ(MainPicture.Cursors.DragWhich, c.which);
    // Released so the drag does not carry into the next case.
    Release(X + c.dx, Y + c.dy);
}

// In the tie case the click at (26, 26) is 10 pixels from time cursor A and 10 rows from level A;
// at (26, 25) the level is 9 rows away and wins.
INSTANTIATE_TEST_SUITE_P(
    Cursors, CursorPick,
    ::testing::Values(PickCase{"FirstTimeCursor", 16, 634, 16, 240, 20, 128, kDragTimeA},
                      PickCase{"SecondTimeCursor", 16, 634, 16, 240, 600, 128, kDragTimeB},
                      // Half-way between two lines the first one is taken.
                      PickCase{"TimeTieGoesToTheFirst", 100, 120, 16, 240, 110, 128, kDragTimeA},
                      PickCase{"FirstVoltageCursor", 16, 634, 16, 240, 300, 20, kDragLevelA},
                      PickCase{"SecondVoltageCursor", 16, 634, 16, 240, 300, 236, kDragLevelB},
                      PickCase{"VoltageTieGoesToTheFirst", 16, 634, 100, 140, 300, 120, kDragLevelA},
                      // Equally near in x and y: the time cursor stays picked.
                      PickCase{"TimeBeatsAnEquallyNearLevel", 16, 634, 16, 240, 26, 26, kDragTimeA},
                      PickCase{"LevelStrictlyNearer", 16, 634, 16, 240, 26, 25, kDragLevelA}),
    [](const auto& info) { return std::string(info.param.name); });

// Each drag is clamped: time cursors to X and X + 650, levels to Y and Y + 256; 650 pixels is 13
// ms, 1 / 13 ms is 76.92 Hz, and 256 rows is 8 divisions, 8.00 V.
TEST_F(CursorTest, DragsPastEachEdgeStopAtTheGraticule) {
    mainWindow->dsoMarkersMenuItem->Click();
    Drag(X + 634, Y + 100, X + 900, Y + 100);
    EXPECT_EQ(MainPicture.Cursors.TimeBX, X + 650);
    Drag(X + 16, Y + 100, -40, Y + 100);
    EXPECT_EQ(MainPicture.Cursors.TimeAX, X);
    Drag(X + 300, Y + 16, X + 300, -30);
    EXPECT_EQ(MainPicture.Cursors.VoltAY, Y);
    Drag(X + 300, Y + 240, X + 300, 500);
    EXPECT_EQ(MainPicture.Cursors.VoltBY, Y + 256);
    EXPECT_EQ(MainPicture.CursorTime, "dt: 13.00ms");
    EXPECT_EQ(MainPicture.CursorFreq, "1/dt: 76.92Hz");
    EXPECT_EQ(MainPicture.CursorVolts.substr(0, 12), "dV: 8.00V  (");
}

TEST_F(CursorTest, AVoltageDragDrawsTheReadoutInTheChannelsColour) {
    mainWindow->dsoMarkersMenuItem->Click();
    // Level A moves from row 16 to 96, 144 rows above level B at 240, 4.5 divisions, hence 4.50 V.
    Drag(X + 300, Y + 16, X + 300, Y + 96);
    EXPECT_EQ(MainPicture.Cursors.VoltAY, Y + 96);
    const ui::TextRecord* t = Image().GetCanvas().LastTextAt(X, MainPicture.TextRow);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, MainPicture.CursorVolts);
    EXPECT_EQ(t->color, UserColors.Scope.Ch1);
    EXPECT_EQ(MainPicture.CursorVolts.substr(0, 12), "dV: 4.50V  (");
}

TEST_F(CursorTest, MovesWithoutAPressAndOtherButtonsMoveNothing) {
    mainWindow->dsoMarkersMenuItem->Click();
    const CursorStateT start = MainPicture.Cursors;
    // A move with no button held must not move anything.
    Move(X + 100, Y + 100);
    // A middle press starts no drag, so the following move changes nothing.
    Press(X + 20, Y + 128, MouseButton::Middle);
    Move(X + 100, Y + 100);
    EXPECT_EQ(MainPicture.Cursors.TimeAX, start.TimeAX);
    EXPECT_EQ(MainPicture.DragActive, 0);
    // Without the scope markers a left press drags nothing.
    mainWindow->dsoMarkersMenuItem->Click();
    // With the markers off the same left press must start nothing.
    Press(X + 20, Y + 128);
    EXPECT_EQ(MainPicture.DragActive, 0);
}

// ---- dragging in the spectrum view ----

TEST_F(SpectrumCursorTest, ASpectrumDragMovesTheMarkerBinAndItsFrequency) {
    EnterSpectrum();
    mainWindow->fftLevelMarkersMenuItem->Click();
    // Start 0 and zoom step 8 make the bin Start + pixels * 8 * zoom / 16, so 110 pixels give 110
    // * 8 * 8 / 16 = 440.
    ScopeView.Horizontal.Start = 0;
    ScopeView.Horizontal.FftZoomStep = 8;
    Drag(MainPicture.Cursors.FftFreqX, Y + 128, X + 110, Y + 128);
    EXPECT_EQ(MainPicture.Cursors.FftFreqX, X + 110);
    EXPECT_EQ(MainPicture.MarkerBin, 440);  // four bins per pixel at zoom step 8
    EXPECT_EQ(MainPicture.FftMarker, 1);
    // The "120k" range: 125 kHz over 4096 bins.
    EXPECT_EQ(MainPicture.FftFreq, "f: 13.43kHz");
    EXPECT_EQ(At(X + 110, Y + 1), UserColors.Scope.TimeMarker);
    EXPECT_EQ(At(X + 110, Y + 2), UserColors.Scope.Background);
}

TEST_F(SpectrumCursorTest, MarkerItemsSetTheBigScreensSecondLevelMarkerAndBinToo) {
    mainWindow->bigScreenButton->UserClick();  // "Big Screen"
    ASSERT_TRUE(bigScreenWindow->Visible());
    EnterSpectrum();
    const int bigY = BigPicture.Origin.Y;
    // The Big Screen's frequency marker stands elsewhere than the main one.
    BigPicture.Cursors.FftFreqX = BigPicture.Origin.X + 100;
    mainWindow->fftLevelMarkersMenuItem->Click();
    EXPECT_EQ(BigPicture.Cursors.FftLevelBY, kHiddenMarkerY);
    // Same bin formula as the main picture, taken at the Big Screen's 100-pixel offset.
    EXPECT_EQ(BigPicture.MarkerBin, ScopeView.Horizontal.Start + 100 * 8 * ScopeView.Horizontal.FftZoomStep / 16);
    EXPECT_EQ(BigPicture.FftLevel.substr(0, 3), "V: ");
    mainWindow->fftLevelDifferenceMarkersMenuItem->Click();
    EXPECT_EQ(BigPicture.Cursors.FftLevelBY, bigY + 496);
    EXPECT_EQ(BigPicture.FftLevel.substr(0, 4), "dV: ");
    mainWindow->fftSpectralDensityMarkersMenuItem->Click();
    EXPECT_EQ(BigPicture.Cursors.FftLevelBY, kHiddenMarkerY);
    EXPECT_NE(BigPicture.FftLevel.find("dBV/sqrt(Hz)"), std::string::npos);
}

TEST_F(SpectrumCursorTest, ASpectrumLevelDragReadsTheNewLevel) {
    EnterSpectrum();
    mainWindow->fftLevelMarkersMenuItem->Click();
    // Marker A dragged to row 64 must read -14.00 dBV on the default range.
    Drag(X + 300, MainPicture.Cursors.FftLevelAY, X + 300, Y + 64);
    EXPECT_EQ(MainPicture.Cursors.FftLevelAY, Y + 64);
    EXPECT_EQ(MainPicture.FftLevel, "V: -14.00dBV");
    // The hidden marker is never picked.
    Drag(X + 300, Y + 250, X + 300, Y + 200);
    EXPECT_EQ(MainPicture.Cursors.FftLevelBY, kHiddenMarkerY);
    EXPECT_EQ(MainPicture.Cursors.FftLevelAY, Y + 200);
}

// ---- the voltage readout's ground and colour ----

TEST_F(CursorTest, LevelsOfALoadedFileComeFromItsGround) {
    // The loaded file's ground, not the live one, sets the levels while it is in range.
    instrument.groundLevel.Ch1 = 128;
    instrument.groundLevel.Ch1FromFile = 64;
    instrument.groundLevel.Ch2FromFile = 200;
    mainWindow->dsoMarkersMenuItem->Click();
    // Cursors at rows 16 and 240: (64 - 16) / 32 and (64 - 240) / 32 divisions.
    EXPECT_EQ(MainPicture.CursorVolts, "dV: 7.00V  (1.50) (-5.50)");
    // An out-of-range file ground falls back to the live ground of 128: (128 - 16) / 32 = 3.50 and
    // (128 - 240) / 32 = -3.50.
    instrument.groundLevel.Ch1FromFile = 10000;
    DrawVoltCursorReadout(MainPicture);
    EXPECT_EQ(MainPicture.CursorVolts, "dV: 7.00V  (3.50) (-3.50)");
}

// The range and probe handlers refresh the voltage readout: it reads the
// displayed channel's range times its probe factor, and a CH2 change
// shows while CH1 is off.
TEST_F(CursorTest, RangeAndProbePressesRescaleTheVoltageReadout) {
    // Both grounds at 128 so the figures in brackets are the same for either channel.
    instrument.groundLevel.Ch1 = instrument.groundLevel.Ch2 = 128;
    ScopeOptions.X10WarningOff = 1;
    mainWindow->dsoMarkersMenuItem->Click();
    // Cursors at rows 16 and 240: 7 divisions apart, (128 - 16) / 32 and
    // (128 - 240) / 32 divisions from ground.
    mainWindow->ch1Panel.PressVoltsDiv("10mV");
    // 7 divisions of 10 mV give 70 mV, and 3.5 divisions give 35.00 mV either side of ground.
    EXPECT_EQ(BottomText(0), "dV: 70.00mV  (35.00) (-35.00)");
    mainWindow->ch1Panel.PressProbe(scope_settings::Probe::X10);
    // The x10 probe multiplies each figure by ten.
    EXPECT_EQ(BottomText(0), "dV: 700.00mV  (350.00) (-350.00)");
    mainWindow->ch1Panel.PressVoltsDiv("3V");
    // 7 divisions of 3 V times 10 give 210 V.
    EXPECT_EQ(BottomText(0), "dV: 210.00V  (105.00) (-105.00)");
    mainWindow->ch1Panel.PressProbe(scope_settings::Probe::X1);
    EXPECT_EQ(BottomText(0), "dV: 21.00V  (10.50) (-10.50)");

    // With CH1 off the readout follows CH2, so its range and probe presses redraw it.
    mainWindow->ch1Panel.SetOff(true);
    mainWindow->ch2Panel.PressVoltsDiv("0.3V");
    EXPECT_EQ(BottomText(0), "dV: 2.10V  (1.05) (-1.05)");
    mainWindow->ch2Panel.PressProbe(scope_settings::Probe::X10);
    EXPECT_EQ(BottomText(0), "dV: 21.00V  (10.50) (-10.50)");
}

// A math view with the normal view off shows only the dV figure, without the ground figures in
// brackets.
TEST_F(CursorTest, AMathViewShowsTheDifferenceOnly) {
    ScopeView.Math.Add = 1;
    ScopeView.Math.NormalView = 0;
    mainWindow->dsoMarkersMenuItem->Click();
    EXPECT_EQ(MainPicture.CursorVolts, "dV: 7.00V");
    ScopeView.Math = MathModeT{};
}

TEST_F(CursorTest, TheReadoutOfAnInvertedSecondChannelTakesTheMathColour) {
    ScopeView.Math.InvertCh2 = 1;
    ScopeView.Math.NormalView = 0;
    // Colours are derived again after the math change so Math2 is in use when the markers draw.
    DeriveDisplayColours(false);
    mainWindow->ch1Panel.offButton->UserClick();
    mainWindow->dsoMarkersMenuItem->Click();
    EXPECT_EQ(BottomText(0), MainPicture.CursorVolts);
    EXPECT_EQ(Image().GetCanvas().LastTextAt(X, MainPicture.TextRow)->color, UserColors.Scope.Math2);
    // The voltage cursor line itself is drawn in the Math2 colour too.
    EXPECT_EQ(At(X + 1, MainPicture.Cursors.VoltAY), UserColors.Scope.Math2);
    ScopeView.Math = MathModeT{};
}

// ---- the note's place ----

TEST_F(CursorTest, RightClickPlacesTheNoteAndShowsTheAddTextWindow) {
    // The note is placed at the click point itself and the press starts no drag.
    Press(120, 80, MouseButton::Right);
    EXPECT_EQ(ScopeScreen.Note.X, 120);
    EXPECT_EQ(ScopeScreen.Note.Y, 80);
    EXPECT_TRUE(noteWindow->Visible());
    EXPECT_EQ(MainPicture.DragActive, 0);
}

TEST_F(CursorTest, RightClickKeepsAShownNotesPlaceWhileItsWindowIsClosed) {
    // A note already placed at (30, 40) whose window is hidden.
    ScopeScreen.Note = {30, 40, 1, 0};
    noteWindow->Hide();
    // The right click only reopens the window and keeps the note where it was.
    Press(120, 80, MouseButton::Right);
    EXPECT_EQ(ScopeScreen.Note.X, 30);
    EXPECT_EQ(ScopeScreen.Note.Y, 40);
    EXPECT_TRUE(noteWindow->Visible());
    // With the window now shown, a right click moves the note to the new point.
    Press(200, 90, MouseButton::Right);
    EXPECT_EQ(ScopeScreen.Note.X, 200);
    EXPECT_EQ(ScopeScreen.Note.Y, 90);
}

}  // namespace
