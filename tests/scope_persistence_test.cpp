// The Persist button (what it clears, the colour ramps and the colour
// bar), the three mode items and the "Persistence Options" dialog (its
// readers, radio buttons and Enter keys).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/panel/persistence.h"
#include "scope/display/persistence_state.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/view_state.h"
#include "tests/support/acquisition_fixture.h"
#include "tests/support/front_panel_fixture.h"
#include "tests/support/start_state.h"

namespace {

// The tests expect cleared pixels and unused ramp entries to equal this value after the fixture
// restores the default scope colours.
constexpr ui::Color kLightBackground = 0xF5FFFF;

// ---- colour walks written out independently ----

struct Bytes3 {
    // r is the low byte of a colour and b the high byte, as Split and Join show.
    int r, g, b;
};
Bytes3 Split(ui::Color c) { return {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)}; }
ui::Color Join(Bytes3 c) { return ui::Color(c.r | c.g << 8 | c.b << 16); }

// Colour graded: each byte in `order` is run up to 255 in turn.
std::vector<ui::Color> GradedWalk(ui::Color base, const std::vector<int Bytes3::*>& order) {
    std::vector<ui::Color> walk;
    Bytes3 c = Split(base);
    // Each byte named in order climbs from its value + 1 to 255, one colour per step, so the walk
    // length is the sum of 255 minus each start. For 0xDC0000 with order b, r, g: b gives 221 ..
    // 255 (35 colours), then r gives 255 and g gives 255, 545 in all.
    for (int Bytes3::*byte : order)
        for (int v = c.*byte + 1; v <= 255; ++v) {
            c.*byte = v;
            walk.push_back(Join(c));
        }
    return walk;
}

// Variable: after step j every byte has moved j toward the end, stopping there.
std::vector<ui::Color> FadeWalk(ui::Color base, bool towardWhite) {
    const Bytes3 c = Split(base);
    auto at = [&](int v, int j) { return towardWhite ? std::min(v + j, 255) : std::max(v - j, 0); };
    // Toward white the walk lasts until the lowest byte reaches 255; toward black, until the
    // highest reaches 0. For 0x204060 toward black that is 0x60 = 96 steps, starting at 0x1F3F5F.
    const int steps = towardWhite ? 255 - std::min({c.r, c.g, c.b}) : std::max({c.r, c.g, c.b});
    std::vector<ui::Color> walk;
    for (int j = 1; j <= steps; ++j) walk.push_back(Join({at(c.r, j), at(c.g, j), at(c.b, j)}));
    return walk;
}

// StartState is listed first, so it is constructed before FrontPanelTest. The body then restores
// the default scope colours and math view, derives the display colours and clears the main
// picture, so every test starts on the background.
class PersistButton : private test::StartState, public test::FrontPanelTest {
protected:
    PersistButton() {
        UserColors.Scope = ScopeColorsT{};
        ScopeView.Math = MathModeT{};
        DeriveDisplayColours(false);
        ScopeScreen.ClearRequest = 1;
        ClearScreenIfRequested(MainPicture);
    }
    // mode is 1 for infinite, 2 for colour graded and 3 for variable, indexing the three items in
    // that order.
    void ChooseMode(int mode) {
        ui::MenuItem* items[] = {mainWindow->infinitePersistenceMenuItem, mainWindow->colorGradedPersistenceMenuItem,
                                 mainWindow->variablePersistenceMenuItem};
        items[mode - 1]->Click();
    }
    void PressPersist() { mainWindow->displayPanel.persistButton->UserClick(); }
    ui::Color At(int x, int y) { return mainWindow->scopeImage->Picture().At(x, y); }
    // The dialog reads an edit only on Return with that edit as the sender. The test at the end of
    // this file shows that other keys read nothing.
    void Enter(ui::Edit* edit, const std::string& text) {
        edit->SetText(text);
        persistenceOptionsDialog->UserKeyDown(ui::vk::Return, {}, edit);
    }
    int X() const { return MainPicture.Origin.X; }
    int Y() const { return MainPicture.Origin.Y; }
};

// ---- ramps ----

struct RampCase {
    const char* name;
    int mode;
    ui::Color background;
    ui::Color ch1, ch2;
};

void PrintTo(const RampCase& c, std::ostream* os) { *os << c.name; }

class PersistenceRamps : public PersistButton, public ::testing::WithParamInterface<RampCase> {};

