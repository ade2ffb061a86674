// The horizontal controls: every time/div button's timebase byte, state
// and texts, the spectrum view's use of the same handlers, the horizontal
// view's zoom and start sample, "Find" and the S/L toggle.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "acquisition/engines.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/windows/scope_windows.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/display/trace_render.h"
#include "scope/display/view_state.h"
#include "tests/support/front_panel_fixture.h"

// Each button's case is printed by its name.
namespace panel {
static void PrintTo(const TimeDivButtonSpec& c, std::ostream* os) { *os << c.name; }
}  // namespace panel

namespace {

using test::FrontPanelTest;

class TimeDivButtons : public FrontPanelTest, public ::testing::WithParamInterface<panel::TimeDivButtonSpec> {};

// "dt:" of the start cursors (618 pixels, 12.36 divisions apart) by caption.
const std::map<std::string, std::string> kStartCursorsDt{
    {"500ms", "dt: 6180.00ms"}, {"200ms", "dt: 2472.00ms"}, {"100ms", "dt: 1236.00ms"}, {"50ms", "dt: 618.00ms"},
    {"20ms", "dt: 247.20ms"},   {"10ms", "dt: 123.60ms"},   {"5ms", "dt: 61.80ms"},     {"2ms", "dt: 24.72ms"},
    {"1ms", "dt: 12.36ms"},     {"0.5ms", "dt: 6.18ms"},    {"0.2ms", "dt: 2.47ms"},    {"0.1ms", "dt: 1.24ms"},
    {"50us", "dt: 618.00us"},   {"20us", "dt: 247.20us"},   {"10us", "dt: 123.60us"},   {"5us", "dt: 61.80us"},
    {"2us", "dt: 24.72us"},     {"1us", "dt: 12.36us"},     {"0.5us", "dt: 6.18us"},    {"0.2us", "dt: 2.47us"},
    {"0.1us", "dt: 1.24us"}};

TEST_P(TimeDivButtons, SendTheTimebaseByteAndSetTheView) {
    const panel::TimeDivButtonSpec b = GetParam();
    mainWindow->dsoMarkersMenuItem->Click();
    const TimebaseRow& r = kTimebases[std::size_t(b.row)];
    instrument.offsetTerms.Ch1TimebaseFast = 3;
    instrument.offsetTerms.Ch2TimebaseFast = -2;
    ui::SpeedButton* button = mainWindow->horizontalPanel.TimeDivButton(b.row);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->Caption(), b.caption);
    ASSERT_TRUE(mainWindow->horizontalPanel.PressTimeDiv(b.caption));

    ASSERT_EQ(Packets(), 1);
    const auto s = Last();
    EXPECT_EQ(s[5], TimebaseByte(r.code).value());
    EXPECT_EQ(s[2], byte(kCh1OffsetAt3V + (r.fastTerms ? 3 : 0)));
    EXPECT_EQ(s[3], byte(kCh2OffsetAt3V + (r.fastTerms ? -2 : 0)));
    EXPECT_EQ(instrument.settings.TimebaseCode, r.code);
    EXPECT_EQ(instrument.settings.TimeDivValue, r.timeDiv);
    EXPECT_EQ(instrument.settings.SampleStep, r.sampleStep);
    EXPECT_EQ(instrument.settings.DisplayStretch, r.stretch);
    EXPECT_EQ(ScopeScreen.Texts.TimeDiv, b.caption);
    EXPECT_EQ(ScopeScreen.Texts.SampleRate, r.rateText);
    EXPECT_DOUBLE_EQ(ScopeView.Horizontal.Zoom, double(r.timeDiv) / double(RecordPipeline.OnScreen.TimeDiv) * r.sampleStep);
    EXPECT_TRUE(button->Down());
    EXPECT_TRUE((bigScreenPanel->*panel::TimeDivMembersOf<BigScreenPanel>()[std::size_t(b.row)])->Down());
    const bool interpolated = b.row == kTb02us || b.row == kTb01us;
    EXPECT_EQ(mainWindow->horizontalPanel.interpolationButton->Enabled(), interpolated);
    EXPECT_EQ(bigScreenPanel->interpolationButton->Enabled(), interpolated);
    EXPECT_EQ(MainPicture.CursorTime, kStartCursorsDt.at(b.caption));
}

