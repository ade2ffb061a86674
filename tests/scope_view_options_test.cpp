// The Options and View items of the main window: averaging, noise reject,
// the spectrum options, the readouts, dot join, the Waveform Parameters
// window, the menus' enabling when they open, and the channels' On buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "acquisition/frame_decode.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/windows/measure_window.h"
#include "scope/panel/spectrum_state.h"
#include "scope/display/view_state.h"
#include "tests/support/front_panel_fixture.h"

namespace {

// Module state back to its start values before the program starts.
struct ResetFirst {
    ResetFirst() { module_state::ResetAll(); }
};
// ResetFirst is listed as the first base, so its constructor runs before FrontPanelTest's. Module
// state is therefore reset before the fixture starts the program. If the bases were swapped, the
// program would start on whatever state the previous test left behind.
class ViewOptions : private ResetFirst, public test::FrontPanelTest {};

// Looks up the item with the same name in bigScreenPanel's main menu, which the checks call the
// control panel's copy. This lets every menu change be checked on both windows. The result is
// dereferenced at once, so the name must exist in that menu too.
ui::MenuItem* Twin(const char* name) { return bigScreenPanel->mainMenu->Find(name); }

// Pixels of `colour` in a rectangle of the main image.
int CountColour(ui::Color colour, int x0, int y0, int x1, int y1) {
    // The picture is read at call time, so the count shows only what has been drawn so far.
    const ui::Bitmap& img = mainWindow->scopeImage->Picture();
    int n = 0;
    // The rectangle is half-open, [x0, x1) by [y0, y1), and pixels must match exactly. For
    // example, x0 = 10 and x1 = 90 cover 80 columns; anti-aliased edges in a nearby shade are not
    // counted.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += img.At(x, y) == colour;
    return n;
}

// ---- averaging ----

struct AverageCase {
    const char* item;
    // The Depth expected after the click. For the off item it is still 4, so switching off clears
    // On but does not zero the depth.
    int depth;
    // The expected value of both On and Primed: 1 for every depth item, 0 for the off item.
    int on;
};

// Without this overload, gtest would print the struct's raw bytes in failure messages; this prints
// the item name instead.
void PrintTo(const AverageCase& c, std::ostream* os) { *os << c.item; }

class AverageItems : public ViewOptions, public ::testing::WithParamInterface<AverageCase> {};

TEST_P(AverageItems, SetDepthRestartTheRingAndCheckOnlyThemselvesOnBothWindows) {
    const AverageCase& c = GetParam();
    mainWindow->average128MenuItem->Click();  // something else checked before
    // Column and Primed are set to values the click must overwrite, so the checks below prove the
    // click rewound the ring to column 0 and primed it only when averaging is on.
    RecordPipeline.Averaging.Column = 9;
    RecordPipeline.Averaging.Primed = 0;
    mainWindow->mainMenu->Find(c.item)->Click();
    EXPECT_EQ(RecordPipeline.Averaging.Depth, c.depth);
    EXPECT_EQ(RecordPipeline.Averaging.On, c.on);
    EXPECT_EQ(RecordPipeline.Averaging.Primed, c.on);
    EXPECT_EQ(RecordPipeline.Averaging.Column, 0);
    // All eight items are checked after each click: only the clicked one may be ticked, in both
    // menus, like a radio group.
    for (const char* item : {"averageOffMenuItem", "average2MenuItem", "average4MenuItem", "average8MenuItem", "average16MenuItem", "average32MenuItem", "average64MenuItem", "average128MenuItem"}) {
        const bool own = std::string(item) == c.item;
        EXPECT_EQ(mainWindow->mainMenu->Find(item)->Checked(), own) << item;
        EXPECT_EQ(Twin(item)->Checked(), own) << "control panel " << item;
    }
}

// There are eight cases, one per item. The name generator turns each case into a test named after
// its menu item.
INSTANTIATE_TEST_SUITE_P(Depths, AverageItems,
                         ::testing::Values(AverageCase{"averageOffMenuItem", 4, 0}, AverageCase{"average2MenuItem", 2, 1},
                                           AverageCase{"average4MenuItem", 4, 1}, AverageCase{"average8MenuItem", 8, 1},
                                           AverageCase{"average16MenuItem", 16, 1}, AverageCase{"average32MenuItem", 32, 1},
                                           AverageCase{"average64MenuItem", 64, 1}, AverageCase{"average128MenuItem", 128, 1}),
                         [](const auto& info) { return std::string(info.param.item); });

TEST_F(ViewOptions, AverageMenuStartsOffAndTheDecoderAveragesOnlyWhenOn) {
    EXPECT_TRUE(mainWindow->averageOffMenuItem->Checked());
    EXPECT_TRUE(Twin("averageOffMenuItem")->Checked());
    // Every byte of the frame gets the same code, so the chosen sample depends only on the code
    // and on averaging. With averaging off, code 200 decodes to 200. The sample is read at index
    // 4096 + 2000, inside the record area that starts at 4096.
    auto decode = [](int code) {
        RecordBuffers.DeviceFrame.fill(byte(code));
        DecodeFrame();
        return RecordBuffers.Samples[4096 + 2000];
    };
    mainWindow->average2MenuItem->Click();
    decode(100);
    // With depth 2, the ring holds the frames of code 100 and code 200, so (100 + 200) / 2 = 150.
    EXPECT_EQ(decode(200), 150) << "two frames averaged";
    // Chosen again with the ring full: the old frames are dropped.
    mainWindow->average2MenuItem->Click();
    // If the old frame had been kept, (200 + 50) / 2 = 125 would come out instead of 50.
    EXPECT_EQ(decode(50), 50) << "a fresh ring";
    mainWindow->averageOffMenuItem->Click();
    decode(100);
    // With averaging off, the earlier frame of 100 has no effect, and the last frame's 200 comes
    // through unchanged.
    EXPECT_EQ(decode(200), 200) << "averaging off";
}

TEST_F(ViewOptions, NoiseRejectTogglesOnBothWindowsAndRestartsItsCount) {
    // Count starts away from zero, so a reset by the click can be seen.
    RecordPipeline.NoiseReject.Count = 5;
    mainWindow->noiseRejectMenuItem->Click();
    EXPECT_EQ(RecordPipeline.NoiseReject.On, 1);
    EXPECT_EQ(RecordPipeline.NoiseReject.Count, 0);
    EXPECT_TRUE(Twin("noiseRejectMenuItem")->Checked());
    mainWindow->noiseRejectMenuItem->Click();
    EXPECT_EQ(RecordPipeline.NoiseReject.On, 0);
    EXPECT_FALSE(mainWindow->noiseRejectMenuItem->Checked());
    EXPECT_FALSE(Twin("noiseRejectMenuItem")->Checked());
}

// ---- spectrum options ----

TEST_F(ViewOptions, FftOptionsExcludeEachOtherAndRestartTheAccumulation) {
    // The three flags are joined as digits in the order Maximum, RMS, Vector. For example, only
    // RMS on gives "010". Each flag is expected to be 0 or 1; any other value would show as a
    // different digit.
    auto state = [] { return std::to_string(SpectrumState.Options.Maximum) + std::to_string(SpectrumState.Options.RmsAverage) + std::to_string(SpectrumState.Options.VectorAverage); };
    instrument.settings.TriggerMode = 0x00;  // trigger on: no information box
    // The steps pick each option in turn. The third is picked again to switch it off, giving
    // "000", and RMS is then picked from that all-off state. Each step checks the flags and both
    // menus' ticks against the same digits.
    struct Step {
        ui::MenuItem* MainWindow::*item;
        const char* flags;  // Maximum, RMS Average, Vector Average
    } steps[] = {{&MainWindow::fftMaximumMenuItem, "100"},
                 {&MainWindow::fftRmsAverageMenuItem, "010"},
                 {&MainWindow::fftVectorAverageMenuItem, "001"},
                 {&MainWindow::fftVectorAverageMenuItem, "000"},
                 {&MainWindow::fftRmsAverageMenuItem, "010"}};
    for (const Step& s : steps) {
        // Changed is cleared before each click, so finding 1 afterwards proves that this click
        // marked the settings as changed.
        ProgramLife.LastSettings.Changed = 0;
        (mainWindow->*s.item)->Click();
        EXPECT_EQ(state(), s.flags);
        EXPECT_EQ(ProgramLife.LastSettings.Changed, 1);
        EXPECT_EQ(std::string(mainWindow->fftMaximumMenuItem->Checked() ? "1" : "0") + (mainWindow->fftRmsAverageMenuItem->Checked() ? "1" : "0") +
                      (mainWindow->fftVectorAverageMenuItem->Checked() ? "1" : "0"),
                  s.flags);
        EXPECT_EQ(std::string(Twin("fftMaximumMenuItem")->Checked() ? "1" : "0") + (Twin("fftRmsAverageMenuItem")->Checked() ? "1" : "0") +
                      (Twin("fftVectorAverageMenuItem")->Checked() ? "1" : "0"),
                  s.flags);
    }
}

TEST_F(ViewOptions, VectorAverageExplainsItselfOnlyWhenSwitchedOnWithTheTriggerOff) {
    auto& messages = program.backend().messages;
    // Vector Average is switched on while TriggerMode is 0x40. An OK answer is queued so the
    // information box shown in that state gets answered.
    instrument.settings.TriggerMode = 0x40;
    program.backend().QueueAnswer(ui::mrOk);
    mainWindow->fftVectorAverageMenuItem->Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Vector Averaging mode:\r\r- Triggering must ne set ON.\r\r- Vector Averaging eliminates random and "
              "uncorrelated noise from synchronous signals.\r- The signal of interest must be both periodic and "
              "phase synchronous with the trigger.");
    EXPECT_EQ(messages[0].type, ui::MsgDlgType::Information);
    EXPECT_EQ(messages[0].buttons, unsigned(ui::mbOK));
    // The box is placed at fixed offsets from the main window's top-left corner: 111 across and
    // 160 down.
    EXPECT_EQ(messages[0].x, mainWindow->Left() + 111);
    EXPECT_EQ(messages[0].y, mainWindow->Top() + 160);
    mainWindow->fftVectorAverageMenuItem->Click();  // off
    // Switching Vector Average off adds no message, so the count stays at one.
    EXPECT_EQ(messages.size(), 1u);
    instrument.settings.TriggerMode = 0x00;
    mainWindow->fftVectorAverageMenuItem->Click();  // on with the trigger on
    // With TriggerMode 0x00, switching the option on shows no box, but the option is still set.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(SpectrumState.Options.VectorAverage, 1);
}

