// The keys of the Big Screen window: each reaches the main window's
// shortcut handler through the Big Screen's own key events and acts as a
// click on the matching front-panel button.
#include <gtest/gtest.h>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/view_state.h"
#include "tests/support/front_panel_fixture.h"

namespace {

using test::FrontPanelTest;

// Range bits of the input byte by row of the volts/div table (3 V first).
constexpr std::array<byte, 6> kRangeBits{0x08, 0x28, 0x04, 0x24, 0x02, 0x22};
// Union of every value in kRangeBits (0x08 | 0x20 | 0x04 | 0x02), so masking an input byte keeps
// only its range bits.
constexpr byte kRangeMask = 0x2E;
// The next three are bits of byte 6 of the last packet: trigger on, source CH2 and falling edge.
constexpr byte kOnBit = 0x02;
constexpr byte kSourceBit = 0x01;
constexpr byte kFallingBit = 0x04;

// Keys go to the Big Screen window and not to the main window. A shift of 0 means no modifier is
// held.
void Key(int key, ui::ShiftState shift = 0) { bigScreenWindow->KeyDown(key, shift); }

// Row of the volts/div button that is down: 0 is 3 V, and the fixture starts both channels at row
// 1 (1 V/div).
int DownVoltsRow(int ch) { return mainWindow->ChannelPanel(ch).DownVoltsRow(); }

// ---- arrows ----

struct ArrowCase {
    const char* name;
    int key;
    ui::ShiftState shift;
    // Coarser means a smaller row number, so Up from row 1 gives 0 and Down gives 2.
    int ch1Row;  // rows after one press from 1 V/div on both channels
    int ch2Row;
};

// Lets gtest print the case's name instead of its raw bytes.
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class ArrowKeys : public FrontPanelTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowKeys, OnePressMovesOneChannelOneStep) {
    const ArrowCase& c = GetParam();
    Key(c.key, c.shift);
    // Each press sends exactly one packet, which carries the new settings of both channels.
    EXPECT_EQ(Packets(), 1);
    EXPECT_EQ(DownVoltsRow(1), c.ch1Row);
    EXPECT_EQ(DownVoltsRow(2), c.ch2Row);
    // Byte 0 is CH1's input byte and byte 1 is CH2's. For DownMakesCh1Finer, row 2 expects 0x04
    // and row 1 expects 0x28.
    EXPECT_EQ(Last()[0] & kRangeMask, kRangeBits[std::size_t(c.ch1Row)]);
    EXPECT_EQ(Last()[1] & kRangeMask, kRangeBits[std::size_t(c.ch2Row)]);
    EXPECT_EQ(ScopeScreen.Texts.Ch1Range, kVoltsPerDiv[std::size_t(c.ch1Row)].labelX1);
    EXPECT_EQ(ScopeScreen.Texts.Ch2Range, kVoltsPerDiv[std::size_t(c.ch2Row)].labelX1);
}