INSTANTIATE_TEST_SUITE_P(Horizontal, TimeDivButtons, ::testing::ValuesIn(panel::kTimeDivButtons),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontPanelTest, SixMegahertzSpanKeepsTheRateTextAndZeroTerms) {
    instrument.offsetTerms.Ch1TimebaseFast = 3;
    mainWindow->horizontalPanel.PressTimeDiv("1ms");
    RecordPipeline.FftMode = 1;
    mainWindow->freqRange6MHzButton->UserClick();  // "6M"
    EXPECT_TRUE(mainWindow->freqRange6MHzButton->Down());
    EXPECT_EQ(instrument.settings.TimebaseCode, 94);
    EXPECT_EQ(Last()[5], 0x80);
    EXPECT_EQ(instrument.settings.SampleStep, 10);
    EXPECT_EQ(instrument.offsetTerms.Ch1Timebase, 0);
    EXPECT_EQ(ScopeScreen.Texts.PendingSampleRate, "125kS/s");
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv1msButton->Down());  // no scope button of its own
}

TEST_F(FrontPanelTest, TenMicrosecondHandlerAcquiresFasterInTheSpectrumView) {
    RecordPipeline.FftMode = 1;
    mainWindow->freqRange12MHzButton->UserClick();  // "12M"
    EXPECT_EQ(instrument.settings.TimebaseCode, 32);
    EXPECT_EQ(Last()[5], 0x40);
    EXPECT_EQ(instrument.settings.TimeDivValue, 500);
    EXPECT_EQ(instrument.settings.SampleStep, 10);
    EXPECT_TRUE(mainWindow->freqRange12MHzButton->Down());
    EXPECT_TRUE(bigScreenPanel->freqRange12MHzButton->Down());

    RecordPipeline.FftMode = 0;
    mainWindow->horizontalPanel.SelectTimebase(kTb10us);
    EXPECT_EQ(instrument.settings.TimebaseCode, 94);
    EXPECT_EQ(Last()[5], 0x80);
    EXPECT_EQ(instrument.settings.TimeDivValue, 1000);
    EXPECT_EQ(instrument.settings.SampleStep, 5);
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv10usButton->Down());
}

TEST_F(FrontPanelTest, SpectrumViewSetsItsRangeButtonAndLeavesTheTimeDivButton) {
    RecordPipeline.FftMode = 1;
    mainWindow->horizontalPanel.SelectTimebase(kTb500ms);
    EXPECT_TRUE(mainWindow->freqRange120HzButton->Down());
    EXPECT_TRUE(bigScreenPanel->freqRange120HzButton->Down());
    EXPECT_FALSE(mainWindow->horizontalPanel.timeDiv500msButton->Down());
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv1msButton->Down());
    EXPECT_EQ(ScopeScreen.Texts.TimeDiv, "1ms");  // the scope's text is not touched
    EXPECT_EQ(Last()[5], 0xC1);
}

TEST_F(FrontPanelTest, TimeDivPressedFromCodeInTheRecallOrder) {
    // Each of the 21 buttons is set to its stored state and pressed when
    // down; the 1 ms button, down before, is pressed once more on the way.
    std::vector<std::string> pressed;
    for (const panel::TimeDivButtonSpec& b : panel::kTimeDivButtons) {
        ui::SpeedButton* button = mainWindow->horizontalPanel.TimeDivButton(b.row);
        button->SetDown(b.row == kTb50us);
        if (button->Down()) {
            mainWindow->horizontalPanel.SelectTimebase(b.row);
            pressed.push_back(b.caption);
        }
    }
    EXPECT_EQ(pressed, (std::vector<std::string>{"1ms", "50us"}));
    EXPECT_EQ(Last()[5], 0xFD);
    EXPECT_EQ(ScopeScreen.Texts.TimeDiv, "50us");
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv50usButton->Down());
    EXPECT_FALSE(mainWindow->horizontalPanel.timeDiv1msButton->Down());
    EXPECT_TRUE(bigScreenPanel->timeDiv50usButton->Down());
}

