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
class ViewOptions : private ResetFirst, public test::FrontPanelTest {};

ui::MenuItem* Twin(const char* name) { return Form11->MainMenu1->Find(name); }

// Pixels of `colour` in a rectangle of the main image.
int CountColour(ui::Color colour, int x0, int y0, int x1, int y1) {
    const ui::Bitmap& img = Form1->Image1->Picture();
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += img.At(x, y) == colour;
    return n;
}

// ---- averaging ----

struct AverageCase {
    const char* item;
    int depth;
    int on;
};

void PrintTo(const AverageCase& c, std::ostream* os) { *os << c.item; }

class AverageItems : public ViewOptions, public ::testing::WithParamInterface<AverageCase> {};

TEST_P(AverageItems, SetDepthRestartTheRingAndCheckOnlyThemselvesOnBothWindows) {
    const AverageCase& c = GetParam();
    Form1->N1281->Click();  // something else checked before
    AveragingColumn = 9;
    AveragingPrimed = 0;
    Form1->MainMenu1->Find(c.item)->Click();
    EXPECT_EQ(AveragingDepth, c.depth);
    EXPECT_EQ(AveragingOn, c.on);
    EXPECT_EQ(AveragingPrimed, c.on);
    EXPECT_EQ(AveragingColumn, 0);
    for (const char* item : {"Off1", "N21", "N41", "N81", "N161", "N321", "N641", "N1281"}) {
        const bool own = std::string(item) == c.item;
        EXPECT_EQ(Form1->MainMenu1->Find(item)->Checked(), own) << item;
        EXPECT_EQ(Twin(item)->Checked(), own) << "control panel " << item;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, AverageItems,
                         ::testing::Values(AverageCase{"Off1", 4, 0}, AverageCase{"N21", 2, 1},
                                           AverageCase{"N41", 4, 1}, AverageCase{"N81", 8, 1},
                                           AverageCase{"N161", 16, 1}, AverageCase{"N321", 32, 1},
                                           AverageCase{"N641", 64, 1}, AverageCase{"N1281", 128, 1}),
                         [](const auto& info) { return std::string(info.param.item); });

TEST_F(ViewOptions, AverageMenuStartsOffAndTheDecoderAveragesOnlyWhenOn) {
    EXPECT_TRUE(Form1->Off1->Checked());
    EXPECT_TRUE(Twin("Off1")->Checked());
    auto decode = [](int code) {
        UsbFrameBuffer.fill(byte(code));
        LueData_Kora();
        return SampleStore[4096 + 2000];
    };
    Form1->N21->Click();
    decode(100);
    EXPECT_EQ(decode(200), 150) << "two frames averaged";
    // Chosen again with the ring full: the old frames are dropped.
    Form1->N21->Click();
    EXPECT_EQ(decode(50), 50) << "a fresh ring";
    Form1->Off1->Click();
    decode(100);
    EXPECT_EQ(decode(200), 200) << "averaging off";
}

TEST_F(ViewOptions, NoiseRejectTogglesOnBothWindowsAndRestartsItsCount) {
    NoiseRejectCount = 5;
    Form1->HFReject1->Click();
    EXPECT_EQ(NoiseRejectOn, 1);
    EXPECT_EQ(NoiseRejectCount, 0);
    EXPECT_TRUE(Twin("HFReject1")->Checked());
    Form1->HFReject1->Click();
    EXPECT_EQ(NoiseRejectOn, 0);
    EXPECT_FALSE(Form1->HFReject1->Checked());
    EXPECT_FALSE(Twin("HFReject1")->Checked());
}

// ---- spectrum options ----

TEST_F(ViewOptions, FftOptionsExcludeEachOtherAndRestartTheAccumulation) {
    auto state = [] { return std::to_string(FftMaximum) + std::to_string(FftRmsAverage) + std::to_string(FftVectorAverage); };
    ScopeState.TriggerMode = 0x00;  // trigger on: no information box
    struct Step {
        ui::MenuItem* TForm1::*item;
        const char* flags;  // Maximum, RMS Average, Vector Average
    } steps[] = {{&TForm1::Maximum1, "100"},
                 {&TForm1::Average1, "010"},
                 {&TForm1::VectorAverage1, "001"},
                 {&TForm1::VectorAverage1, "000"},
                 {&TForm1::Average1, "010"}};
    for (const Step& s : steps) {
        SettingsChanged = 0;
        (Form1->*s.item)->Click();
        EXPECT_EQ(state(), s.flags);
        EXPECT_EQ(SettingsChanged, 1);
        EXPECT_EQ(std::string(Form1->Maximum1->Checked() ? "1" : "0") + (Form1->Average1->Checked() ? "1" : "0") +
                      (Form1->VectorAverage1->Checked() ? "1" : "0"),
                  s.flags);
        EXPECT_EQ(std::string(Twin("Maximum1")->Checked() ? "1" : "0") + (Twin("Average1")->Checked() ? "1" : "0") +
                      (Twin("VectorAverage1")->Checked() ? "1" : "0"),
                  s.flags);
    }
}

TEST_F(ViewOptions, VectorAverageExplainsItselfOnlyWhenSwitchedOnWithTheTriggerOff) {
    auto& messages = program.backend().messages;
    ScopeState.TriggerMode = 0x40;
    program.backend().QueueAnswer(ui::mrOk);
    Form1->VectorAverage1->Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Vector Averaging mode:\r\r- Triggering must ne set ON.\r\r- Vector Averaging eliminates random and "
              "uncorrelated noise from synchronous signals.\r- The signal of interest must be both periodic and "
              "phase synchronous with the trigger.");
    EXPECT_EQ(messages[0].type, ui::MsgDlgType::Information);
    EXPECT_EQ(messages[0].buttons, unsigned(ui::mbOK));
    EXPECT_EQ(messages[0].x, Form1->Left() + 111);
    EXPECT_EQ(messages[0].y, Form1->Top() + 160);
    Form1->VectorAverage1->Click();  // off
    EXPECT_EQ(messages.size(), 1u);
    ScopeState.TriggerMode = 0x00;
    Form1->VectorAverage1->Click();  // on with the trigger on
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(FftVectorAverage, 1);
}