// Shift alone moves CH2. With Ctrl or Alt also held, or with Ctrl alone, the arrows act on CH1,
// the same as with no modifier.
INSTANTIATE_TEST_SUITE_P(
    BigScreen, ArrowKeys,
    ::testing::Values(ArrowCase{"DownMakesCh1Finer", ui::vk::Down, 0, 2, 1},
                      ArrowCase{"UpMakesCh1Coarser", ui::vk::Up, 0, 0, 1},
                      ArrowCase{"ShiftDownMakesCh2Finer", ui::vk::Down, ui::ssShift, 1, 2},
                      ArrowCase{"ShiftUpMakesCh2Coarser", ui::vk::Up, ui::ssShift, 1, 0},
                      ArrowCase{"ShiftCtrlDownActsOnCh1", ui::vk::Down, ui::ssShift | ui::ssCtrl, 2, 1},
                      ArrowCase{"ShiftAltUpActsOnCh1", ui::vk::Up, ui::ssShift | ui::ssAlt, 0, 1},
                      ArrowCase{"CtrlDownActsOnCh1", ui::vk::Down, ui::ssCtrl, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixture starts at row 1, so each Down is expected to land one row further, up to the last
// row, kVoltsPerDivRows - 1. Forget drops the recorded packets, so the extra press at the bottom
// must send none.
TEST_F(FrontPanelTest, DownWalksTheVoltsListToTenMillivoltsAndStops) {
    for (int row = 2; row < kVoltsPerDivRows; ++row) {
        Key(ui::vk::Down);
        EXPECT_EQ(DownVoltsRow(1), row);
        EXPECT_EQ(ScopeScreen.Texts.Ch1Range, kVoltsPerDiv[std::size_t(row)].labelX1);
    }
    Forget();
    Key(ui::vk::Down);
    EXPECT_EQ(Packets(), 0);
    EXPECT_EQ(DownVoltsRow(1), kVoltsPerDivRows - 1);
}

// Both channels sit on row 0, the top of the table, so neither Up nor Shift+Up has a coarser row
// to go to.
TEST_F(FrontPanelTest, UpAtThreeVoltsAndShiftUpAtThreeVoltsSendNothing) {
    mainWindow->ch1Panel.PressVoltsDiv("3V");
    mainWindow->ch2Panel.PressVoltsDiv("3V");
    Forget();
    Key(ui::vk::Up);
    Key(ui::vk::Up, ui::ssShift);
    EXPECT_EQ(Packets(), 0);
    EXPECT_EQ(DownVoltsRow(1), 0);
    EXPECT_EQ(DownVoltsRow(2), 0);
}

TEST_F(FrontPanelTest, LeftAndRightStepTheTimebaseOneButtonEach) {
    // From 1 ms/div: Right is faster (0.5 ms), Left twice is 2 ms.
    Key(ui::vk::Right);
    EXPECT_EQ(Packets(), 1);
    // Both the code sent to the instrument and the label on screen follow the key.
    EXPECT_EQ(instrument.settings.TimebaseCode, kTimebases[kTb05ms].code);
    EXPECT_EQ(ScopeScreen.Texts.TimeDiv, kTimebases[kTb05ms].label);
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv500usButton->Down());  // the "0.5ms" button
    Key(ui::vk::Left);
    Key(ui::vk::Left);
    EXPECT_EQ(instrument.settings.TimebaseCode, kTimebases[kTb2ms].code);
    EXPECT_EQ(ScopeScreen.Texts.TimeDiv, kTimebases[kTb2ms].label);
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv2msButton->Down());  // the "2ms" button
}

// The list runs from slowest to fastest, so the 0.1 us button is its last entry. The loop starts
// one entry before that and walks down to entry 0, the 500 ms button.
TEST_F(FrontPanelTest, LeftWalksFromTheFastestToTheSlowestTimebaseAndStops) {
    mainWindow->horizontalPanel.PressTimeDiv("0.1us");
    ASSERT_TRUE(mainWindow->horizontalPanel.timeDiv100nsButton->Down());
    Forget();
    Key(ui::vk::Right);  // nothing is faster than 0.1 us
    EXPECT_EQ(Packets(), 0);
    const auto& list = panel::kTimeDivButtons;
    for (int i = int(list.size()) - 2; i >= 0; --i) {
        Key(ui::vk::Left);
        // The caption streamed on failure names the step that went wrong.
        EXPECT_EQ(instrument.settings.TimebaseCode, kTimebases[std::size_t(list[std::size_t(i)].row)].code)
            << list[std::size_t(i)].caption;
    }
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv500msButton->Down());
    Forget();
    Key(ui::vk::Left);  // nothing is slower than 500 ms
    EXPECT_EQ(Packets(), 0);
}

// ---- letters ----