// Callers name a time/div by its caption as the panel shows it; anything
// else presses nothing and sends nothing.
TEST_F(FrontPanelTest, PressTimeDivTakesOnlyTheCaptionsThePanelShows) {
    HorizontalPanel& h = mainWindow->horizontalPanel;
    const auto code = instrument.settings.TimebaseCode;
    for (const char* caption : {"", "1 ms", "1MS", "0.5ms ", "500us", "timeDiv2msButton", "S/L", "10110010", "6M"}) {
        EXPECT_FALSE(h.PressTimeDiv(caption)) << caption;
        EXPECT_EQ(h.TimeDivButton(std::string_view(caption)), nullptr) << caption;
        EXPECT_EQ(Packets(), 0) << caption;
        EXPECT_EQ(h.DownTimeDivRow(), kTb1ms) << caption;
        EXPECT_EQ(instrument.settings.TimebaseCode, code) << caption;
    }
}

// The row form: rows of kTimebases with a time/div button press it (both
// 10 us rows press the one "10us" button, which in the scope view takes the
// scope's row); the 6 MHz span and rows outside the table press nothing.
TEST_F(FrontPanelTest, PressTimeDivRowPressesTheRowsButton) {
    struct Case {
        int row;
        bool pressed;
        int downRow;  // row of the button down afterwards
        int codeRow;  // row whose timebase code is in force afterwards
    };
    const Case cases[] = {{kTb05ms, true, kTb05ms, kTb05ms},     {kTb10usSpectrum, true, kTb10us, kTb10us},
                          {kTb6MHzSpan, false, kTb10us, kTb10us}, {-1, false, kTb10us, kTb10us},
                          {kTimebaseRows, false, kTb10us, kTb10us}, {kTb01us, true, kTb01us, kTb01us}};
    HorizontalPanel& h = mainWindow->horizontalPanel;
    for (const Case& c : cases) {
        Forget();
        EXPECT_EQ(h.PressTimeDivRow(c.row), c.pressed) << c.row;
        EXPECT_EQ(Packets(), c.pressed ? 1 : 0) << c.row;
        EXPECT_EQ(h.DownTimeDivRow(), c.downRow) << c.row;
        EXPECT_EQ(instrument.settings.TimebaseCode, kTimebases[std::size_t(c.codeRow)].code) << c.row;
        EXPECT_TRUE((bigScreenPanel->*panel::TimeDivMembersOf<BigScreenPanel>()[std::size_t(c.downRow)])->Down()) << c.row;
    }
}

// The level grabber and the views' return send the time/div that is down
// once more: its timebase goes out again and its texts are redrawn.
TEST_F(FrontPanelTest, ReapplyTimeDivSendsTheTimebaseOfTheButtonDown) {
    HorizontalPanel& h = mainWindow->horizontalPanel;
    ASSERT_TRUE(h.PressTimeDiv("50us"));
    Forget();
    instrument.settings.TimebaseCode = kTimebases[kTb500ms].code;
    ScopeScreen.Texts.TimeDiv = "500ms";
    h.ReapplyTimeDiv();
    EXPECT_EQ(Packets(), 1);
    EXPECT_EQ(Last()[5], TimebaseByte(kTimebases[kTb50us].code).value());
    EXPECT_EQ(instrument.settings.TimebaseCode, kTimebases[kTb50us].code);
    EXPECT_EQ(ScopeScreen.Texts.TimeDiv, "50us");
    EXPECT_EQ(h.DownTimeDivRow(), kTb50us);
}

