// The names screen readers announce: a control's caption as shown, or the
// name its form gave a control without one; and every control of the main
// window has one a user would recognise.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "scope/windows/main_form.h"
#include "generator/generator_panel.h"
#include "generator/gen_panel.h"
#include "platform/ui/accessible_name.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "tests/support/headless_app.h"
#include "tests/support/program_fixture.h"

namespace {

TEST(AccessibleName, IsTheCaptionAsShownUnlessTheFormGaveOne) {
    test::HeadlessApp app;
    ui::Form form(nullptr, "Form1");
    auto* panel = form.Make<ui::Panel>("Panel1");
    const struct {
        const char* caption;
        const char* name;
    } captions[] = {{"History", "History"}, {"&Run", "Run"},   {"R&&D", "R&D"},
                    {"Save &", "Save &"},   {"&&&Go", "&Go"}, {"", ""}};
    for (const auto& c : captions) {
        panel->SetCaption(c.caption);
        EXPECT_EQ(ui::AccessibleName(*panel), c.name) << c.caption;
    }

    // A name of its own stands in for the caption until it is taken away.
    panel->SetCaption("Trace");
    ui::SetAccessibleName(*panel, "History bar");
    EXPECT_EQ(ui::AccessibleName(*panel), "History bar");
    panel->SetCaption("Trace 2");
    EXPECT_EQ(ui::AccessibleName(*panel), "History bar");
    ui::SetAccessibleName(*panel, "");
    EXPECT_EQ(ui::AccessibleName(*panel), "Trace 2");
}

TEST(AccessibleName, GoesWithItsControl) {
    test::HeadlessApp app;
    // A control made later in the same memory starts without a name.
    alignas(ui::TrackBar) unsigned char storage[sizeof(ui::TrackBar)];
    auto* bar = new (storage) ui::TrackBar(nullptr, "Bar1");
    ui::SetAccessibleName(*bar, "Trigger level");
    bar->~TrackBar();
    auto* again = new (storage) ui::TrackBar(nullptr, "Bar2");
    EXPECT_EQ(ui::AccessibleName(*again), "");
    again->~TrackBar();
}

// Every control of the main window, hidden ones too (they show in other
// modes), with the path of parents to it.
void CollectUnnamed(ui::Control* c, const std::string& path, std::vector<std::string>& unnamed) {
    const std::string here = path + "/" + c->Name();
    if (ui::AccessibleName(*c).empty()) unnamed.push_back(here);
    for (ui::Control* child : c->Children()) CollectUnnamed(child, here, unnamed);
}

TEST(MainWindowNames, EveryControlIsNamedByItsCaptionOrWhatItDoes) {
    test::ProgramFixture program;
    program.StartInDemoMode();
    std::vector<std::string> unnamed;
    CollectUnnamed(mainWindow, "", unnamed);
    EXPECT_EQ(unnamed, std::vector<std::string>{});

    const struct {
        ui::Control* control;
        const char* name;
    } cases[] = {
        // Panels and buttons in the "Display" box by their own captions.
        {mainWindow->displayPanel.historyPanel, "History"},
        {mainWindow->displayPanel.persistButton, "Persist"},
        {mainWindow->historyBar, "History bar"},
        {mainWindow->triggerPanel.levelSlider, "Trigger level"},
        {mainWindow->horizontalPositionBar, "Horizontal position"},
        {mainWindow->ch1Panel.positionSlider, "CH1 position"},
        {mainWindow->generatorPanel->sweepStartEntry, "Start Hz"},
        {mainWindow->generatorPanel->amplitudeSlider, "Amplitude"},
        // The recorder window's copy of the generator panel is named alike.
        {RecorderGenCopy().amplitudeSlider, "Amplitude"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.control, nullptr) << c.name;
        EXPECT_EQ(ui::AccessibleName(*c.control), c.name) << c.control->Name();
    }
}

}  // namespace