TEST_F(FrontPanelTest, TCAndEToggleTriggerModeSourceAndEdge) {
    // Each letter flips its pair of buttons, and the packet's byte 6 bit follows the button that
    // is down.
    Key('T');
    EXPECT_TRUE(mainWindow->triggerPanel.onButton->Down());
    EXPECT_EQ(Last()[6] & kOnBit, kOnBit);
    Key('T');
    EXPECT_TRUE(mainWindow->triggerPanel.offButton->Down());
    EXPECT_EQ(Last()[6] & kOnBit, 0);

    Key('C');
    EXPECT_TRUE(mainWindow->triggerPanel.ch2Button->Down());
    EXPECT_EQ(Last()[6] & kSourceBit, kSourceBit);
    Key('C');
    EXPECT_TRUE(mainWindow->triggerPanel.ch1Button->Down());
    EXPECT_EQ(Last()[6] & kSourceBit, 0);

    Key('E');
    EXPECT_TRUE(mainWindow->triggerPanel.edgeDownButton->Down());
    EXPECT_EQ(Last()[6] & kFallingBit, kFallingBit);
    Key('E');
    EXPECT_TRUE(mainWindow->triggerPanel.edgeUpButton->Down());
    EXPECT_EQ(Last()[6] & kFallingBit, 0);
}

// While Run is down the Single button is disabled, so S changes nothing. Once Run is released,
// Single is enabled and S starts a single capture.
TEST_F(FrontPanelTest, RTogglesRunAndSActsOnlyWhileSingleIsEnabled) {
    Key('R');
    EXPECT_TRUE(mainWindow->runButton->Down());
    EXPECT_TRUE(mainWindow->runEngineTimer->Enabled());
    ASSERT_FALSE(mainWindow->singleButton->Enabled());
    Key('S');
    EXPECT_FALSE(mainWindow->singleButton->Down());
    EXPECT_FALSE(mainWindow->singleEngineTimer->Enabled());

    Key('R');
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_FALSE(mainWindow->runEngineTimer->Enabled());
    ASSERT_TRUE(mainWindow->singleButton->Enabled());
    Key('S');
    EXPECT_TRUE(mainWindow->singleButton->Down());
    EXPECT_TRUE(mainWindow->singleEngineTimer->Enabled());
}

TEST_F(FrontPanelTest, OneAndTwoToggleTheChannelsOnButtons) {
    // Both channels start switched on, so the first press of each digit turns its channel off.
    ASSERT_TRUE(mainWindow->ch1Panel.onButton->Down());
    ASSERT_TRUE(mainWindow->ch2Panel.onButton->Down());
    Key('1');
    EXPECT_FALSE(mainWindow->ch1Panel.onButton->Down());
    EXPECT_TRUE(mainWindow->ch2Panel.onButton->Down());
    Key('2');
    EXPECT_FALSE(mainWindow->ch2Panel.onButton->Down());
    Key('1');
    EXPECT_TRUE(mainWindow->ch1Panel.onButton->Down());
}

TEST_F(FrontPanelTest, MathAndParameterKeysReachTheirItems) {
    ui::MenuItem* items[] = {mainWindow->ch1PlusCh2MenuItem, mainWindow->ch1MinusCh2MenuItem, mainWindow->ch1TimesCh2MenuItem,
                             mainWindow->ch1DivCh2MenuItem,    mainWindow->xyPlotMenuItem, mainWindow->invertCh2MenuItem};
    // F1 to F6 check one item each and uncheck the other five. The last press, F6, leaves Invert
    // CH2 checked, which sets InvertCh2 and the math button's caption.
    for (int k = 0; k < 6; ++k) {
        Key(ui::vk::F1 + k);
        for (int j = 0; j < 6; ++j) EXPECT_EQ(items[j]->Checked(), j == k) << "F" << k + 1 << " item " << j;
    }
    EXPECT_EQ(ScopeView.Math.InvertCh2, 1);
    EXPECT_EQ(mainWindow->displayPanel.mathResultButton->Caption(), "Invert CH2");
    // W, F7 and Q are pressed in turn, and the Waveform Parameters window is still visible after
    // all three.
    Key(int('W'));
    Key(ui::vk::F1 + 6);
    Key(int('Q'));
    EXPECT_TRUE(measurementsWindow->Visible()) << "W shows the Waveform Parameters window";
}

// The main window's own KeyDown does not treat Down as a shortcut: no packet is sent and CH1 stays
// on row 1.
TEST_F(FrontPanelTest, KeysOfTheMainWindowItselfAreNotShortcuts) {
    int key = ui::vk::Down;
    mainWindow->KeyDown(key, 0);
    EXPECT_EQ(Packets(), 0);
    EXPECT_EQ(DownVoltsRow(1), 1);
}

}  // namespace