TEST_F(FrontPanelTest, StoredRecordIsRedrawnAtTheNewScale) {
    RecordPipeline.OnScreen.TimeDiv = 100000;  // a record taken at 1 ms/div
    mainWindow->horizontalPanel.PressTimeDiv("0.1ms");
    EXPECT_DOUBLE_EQ(ScopeView.Horizontal.Zoom, 0.5);
    mainWindow->horizontalPanel.PressTimeDiv("500ms");
    EXPECT_DOUBLE_EQ(ScopeView.Horizontal.Zoom, 2500.0);
    RecordPipeline.OnScreen.TimeDiv = 500;  // a record at 5 us/div shown at 500 ms/div
    mainWindow->horizontalPanel.PressTimeDiv("500ms");
    EXPECT_DOUBLE_EQ(ScopeView.Horizontal.Zoom, 100.0);  // 500000 is past the limit
}

// The stored record is drawn again at the new scale while the zoom lies
// between 0.4 and 80; past that the old traces are erased and nothing is
// drawn in their place.
TEST_F(FrontPanelTest, StoredRecordRedrawsOnlyWithinTheZoomLimits) {
    for (int k = 0; k < 4096; ++k) RecordBuffers.Samples[std::size_t(4096 + k)] = (k / 20) % 2 ? 68 : 188;
    instrument.scopeChannelsOn.Ch2 = 0;
    RecordPipeline.OnScreen.TimeDiv = 100000;  // the record was taken at 1 ms/div
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    const int x0 = MainPicture.Origin.X, y0 = MainPicture.Origin.Y;
    // Trace pixels inside the graticule, clear of the texts and the ticks.
    auto tracePixels = [&] {
        const ui::Bitmap& img = mainWindow->scopeImage->Picture();
        int n = 0;
        for (int y = y0 + 20; y < y0 + 240; ++y)
            for (int x = x0 + 1; x < x0 + 650; ++x) n += img.At(x, y) == UserColors.Scope.Ch1;
        return n;
    };
    struct Step {
        const char* caption;
        double zoom;
        bool drawn;
    };
    const Step steps[] = {{"0.1ms", 0.5, true}, {"500ms", 2500.0, false}, {"1ms", 5.0, true}, {"10us", 0.05, false}};
    for (const Step& s : steps) {
        mainWindow->horizontalPanel.PressTimeDiv(s.caption);
        EXPECT_DOUBLE_EQ(ScopeView.Horizontal.Zoom, s.zoom) << s.caption;
        EXPECT_EQ(tracePixels() > 0, s.drawn) << s.caption;
    }
}

TEST_F(FrontPanelTest, TimeDivBeforeTheFirstRecordHasAFiniteZoom) {
    RecordPipeline.OnScreen.TimeDiv = 0;
    mainWindow->horizontalPanel.PressTimeDiv("0.1ms");
    EXPECT_DOUBLE_EQ(ScopeView.Horizontal.Zoom, 5.0);
    EXPECT_GE(ScopeView.Horizontal.Start, 1);
}

TEST_F(FrontPanelTest, HorizontalSliderRangeFollowsTheTimebase) {
    mainWindow->horizontalPanel.PressTimeDiv("1ms");
    EXPECT_EQ(mainWindow->horizontalPositionBar->Min(), -32);
    EXPECT_EQ(mainWindow->horizontalPositionBar->Max(), 224);
    // The Big Screen's bar takes the same range.
    EXPECT_EQ(bigScreenWindow->horizontalPositionBar->Min(), -32);
    EXPECT_EQ(bigScreenWindow->horizontalPositionBar->Max(), 224);
    mainWindow->horizontalPanel.PressTimeDiv("0.1us");
    EXPECT_EQ(mainWindow->horizontalPositionBar->Min(), -3168);
    EXPECT_EQ(mainWindow->horizontalPositionBar->Max(), 9632);
}