// With the default colour fields RampTop is 31 in graded mode (High 32 minus Low 1) and 15 in
// variable. Entry k samples the walk at k × (size - 1) / top. With the 545-colour walk and top 31,
// entry 1 is walk[17] and entry 31 is the last colour.
TEST_P(PersistenceRamps, SampleTheChannelWalksUpToTheTopIndex) {
    const RampCase c = GetParam();
    UserColors.Scope.Background = c.background;
    UserColors.Scope.Ch1 = c.ch1;
    UserColors.Scope.Ch2 = c.ch2;
    DeriveDisplayColours(false);
    ChooseMode(c.mode);
    PressPersist();
    const int top = PersistenceSettings.RampTop;
    ASSERT_EQ(top, c.mode == 2 ? 31 : 15);
    // The comparison is numeric on the whole colour, so 0x808080 itself counts as dark.
    const bool light = c.background > 0x808080;
    const std::vector<ui::Color> w1 =
        c.mode == 2 ? GradedWalk(c.ch1, {&Bytes3::b, &Bytes3::r, &Bytes3::g}) : FadeWalk(c.ch1, light);
    const std::vector<ui::Color> w2 =
        c.mode == 2 ? GradedWalk(c.ch2, {&Bytes3::r, &Bytes3::g, &Bytes3::b}) : FadeWalk(c.ch2, light);
    for (int k = 0; k <= top; ++k) {
        EXPECT_EQ(PersistenceBlocks.Ramp.Ch1[k], w1[std::size_t(k * (w1.size() - 1) / top)]) << "CH1 entry " << k;
        EXPECT_EQ(PersistenceBlocks.Ramp.Ch2[k], w2[std::size_t(k * (w2.size() - 1) / top)]) << "CH2 entry " << k;
    }
    // The entry after top, and the last of the 768, hold the background.
    EXPECT_EQ(PersistenceBlocks.Ramp.Ch1[top + 1], c.background);
    EXPECT_EQ(PersistenceBlocks.Ramp.Ch2[767], c.background);
    // Picture modes leave plain trace drawing off.
    EXPECT_EQ(PersistenceMode.PlainTraces, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PersistenceRamps,
    ::testing::Values(RampCase{"GradedOnLight", 2, kLightBackground, 0xDC0000, 0x0000DC},
                      RampCase{"GradedOnBlack", 2, 0x000000, 0x30A050, 0x123456},
                      RampCase{"VariableOnLight", 3, kLightBackground, 0xDC0000, 0x0000DC},
                      RampCase{"VariableOnBlack", 3, 0x000000, 0xDC0000, 0x40C020}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersistButton, DefaultChannelOneWalkHas545ColoursEndingInWhite) {
    const auto walk = PersistenceColourWalk(0xDC0000, 2, 1, kLightBackground);
    ASSERT_EQ(walk.size(), 545u);
    EXPECT_EQ(walk[0], 0xDD0000u);
    EXPECT_EQ(walk[34], 0xFF0000u);
    EXPECT_EQ(walk[35], 0xFF0001u);
    EXPECT_EQ(walk[544], 0xFFFFFFu);
}

TEST_F(PersistButton, VariableWalkOnTheMiddleGreyFadesTowardBlack) {
    // 0x808080 itself is not brighter than 0x808080.
    const auto walk = PersistenceColourWalk(0x204060, 3, 1, 0x808080);
    // 0x808080 is not brighter than 0x808080, so the walk fades toward black. Its highest byte,
    // 0x60, gives 96 steps.
    ASSERT_EQ(walk.size(), 0x60u);
    EXPECT_EQ(walk[0], 0x1F3F5Fu);
    EXPECT_EQ(walk.back(), 0u);
}

TEST_F(PersistButton, AChannelAlreadyAtTheWalksEndLeavesItsRampOnTheBackground) {
    // White has no step left; 0xFEFFFF (blue one short) has one colour only.
    for (ui::Color colour : {ui::Color(0xFFFFFF), ui::Color(0xFEFFFF)}) {
        UserColors.Scope.Ch1 = colour;
        DeriveDisplayColours(false);
        ChooseMode(2);
        PressPersist();
        // Both colours leave every one of the 768 entries on the background. The second press
        // below releases Persist before the next colour.
        for (int k = 0; k < 768; ++k) ASSERT_EQ(PersistenceBlocks.Ramp.Ch1[k], kLightBackground) << k;
        PressPersist();
    }
}

TEST_F(PersistButton, InvertedChannelTwoTakesItsRampFromTheMathColour) {
    // With channel 2 inverted, its ramp is built from Math2. On the light default background the
    // variable walk fades toward white, and entry 15 is the walk's last colour.
    ScopeView.Math.InvertCh2 = 1;
    DeriveDisplayColours(false);
    ChooseMode(3);
    PressPersist();
    const auto walk = FadeWalk(UserColors.Scope.Math2, true);
    EXPECT_EQ(PersistenceBlocks.Ramp.Ch2[0], walk[0]);
    EXPECT_EQ(PersistenceBlocks.Ramp.Ch2[15], walk.back());
}

// ---- colour bar ----

TEST_F(PersistButton, ColourBarShowsEachRampEntryAsAStripeAboveAndBelowTheGraticule) {
    ChooseMode(2);
    PressPersist();
    const int top = PersistenceSettings.RampTop;
    // Entry k is a stripe 2 pixels wide at X + 3k, leaving column 3k + 2 as a gap. Channel 1 fills
    // rows Y - 6 .. Y - 3 and channel 2 fills TextRow + 13 .. TextRow + 16.
    for (int k = 0; k <= top; ++k)
        for (int i = 0; i < 2; ++i)
            for (int d = 3; d <= 6; ++d) {
                ASSERT_EQ(At(X() + 3 * k + i, Y() - d), PersistenceBlocks.Ramp.Ch1[k]) << k;
                ASSERT_EQ(At(X() + 3 * k + i, MainPicture.TextRow + 10 + d), PersistenceBlocks.Ramp.Ch2[k]) << k;
            }
    // The gaps between stripes and the rows around them are left alone.
    EXPECT_EQ(At(X() + 2, Y() - 4), kLightBackground);
    EXPECT_EQ(At(X(), Y() - 7), kLightBackground);
    EXPECT_EQ(At(X() + 3 * (top + 1), Y() - 4), kLightBackground);
}

TEST_F(PersistButton, BigScreenColourBarStandsRightOfTheRangeTextsOnTheMainPicturesRows) {
    ASSERT_NE(bigScreenWindow, nullptr);
    const ui::Bitmap& big = bigScreenWindow->scopeImage->Picture();
    ASSERT_EQ(big.Width(), kBigScreenImageWidth);
    // The copy is taken before the press, so every non-stripe pixel can be proved unchanged.
    const ui::Bitmap before = big;
    const int bottom = BigPicture.TextRow;
    ChooseMode(2);
    PressPersist();
    // Stripes from x = 11 + 330 on, over rows 14 .. 17 above the graticule
    // and rows 13 .. 16 below the Big Screen's own text row; nothing else
    // of the hidden Big Screen's picture changes.
    std::map<std::pair<int, int>, ui::Color> stripes;
    for (int k = 0; k <= PersistenceSettings.RampTop; ++k)
        for (int i = 0; i < 2; ++i)
            for (int d = 3; d <= 6; ++d) {
                // The Big Screen bar starts at x 341 and uses rows 14 .. 17 above and the Big
                // Screen's own TextRow + 13 .. + 16 below.
                stripes[{341 + 3 * k + i, 20 - d}] = PersistenceBlocks.Ramp.Ch1[std::size_t(k)];
                stripes[{341 + 3 * k + i, bottom + 10 + d}] = PersistenceBlocks.Ramp.Ch2[std::size_t(k)];
            }
    int wrong = 0;
    for (int y = 0; y < big.Height(); ++y)
        for (int x = 0; x < big.Width(); ++x) {
            const auto stripe = stripes.find({x, y});
            if (big.At(x, y) != (stripe != stripes.end() ? stripe->second : before.At(x, y))) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(PersistButton, ColourBarStopsAfter201Stripes) {
    ChooseMode(2);
    // The high field at 500 with the default low of 1 gives RampTop 499. The bar stops at entry
    // 200 (x = X + 600), and X + 603 stays background.
    Enter(persistenceOptionsDialog->highColorEdit, "500");
    PressPersist();
    ASSERT_EQ(PersistenceSettings.RampTop, 499);
    EXPECT_EQ(At(X() + 600, Y() - 4), PersistenceBlocks.Ramp.Ch1[200]);
    EXPECT_EQ(At(X() + 603, Y() - 4), kLightBackground);
}

// ---- the button ----

TEST_F(PersistButton, InfiniteModeKeepsThePictureOnPressAndClearsItOnRelease) {
    // Infinite mode keeps the picture on press and switches plain traces on. Release clears the
    // picture to the background. The Big Screen button mirrors both.
    mainWindow->scopeImage->Picture().GetCanvas().SetPixel(X() + 25, Y() + 70, 0x123456);
    PressPersist();
    EXPECT_EQ(PersistenceMode.Down, 1);
    EXPECT_EQ(At(X() + 25, Y() + 70), 0x123456u);
    EXPECT_EQ(PersistenceMode.PlainTraces, 1);
    EXPECT_TRUE(bigScreenPanel->persistButton->Down());
    PressPersist();
    EXPECT_EQ(PersistenceMode.Down, 0);
    EXPECT_EQ(At(X() + 25, Y() + 70), kLightBackground);
    EXPECT_FALSE(bigScreenPanel->persistButton->Down());
}

TEST_F(PersistButton, PressAndReleaseInAPictureModeClearTheCountersAndRings) {
    ChooseMode(3);
    // Press and release must each zero the counters, rings and ring indices, so the same values
    // are planted before both clicks.
    for (int release = 0; release < 2; ++release) {
        PersistenceBlocks.Main.Counters.Ch1[5000] = 7;
        PersistenceBlocks.Main.Counters.Ch2[301 * 700 + 300] = 3;
        PersistenceBlocks.Main.Ring.Ch1[0] = 11;
        PersistenceBlocks.Main.Ring.Ch2[2000 * 256 - 1] = 12;
        PersistenceBlocks.Main.RingIndex.Ch1 = 5;
        PersistenceBlocks.Main.RingIndex.Ch2 = 6;
        PressPersist();
        EXPECT_EQ(PersistenceBlocks.Main.Counters.Ch1[5000], 0);
        EXPECT_EQ(PersistenceBlocks.Main.Counters.Ch2[301 * 700 + 300], 0);
        EXPECT_EQ(PersistenceBlocks.Main.Ring.Ch1[0], 0);
        EXPECT_EQ(PersistenceBlocks.Main.Ring.Ch2[2000 * 256 - 1], 0);
        EXPECT_EQ(PersistenceBlocks.Main.RingIndex.Ch1, 0);
        EXPECT_EQ(PersistenceBlocks.Main.RingIndex.Ch2, 0);
    }
    EXPECT_EQ(PersistenceMode.PlainTraces, 1);
}

// Release reloads AcquisitionsLeft from the count set through the dialog, 5 here, rather than
// keeping the 2 it had.
TEST_F(PersistButton, ReleaseRestartsTheAcquisitionCountdown) {
    persistenceOptionsDialog->acquisitionsEdit->SetText("5");
    persistenceOptionsDialog->OKBtn->UserClick();
    PressPersist();
    PersistenceSettings.AcquisitionsLeft = 2;
    PressPersist();
    EXPECT_EQ(PersistenceSettings.AcquisitionsLeft, 5u);
}

// ---- mode items ----

TEST_F(PersistButton, ModeItemsCheckOneItemOnBothWindowsAndEnableTheirDialogControls) {
    PersistenceOptionsDialog* d = persistenceOptionsDialog;
    struct Expect {
        int mode;
        bool graded, variable;
    };
    // Each mode checks exactly its own item on both windows. The graded controls are enabled only
    // in mode 2 and the variable radios only in mode 3. The infinite graded radio stays enabled
    // throughout.
    for (Expect e : {Expect{2, true, false}, Expect{3, false, true}, Expect{1, false, false}}) {
        ChooseMode(e.mode);
        EXPECT_EQ(PersistenceSettings.Mode, e.mode);
        EXPECT_EQ(mainWindow->infinitePersistenceMenuItem->Checked(), e.mode == 1);
        EXPECT_EQ(mainWindow->colorGradedPersistenceMenuItem->Checked(), e.graded);
        EXPECT_EQ(mainWindow->variablePersistenceMenuItem->Checked(), e.variable);
        EXPECT_EQ(bigScreenPanel->colorGradedPersistenceMenuItem->Checked(), e.graded);
        EXPECT_EQ(bigScreenPanel->variablePersistenceMenuItem->Checked(), e.variable);
        EXPECT_EQ(bigScreenPanel->infinitePersistenceMenuItem->Checked(), e.mode == 1);
        for (ui::Control* c : {(ui::Control*)d->gradedDuration32RadioButton, (ui::Control*)d->gradedDuration256RadioButton,
                               (ui::Control*)d->acquisitionsEdit, (ui::Control*)d->lowColorEdit, (ui::Control*)d->highColorEdit})
            EXPECT_EQ(c->Enabled(), e.graded) << c->Name() << " in mode " << e.mode;
        for (ui::Control* c : {d->variableDuration8RadioButton, d->variableDuration16RadioButton, d->variableDuration32RadioButton})
            EXPECT_EQ(c->Enabled(), e.variable) << c->Name() << " in mode " << e.mode;
        EXPECT_TRUE(d->gradedDurationInfiniteRadioButton->Enabled());
    }
}

TEST_F(PersistButton, ChoosingAModeReleasesPersistAndInfiniteEnablesIt) {
    // Choosing another mode releases Persist and turns plain traces on again. Choosing infinite
    // re-enables both Persist buttons even after they were disabled.
    ChooseMode(2);
    PressPersist();
    ChooseMode(3);
    EXPECT_FALSE(mainWindow->displayPanel.persistButton->Down());
    EXPECT_EQ(PersistenceMode.Down, 0);
    EXPECT_EQ(PersistenceMode.PlainTraces, 1);
    SetPersistButtonEnabled(false);
    ChooseMode(1);
    EXPECT_TRUE(mainWindow->displayPanel.persistButton->Enabled());
    EXPECT_TRUE(bigScreenPanel->persistButton->Enabled());
}

// ---- dialog ----

struct ReaderCase {
    const char* name;
    const char* field;  // "acq", "low" or "high"
    const char* text;
    // The limits in force before the Return; the reader clamps against them.
    int low, high;      // limits in force
    // The value expected in the settings after reading.
    long long stored;
    // The text the edit must show after the value is written back.
    const char* shown;
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class PersistenceReaders : public PersistButton, public ::testing::WithParamInterface<ReaderCase> {};

// The entered text is read, clamped and rounded, stored and written back into the edit. The count
// field sets both NumberOfAcquisitions and AcquisitionsLeft, and a colour field leaves the other
// colour limit untouched.
TEST_P(PersistenceReaders, ClampRoundAndWriteBack) {
    const ReaderCase c = GetParam();
    PersistenceSettings.LowColor = c.low;
    PersistenceSettings.HighColor = c.high;
    PersistenceOptionsDialog* d = persistenceOptionsDialog;
    const std::string field = c.field;
    ui::Edit* edit = field == "acq" ? d->acquisitionsEdit : field == "low" ? d->lowColorEdit : d->highColorEdit;
    Enter(edit, c.text);
    EXPECT_EQ(edit->Text(), c.shown);
    if (field == "acq") {
        EXPECT_EQ(PersistenceSettings.NumberOfAcquisitions, std::uint32_t(c.stored));
        EXPECT_EQ(PersistenceSettings.AcquisitionsLeft, std::uint32_t(c.stored));
    } else if (field == "low") {
        EXPECT_EQ(PersistenceSettings.LowColor, c.stored);
        EXPECT_EQ(PersistenceSettings.HighColor, c.high);
    } else {
        EXPECT_EQ(PersistenceSettings.HighColor, c.stored);
        EXPECT_EQ(PersistenceSettings.LowColor, c.low);
    }
}

// The cases round half to even (2.5 to 2, 3.5 to 4, 4.5 to 4, 40.5 to 40) and accept a comma as
// the decimal mark. Text that is not a number is read as 0, and the count is capped at 4000000000.
// Low is kept in max(1, High - 767) .. High - 1, as in 800 - 767 = 33. High is kept in max(2, Low
// + 1) .. Low + 767, as in 1 + 767 = 768.
INSTANTIATE_TEST_SUITE_P(
    Fields, PersistenceReaders,
    ::testing::Values(
        ReaderCase{"DecimalCommaRoundsHalfToEven", "acq", "2,5", 1, 32, 2, "2"},
        ReaderCase{"HalfRoundsUpToEven", "acq", "3.5", 1, 32, 4, "4"},
        ReaderCase{"BelowOneIsNoLimit", "acq", "0.9", 1, 32, 0, "0"},
        ReaderCase{"NotANumberIsZero", "acq", "12 records", 1, 32, 0, "0"},
        ReaderCase{"EmptyIsZero", "acq", "", 1, 32, 0, "0"},
        ReaderCase{"AboveTheLimitStopsAtFourBillion", "acq", "5e9", 1, 32, 4000000000LL, "4000000000"},
        ReaderCase{"JustUnderTheLimitStays", "acq", "3999999999", 1, 32, 3999999999LL, "3999999999"},
        ReaderCase{"LowEqualToHighIsOneBelow", "low", "32", 1, 32, 31, "31"},
        ReaderCase{"LowRoundingUpToHighIsOneBelow", "low", "31.6", 1, 32, 31, "31"},
        ReaderCase{"LowBelowOneIsOne", "low", "0.4", 1, 32, 1, "1"},
        ReaderCase{"LowHalfRoundsToEven", "low", "4.5", 1, 32, 4, "4"},
        ReaderCase{"LowStaysWithin767OfHigh", "low", "1", 1, 800, 33, "33"},
        ReaderCase{"HighEqualToLowIsOneAbove", "high", "5", 5, 32, 6, "6"},
        ReaderCase{"HighRoundingDownToLowIsOneAbove", "high", "5.4", 5, 32, 6, "6"},
        ReaderCase{"HighBelowTwoIsTwo", "high", "-3", 1, 32, 2, "2"},
        ReaderCase{"HighStaysWithin767OfLow", "high", "100000", 1, 32, 768, "768"},
        ReaderCase{"HighWithACommaRoundsToEven", "high", "40,5", 1, 32, 40, "40"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersistButton, RampTopIsNeverZeroWhateverTheColourFieldsHold) {
    ChooseMode(2);
    PersistenceOptionsDialog* d = persistenceOptionsDialog;
    d->lowColorEdit->SetText("50");
    d->highColorEdit->SetText("50");
    // OK reads Low first against the old High of 32, giving 31. It then reads High against Low 31,
    // so 50 stays, and RampTop = 50 - 31 = 19.
    d->OKBtn->UserClick();
    PressPersist();
    EXPECT_EQ(PersistenceSettings.LowColor, 31);
    EXPECT_EQ(PersistenceSettings.HighColor, 50);
    EXPECT_EQ(PersistenceSettings.RampTop, 19);
}

TEST_F(PersistButton, RadioButtonsSetTheDurationsAndRestartAPictureThatIsOn) {
    PersistenceOptionsDialog* d = persistenceOptionsDialog;
    ChooseMode(3);
    PressPersist();
    PersistenceBlocks.Main.Counters.Ch1[10] = 4;
    // A variable radio stores its count minus one (8 to 7) and makes that the RampTop. With
    // Persist down it restarts the picture, clearing the counters while the button stays down.
    d->variableDuration8RadioButton->UserClick();
    EXPECT_EQ(PersistenceSettings.VariableDuration, 7);
    EXPECT_EQ(PersistenceSettings.RampTop, 7);
    EXPECT_TRUE(mainWindow->displayPanel.persistButton->Down());
    EXPECT_EQ(PersistenceBlocks.Main.Counters.Ch1[10], 0);
    // The graded radios map to 63, 127, 255, 0 for infinite, and 31.
    const std::pair<ui::RadioButton*, int> graded[] = {{d->gradedDuration64RadioButton, 63}, {d->gradedDuration128RadioButton, 127},
                                                      {d->gradedDuration256RadioButton, 255}, {d->gradedDurationInfiniteRadioButton, 0},
                                                      {d->gradedDuration32RadioButton, 31}};
    for (auto [button, value] : graded) {
        button->UserClick();
        EXPECT_EQ(PersistenceSettings.GradedDuration, value) << button->Name();
    }
    d->variableDuration32RadioButton->UserClick();
    EXPECT_EQ(PersistenceSettings.VariableDuration, 31);
    EXPECT_EQ(PersistenceSettings.RampTop, 31);
}

TEST_F(PersistButton, EnterInAColourFieldRestartsThePictureAndEnterInTheCountDoesNot) {
    ChooseMode(2);
    PressPersist();
    ASSERT_EQ(PersistenceSettings.RampTop, 31);
    // RampTop follows High - Low: 32 - 12 = 20, then 20 - 12 = 8. A Return in the count field
    // stores the count without clearing the counters.
    Enter(persistenceOptionsDialog->lowColorEdit, "12");
    EXPECT_EQ(PersistenceSettings.RampTop, 20);
    Enter(persistenceOptionsDialog->highColorEdit, "20");
    EXPECT_EQ(PersistenceSettings.RampTop, 8);
    PersistenceBlocks.Main.Counters.Ch2[99] = 9;
    Enter(persistenceOptionsDialog->acquisitionsEdit, "7");
    EXPECT_EQ(PersistenceBlocks.Main.Counters.Ch2[99], 9);
    EXPECT_EQ(PersistenceSettings.NumberOfAcquisitions, 7u);
    // Other keys read nothing.
    persistenceOptionsDialog->lowColorEdit->SetText("3");
    persistenceOptionsDialog->UserKeyDown('3', {}, persistenceOptionsDialog->lowColorEdit);
    EXPECT_EQ(PersistenceSettings.LowColor, 12);
}

TEST_F(PersistButton, RadioButtonsFollowTheStoredDurations) {
    PersistenceOptionsDialog* d = persistenceOptionsDialog;
    PersistenceSettings.VariableDuration = 31;
    PersistenceSettings.GradedDuration = 0;
    SelectPersistenceRadioButtons();
    EXPECT_TRUE(d->variableDuration32RadioButton->Checked());
    EXPECT_FALSE(d->variableDuration16RadioButton->Checked());
    EXPECT_TRUE(d->gradedDurationInfiniteRadioButton->Checked());
    EXPECT_FALSE(d->gradedDuration32RadioButton->Checked());
    // 12 matches no variable radio, so all three end unchecked and the stored value is kept.
    PersistenceSettings.VariableDuration = 12;
    SelectPersistenceRadioButtons();
    EXPECT_FALSE(d->variableDuration8RadioButton->Checked() || d->variableDuration16RadioButton->Checked() || d->variableDuration32RadioButton->Checked());
    EXPECT_EQ(PersistenceSettings.VariableDuration, 12);
}

TEST_F(PersistButton, OptionsItemShowsTheDialogWithoutBlockingOnTop) {
    // The dialog is shown as a stay-on-top window rather than a modal one.
    mainWindow->persistenceOptionsMenuItem->Click();
    EXPECT_TRUE(persistenceOptionsDialog->Visible());
    EXPECT_EQ(persistenceOptionsDialog->GetFormStyle(), ui::FormStyle::StayOnTop);
    EXPECT_EQ(persistenceOptionsDialog->Caption(), "Persistence Options");
}

// Kept on top while the picture runs, the dialog opens over the middle of
// the main window, not on the screen's corner over its menu bar.
TEST_F(PersistButton, OptionsDialogOpensCentredOnTheMainWindow) {
    mainWindow->SetBounds(300, 200, 1010, 700);
    mainWindow->persistenceOptionsMenuItem->Click();
    ASSERT_EQ(persistenceOptionsDialog->CentredOn(), mainWindow);
    const ui::Rect d = persistenceOptionsDialog->BoundsRect();
    // The dialog's centre must match the main window's centre, here (805, 550).
    EXPECT_EQ(d.left + d.Width() / 2, 300 + 1010 / 2);
    EXPECT_EQ(d.top + d.Height() / 2, 200 + 700 / 2);
    persistenceOptionsDialog->Hide();
}

// ---- the countdown through the dialog ----

class PersistenceRun : private test::StartState, public test::AcquisitionTest {};

TEST_F(PersistenceRun, NumberOfAcquisitionsFromTheDialogStopsRun) {
    mainWindow->colorGradedPersistenceMenuItem->Click();
    persistenceOptionsDialog->acquisitionsEdit->SetText("4");
    persistenceOptionsDialog->OKBtn->UserClick();
    mainWindow->displayPanel.SetPersist(true);
    // Four acquisitions are set through the dialog in graded mode with Persist down. Run must stop
    // by itself after exactly four frames and leave Persist down.
    scope->SetPollsUntilReady(1);
    ClickRun();
    RunFor(2000);
    EXPECT_EQ(scope->FramesDelivered(), 4);
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_TRUE(mainWindow->displayPanel.persistButton->Down());
}

}  // namespace
