// The front panel's layout on the main window and on the Big Screen
// control panel: every shown control lies inside its parent, no two shown
// controls of one parent overlap, captions fit their controls, and the
// buttons of each radio group share a parent (the group rule works per
// parent).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "scope/windows/main_form.h"
#include "scope/panel/front_panel_controls.h"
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
    EXPECT_EQ(mainWindow->Freq_Range->BoundsRect(), mainWindow->horizontalPanel.groupBox->BoundsRect());
    // Its buttons fit it as well when it is shown.
    mainWindow->horizontalPanel.groupBox->SetVisible(false);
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
    for (ui::SpeedButton* b : {mainWindow->ch1Panel.VoltsButton("1V"), mainWindow->ch2Panel.VoltsButton("1V"), mainWindow->ch1Panel.dcButton,
                               mainWindow->ch2Panel.dcButton, mainWindow->ch1Panel.probeX1Button, mainWindow->ch2Panel.probeX1Button, mainWindow->horizontalPanel.timeDiv1msButton,
                               mainWindow->triggerPanel.ch1Button, mainWindow->triggerPanel.edgeUpButton, mainWindow->triggerPanel.offButton})
        EXPECT_TRUE(b->Down()) << b->Name();
    EXPECT_FALSE(mainWindow->triggerPanel.extButton->Visible());
    EXPECT_FALSE(bigScreenPanel->triggerExtButton->Visible());
    EXPECT_FALSE(mainWindow->horizontalPanel.interpolationButton->Enabled());
    EXPECT_EQ(mainWindow->horizontalPositionBar->Position(), 32);
    EXPECT_EQ(mainWindow->horizontalPanel.timeDiv100msButton->Caption(), "100ms");  // names are not captions
    EXPECT_EQ(mainWindow->ch1Panel.positionSlider->GetOrientation(), ui::Orientation::Vertical);
    EXPECT_EQ(mainWindow->triggerPanel.levelSlider->GetOrientation(), ui::Orientation::Vertical);
}

// The trigger group's controls are held by its panel but made on the main
// window under their own names: the Big Screen control panel's forwarders,
// the settings table and the accessible names find them by name, and each
// sits in the group's box.
TEST_F(PanelLayout, TriggerPanelControlsAreTheMainWindowsNamedComponents) {
    const TriggerPanel& t = mainWindow->triggerPanel;
    ASSERT_EQ(mainWindow->FindComponent("Trigger"), t.groupBox);
    EXPECT_EQ(t.groupBox->Parent(), mainWindow);
    EXPECT_EQ(t.groupBox->Caption(), "Trigger");
    const std::pair<const char*, ui::Control*> named[] = {
        {"triggerCh1Button", t.ch1Button},       {"triggerCh2Button", t.ch2Button},
        {"triggerExtButton", t.extButton},       {"triggerEdgeUpButton", t.edgeUpButton},
        {"triggerEdgeDownButton", t.edgeDownButton}, {"triggerOnButton", t.onButton},
        {"triggerOffButton", t.offButton},       {"triggerLevelSlider", t.levelSlider},
    };
    for (const auto& [name, control] : named) {
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(mainWindow->FindComponent(name), control) << name;
        EXPECT_EQ(control->Parent(), t.groupBox) << name;
        // The twin of the same name is the Big Screen control panel's own control.
        EXPECT_NE(bigScreenPanel->FindComponent(name), nullptr) << name;
        EXPECT_NE(bigScreenPanel->FindComponent(name), control) << name;
    }
}

