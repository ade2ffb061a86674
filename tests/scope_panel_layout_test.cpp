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
        Form1->Timer3->SetEnabled(false);
    }
    test::ProgramFixture program;
};

TEST_F(PanelLayout, MainWindowControlsFitAndDoNotOverlap) {
    std::vector<std::string> faults;
    CheckChildren(*Form1, faults);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST_F(PanelLayout, ControlPanelControlsFitAndDoNotOverlap) {
    std::vector<std::string> faults;
    CheckChildren(*Form11, faults);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    EXPECT_FALSE(Form11->Visible());
}

TEST_F(PanelLayout, SpectrumRangeBoxTakesTheTimeDivBoxsPlace) {
    EXPECT_EQ(Form1->Freq_Range->BoundsRect(), Form1->Time_div->BoundsRect());
    EXPECT_EQ(Form1->GroupBoxTime, Form1->Time_div);
    // Its buttons fit it as well when it is shown.
    Form1->Time_div->SetVisible(false);
    Form1->Freq_Range->SetVisible(true);
    std::vector<std::string> faults;
    CheckChildren(*Form1, faults);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST_F(PanelLayout, EachRadioGroupSitsOnOneParent) {
    for (ui::Form* form : std::vector<ui::Form*>{Form1, Form11}) {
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
    for (ui::SpeedButton* b : {Form1->SpeedButton15v1, Form1->SpeedButton15v2, Form1->SpeedButton_dc1,
                               Form1->SpeedButton_dc2, Form1->x11, Form1->x12, Form1->SpeedButton2ms,
                               Form1->SpeedButton3, Form1->SpeedButton5, Form1->SpeedButton8})
        EXPECT_TRUE(b->Down()) << b->Name();
    EXPECT_FALSE(Form1->SpeedButton_ext->Visible());
    EXPECT_FALSE(Form11->SpeedButton_ext->Visible());
    EXPECT_FALSE(Form1->SpeedButton005us->Enabled());
    EXPECT_EQ(Form1->ScrollBar2->Position(), 32);
    EXPECT_EQ(Form1->SpeedButton50us->Caption(), "100ms");  // names are not captions
    EXPECT_EQ(Form1->TrackBar1->GetOrientation(), ui::Orientation::Vertical);
    EXPECT_EQ(Form1->TrackBar3->GetOrientation(), ui::Orientation::Vertical);
}

}  // namespace
