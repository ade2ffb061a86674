// The Bode plotter's window and its small windows: every shown control lies
// inside its parent, none overlaps another, and every caption (check boxes
// and radio buttons included) fits its control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bode/bode_windows.h"
#include "tests/support/bode_fixture.h"
#include "tests/support/layout_check.h"

namespace {

class BodeLayout : public test::BodeTest {
protected:
    static std::vector<std::string> Faults(const ui::Control& window) {
        std::vector<std::string> faults;
        test::CheckLayout(window, faults, {.checkBoxes = true});
        return faults;
    }
};

TEST_F(BodeLayout, PlotterWindowWithAndWithoutTheClearButtons) {
    EXPECT_EQ(Faults(*Bode_plot), std::vector<std::string>{});
    Bode_plot->DontClearTraces1->Click();
    ASSERT_TRUE(Bode_plot->SpeedButton4->Visible());
    EXPECT_EQ(Faults(*Bode_plot), std::vector<std::string>{});
}

TEST_F(BodeLayout, NoteWindowWithItsHintShown) {
    form_9bode->Button1->Click();
    ASSERT_TRUE(form_9bode->Label1->Visible());
    EXPECT_EQ(Faults(*form_9bode), std::vector<std::string>{});
}

TEST_F(BodeLayout, DialogsOfThePlotter) {
    const std::vector<std::pair<const char*, const ui::Form*>> dialogs{
        {"Wait Time", OKRightDlg_1},         {"Frequency Step", OKRightDlg_2},
        {"plot colours", BtnBottomDlg_2},    {"trace colours", BtnBottomDlg_21},
        {"scale notice", OKBottomDlg_1},     {"Phase Plot help", OKBottomDlg1},
        {"Bode Plot help", OKBottomDlg},
    };
    for (const auto& [name, dialog] : dialogs) {
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_EQ(Faults(*dialog), std::vector<std::string>{}) << name;
    }
}

}  // namespace