// ---- readouts ----

class Readouts : public ViewOptions {
protected:
    Readouts() {
        for (int k = 0; k < 4096; ++k)
            RecordBuffers.Samples[std::size_t(4096 + k)] = int(128 + 60 * std::sin(k * 2 * M_PI / 200));
        // With CH2 off, only CH1's readout colour can appear in the counted boxes.
        instrument.scopeChannelsOn.Ch2 = 0;
        ScopeScreen.ClearRequest = 1;
        // The clear only happens when ClearRequest is set, so the flag must be raised first. Pixel
        // counts then start from a blank picture.
        ClearScreenIfRequested(MainPicture);
    }
    int ReadoutPixels(int dx) const {
        const int x = MainPicture.Origin.X + dx;
        // Counts CH1-coloured pixels in an 80 by 16 box on the text row, dx pixels right of the
        // picture's origin.
        return CountColour(UserColors.Scope.Ch1, x, MainPicture.TextRow, x + 80, MainPicture.TextRow + 16);
    }
};

TEST_F(Readouts, SwitchedOffTheReadoutIsErasedAtOnceAndSwitchedOnItWaitsForTheNext) {
    struct Item {
        ui::MenuItem* MainWindow::*item;
        byte* flag;
        int dx;
    } items[] = {{&MainWindow::rmsValueMenuItem, &ScopeOptions.RmsReadoutOn, 510}, {&MainWindow::dbmValueMenuItem, &ScopeOptions.DbmReadoutOn, 595}};
    for (const Item& i : items) {
        ui::MenuItem* item = mainWindow->*i.item;
        // The item is clicked only if unchecked, so each pass starts with the readout on whatever
        // the settings held.
        if (!item->Checked()) item->Click();
        ASSERT_EQ(*i.flag, 1);
        mainWindow->DrawRmsReadout();
        ASSERT_GT(ReadoutPixels(i.dx), 0);
        item->Click();
        EXPECT_EQ(*i.flag, 0);
        EXPECT_FALSE(Twin(item->Name().c_str())->Checked());
        // Switching off erases the readout at once, without a new draw.
        EXPECT_EQ(ReadoutPixels(i.dx), 0) << item->Name() << " erased at once";
        item->Click();
        // Switching back on draws nothing by itself; the readout returns only with the next
        // DrawRmsReadout.
        EXPECT_EQ(ReadoutPixels(i.dx), 0) << item->Name() << " nothing drawn yet";
        mainWindow->DrawRmsReadout();
        EXPECT_GT(ReadoutPixels(i.dx), 0) << item->Name() << " back with the next readout";
    }
}

