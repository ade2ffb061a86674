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
    // Collects each layout fault as a line of text. Comparing to an empty vector makes gtest print
    // every fault found; checkBoxes also measures check box and radio captions against their
    // controls.
    static std::vector<std::string> Faults(const ui::Control& window) {
        std::vector<std::string> faults;
        test::CheckLayout(window, faults, {.checkBoxes = true});
        return faults;
    }
};

TEST_F(BodeLayout, PlotterWindowWithAndWithoutTheClearButtons) {
    EXPECT_EQ(Faults(*bodeWindow), std::vector<std::string>{});
    // Multiple traces make the clear buttons visible, so the window is checked a second time with
    // them shown.
    bodeWindow->multipleTracesMenuItem->Click();
    ASSERT_TRUE(bodeWindow->clearAllButton->Visible());
    EXPECT_EQ(Faults(*bodeWindow), std::vector<std::string>{});
}

TEST_F(BodeLayout, NoteWindowWithItsHintShown) {
    bodeNoteWindow->addTextButton->Click();
    ASSERT_TRUE(bodeNoteWindow->hintLabel->Visible());
    EXPECT_EQ(Faults(*bodeNoteWindow), std::vector<std::string>{});
}

TEST_F(BodeLayout, DialogsOfThePlotter) {
    // Each dialog is a global form pointer; the null check stops before a missing form is
    // dereferenced, and the name tells which one failed.
    const std::vector<std::pair<const char*, const ui::Form*>> dialogs{
        {"Wait Time", bodeWaitTimeDialog},         {"Frequency Step", bodeFrequencyStepDialog},
        {"plot colours", bodeColorsDialog},    {"trace colours", bodeTraceColorsDialog},
        {"scale notice", bodeAutoScaleNoticeDialog},     {"Phase Plot help", bodePhasePlotHelpDialog},
        {"Bode Plot help", bodePlotHelpDialog},
    };
    for (const auto& [name, dialog] : dialogs) {
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_EQ(Faults(*dialog), std::vector<std::string>{}) << name;
    }
}

}  // namespace