TEST_F(FrontPanelTest, DisplayStartStaysWithinTheRecord) {
    mainWindow->horizontalPanel.PressTimeDiv("0.1us");
    mainWindow->horizontalPositionBar->SetPosition(mainWindow->horizontalPositionBar->Max());
    EXPECT_EQ(ScopeView.Horizontal.Start, 4066);
    mainWindow->horizontalPositionBar->SetPosition(mainWindow->horizontalPositionBar->Min());
    EXPECT_EQ(ScopeView.Horizontal.Start, 1);
    mainWindow->horizontalPositionBar->SetPosition(40);
    EXPECT_EQ(ScopeView.Horizontal.Start, 1024 + 3);  // 8 x 0.01 x 32 = 2.56

    RecordPipeline.DigitalGrabberOn = 1;
    mainWindow->horizontalPanel.SelectTimebase(kTb01us);
    mainWindow->horizontalPositionBar->SetPosition(mainWindow->horizontalPositionBar->Max());
    EXPECT_EQ(ScopeView.Horizontal.DigitalStart, 4080);
    EXPECT_EQ(ScopeView.Horizontal.Start, 1024);
}

TEST_F(FrontPanelTest, FindCentresOnTheTriggerPointPerTimebase) {
    mainWindow->horizontalPanel.PressTimeDiv("1ms");
    mainWindow->findButton->UserClick();
    EXPECT_EQ(mainWindow->horizontalPositionBar->Position(), 24);
    EXPECT_EQ(ScopeView.Horizontal.Start, 896);  // 128 samples before sample 1024
    EXPECT_EQ(bigScreenWindow->horizontalPositionBar->Position(), 24);

    mainWindow->horizontalPanel.PressTimeDiv("1us");
    mainWindow->findButton->UserClick();
    EXPECT_EQ(mainWindow->horizontalPositionBar->Position(), 22);
    EXPECT_EQ(ScopeView.Horizontal.Start, 992);
    mainWindow->horizontalPanel.PressTimeDiv("0.2us");
    mainWindow->findButton->UserClick();
    EXPECT_EQ(mainWindow->horizontalPositionBar->Position(), 11);

    RecordPipeline.FftMode = 1;
    mainWindow->findButton->UserClick();
    EXPECT_EQ(mainWindow->horizontalPositionBar->Position(), 0);
}

TEST_F(FrontPanelTest, InterpolationToggleAtTheFastestTimebases) {
    ASSERT_FALSE(mainWindow->horizontalPanel.interpolationButton->Enabled());
    mainWindow->horizontalPanel.PressTimeDiv("0.2us");
    ASSERT_TRUE(mainWindow->horizontalPanel.interpolationButton->Enabled());
    mainWindow->horizontalPanel.SetLinearInterpolation(true);
    EXPECT_EQ(TraceBuilder.Linear, 1);
    EXPECT_EQ(mainWindow->statusLabel->Caption(), "Linear interpolation");
    EXPECT_EQ(bigScreenPanel->statusLabel->Caption(), "Linear interpolation");
    EXPECT_TRUE(bigScreenPanel->interpolationButton->Down());
    mainWindow->horizontalPanel.SetLinearInterpolation(false);
    EXPECT_EQ(TraceBuilder.Linear, 0);
    EXPECT_EQ(mainWindow->statusLabel->Caption(), "Sine interpolation");

    // With the digital level display on, a fast timebase does not enable it.
    mainWindow->horizontalPanel.PressTimeDiv("1ms");
    RecordPipeline.DigitalGrabberOn = 1;
    mainWindow->horizontalPanel.PressTimeDiv("0.1us");
    EXPECT_FALSE(mainWindow->horizontalPanel.interpolationButton->Enabled());
}

TEST_F(FrontPanelTest, FastestTimebaseInDemoModeLeavesItsButtonUp) {
    DeviceLink.Demo = 1;
    mainWindow->horizontalPanel.SelectTimebase(kTb01us);
    EXPECT_EQ(instrument.settings.TimebaseCode, 32);
    EXPECT_EQ(instrument.settingsBlock[5], 0x40);  // built, not sent
    EXPECT_FALSE(mainWindow->horizontalPanel.timeDiv100nsButton->Down());
    EXPECT_FALSE(bigScreenPanel->timeDiv100nsButton->Down());
    EXPECT_EQ(Packets(), 0);  // nothing goes out in demo mode
}

}  // namespace