TEST_F(Readouts, SampleRateShowsThePendingTextAndErasesWhatItShowed) {
    StoreScreenText(ScopeScreen.Texts.PendingSampleRate, "125kS/s");
    const int x = MainPicture.Origin.X + 492;
    // The sample-rate text is counted in the time-marker colour, in an 80 by 15 box near the top
    // (rows 3 to 17), 492 pixels right of the origin.
    auto pixels = [&] { return CountColour(UserColors.Scope.TimeMarker, x, 3, x + 80, 18); };
    // The item is forced off first, so the first count is known to be zero.
    if (mainWindow->sampleRateMenuItem->Checked()) mainWindow->sampleRateMenuItem->Click();
    EXPECT_EQ(pixels(), 0);
    mainWindow->sampleRateMenuItem->Click();
    EXPECT_EQ(ScopeOptions.SampleRateReadoutOn, 1);
    // Unlike the RMS readout, the sample rate shows the pending text as soon as it is switched on.
    EXPECT_GT(pixels(), 0);
    mainWindow->sampleRateMenuItem->Click();
    EXPECT_EQ(ScopeOptions.SampleRateReadoutOn, 0);
    EXPECT_EQ(pixels(), 0);
}

TEST_F(Readouts, DotJoinRedrawsTheTraceWithOrWithoutJoinedPoints) {
    if (!mainWindow->dotJoinMenuItem->Checked()) mainWindow->dotJoinMenuItem->Click();
    // A square wave: joined, its edges are vertical lines.
    for (int k = 0; k < 4096; ++k) RecordBuffers.Samples[std::size_t(4096 + k)] = (k / 50) % 2 ? 68 : 188;
    ScopeView.Horizontal.Zoom = 10;  // ten samples per point, from the record's start
    ScopeView.Horizontal.Start = 0;
    instrument.settings.DisplayStretch = 1;
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    // A copy of the cleared picture is kept, so traced() counts only pixels the trace changed.
    const ui::Bitmap empty = mainWindow->scopeImage->Picture();
    auto traced = [&] {
        const ui::Bitmap& img = mainWindow->scopeImage->Picture();
        int n = 0;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) n += img.At(x, y) != empty.At(x, y);
        return n;
    };
    DrawTracesAndNotes(MainPicture);
    const int joined = traced();
    ASSERT_GT(joined, 0);
    // No draw call follows this click, so the click itself must redraw the trace without joins for
    // the smaller count to appear.
    mainWindow->dotJoinMenuItem->Click();
    EXPECT_EQ(ScopeOptions.DotJoin, 0);
    EXPECT_FALSE(Twin("dotJoinMenuItem")->Checked());
    const int dots = traced();
    EXPECT_GT(dots, 0);
    EXPECT_LT(dots, joined) << "the lines between the points are gone";
}

