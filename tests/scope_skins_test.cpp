// Skins: the chosen item is the one checked, the choice is kept in
// Orvex.ini and the start-up applies it again.
#include <gtest/gtest.h>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "platform/os/ini_file.h"
#include "tests/support/program_fixture.h"

namespace {

void StartDemo(test::ProgramFixture& p, const std::string& menuKeys = {}) {
    // The extra menu keys end up in the [Menu] section because it is written last.
    test::WriteFile(p.home().OrvexIni(), "[Hardware]\r\nDemoMode=1\r\n[Menu]\r\nHWdialog=0\r\n" + menuKeys);
    p.Start();
    // The demo-mode notice is queued before RunStartup so start-up can answer it.
    p.backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.");
    p.RunStartup();
}

// Checked states of the eight skin items in order 1 to 7 and then No Skin, so a selected number n
// is found at index n − 1.
std::vector<bool> Checks() {
    std::vector<bool> c;
    for (ui::MenuItem* m : {mainWindow->darkGraySkinMenuItem, mainWindow->darkBrownSkinMenuItem, mainWindow->deepBlueSkinMenuItem, mainWindow->lightGraySkinMenuItem, mainWindow->grayWhiteSkinMenuItem,
                            mainWindow->grayBlueSkinMenuItem, mainWindow->neutralSkinMenuItem, mainWindow->noSkinMenuItem})
        c.push_back(m->Checked());
    return c;
}

TEST(Skins, KeptSkinIsAppliedAtStartAndItsItemChecked) {
    test::ProgramFixture p;
    StartDemo(p, "Skin=3\r\n");
    // skins records each skin number the backend was asked to apply.
    EXPECT_EQ(p.backend().skins, std::vector<int>{3});
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true, false, false, false, false, false}));
}

TEST(Skins, FirstStartTakesSkinOne) {
    test::ProgramFixture p;
    StartDemo(p);
    // Without a Skin key, start-up applies skin 1.
    EXPECT_EQ(p.backend().skins, std::vector<int>{1});
    EXPECT_TRUE(mainWindow->darkGraySkinMenuItem->Checked());
}

TEST(Skins, EachItemSetsItsNumberAndNoSkinIsTheNativeLook) {
    test::ProgramFixture p;
    StartDemo(p);
    struct Case {
        ui::MenuItem* item;
        int selected;
        int applied;
    };
    // "8: Neutral" is the seventh skin; "No Skin" is 8 and the native look.
    const Case cases[] = {{mainWindow->neutralSkinMenuItem, 7, 7}, {mainWindow->darkBrownSkinMenuItem, 2, 2}, {mainWindow->noSkinMenuItem, 8, 0},
                          {mainWindow->darkGraySkinMenuItem, 1, 1}};
    for (const Case& c : cases) {
        // Cleared each time so only this click's application is compared.
        p.backend().skins.clear();
        c.item->Click();
        EXPECT_EQ(ScopeOptions.SelectedSkin, c.selected);
        EXPECT_EQ(p.backend().skins, std::vector<int>{c.applied});
        std::vector<bool> expected(8, false);
        // No Skin is number 8, so it checks the last entry.
        expected[std::size_t(c.selected - 1)] = true;
        EXPECT_EQ(Checks(), expected) << c.item->Caption();
    }
}

// The first program lives in its own block and ends before the second one starts from a copy of
// its ini file.
TEST(Skins, ChoiceIsWrittenAtCloseAndReappliedOnTheNextStart) {
    std::string kept;
    {
        test::ProgramFixture first;
        StartDemo(first);
        mainWindow->grayBlueSkinMenuItem->Click();
        mainWindow->Close();
        ASSERT_TRUE(ui::App().Terminated());
        // The choice is written on close: Gray blue is 6.
        EXPECT_EQ(os::IniFile(first.home().OrvexIni()).ReadInteger("Menu", "Skin", 0), 6);
        kept = test::ReadFile(first.home().OrvexIni());
    }
    test::ProgramFixture next;
    test::WriteFile(next.home().OrvexIni(), kept);
    next.Start();
    next.backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.");
    next.RunStartup();
    EXPECT_EQ(next.backend().skins, std::vector<int>{6});
    EXPECT_TRUE(mainWindow->grayBlueSkinMenuItem->Checked());
}

TEST(Skins, NumberWithoutAnItemChangesNothing) {
    test::ProgramFixture p;
    StartDemo(p, "Skin=12\r\n");
    // An out-of-range number applies no skin and checks no item, not even the first.
    EXPECT_TRUE(p.backend().skins.empty());
    EXPECT_EQ(Checks(), std::vector<bool>(8, false));
}

TEST(Skins, CaptionsAreTheMenuTexts) {
    test::ProgramFixture p;
    // Captions are checked after Start alone, with no start-up run.
    p.Start();
    EXPECT_EQ(mainWindow->skinsMenu->Caption(), "Skins...");
    EXPECT_EQ(mainWindow->darkGraySkinMenuItem->Caption(), "1: Dark gray ");
    EXPECT_EQ(mainWindow->neutralSkinMenuItem->Caption(), "8: Neutral");
    EXPECT_EQ(mainWindow->noSkinMenuItem->Caption(), "No Skin");
}

}  // namespace
