// Ground-level markers (the level from the calibration points, its digit
// left of the graticule, the inverted CH2 and the demo's rule, degenerate
// points), the start-up's centring on those levels, and the channel
// switches in both views.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/fpga_upload.h"
#include "scope/panel/channel_switches.h"
#include "scope/windows/control_panel.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/panel/front_panel.h"
#include "scope/display/ground_markers.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/view_state.h"
#include "tests/support/device_fixture.h"
#include "tests/support/emulated_scope.h"
#include "tests/support/front_panel_fixture.h"
#include "tests/support/program_fixture.h"

namespace {

// The message text queued, with an OK answer, before each repaint that meets degenerate
// calibration points.
const char* kDegenerateWarning = "Communication error. Calibration failed.";

// ---- the level ----

struct LevelCase {
    const char* name;
    // Six values read as reading, DAC pairs; kHalves shows the order, since its readings are half
    // their DAC values.
    CalibrationPoints points;
    int offset;
    // nullopt where two of the DAC values are equal and no level is given.
    std::optional<int> level;
};

// Makes gtest print the case name instead of the struct's bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class GroundLevelOfPoints : public ::testing::TestWithParam<LevelCase> {};

TEST_P(GroundLevelOfPoints, MapsTheOffsetThroughTheFittedLine) {
    const LevelCase c = GetParam();
    EXPECT_EQ(GroundLevelFrom(c.points, c.offset), c.level);
}

constexpr CalibrationPoints kTypical{32, 75, 128, 120, 224, 164};
// Reading = DAC / 2 exactly, so odd DAC values fall half-way.
constexpr CalibrationPoints kHalves{0, 0, 50, 100, 100, 200};

// In the halves cases, offset 5 gives 2.5 and becomes 2, while 7 gives 3.5 and becomes 4: a half
// goes to the even neighbour.
INSTANTIATE_TEST_SUITE_P(
    Markers, GroundLevelOfPoints,
    ::testing::Values(LevelCase{"Typical120", kTypical, 120, 129}, LevelCase{"Typical124", kTypical, 124, 137},
                      LevelCase{"TypicalLowPoint", kTypical, 75, 32}, LevelCase{"TypicalHighPoint", kTypical, 164, 224},
                      LevelCase{"HalfGoesDownToEven", kHalves, 5, 2}, LevelCase{"HalfGoesUpToEven", kHalves, 7, 4},
                      LevelCase{"FirstTwoDacValuesEqual", {32, 75, 128, 75, 224, 164}, 120, std::nullopt},
                      LevelCase{"OuterDacValuesEqual", {32, 75, 128, 120, 224, 75}, 120, std::nullopt},
                      LevelCase{"LastTwoDacValuesEqual", {32, 75, 128, 164, 224, 164}, 120, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- markers on the image ----

class GroundMarkers : public test::FrontPanelTest {
protected:
    // Starts each test from the default calibration and math mode, with offsets 124 and 120. The
    // repaint computes the levels, so the digits are in place before any check. The expected
    // levels, 137 and 129, match the Typical124 and Typical120 results above.
    GroundMarkers() {
        instrument.calibration = CalibrationTableT{};
        ScopeView.Math = MathModeT{};
        DeriveDisplayColours(false);
        instrument.effectiveOffsets.Ch1 = 124;
        instrument.effectiveOffsets.Ch2 = 120;
        Repaint();
    }
    // Setting the request makes ClearScreenIfRequested redraw the whole picture, and the ground
    // markers are drawn in that redraw.
    void Repaint() {
        ScopeScreen.ClearRequest = 1;
        ClearScreenIfRequested(MainPicture);
    }
    ui::Color At(int x, int y) { return mainWindow->scopeImage->Picture().At(x, y); }
    // A pixel of the upright stroke of the "1" / of the "2" at level G.
    ui::Color One(int G) { return At(MainPicture.Origin.X - 8, MainPicture.Origin.Y + G); }
    // The "2" covers rows r − 2..r in column X − 3, so row Y + G − 1 lies on it.
    ui::Color Two(int G) { return At(MainPicture.Origin.X - 3, MainPicture.Origin.Y + G - 1); }
};

TEST_F(GroundMarkers, LevelsComeFromThePointsAndTheDigitsStandAtThem) {
    EXPECT_EQ(instrument.groundLevel.Ch1, 137);
    EXPECT_EQ(instrument.groundLevel.Ch1Computed, 137);
    EXPECT_EQ(instrument.groundLevel.Ch2, 129);
    EXPECT_EQ(One(137), UserColors.Scope.Ch1);
    EXPECT_EQ(Two(129), UserColors.Scope.Ch2);
    // Row 129 lies outside the "1" at 137, which spans rows 134..141.
    EXPECT_EQ(One(129), UserColors.Scope.Background);
}

// With CH2 inverted, both stored levels become 255 − 129 = 126, and the "2" is drawn there in the
// Math2 colour.
TEST_F(GroundMarkers, InvertedSecondChannelStoresTheMirroredLevel) {
    ScopeView.Math.InvertCh2 = 1;
    ScopeView.Math.NormalView = 0;
    DeriveDisplayColours(false);
    Repaint();
    EXPECT_EQ(instrument.groundLevel.Ch2, 255 - 129);
    EXPECT_EQ(instrument.groundLevel.Ch2Computed, 255 - 129);
    EXPECT_EQ(Two(255 - 129), UserColors.Scope.Math2);
}

// In demo mode the levels follow the sliders: position 0 gives 128 and position 10 gives 148. The
// computed CH2 level stays at 129 from the points. Only the drawn "2" moves to 255 − 148 = 107,
// while row 148 stays background.
TEST_F(GroundMarkers, DemoLevelsFollowTheSlidersAndOnlyTheInvertedMarkerIsMirrored) {
    DeviceLink.Demo = 1;
    VerticalState.Position.Ch1 = 0;
    VerticalState.Position.Ch2 = 10;
    ScopeView.Math.InvertCh2 = 1;
    ScopeView.Math.NormalView = 0;
    DeriveDisplayColours(false);
    Repaint();
    EXPECT_EQ(instrument.groundLevel.Ch1, 128);
    EXPECT_EQ(One(128), UserColors.Scope.Ch1);
    EXPECT_EQ(instrument.groundLevel.Ch2, 148);
    EXPECT_EQ(instrument.groundLevel.Ch2Computed, 129);  // left from the device's points
    EXPECT_EQ(Two(255 - 148), UserColors.Scope.Math2);
    EXPECT_EQ(Two(148), UserColors.Scope.Background);
}

// Hiding CH2 removes its digit but still computes its level; the spectrum mode removes CH1's digit
// as well.
TEST_F(GroundMarkers, HiddenChannelsAndTheSpectrumViewHaveNoMarker) {
    instrument.scopeChannelsOn.Ch2 = 0;
    Repaint();
    EXPECT_EQ(Two(129), UserColors.Scope.Background);
    EXPECT_EQ(instrument.groundLevel.Ch2, 129);  // still computed
    RecordPipeline.FftMode = 1;
    Repaint();
    EXPECT_EQ(One(137), UserColors.Scope.Background);
    RecordPipeline.FftMode = 0;
}

// Both channels get degenerate points and offset 100. One repaint shows one message, placed 200 px
// right and down from the main window. The levels and the drawn "1" keep their earlier values, 137
// and 129. A slider move shows no message, and each further repaint shows one again.
TEST_F(GroundMarkers, DegeneratePointsKeepThePreviousLevelAndWarnAtEveryRepaintForCh1Only) {
    // Gives two of CH1's points the same value, and two of CH2's.
    instrument.calibration.Ch1AdcMid = instrument.calibration.Ch1AdcLow;
    instrument.calibration.Ch2AdcHigh = instrument.calibration.Ch2AdcMid;
    instrument.effectiveOffsets.Ch1 = 100;
    instrument.effectiveOffsets.Ch2 = 100;
    auto& backend = program.backend();
    // Counted before the repaint, so only new messages are compared.
    const std::size_t shown = backend.messages.size();
    backend.QueueAnswer(ui::mrOk, kDegenerateWarning);
    Repaint();
    ASSERT_EQ(backend.messages.size(), shown + 1);
    EXPECT_EQ(backend.messages.back().x, mainWindow->Left() + 200);
    EXPECT_EQ(backend.messages.back().y, mainWindow->Top() + 200);
    EXPECT_EQ(instrument.groundLevel.Ch1, 137);
    EXPECT_EQ(instrument.groundLevel.Ch2, 129);
    EXPECT_EQ(One(137), UserColors.Scope.Ch1);
    // The slider's pair of markers shows nothing.
    mainWindow->ch1Panel.MovePosition(5);
    EXPECT_EQ(backend.messages.size(), shown + 1);
    EXPECT_EQ(One(137), UserColors.Scope.Ch1);
    backend.QueueAnswer(ui::mrOk, kDegenerateWarning);
    Repaint();
    EXPECT_EQ(backend.messages.size(), shown + 2);
}

// ---- the start-up centres the traces on the levels ----

TEST(StartupCentring, MovesEachSliderFiveStepsTowardTheCentreLine) {
    // Emulated device with linear grounded inputs, a firmware version and an FPGA file, so
    // start-up runs against hardware rather than demo mode.
    test::ProgramFixture p;
    test::EmulatedInstrument& dev = p.bus().AddInstrument();
    test::EmulatedScope scope(dev);
    scope.SetGroundedInputs(test::EmulatedScope::LinearInputs({}, {}));
    dev.SetFirmwareVersion("3.14");
    p.WriteFpgaFile();
    // Calibrated before: CH1's ground at offset 124 lies at row 137 (below
    // the centre), CH2's at offset 118 at row 124 (above it).
    test::WriteFile(p.home().OrvexIni(), "[Menu]\nHWdialog=0\n[Calibration]\noffs_1=124\noffs_2=118\n");
    p.Start();
    p.RunStartup();
    ASSERT_EQ(DeviceLink.Demo, 0);
    // Rows 137, 135, 133, 131, 129 move it up; it ends at 127.
    EXPECT_EQ(mainWindow->ch1Panel.positionSlider->Position(), -5);
    EXPECT_EQ(instrument.groundLevel.Ch1Computed, 127);
    // 124 and 127 go down, then 129 and 127 swing it back and forth.
    EXPECT_EQ(mainWindow->ch2Panel.positionSlider->Position(), 1);
    EXPECT_EQ(instrument.groundLevel.Ch2Computed, 127);
}

// ---- channel switches ----

class ChannelOnOff : public GroundMarkers {
protected:
    // Drawing the traces marks CH1 as on screen, which the switch tests rely on.
    ChannelOnOff() {
        DrawTracesAndNotes(MainPicture);  // the traces of the record in RecordBuffers.Samples
    }
    ui::Color LabelColour(ui::Label* l) { return l->GetFont().color; }
    // Reads the last text at the range slots on the top row, X + 10 for CH1 and X + 70 for CH2.
    const ui::TextRecord* RangeText(int ch) {
        return mainWindow->scopeImage->Picture().GetCanvas().LastTextAt(MainPicture.Origin.X + (ch == 1 ? 10 : 70),
                                                                         kTopTextRow);
    }
};

// Off clears the on-screen flag, releases the On buttons, greys both labels to 0x808080 and
// redraws the range text in the background colour. The stored range text is kept for when the
// channel comes back.
TEST_F(ChannelOnOff, OffRemovesTraceTextAndColourAndOnBringsThemBack) {
    ASSERT_EQ(MainPicture.OnScreen.Ch1, 1);
    mainWindow->ch1Panel.offButton->UserClick();
    EXPECT_EQ(instrument.scopeChannelsOn.Ch1, 0);
    EXPECT_EQ(MainPicture.OnScreen.Ch1, 0);
    EXPECT_FALSE(mainWindow->ch1Panel.onButton->Down());
    EXPECT_TRUE(bigScreenPanel->ch1OffButton->Down());
    EXPECT_FALSE(bigScreenPanel->ch1OnButton->Down());
    EXPECT_EQ(LabelColour(mainWindow->ch1Panel.label), ui::Color(0x808080));
    EXPECT_EQ(LabelColour(bigScreenPanel->LabelCh1), ui::Color(0x808080));
    ASSERT_NE(RangeText(1), nullptr);
    EXPECT_EQ(RangeText(1)->text, "1V");
    EXPECT_EQ(RangeText(1)->color, UserColors.Scope.Background);
    EXPECT_EQ(ScopeScreen.Texts.Ch1Range, "1V");
    // The ground marker goes with the channel at the next repaint.
    Repaint();
    EXPECT_EQ(One(137), UserColors.Scope.Background);

    // A second click on the same off button turns the channel back on.
    mainWindow->ch1Panel.offButton->UserClick();
    EXPECT_EQ(instrument.scopeChannelsOn.Ch1, 1);
    EXPECT_EQ(MainPicture.OnScreen.Ch1, 1);
    EXPECT_TRUE(mainWindow->ch1Panel.onButton->Down());
    EXPECT_EQ(LabelColour(mainWindow->ch1Panel.label), UserColors.Scope.Ch1);
    EXPECT_EQ(LabelColour(bigScreenPanel->LabelCh1), UserColors.Scope.Ch1);
    EXPECT_EQ(RangeText(1)->color, UserColors.Scope.Ch1);
    EXPECT_EQ(RangeText(1)->text, "1V");
}

// The markers menu item turns the cursors on; the voltage cursor at X + 1 then switches from CH1's
// colour to CH2's when CH1 goes off.
TEST_F(ChannelOnOff, VoltageCursorsFollowTheFirstChannelShown) {
    mainWindow->dsoMarkersMenuItem->Click();
    const int x = MainPicture.Origin.X + 1;
    EXPECT_EQ(At(x, MainPicture.Cursors.VoltAY), UserColors.Scope.Ch1);
    mainWindow->ch1Panel.offButton->UserClick();
    EXPECT_EQ(At(x, MainPicture.Cursors.VoltAY), UserColors.Scope.Ch2);
    const ui::TextRecord* readout =
        mainWindow->scopeImage->Picture().GetCanvas().LastTextAt(MainPicture.Origin.X, MainPicture.TextRow);
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->color, UserColors.Scope.Ch2);
}

TEST_F(ChannelOnOff, InvertedSecondChannelComesBackInTheMathColour) {
    ScopeView.Math.InvertCh2 = 1;
    ScopeView.Math.NormalView = 0;
    DeriveDisplayColours(false);
    mainWindow->ch2Panel.offButton->UserClick();
    EXPECT_EQ(LabelColour(mainWindow->ch2Panel.label), ui::Color(0x808080));
    mainWindow->ch2Panel.offButton->UserClick();
    EXPECT_EQ(LabelColour(mainWindow->ch2Panel.label), UserColors.Scope.Math2);
    EXPECT_EQ(LabelColour(bigScreenPanel->LabelCh2), UserColors.Scope.Math2);
    EXPECT_EQ(RangeText(2)->color, UserColors.Scope.Math2);
}

// Turning the channel on from code, after a user switched it off, must update both windows'
// buttons.
TEST_F(ChannelOnOff, ReleasingTheOffButtonFromCodeShowsTheChannelOnBothWindows) {
    mainWindow->ch2Panel.offButton->UserClick();
    mainWindow->ch2Panel.ShowOnOff(true);
    mainWindow->ch2Panel.ApplyInScopeView();
    EXPECT_EQ(instrument.scopeChannelsOn.Ch2, 1);
    EXPECT_FALSE(mainWindow->ch2Panel.offButton->Down());
    EXPECT_TRUE(bigScreenPanel->ch2OnButton->Down());
}

// ---- one marker per shown channel after any switches ----

// The switches of a sequence: "OFF" buttons, "On" buttons, a position
// slider step, the spectrum view and back.
enum class Press { averageOffMenuItem, Off2, On1, On2, Slider1, Slider2, Spectrum, Scope };

struct SwitchSequence {
    const char* name;
    std::vector<Press> presses;
    // The on or off state each channel must have after the presses.
    bool ch1Shown, ch2Shown;
};

void PrintTo(const SwitchSequence& c, std::ostream* os) { *os << c.name; }

// Runs each sequence with and without the big screen window open; every test starts its own
// program in demo mode.
class MarkersAfterSwitches : public ::testing::TestWithParam<std::tuple<SwitchSequence, bool>> {
protected:
    MarkersAfterSwitches() { p.StartInDemoMode(); }

    static void Do(Press press) {
        switch (press) {
            case Press::averageOffMenuItem: mainWindow->ch1Panel.offButton->UserClick(); break;
            case Press::Off2: mainWindow->ch2Panel.offButton->UserClick(); break;
            case Press::On1: mainWindow->ch1Panel.onButton->UserClick(); break;
            case Press::On2: mainWindow->ch2Panel.onButton->UserClick(); break;
            // The slider steps are relative: CH1 moves +7 and CH2 −9 from wherever they stand.
            case Press::Slider1: mainWindow->ch1Panel.MovePosition(mainWindow->ch1Panel.positionSlider->Position() + 7); break;
            case Press::Slider2: mainWindow->ch2Panel.MovePosition(mainWindow->ch2Panel.positionSlider->Position() - 9); break;
            case Press::Spectrum: mainWindow->displayPanel.ShowSpectrum(); break;
            case Press::Scope: mainWindow->displayPanel.ShowOscilloscope(); break;
        }
    }

    // The pixels of a channel's digit with its top row r, left of the
    // graticule at X: the digit's lines drawn on a blank picture.
    static std::set<std::pair<int, int>> Digit(int ch, int X, int r, int w, int h) {
        // Black bitmap and pen colour 1, so exactly the pixels the polyline touches read as 1.
        ui::Bitmap blank(w, h, 0);
        blank.GetCanvas().pen.color = 1;
        if (ch == 1)
            blank.GetCanvas().Polyline({{X - 9, r - 2}, {X - 8, r - 3}, {X - 8, r + 4}});
        else
            blank.GetCanvas().Polyline({{X - 6, r - 2}, {X - 5, r - 3}, {X - 4, r - 3}, {X - 3, r - 2},
                                        {X - 3, r}, {X - 6, r + 3}, {X - 2, r + 3}});
        std::set<std::pair<int, int>> s;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (blank.At(x, y) == 1) s.insert({x, y});
        return s;
    }

    // Checks the columns of one channel's marker on a picture: the digit
    // once at row Y + level in the channel's colour when shown, nothing
    // otherwise.
    static void CheckStrip(const ui::Bitmap& bm, int X, int Y, int ch, bool shown, int level, const char* picture) {
        // The columns the digits span: X − 9..X − 8 for the "1" and X − 6..X − 2 for the "2".
        // Every pixel in them, over the full height, must be the channel colour inside the digit
        // and background elsewhere, so a stale second digit and a missing one both count as wrong.
        const int x0 = ch == 1 ? X - 9 : X - 6, x1 = ch == 1 ? X - 8 : X - 2;
        const ui::Color colour = ch == 1 ? UserColors.Scope.Ch1 : UserColors.Scope.Ch2;
        const auto digit = shown ? Digit(ch, X, Y + level, bm.Width(), bm.Height()) : std::set<std::pair<int, int>>{};
        int wrong = 0;
        for (int y = 0; y < bm.Height(); ++y)
            for (int x = x0; x <= x1; ++x)
                if (bm.At(x, y) != (digit.count({x, y}) ? colour : UserColors.Scope.Background)) ++wrong;
        EXPECT_EQ(wrong, 0) << picture << " CH" << ch;
    }

    test::ProgramFixture p;
};

// The main picture uses its own origin, and the big screen uses origin (16, 21) with its stored
// ground rows. The spectrum mode must be left at the end of every sequence.
TEST_P(MarkersAfterSwitches, EachShownChannelHasExactlyOneMarker) {
    const auto& [sequence, bigScreen] = GetParam();
    if (bigScreen) mainWindow->bigScreenButton->UserClick();
    ASSERT_EQ(bigScreenWindow->Visible(), bigScreen);
    for (Press press : sequence.presses) Do(press);
    ASSERT_EQ(RecordPipeline.FftMode, 0);
    EXPECT_EQ(instrument.scopeChannelsOn.Ch1 != 0, sequence.ch1Shown);
    EXPECT_EQ(instrument.scopeChannelsOn.Ch2 != 0, sequence.ch2Shown);
    const bool shown[2] = {sequence.ch1Shown, sequence.ch2Shown};
    for (int ch = 1; ch <= 2; ++ch) {
        CheckStrip(mainWindow->scopeImage->Picture(), MainPicture.Origin.X, MainPicture.Origin.Y, ch, shown[ch - 1],
                   ch == 1 ? instrument.groundLevel.Ch1 : instrument.groundLevel.Ch2, "main");
        if (bigScreen)
            CheckStrip(bigScreenWindow->scopeImage->Picture(), 16, 21, ch, shown[ch - 1],
                       ch == 1 ? BigPicture.GroundRows.Ch1 : BigPicture.GroundRows.Ch2, "Big Screen");
    }
}

using P = Press;
// Ten sequences times two window settings give twenty tests, named after the sequence with
// "WithBigScreen" for the second setting.
INSTANTIATE_TEST_SUITE_P(
    Markers, MarkersAfterSwitches,
    ::testing::Combine(
        ::testing::Values(SwitchSequence{"OffThenOn", {P::averageOffMenuItem, P::On1}, true, true},
                          SwitchSequence{"OffTwice", {P::averageOffMenuItem, P::averageOffMenuItem}, true, true},
                          SwitchSequence{"OffOnly", {P::Off2}, true, false},
                          SwitchSequence{"OnTwice", {P::On1, P::On1}, true, true},
                          SwitchSequence{"OnThenOff", {P::On2, P::Off2}, true, true},
                          SwitchSequence{"OtherChannelBetween", {P::averageOffMenuItem, P::On2, P::averageOffMenuItem}, true, false},
                          SwitchSequence{"BothOffAndBack", {P::averageOffMenuItem, P::Off2, P::On2, P::On1}, true, true},
                          SwitchSequence{"SliderWhileOff", {P::averageOffMenuItem, P::Slider1, P::On1, P::Slider2}, true, true},
                          SwitchSequence{"SpectrumAndBack", {P::Off2, P::Spectrum, P::Scope, P::On2}, true, true},
                          SwitchSequence{"SpectrumWithOneChannel", {P::On1, P::Spectrum, P::Scope}, false, true}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "WithBigScreen" : "");
    });

// After start-up, the spectrum view shows CH1 alone. Switching the shown channel off brings in the
// other one, and switching that off brings the first back.
class SpectrumChannelSwitches : public ::testing::Test {
protected:
    SpectrumChannelSwitches() {
        p.Start();
        p.ExpectNoHardwareRoad();
        p.RunStartup();
        mainWindow->displayPanel.ShowSpectrum();
    }
    test::ProgramFixture p;
};

TEST_F(SpectrumChannelSwitches, SwitchingOneChannelOffAnalysesTheOther) {
    ASSERT_EQ(instrument.scopeChannelsOn.Ch1, 1);
    ASSERT_EQ(instrument.scopeChannelsOn.Ch2, 0);
    mainWindow->ch1Panel.offButton->UserClick();
    EXPECT_EQ(instrument.scopeChannelsOn.Ch1, 0);
    EXPECT_EQ(instrument.scopeChannelsOn.Ch2, 1);
    EXPECT_EQ(MainPicture.OnScreen.Ch1, 0);
    EXPECT_EQ(MainPicture.OnScreen.Ch2, 1);
    EXPECT_FALSE(mainWindow->ch2Panel.offButton->Down());
    EXPECT_TRUE(mainWindow->ch2Panel.onButton->Down());
    EXPECT_FALSE(mainWindow->ch1Panel.onButton->Down());
    EXPECT_TRUE(bigScreenPanel->ch1OffButton->Down());
    EXPECT_EQ(mainWindow->ch1Panel.label->GetFont().color, ui::Color(0x808080));
    EXPECT_EQ(mainWindow->ch2Panel.label->GetFont().color, UserColors.Scope.Ch2);
    // And back: CH2's button brings CH1 in again.
    mainWindow->ch2Panel.offButton->UserClick();
    EXPECT_EQ(instrument.scopeChannelsOn.Ch1, 1);
    EXPECT_EQ(instrument.scopeChannelsOn.Ch2, 0);
    EXPECT_EQ(MainPicture.OnScreen.Ch1, 1);
    EXPECT_EQ(MainPicture.OnScreen.Ch2, 0);
    EXPECT_TRUE(mainWindow->ch1Panel.onButton->Down());
}

}  // namespace