// ---- readouts ----

class Readouts : public ViewOptions {
protected:
    Readouts() {
        for (int k = 0; k < 4096; ++k)
            SampleStore[std::size_t(4096 + k)] = int(128 + 60 * std::sin(k * 2 * M_PI / 200));
        ScopeCh2On = 0;
        ScopeClearRequest = 1;
        putsataanko();
    }
    int ReadoutPixels(int dx) const {
        const int x = GraticuleOrigin.X + dx;
        return CountColour(ScopeColors.Ch1, x, TextRowY, x + 80, TextRowY + 16);
    }
};

TEST_F(Readouts, SwitchedOffTheReadoutIsErasedAtOnceAndSwitchedOnItWaitsForTheNext) {
    struct Item {
        ui::MenuItem* TForm1::*item;
        byte* flag;
        int dx;
    } items[] = {{&TForm1::RMScalculation1, &RmsReadoutOn, 510}, {&TForm1::dBmValue1, &DbmReadoutOn, 595}};
    for (const Item& i : items) {
        ui::MenuItem* item = Form1->*i.item;
        if (!item->Checked()) item->Click();
        ASSERT_EQ(*i.flag, 1);
        Form1->rms_out();
        ASSERT_GT(ReadoutPixels(i.dx), 0);
        item->Click();
        EXPECT_EQ(*i.flag, 0);
        EXPECT_FALSE(Twin(item->Name().c_str())->Checked());
        EXPECT_EQ(ReadoutPixels(i.dx), 0) << item->Name() << " erased at once";
        item->Click();
        EXPECT_EQ(ReadoutPixels(i.dx), 0) << item->Name() << " nothing drawn yet";
        Form1->rms_out();
        EXPECT_GT(ReadoutPixels(i.dx), 0) << item->Name() << " back with the next readout";
    }
}

TEST_F(Readouts, SampleRateShowsThePendingTextAndErasesWhatItShowed) {
    StoreScreenText(ScreenText.PendingSampleRate, "125kS/s");
    const int x = GraticuleOrigin.X + 492;
    auto pixels = [&] { return CountColour(ScopeColors.TimeMarker, x, 3, x + 80, 18); };
    if (Form1->SampleRate1->Checked()) Form1->SampleRate1->Click();
    EXPECT_EQ(pixels(), 0);
    Form1->SampleRate1->Click();
    EXPECT_EQ(SampleRateReadoutOn, 1);
    EXPECT_GT(pixels(), 0);
    Form1->SampleRate1->Click();
    EXPECT_EQ(SampleRateReadoutOn, 0);
    EXPECT_EQ(pixels(), 0);
}

TEST_F(Readouts, DotJoinRedrawsTheTraceWithOrWithoutJoinedPoints) {
    if (!Form1->DotJoin1->Checked()) Form1->DotJoin1->Click();
    // A square wave: joined, its edges are vertical lines.
    for (int k = 0; k < 4096; ++k) SampleStore[std::size_t(4096 + k)] = (k / 50) % 2 ? 68 : 188;
    DisplayZoom = 10;  // ten samples per point, from the record's start
    DisplayStart = 0;
    ScopeState.DisplayStretch = 1;
    ScopeClearRequest = 1;
    putsataanko();
    const ui::Bitmap empty = Form1->Image1->Picture();
    auto traced = [&] {
        const ui::Bitmap& img = Form1->Image1->Picture();
        int n = 0;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) n += img.At(x, y) != empty.At(x, y);
        return n;
    };
    piirrot();
    const int joined = traced();
    ASSERT_GT(joined, 0);
    Form1->DotJoin1->Click();
    EXPECT_EQ(DotJoin, 0);
    EXPECT_FALSE(Twin("DotJoin1")->Checked());
    const int dots = traced();
    EXPECT_GT(dots, 0);
    EXPECT_LT(dots, joined) << "the lines between the points are gone";
}