TEST_F(ViewOptions, ReadoutItemsShowTheFlagsReadFromTheSettings) {
    // The fixture's fresh settings: RMS, dBm and sample rate off, dot join on.
    for (auto [name, on] : {std::pair{"rmsValueMenuItem", false}, std::pair{"dbmValueMenuItem", false},
                            std::pair{"sampleRateMenuItem", false}, std::pair{"dotJoinMenuItem", true}}) {
        // Both the main menu and the control panel's menu must show the flags read from the
        // settings.
        EXPECT_EQ(mainWindow->mainMenu->Find(name)->Checked(), on) << name;
        EXPECT_EQ(Twin(name)->Checked(), on) << "control panel " << name;
    }
}

// ---- Waveform Parameters and the menus opening ----

TEST_F(ViewOptions, WaveformParametersItemTogglesItsWindowAndTheViewMenuTicksIt) {
    mainWindow->waveformParametersMenuItem->Click();
    EXPECT_TRUE(measurementsWindow->Visible());
    // The View menu's click handler sets the tick from the window's visibility. Without this
    // click, the tick is not checked against the window.
    mainWindow->viewMenu->Click();
    EXPECT_TRUE(mainWindow->waveformParametersMenuItem->Checked());
    mainWindow->waveformParametersMenuItem->Click();
    EXPECT_FALSE(measurementsWindow->Visible());
    mainWindow->viewMenu->Click();
    EXPECT_FALSE(mainWindow->waveformParametersMenuItem->Checked());
}