// The time/div group's controls likewise: held by the horizontal panel,
// made on the main window under their own names, in the group's box, in
// the panel's order (the Tab order) with the level grabber after them.
TEST_F(PanelLayout, HorizontalPanelControlsAreTheMainWindowsNamedComponents) {
    const HorizontalPanel& h = mainWindow->horizontalPanel;
    ASSERT_EQ(mainWindow->FindComponent("Time_div"), h.groupBox);
    EXPECT_EQ(h.groupBox->Parent(), mainWindow);
    EXPECT_EQ(h.groupBox->Caption(), "Time/div");
    std::vector<std::pair<std::string, const ui::Control*>> named;
    for (const panel::TimeDivButtonSpec& s : panel::kTimeDivButtons) named.emplace_back(s.name, h.TimeDivButton(s.row));
    named.emplace_back("interpolationButton", h.interpolationButton);
    for (const auto& [name, control] : named) {
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(mainWindow->FindComponent(name), control) << name;
        EXPECT_EQ(control->Parent(), h.groupBox) << name;
        EXPECT_NE(bigScreenPanel->FindComponent(name), nullptr) << name;
        EXPECT_NE(bigScreenPanel->FindComponent(name), control) << name;
    }
    std::vector<std::string> order;
    for (const ui::Control* c : h.groupBox->Children()) order.push_back(c->Name());
    std::vector<std::string> expected;
    for (const auto& [name, control] : named) expected.push_back(name);
    expected.push_back("levelGrabberButton");
    EXPECT_EQ(order, expected);
}

// The display box's controls are held by its panel, made on the main window
// under their own names by the builders that make them at their places in
// the window's creation order. The box's children keep that order, which is
// their Tab order, and the box keeps its place among the window's controls.
TEST_F(PanelLayout, DisplayPanelControlsKeepTheirNamesBoxAndTabOrder) {
    const DisplayPanel& d = mainWindow->displayPanel;
    ASSERT_EQ(mainWindow->FindComponent("GroupBoxDisplay"), d.groupBox);
    EXPECT_EQ(d.groupBox->Parent(), mainWindow);
    EXPECT_EQ(d.groupBox->Caption(), "Display");
    const std::vector<ui::Control*>& top = mainWindow->Children();
    const auto box = std::find(top.begin(), top.end(), d.groupBox);
    ASSERT_NE(box, top.end());
    ASSERT_NE(box, top.begin());
    ASSERT_NE(box + 1, top.end());
    EXPECT_EQ((*(box - 1))->Name(), "calibratingPanel");
    EXPECT_EQ((*(box + 1))->Name(), "verticalGroupBox");

    struct Named {
        const char* name;
        ui::Control* control;
        const char* caption;
        bool twinOnControlPanel;
    };
    const Named inTabOrder[] = {
        {"oscilloscopeViewButton", d.oscilloscopeViewButton, "Oscilloscope", true},
        {"spectrumViewButton", d.spectrumViewButton, "Spectrum Analyzer", true},
        {"transientRecorderButton", d.transientRecorderButton, "Transient Recorder", true},
        {"circuitAnalyzerButton", d.circuitAnalyzerButton, "Circuit Analyzer", true},
        {"functionGeneratorButton", d.functionGeneratorButton, "Function Generator", true},
        {"persistButton", d.persistButton, "Persist", true},
        {"History", d.historyPanel, "History", false},
        {"mathResultButton", d.mathResultButton, "Ch1 + Ch2", true},
    };
    std::vector<std::string> expected, children;
    for (const Named& n : inTabOrder) {
        expected.push_back(n.name);
        ASSERT_NE(n.control, nullptr) << n.name;
        EXPECT_EQ(mainWindow->FindComponent(n.name), n.control) << n.name;
        EXPECT_EQ(n.control->Parent(), d.groupBox) << n.name;
        EXPECT_EQ(n.control->Caption(), n.caption) << n.name;
        // A twin of the same name is the Big Screen control panel's own control.
        ui::Component* twin = bigScreenPanel->FindComponent(n.name);
        EXPECT_EQ(twin != nullptr, n.twinOnControlPanel) << n.name;
        EXPECT_NE(twin, n.control) << n.name;
    }
    for (const ui::Control* c : d.groupBox->Children()) children.push_back(c->Name());
    EXPECT_EQ(children, expected);
}

}  // namespace
