// The front panel's layout on the main window and on the Big Screen
// control panel: every shown control lies inside its parent, no two shown
// controls of one parent overlap, captions fit their controls, and the
// buttons of each radio group share a parent (the group rule works per
// parent).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "scope/windows/main_form.h"
#include "scope/windows/control_panel.h"
#include "scope/windows/scope_windows.h"
#include "tests/support/layout_check.h"
#include "tests/support/program_fixture.h"

namespace {

void CheckChildren(const ui::Control& parent, std::vector<std::string>& faults) {
    test::CheckLayout(parent, faults);
}

class PanelLayout : public ::testing::Test {
protected:
    PanelLayout() {
        program.Start();
        mainWindow->startupTimer->SetEnabled(false);
    }
    test::ProgramFixture program;
};

TEST_F(PanelLayout, MainWindowControlsFitAndDoNotOverlap) {
    std::vector<std::string> faults;
    CheckChildren(*mainWindow, faults);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST_F(PanelLayout, ControlPanelControlsFitAndDoNotOverlap) {
    std::vector<std::string> faults;
    CheckChildren(*bigScreenPanel, faults);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    EXPECT_FALSE(bigScreenPanel->Visible());
}

TEST_F(PanelLayout, SpectrumRangeBoxTakesTheTimeDivBoxsPlace) {
    EXPECT_EQ(mainWindow->Freq_Range->BoundsRect(), mainWindow->Time_div->BoundsRect());
    EXPECT_EQ(mainWindow->GroupBoxTime, mainWindow->Time_div);
    // Its buttons fit it as well when it is shown.
    mainWindow->Time_div->SetVisible(false);
    mainWindow->Freq_Range->SetVisible(true);
    std::vector<std::string> faults;
    CheckChildren(*mainWindow, faults);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST_F(PanelLayout, EachRadioGroupSitsOnOneParent) {
    for (ui::Form* form : std::vector<ui::Form*>{mainWindow, bigScreenPanel}) {
        std::map<int, const ui::Control*> parentOf;
        std::vector<std::string> split;
        std::vector<const ui::Control*> todo{form};
        while (!todo.empty()) {
            const ui::Control* p = todo.back();
            todo.pop_back();
            std::map<int, bool> seenHere;
            for (const ui::Control* c : p->Children()) {
                todo.push_back(c);
                auto* b = dynamic_cast<const ui::SpeedButton*>(c);
                if (!b || b->GroupIndex() == 0 || seenHere[b->GroupIndex()]) continue;
                seenHere[b->GroupIndex()] = true;
                // Groups 22 exist twice on purpose: CH2 coupling and the
                // frequency ranges, each on its own parent.
                if (b->GroupIndex() == 22) continue;
                auto [it, fresh] = parentOf.emplace(b->GroupIndex(), p);
                if (!fresh && it->second != p)
                    split.push_back(form->Name() + " group " + std::to_string(b->GroupIndex()));
            }
        }
        EXPECT_TRUE(split.empty()) << ::testing::PrintToString(split);
    }
}

TEST_F(PanelLayout, StartStateOfThePanel) {
    for (ui::SpeedButton* b : {mainWindow->ch1Volts1VButton, mainWindow->ch2Volts1VButton, mainWindow->ch1DcButton,
                               mainWindow->ch2DcButton, mainWindow->ch1ProbeX1Button, mainWindow->ch2ProbeX1Button, mainWindow->timeDiv1msButton,
                               mainWindow->triggerPanel.ch1Button, mainWindow->triggerPanel.edgeUpButton, mainWindow->triggerPanel.offButton})
        EXPECT_TRUE(b->Down()) << b->Name();
    EXPECT_FALSE(mainWindow->triggerPanel.extButton->Visible());
    EXPECT_FALSE(bigScreenPanel->triggerExtButton->Visible());
    EXPECT_FALSE(mainWindow->interpolationButton->Enabled());
    EXPECT_EQ(mainWindow->horizontalPositionBar->Position(), 32);
    EXPECT_EQ(mainWindow->timeDiv100msButton->Caption(), "100ms");  // names are not captions
    EXPECT_EQ(mainWindow->ch1PositionSlider->GetOrientation(), ui::Orientation::Vertical);
    EXPECT_EQ(mainWindow->triggerPanel.levelSlider->GetOrientation(), ui::Orientation::Vertical);
}

}  // namespace