TEST_F(ViewOptions, ReadoutItemsShowTheFlagsReadFromTheSettings) {
    // The fixture's fresh settings: RMS, dBm and sample rate off, dot join on.
    for (auto [name, on] : {std::pair{"RMScalculation1", false}, std::pair{"dBmValue1", false},
                            std::pair{"SampleRate1", false}, std::pair{"DotJoin1", true}}) {
        EXPECT_EQ(Form1->MainMenu1->Find(name)->Checked(), on) << name;
        EXPECT_EQ(Twin(name)->Checked(), on) << "control panel " << name;
    }
}

// ---- Waveform Parameters and the menus opening ----

TEST_F(ViewOptions, WaveformParametersItemTogglesItsWindowAndTheViewMenuTicksIt) {
    Form1->MoreData1->Click();
    EXPECT_TRUE(Form_99->Visible());
    Form1->View1->Click();
    EXPECT_TRUE(Form1->MoreData1->Checked());
    Form1->MoreData1->Click();
    EXPECT_FALSE(Form_99->Visible());
    Form1->View1->Click();
    EXPECT_FALSE(Form1->MoreData1->Checked());
}

TEST_F(ViewOptions, MenusEnableTheirItemsByViewWhenTheyOpen) {
    for (bool spectrum : {false, true, false}) {
        (spectrum ? Form1->fft1 : Form1->SpeedButton22)->UserClick();
        ASSERT_EQ(FftMode, spectrum ? 1 : 0);
        Form1->View1->Click();
        Form1->Options1->Click();
        EXPECT_EQ(Form1->SampleRate1->Enabled(), !spectrum);
        EXPECT_EQ(Twin("SampleRate1")->Enabled(), !spectrum);
        EXPECT_EQ(Form1->FFTWindow1->Enabled(), spectrum);
        EXPECT_EQ(Form1->FFTOptions1->Enabled(), spectrum);
        EXPECT_EQ(Form1->Average2->Enabled(), !spectrum) << "averaging is for the scope view";
        EXPECT_EQ(Form1->RMScalculation1->Enabled(), !spectrum);
        EXPECT_EQ(Twin("dBmValue1")->Enabled(), !spectrum);
    }
}

// ---- the channels' On buttons ----

TEST_F(ViewOptions, OnButtonsSwitchTheirChannelAndItsBitsInTheSettingsPacket) {
    struct Step {
        ui::SpeedButton* TForm1::*button;
        bool ch1, ch2;
    } steps[] = {{&TForm1::CH1on, false, true}, {&TForm1::CH2on, false, false}, {&TForm1::CH1on, true, false},
                 {&TForm1::CH2on, true, true}};
    for (const Step& s : steps) {
        Forget();
        (Form1->*s.button)->UserClick();
        EXPECT_EQ(ScopeCh1On, s.ch1);
        EXPECT_EQ(ScopeCh2On, s.ch2);
        EXPECT_EQ(Form1->SpeedButtonCh1->Down(), !s.ch1);
        EXPECT_EQ(Form1->SpeedButtonCh2->Down(), !s.ch2);
        EXPECT_EQ(Form11->CH1on->Down(), s.ch1);
        EXPECT_EQ(Form11->CH2on->Down(), s.ch2);
        ASSERT_GE(Packets(), 1);
        // Two bits per channel: 2 = on and connected, 0 = off.
        EXPECT_EQ((Last()[6] >> 4) & 3, s.ch1 ? 2 : 0);
        EXPECT_EQ((Last()[6] >> 6) & 3, s.ch2 ? 2 : 0);
    }
}

TEST_F(ViewOptions, OnButtonInTheSpectrumViewShowsOneChannelOnly) {
    Form1->fft1->UserClick();
    ASSERT_EQ(ScopeCh1On, 1);
    ASSERT_EQ(ScopeCh2On, 0);
    Form1->CH2on->UserClick();
    EXPECT_EQ(ScopeCh2On, 1);
    EXPECT_EQ(ScopeCh1On, 0);
    EXPECT_FALSE(Form1->CH1on->Down()) << "follows the OFF buttons";
    EXPECT_TRUE(Form1->CH2on->Down());
    EXPECT_FALSE(Form11->CH1on->Down());
}

TEST_F(ViewOptions, OnButtonKeepsAMathFunctionAndLeavesAutosetDisabled) {
    MathMode.NormalView = 0;
    MathMode.Add = 1;
    Form1->CH2on->UserClick();
    Form1->CH2on->UserClick();
    EXPECT_EQ(MathMode.NormalView, 0);
    EXPECT_EQ(MathMode.Add, 1);
    EXPECT_FALSE(Form1->Autoset1->Enabled());
    EXPECT_FALSE(Form1->Autoset2->Enabled());
    EXPECT_FALSE(Form11->Autoset1->Enabled());
    MathMode.NormalView = 1;
    Form1->CH2on->UserClick();
    EXPECT_EQ(MathMode.NormalView, 1);
}

}  // namespace