TEST_F(ViewOptions, MenusEnableTheirItemsByViewWhenTheyOpen) {
    // The loop goes scope, spectrum, then scope again, which also checks that items disabled for
    // the spectrum view are enabled again on the way back.
    for (bool spectrum : {false, true, false}) {
        if (spectrum)
            mainWindow->displayPanel.ShowSpectrum();
        else
            mainWindow->displayPanel.ShowOscilloscope();
        ASSERT_EQ(RecordPipeline.FftMode, spectrum ? 1 : 0);
        // Both menus are clicked open, so the enabling set when each opens is in place before the
        // checks.
        mainWindow->viewMenu->Click();
        mainWindow->optionsMenu->Click();
        EXPECT_EQ(mainWindow->sampleRateMenuItem->Enabled(), !spectrum);
        EXPECT_EQ(Twin("sampleRateMenuItem")->Enabled(), !spectrum);
        EXPECT_EQ(mainWindow->fftWindowMenu->Enabled(), spectrum);
        EXPECT_EQ(mainWindow->fftOptionsMenu->Enabled(), spectrum);
        EXPECT_EQ(mainWindow->averageMenu->Enabled(), !spectrum) << "averaging is for the scope view";
        EXPECT_EQ(mainWindow->rmsValueMenuItem->Enabled(), !spectrum);
        EXPECT_EQ(Twin("dbmValueMenuItem")->Enabled(), !spectrum);
    }
}

// ---- the channels' On buttons ----

TEST_F(ViewOptions, OnButtonsSwitchTheirChannelAndItsBitsInTheSettingsPacket) {
    struct Step {
        int channel;  // whose On button is clicked
        bool ch1, ch2;
    } steps[] = {{1, false, true}, {2, false, false}, {1, true, false}, {2, true, true}};
    for (const Step& s : steps) {
        // Recorded packets are cleared, so Last() is the packet sent for this click.
        Forget();
        mainWindow->ChannelPanel(s.channel).onButton->UserClick();
        EXPECT_EQ(instrument.scopeChannelsOn.Ch1, s.ch1);
        EXPECT_EQ(instrument.scopeChannelsOn.Ch2, s.ch2);
        // The main window shows an off channel by its OFF button being down. The control panel
        // shows the same state through its ON buttons.
        EXPECT_EQ(mainWindow->ch1Panel.offButton->Down(), !s.ch1);
        EXPECT_EQ(mainWindow->ch2Panel.offButton->Down(), !s.ch2);
        EXPECT_EQ(bigScreenPanel->ch1OnButton->Down(), s.ch1);
        EXPECT_EQ(bigScreenPanel->ch2OnButton->Down(), s.ch2);
        ASSERT_GE(Packets(), 1);
        // Two bits per channel: 2 = on and connected, 0 = off.
        EXPECT_EQ((Last()[6] >> 4) & 3, s.ch1 ? 2 : 0);
        EXPECT_EQ((Last()[6] >> 6) & 3, s.ch2 ? 2 : 0);
    }
}

TEST_F(ViewOptions, OnButtonInTheSpectrumViewShowsOneChannelOnly) {
    mainWindow->displayPanel.ShowSpectrum();
    // The spectrum view starts with CH1 alone. Switching CH2 on must switch CH1 off, so only one
    // channel is ever shown.
    ASSERT_EQ(instrument.scopeChannelsOn.Ch1, 1);
    ASSERT_EQ(instrument.scopeChannelsOn.Ch2, 0);
    mainWindow->ch2Panel.onButton->UserClick();
    EXPECT_EQ(instrument.scopeChannelsOn.Ch2, 1);
    EXPECT_EQ(instrument.scopeChannelsOn.Ch1, 0);
    EXPECT_FALSE(mainWindow->ch1Panel.onButton->Down()) << "follows the OFF buttons";
    EXPECT_TRUE(mainWindow->ch2Panel.onButton->Down());
    EXPECT_FALSE(bigScreenPanel->ch1OnButton->Down());
}

TEST_F(ViewOptions, OnButtonKeepsAMathFunctionAndLeavesAutosetDisabled) {
    ScopeView.Math.NormalView = 0;
    ScopeView.Math.Add = 1;
    // CH2 is clicked off and then on again. Neither click may reset the math selection or enable
    // an Autoset button while Add is chosen.
    mainWindow->ch2Panel.onButton->UserClick();
    mainWindow->ch2Panel.onButton->UserClick();
    EXPECT_EQ(ScopeView.Math.NormalView, 0);
    EXPECT_EQ(ScopeView.Math.Add, 1);
    EXPECT_FALSE(mainWindow->ch1AutosetButton->Enabled());
    EXPECT_FALSE(mainWindow->ch2AutosetButton->Enabled());
    EXPECT_FALSE(bigScreenPanel->ch1AutosetButton->Enabled());
    ScopeView.Math.NormalView = 1;
    // With NormalView already 1, the click leaves it at 1.
    mainWindow->ch2Panel.onButton->UserClick();
    EXPECT_EQ(ScopeView.Math.NormalView, 1);
}

}  // namespace
