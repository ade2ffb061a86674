// The trigger controls: the mode byte's source, on and edge bits, the
// level byte, the status line, and the twins on the Big Screen control
// panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "acquisition/engines.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/display/view_state.h"
#include "tests/support/front_panel_fixture.h"

namespace {

using scope_settings::TriggerEdge;
using scope_settings::TriggerSource;
using test::FrontPanelTest;

constexpr byte kSourceBit = 0x01;
constexpr byte kOnBit = 0x02;
constexpr byte kFallingBit = 0x04;

ui::Color FontColour(ui::Label* l) { return l->GetFont().color; }

TEST_F(FrontPanelTest, OnAndOffSetTheModeBitStatusAndWaitTimer) {
    mainWindow->triggerPanel.SetOn(true);
    EXPECT_EQ(Packets(), 1);
    EXPECT_EQ(Last()[6] & kOnBit, kOnBit);
    EXPECT_EQ(instrument.settings.TriggerMode, 0x00);
    EXPECT_TRUE(mainWindow->triggerPanel.SwitchedOnByUser());
    EXPECT_EQ(ScopeScreen.LevelLineOn, 1);
    EXPECT_TRUE(mainWindow->triggerWaitTimer->Enabled());
    EXPECT_EQ(mainWindow->statusLabel->Caption(), "Trigger on");
    EXPECT_EQ(bigScreenPanel->statusLabel->Caption(), "Trigger on");
    EXPECT_EQ(mainWindow->statusPanel->GetColor(), ui::Color(12628144));
    EXPECT_EQ(bigScreenPanel->statusPanel->GetColor(), ui::Color(12628144));
    EXPECT_EQ(FontColour(mainWindow->statusLabel), UserColors.Scope.Ch1);
    EXPECT_TRUE(bigScreenPanel->triggerOnButton->Down());

    mainWindow->triggerPanel.SetOn(false);
    EXPECT_EQ(Last()[6] & kOnBit, 0);
    EXPECT_FALSE(mainWindow->triggerPanel.SwitchedOnByUser());
    EXPECT_EQ(ScopeScreen.LevelLineOn, 0);
    EXPECT_FALSE(mainWindow->triggerWaitTimer->Enabled());
    EXPECT_EQ(mainWindow->statusLabel->Caption(), "Trigger off");
    EXPECT_EQ(mainWindow->statusPanel->GetColor(), ui::colors::BtnFace);
    EXPECT_EQ(FontColour(mainWindow->statusLabel), ui::colors::Black);
    EXPECT_TRUE(bigScreenPanel->triggerOffButton->Down());
}

TEST_F(FrontPanelTest, SourceSetsBitZeroAndTheStatusColour) {
    mainWindow->triggerPanel.SetOn(true);
    Forget();
    mainWindow->triggerPanel.PressSource(TriggerSource::Ch2);
    // SendChannelSettings, then the level handler sends it once more.
    EXPECT_EQ(Packets(), 2);
    EXPECT_EQ(Last()[6] & kSourceBit, kSourceBit);
    EXPECT_EQ(instrument.settings.TriggerSource, 0x00);
    EXPECT_EQ(FontColour(mainWindow->statusLabel), UserColors.Scope.Ch2);
    EXPECT_EQ(FontColour(bigScreenPanel->statusLabel), UserColors.Scope.Ch2);
    EXPECT_TRUE(bigScreenPanel->triggerCh2Button->Down());

    // While CH2 is shown inverted the status takes the inverted trace's colour.
    ScopeView.Math.InvertCh2 = 1;
    ScopeView.Math.NormalView = 0;
    mainWindow->triggerPanel.PressSource(TriggerSource::Ch1);
    mainWindow->triggerPanel.PressSource(TriggerSource::Ch2);
    EXPECT_EQ(FontColour(mainWindow->statusLabel), UserColors.Scope.Math2);
    ScopeView.Math = MathModeT{};

    mainWindow->triggerPanel.PressSource(TriggerSource::Ch1);
    EXPECT_EQ(Last()[6] & kSourceBit, 0);
    EXPECT_EQ(FontColour(mainWindow->statusLabel), UserColors.Scope.Ch1);
}

// The level mark on the image follows the trigger: switched on it appears
// at the level, the level slider moves it, a source change recolours it
// and switching off removes it; with the trigger off the slider only
// stores and sends the level.
TEST_F(FrontPanelTest, LevelMarkFollowsTheTriggerModeLevelAndSource) {
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    const ui::Bitmap& image = ScopeBitmap();
    const int x0 = MainPicture.Origin.X, y0 = MainPicture.Origin.Y;
    auto markColumn = [&] {
        std::vector<std::uint32_t> v;
        for (int y = y0; y <= y0 + 258; ++y)
            for (int x = x0; x <= x0 + 6; ++x) v.push_back(image.At(x, y));
        return v;
    };
    const auto before = markColumn();
    const ui::Color background = UserColors.Scope.Background;
    ASSERT_EQ(image.At(x0 + 3, y0 + 61), background);
    TriggerPanel& t = mainWindow->triggerPanel;

    t.MoveLevel(60);
    EXPECT_EQ(Packets(), 1);
    EXPECT_EQ(instrument.settings.TriggerLevelPos, 60);
    EXPECT_EQ(markColumn(), before) << "trigger off: nothing drawn";

    t.SetOn(true);
    for (int row : {61, 62}) {
        EXPECT_EQ(image.At(x0 + 1, y0 + row), UserColors.Scope.Ch1) << row;
        EXPECT_EQ(image.At(x0 + 5, y0 + row), UserColors.Scope.Ch1) << row;
    }
    EXPECT_EQ(image.At(x0 + 3, y0 + 63), background);

    t.MoveLevel(100);
    EXPECT_EQ(image.At(x0 + 3, y0 + 61), background) << "the mark left its old level";
    EXPECT_EQ(image.At(x0 + 3, y0 + 101), UserColors.Scope.Ch1);
    EXPECT_EQ(image.At(x0 + 3, y0 + 102), UserColors.Scope.Ch1);

    t.PressSource(TriggerSource::Ch2);
    EXPECT_EQ(image.At(x0 + 3, y0 + 101), UserColors.Scope.Ch2);
    EXPECT_EQ(image.At(x0 + 3, y0 + 102), UserColors.Scope.Ch2);

    t.SetOn(false);
    EXPECT_EQ(markColumn(), before) << "trigger off: the mark is gone";
}

TEST_F(FrontPanelTest, SourceAlreadySelectedSendsNothing) {
    ScopeScreen.ClearRequest = 1;
    mainWindow->triggerPanel.PressSource(TriggerSource::Ch1);
    EXPECT_EQ(Packets(), 0);
    EXPECT_EQ(ScopeScreen.ClearRequest, 0);  // only the pending clear was done
}

TEST_F(FrontPanelTest, SourceWithTriggerOffKeepsTheStatusColour) {
    mainWindow->triggerPanel.PressSource(TriggerSource::Ch2);
    EXPECT_EQ(Last()[6] & kSourceBit, kSourceBit);
    EXPECT_EQ(FontColour(mainWindow->statusLabel), ui::colors::Black);
}

TEST_F(FrontPanelTest, EdgeSetsTheFallingBit) {
    mainWindow->triggerPanel.PressEdge(TriggerEdge::Falling);
    EXPECT_EQ(Last()[6] & kFallingBit, kFallingBit);
    EXPECT_EQ(instrument.settings.TriggerEdge, 0x00);
    EXPECT_TRUE(bigScreenPanel->triggerEdgeDownButton->Down());
    mainWindow->triggerPanel.PressEdge(TriggerEdge::Rising);
    EXPECT_EQ(Last()[6] & kFallingBit, 0);
    EXPECT_EQ(instrument.settings.TriggerEdge, 0x20);
    EXPECT_TRUE(bigScreenPanel->triggerEdgeUpButton->Down());
}

TEST_F(FrontPanelTest, LevelIsSentInvertedAndMirrored) {
    ASSERT_EQ(mainWindow->triggerPanel.levelSlider->Min(), 0);
    ASSERT_EQ(mainWindow->triggerPanel.levelSlider->Max(), 255);
    ASSERT_EQ(mainWindow->triggerPanel.levelSlider->Position(), 128);
    mainWindow->triggerPanel.MoveLevel(200);
    EXPECT_EQ(Packets(), 1);
    EXPECT_EQ(Last()[4], 55);
    EXPECT_EQ(instrument.settings.TriggerLevel, 200);
    EXPECT_EQ(instrument.settings.TriggerLevelPos, 200);
    EXPECT_EQ(bigScreenPanel->triggerLevelSlider->Position(), 200);
    mainWindow->triggerPanel.MoveLevel(0);
    EXPECT_EQ(Last()[4], 255);
}

TEST_F(FrontPanelTest, DemoTriggerReadsTheLevelTheOtherWayRound) {
    DeviceLink.Demo = 1;
    mainWindow->triggerPanel.MoveLevel(200);
    EXPECT_EQ(instrument.settings.TriggerLevel, 55);
    EXPECT_EQ(instrument.settings.TriggerLevelPos, 200);
    EXPECT_EQ(Packets(), 0);
}

TEST_F(FrontPanelTest, TriggerPressedFromCodeInTheRecallOrder) {
    // [Trigger]: On, Off, CH1, CH2, Up, Down selected as stored (on, CH2,
    // falling), then the level slider.
    struct Step {
        ui::SpeedButton* button;
        bool stored;
        void (TriggerPanel::*handler)(ui::Object*);
    };
    TriggerPanel& t = mainWindow->triggerPanel;
    const Step steps[] = {{t.onButton, true, &TriggerPanel::OnOnClick},         {t.offButton, false, &TriggerPanel::OnOffClick},
                          {t.ch1Button, false, &TriggerPanel::OnCh1Click},      {t.ch2Button, true, &TriggerPanel::OnCh2Click},
                          {t.edgeUpButton, false, &TriggerPanel::OnEdgeUpClick}, {t.edgeDownButton, true, &TriggerPanel::OnEdgeDownClick}};
    for (const Step& s : steps) {
        s.button->SetDown(s.stored);
        if (s.button->Down()) (t.*s.handler)(mainWindow);
    }
    t.MoveLevel(90);
    t.ApplyLevel();
    EXPECT_EQ(Last()[6] & (kSourceBit | kOnBit | kFallingBit), kSourceBit | kOnBit | kFallingBit);
    EXPECT_EQ(Last()[4], 165);
    EXPECT_EQ(mainWindow->statusLabel->Caption(), "Trigger on");
    EXPECT_TRUE(bigScreenPanel->triggerCh2Button->Down());
    EXPECT_TRUE(bigScreenPanel->triggerEdgeDownButton->Down());
}

// The level as the bridge and Autoset set it: the slider moves (its change
// handler sends when the position changes) and the level is applied once
// more, so a level that is already there still goes out.
TEST_F(FrontPanelTest, SetLevelAppliesTheLevelEvenWhereTheSliderStands) {
    TriggerPanel& t = mainWindow->triggerPanel;
    struct Case {
        const char* what;
        int position;
        int packets;  // the slider's change and the level applied again
    };
    const Case cases[] = {{"moved", 40, 2}, {"already there", 40, 1}, {"clamped above the range", 300, 2}};
    for (const Case& c : cases) {
        Forget();
        t.SetLevel(c.position);
        EXPECT_EQ(Packets(), c.packets) << c.what;
        const int expected = std::min(c.position, 255);
        EXPECT_EQ(t.levelSlider->Position(), expected) << c.what;
        EXPECT_EQ(Last()[4], 255 - expected) << c.what;
        EXPECT_EQ(bigScreenPanel->triggerLevelSlider->Position(), expected) << c.what;
    }
    Forget();
    t.MoveLevel(t.levelSlider->Position());
    EXPECT_EQ(Packets(), 0) << "a drag that ends where it began sends nothing";
}

// The hidden Ext button is reached only through the verb (the bridge and
// the keys offer CH1 and CH2): it takes the source bits and its twin.
TEST_F(FrontPanelTest, ExternalSourceThroughTheVerb) {
    mainWindow->triggerPanel.PressSource(TriggerSource::Ext);
    EXPECT_EQ(instrument.settings.TriggerSource, kTriggerSourceExt);
    EXPECT_TRUE(mainWindow->triggerPanel.extButton->Down());
    EXPECT_FALSE(mainWindow->triggerPanel.ch1Button->Down());
    EXPECT_TRUE(bigScreenPanel->triggerExtButton->Down());
    EXPECT_EQ(Packets(), 2);  // the settings, then the level handler's
}

}  // namespace
