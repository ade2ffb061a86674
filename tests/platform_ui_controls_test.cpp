/*
 * Exercises the shared UI controls under a headless application: speed button groups, check and
 * radio buttons, track bars, edits, combo boxes, radio groups, radio menu items and shortcuts,
 * form closing and modal loops, and string grid cells and rows. The ControlsTest fixture builds a
 * form with two panels, and Add() makes controls on either panel whose handlers log "name:event"
 * strings. Take() drains that log, so each test calls it after setup and then compares only the
 * events fired since. The FormClose and FormModal tests build their own headless app and forms
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"
#include "tests/support/headless_app.h"

using namespace ui;

namespace {

// A form with two panels; records every event fired by the controls made
// through Add() as "name:event".
class ControlsTest : public ::testing::Test {
protected:
    // Members are initialized in declaration order, so app exists before form is constructed here
    // and is destroyed after it. The two panels give each test a second parent to prove that
    // grouping rules stay within one parent.
    ControlsTest() : form(nullptr, "Form1") {
        panelA = form.Make<Panel>("PanelA");
        panelA->SetParent(&form);
        panelB = form.Make<Panel>("PanelB");
        panelB->SetParent(&form);
    }

    // Creates a control through the form, places it on the given panel and wires its handlers to
    // the shared log. The name is captured by value so the lambdas stay valid after the caller's
    // string is gone.
    template <class T>
    T* Add(const std::string& name, Control* parent) {
        T* c = form.Make<T>(name);
        c->SetParent(parent);
        c->OnClick = [this, name](Object*) { events.push_back(name + ":click"); };
        // Only control types that have an OnChange member get the change handler; for the others
        // this branch is discarded at compile time and only clicks are logged.
        if constexpr (requires { c->OnChange; })
            c->OnChange = [this, name](Object*) { events.push_back(name + ":change"); };
        return c;
    }

    // std::exchange hands back everything recorded so far and leaves the log empty, so consecutive
    // Take() calls never see the same event twice.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    test::HeadlessApp app;
    Form form;
    Panel* panelA;
    Panel* panelB;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

}  // namespace

// ---- speed buttons ----------------------------------------------------------

TEST_F(ControlsTest, SpeedButtonClickPutsDownAndRaisesGroupMatesOnTheSameParentOnly) {
    auto* a1 = Add<SpeedButton>("a1", panelA);
    auto* a2 = Add<SpeedButton>("a2", panelA);
    auto* a3 = Add<SpeedButton>("a3", panelA);  // another group
    auto* b1 = Add<SpeedButton>("b1", panelB);  // same group index, other parent
    // a1, a2 and b1 share group 1, but b1 sits on panelB, so it must not react to the panelA
    // buttons.
    for (auto* b : {a1, a2, b1}) b->SetGroupIndex(1);
    a3->SetGroupIndex(2);
    a3->SetDown(true);
    b1->SetDown(true);
    // Clears anything setup recorded, so the checks below see only user clicks.
    Take();

    a1->UserClick();
    EXPECT_TRUE(a1->Down());
    EXPECT_EQ(Take(), (Events{"a1:click"}));
    // a2 going down raises a1, its mate on the same parent. a3 is in group 2 and b1 is on another
    // parent, so both stay down.
    a2->UserClick();
    EXPECT_TRUE(a2->Down());
    EXPECT_FALSE(a1->Down());
    EXPECT_TRUE(a3->Down());
    EXPECT_TRUE(b1->Down());
    EXPECT_EQ(Take(), (Events{"a2:click"}));
    // Clicking the down button of a group that may not be all up keeps it
    // down and still fires.
    a2->UserClick();
    EXPECT_TRUE(a2->Down());
    EXPECT_EQ(Take(), (Events{"a2:click"}));
}

TEST_F(ControlsTest, SpeedButtonSetDownFromCodeFiresNothingAndRaisesMates) {
    auto* a1 = Add<SpeedButton>("a1", panelA);
    auto* a2 = Add<SpeedButton>("a2", panelA);
    auto* plain = Add<SpeedButton>("plain", panelA);  // group 0 never stays down
    a1->SetGroupIndex(5);
    a2->SetGroupIndex(5);
    a1->SetDown(true);
    // Two buttons of group 5 cannot both be down: the second SetDown(true) raises a1.
    a2->SetDown(true);
    EXPECT_FALSE(a1->Down());
    EXPECT_TRUE(a2->Down());
    // Without AllowAllUp a down button only rises when a mate goes down.
    a2->SetDown(false);
    EXPECT_TRUE(a2->Down());
    // Group index 0 means no group, so the button springs back both from code and after a click,
    // yet the click still fires.
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
    plain->UserClick();
    EXPECT_FALSE(plain->Down());
    EXPECT_EQ(Take(), (Events{"plain:click"}));
}

TEST_F(ControlsTest, SpeedButtonAllowAllUpLetsAClickRaiseIt) {
    auto* run = Add<SpeedButton>("run", panelA);
    run->SetGroupIndex(11);
    run->SetAllowAllUp(true);
    // With AllowAllUp a click toggles: the first puts the button down, the second raises it, and
    // each fires.
    run->UserClick();
    EXPECT_TRUE(run->Down());
    run->UserClick();
    EXPECT_FALSE(run->Down());
    EXPECT_EQ(Take(), (Events{"run:click", "run:click"}));
    // SetDown from code fires nothing even here, and with AllowAllUp SetDown(false) does raise the
    // button.
    run->SetDown(true);
    run->SetDown(false);
    EXPECT_FALSE(run->Down());
    EXPECT_TRUE(Take().empty());
    // A disabled button ignores clicks.
    run->SetEnabled(false);
    run->UserClick();
    EXPECT_FALSE(run->Down());
    EXPECT_TRUE(Take().empty());
}

// ---- check boxes and radio buttons ----------------------------------------

TEST_F(ControlsTest, CheckBoxFiresOnClickOnlyWhenCheckedChanges) {
    auto* cb = Add<CheckBox>("cb", panelA);
    // The box starts unchecked, so this is no change and stays silent.
    cb->SetChecked(false);
    EXPECT_TRUE(Take().empty());
    cb->SetChecked(true);
    cb->SetChecked(true);
    EXPECT_EQ(Take(), (Events{"cb:click"}));
    // A user click toggles checked to unchecked and fires once.
    cb->UserClick();
    EXPECT_FALSE(cb->Checked());
    EXPECT_EQ(Take(), (Events{"cb:click"}));
}

TEST_F(ControlsTest, RadioButtonCheckedUnchecksSiblingsAndFires) {
    auto* r1 = Add<RadioButton>("r1", panelA);
    auto* r2 = Add<RadioButton>("r2", panelA);
    auto* other = Add<RadioButton>("other", panelB);
    // Unlike SetDown on a speed button, SetChecked(true) from code fires OnClick. other is on
    // panelB and forms its own group.
    other->SetChecked(true);
    r1->SetChecked(true);
    EXPECT_EQ(Take(), (Events{"other:click", "r1:click"}));
    r2->SetChecked(true);
    EXPECT_FALSE(r1->Checked());
    EXPECT_TRUE(r2->Checked());
    EXPECT_TRUE(other->Checked());  // another parent
    EXPECT_EQ(Take(), (Events{"r2:click"}));
    r2->SetChecked(false);  // unchecking fires nothing
    EXPECT_FALSE(r2->Checked());
    r2->SetChecked(false);
    EXPECT_TRUE(Take().empty());
    r1->UserClick();
    r1->UserClick();  // already checked: no event
    EXPECT_EQ(Take(), (Events{"r1:click"}));
}

// ---- track bars, edits, lists ----------------------------------------------

TEST_F(ControlsTest, TrackBarClampsAndFiresOnChangeOnlyOnChange) {
    // Track bars start with range 0..10 and position 0, so setting 0 changes nothing.
    auto* tb = Add<TrackBar>("tb", panelA);  // range 0..10, position 0
    tb->SetPosition(0);
    EXPECT_TRUE(Take().empty());
    // 25 is clamped to the maximum 10, a change from 0, so one event fires.
    tb->SetPosition(25);
    EXPECT_EQ(tb->Position(), 10);
    EXPECT_EQ(Take(), (Events{"tb:change"}));
    tb->SetPosition(12);  // clamps to the same position: nothing
    EXPECT_TRUE(Take().empty());
    tb->SetPosition(-3);
    EXPECT_EQ(tb->Position(), 0);
    EXPECT_EQ(Take(), (Events{"tb:change"}));

    tb->SetPosition(8);
    Take();
    tb->SetMax(5);  // the range moves under the position
    EXPECT_EQ(tb->Position(), 5);
    EXPECT_EQ(Take(), (Events{"tb:change"}));
    // Position 5 lies below the new minimum 20, so it moves to 20 and fires once.
    tb->SetRange(20, 30);
    EXPECT_EQ(tb->Position(), 20);
    EXPECT_EQ(tb->Min(), 20);
    EXPECT_EQ(Take(), (Events{"tb:change"}));
    tb->SetRange(0, 100);  // position still inside: nothing
    EXPECT_EQ(tb->Position(), 20);
    EXPECT_TRUE(Take().empty());
    tb->SetRange(50, 40);  // max below min becomes min
    EXPECT_EQ(tb->Max(), 50);
    EXPECT_EQ(tb->Position(), 50);
}

TEST_F(ControlsTest, EditFiresOnChangeWhenTextChangesAndMaxLengthLimitsTypingOnly) {
    auto* ed = Add<Edit>("ed", panelA);
    // Setting the same text twice fires only for the first call.
    ed->SetText("12");
    ed->SetText("12");
    EXPECT_EQ(Take(), (Events{"ed:change"}));
    ed->SetMaxLength(3);
    ed->SetText("12345");  // text from code is kept whole
    EXPECT_EQ(ed->Text(), "12345");
    // From "1", the keys '2' and '3' give "123", '4' would exceed 3 and is dropped silently, and
    // backspace gives "12": three change events.
    ed->SetText("1");
    Take();
    ed->UserKeyPress('2');
    ed->UserKeyPress('3');
    ed->UserKeyPress('4');  // beyond MaxLength: refused
    EXPECT_EQ(ed->Text(), "123");
    ed->UserKeyPress('\b');
    EXPECT_EQ(ed->Text(), "12");
    EXPECT_EQ(Take(), (Events{"ed:change", "ed:change", "ed:change"}));
    // OnKeyPress may swallow a key.
    ed->OnKeyPress = [](Object*, char& k) {
        if (k == 'x') k = 0;
    };
    ed->UserKeyPress('x');
    EXPECT_EQ(ed->Text(), "12");
}

TEST_F(ControlsTest, ComboBoxItemIndexFromCodeIsSilentAndAUserChoiceFires) {
    auto* cb = Add<ComboBox>("cb", panelA);
    // SetItemIndex also sets Text to the chosen item, without firing.
    cb->SetItems({"1x", "10x", "100x"});
    cb->SetItemIndex(1);
    EXPECT_EQ(cb->Text(), "10x");
    EXPECT_TRUE(Take().empty());

    cb->UserSelect(2);  // no OnSelect handler: OnChange stands in for it
    EXPECT_EQ(cb->ItemIndex(), 2);
    EXPECT_EQ(Take(), (Events{"cb:click", "cb:change"}));
    cb->OnSelect = [this](Object*) { events.push_back("cb:select"); };
    cb->UserSelect(0);
    EXPECT_EQ(cb->Text(), "1x");
    // Once OnSelect is set, it replaces OnChange after the click.
    EXPECT_EQ(Take(), (Events{"cb:click", "cb:select"}));

    cb->SetItemIndex(7);  // out of range: nothing selected
    EXPECT_EQ(cb->ItemIndex(), -1);
    // Text equal to an item selects that item's index, and setting it from code fires nothing.
    cb->SetText("100x");
    EXPECT_EQ(cb->ItemIndex(), 2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ControlsTest, RadioGroupItemIndexFiresOnClickWhenItChanges) {
    auto* rg = Add<RadioGroup>("rg", panelA);
    rg->SetItems({"Sine", "Square", "Triangle"});
    // Only real index changes fire: 1 (from none) and then -1 (from 1); the repeated 1 is silent.
    rg->SetItemIndex(1);
    rg->SetItemIndex(1);
    rg->SetItemIndex(9);  // out of range: none
    EXPECT_EQ(rg->ItemIndex(), -1);
    EXPECT_EQ(Take(), (Events{"rg:click", "rg:click"}));
}

// ---- menus -------------------------------------------------------------------

TEST_F(ControlsTest, RadioMenuItemsOfAGroupUncheckEachOther) {
    auto* menu = form.Make<MainMenu>("mainMenu");
    MenuItem* view = menu->Add("viewMenu", "View");
    // Items are added under the View item; the name is the first argument and the caption the
    // second.
    MenuItem* a = menu->Add("ModeA", "A", view);
    MenuItem* b = menu->Add("ModeB", "B", view);
    MenuItem* c = menu->Add("ModeC", "C", view);
    MenuItem* other = menu->Add("Other", "Other", view);  // group 2
    for (MenuItem* m : {a, b, c, other}) {
        m->SetRadioItem(true);
        m->SetGroupIndex(1);
    }
    other->SetGroupIndex(2);
    // other is in group 2, so checking a and then b never unchecks it.
    other->SetChecked(true);
    a->SetChecked(true);
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(other->Checked());

    int clicks = 0;
    c->OnClick = [&](Object*) { ++clicks; };
    c->SetChecked(true);  // from code: no event
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->Checked());
    // A chosen auto-check radio item checks itself, then runs OnClick.
    a->SetAutoCheck(true);
    a->OnClick = [&](Object*) {
        ++clicks;
        EXPECT_TRUE(a->Checked());
    };
    // Click() checks a, which unchecks c, and the handler asserts that a is already checked when
    // it runs.
    a->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(c->Checked());
    // Find matches the name "ModeB" despite the different letter case.
    EXPECT_EQ(menu->Find("modeb"), b);

    // Shortcuts reach enabled items only.
    c->SetShortCut(ShortCutOf('C', scCtrl));
    // The shortcut runs c's OnClick, raising clicks from 1 to 2, and the dispatch reports that it
    // was handled.
    EXPECT_TRUE(menu->DispatchShortCut(ShortCutOf('C', scCtrl)));
    EXPECT_EQ(clicks, 2);
    c->SetEnabled(false);
    // A disabled item neither takes the shortcut nor runs its handler, so the call returns false.
    EXPECT_FALSE(menu->DispatchShortCut(ShortCutOf('C', scCtrl)));
    EXPECT_EQ(clicks, 2);
}

// ---- forms ------------------------------------------------------------------

TEST(FormClose, CloseQueryAndCloseActionDecideWhatHappens) {
    test::HeadlessApp app;
    Form* main = nullptr;
    Form* second = nullptr;
    // CreateForm fills in the pointer, and the first form created becomes the main form.
    app.app().CreateForm(main);
    app.app().CreateForm(second);
    ASSERT_EQ(app.app().MainForm(), main);
    second->Show();

    bool allow = false;
    CloseAction action = CloseAction::Hide;
    int closes = 0;
    second->OnCloseQuery = [&](Object*, bool& can) { can = allow; };
    second->OnClose = [&](Object*, CloseAction& a) {
        ++closes;
        a = action;
    };
    second->Close();  // refused: OnClose never runs
    EXPECT_TRUE(second->Visible());
    EXPECT_EQ(closes, 0);
    allow = true;
    // Close is allowed, so OnClose runs, but the None action leaves the form shown.
    action = CloseAction::None;
    second->Close();
    EXPECT_TRUE(second->Visible());
    EXPECT_EQ(closes, 1);
    action = CloseAction::Minimize;
    second->Close();
    EXPECT_EQ(second->GetWindowState(), WindowState::Minimized);
    action = CloseAction::Hide;
    // Hiding a form that is not the main form does not end the program.
    second->Close();
    EXPECT_FALSE(second->Visible());
    EXPECT_FALSE(app.app().Terminated());
}

TEST(FormClose, ClosingTheMainFormEndsTheProgramUnlessRefused) {
    test::HeadlessApp app;
    Form* main = nullptr;
    app.app().CreateForm(main);
    main->Show();
    bool allow = false;
    main->OnCloseQuery = [&](Object*, bool& can) { can = allow; };
    // A refused close of the main form leaves the program running and the form shown.
    main->Close();
    EXPECT_FALSE(app.app().Terminated());
    EXPECT_TRUE(main->Visible());
    allow = true;
    // With the close allowed and the Free action, closing the main form terminates the program and
    // hides the form.
    main->OnClose = [](Object*, CloseAction& a) { a = CloseAction::Free; };
    main->Close();
    EXPECT_TRUE(app.app().Terminated());
    EXPECT_FALSE(main->Visible());
}

TEST(FormModal, ShowModalRunsTheQueuedScriptAndReturnsItsResult) {
    test::HeadlessApp app;
    Form dlg(nullptr, "Dialog1");
    auto* ok = dlg.Make<Button>("OKBtn");
    ok->SetParent(&dlg);
    ok->SetModalResult(mrOk);
    int shows = 0;
    dlg.OnShow = [&](Object*) { ++shows; };
    // The queued script runs while ShowModal is inside its loop for the form named "Dialog1".
    // Clicking OKBtn, whose modal result is mrOk, ends the loop.
    app.backend().QueueModal("Dialog1", [&](Form& f) {
        EXPECT_TRUE(f.Modal());
        EXPECT_TRUE(f.Visible());
        static_cast<Button*>(f.FindComponent("OKBtn"))->UserClick();
    });
    // After ShowModal returns, OnShow has run once, the form is hidden and no longer modal, and
    // the backend has recorded one modal showing.
    EXPECT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(dlg.Visible());
    EXPECT_FALSE(dlg.Modal());
    EXPECT_EQ(app.backend().modalShown, (std::vector<std::string>{"Dialog1"}));

    // Close() on a modal form answers mrCancel.
    app.backend().QueueModal("Dialog1", [](Form& f) { f.Close(); });
    EXPECT_EQ(dlg.ShowModal(), mrCancel);
    // Both queued scripts have been consumed by the two ShowModal calls.
    EXPECT_TRUE(app.backend().AllAnswersUsed());
}

TEST(FormModal, RefusedCloseKeepsTheModalLoopRunning) {
    test::HeadlessApp app;
    Form dlg(nullptr, "Dialog1");
    int queries = 0;
    // The first query sees 1 > 1 and refuses; the second sees 2 > 1 and allows.
    dlg.OnCloseQuery = [&](Object*, bool& can) { can = ++queries > 1; };
    // The first close is refused; a timer presses OK again 100 ms later.
    Timer again(nullptr, "again");
    again.SetInterval(100);
    // The timer turns itself off on its first tick, so it sets mrYes only once.
    again.OnTimer = [&](Object*) {
        again.SetEnabled(false);
        dlg.SetModalResult(mrYes);
    };
    app.backend().QueueModal("Dialog1", [](Form& f) { f.SetModalResult(mrOk); });
    const auto start = app.Now();
    EXPECT_EQ(dlg.ShowModal(), mrYes);
    EXPECT_EQ(queries, 2);
    // The loop kept running until the timer tick, exactly 100 of the app's clock units after
    // start.
    EXPECT_EQ(app.Now() - start, 100);
}

TEST(FormModal, EndingTheProgramClosesAModalFormThatRefuses) {
    test::HeadlessApp app;
    Form dlg(nullptr, "Dialog1");
    dlg.OnCloseQuery = [](Object*, bool& can) { can = false; };
    // Terminate() makes the close go through although OnCloseQuery always refuses, and ShowModal
    // still returns mrOk.
    app.backend().QueueModal("Dialog1", [](Form& f) {
        App().Terminate();
        f.SetModalResult(mrOk);
    });
    EXPECT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_FALSE(dlg.Visible());
}

// ---- string grid --------------------------------------------------------------

// A cell set to the text it holds tells nobody (a table refilled for every
// record mostly with what it shows); a new text, or a cell emptied, does.
TEST_F(ControlsTest, StringGridTellsOnlyCellsWhoseTextChanges) {
    auto* grid = Add<StringGrid>("Grid1", panelA);
    // A 2 by 2 table, so cell (1,1) exists and (5,5) does not.
    grid->SetColCount(2);
    grid->SetRowCount(2);
    std::vector<Change> told;
    grid->SetChangeWatcher([&](Change c) { told.push_back(c); });
    grid->SetCell(1, 1, "1.00V");
    grid->SetCell(1, 1, "1.00V");
    EXPECT_EQ(told.size(), 1u);
    // "1.01V" is a new text and "" empties the cell, so each tells once; the repeated "" does not,
    // which brings the count to 3.
    grid->SetCell(1, 1, "1.01V");
    grid->SetCell(1, 1, "");
    grid->SetCell(1, 1, "");
    EXPECT_EQ(told.size(), 3u);
    EXPECT_EQ(grid->Cell(1, 1), "");
    // A cell outside the table is ignored without telling.
    grid->SetCell(5, 5, "out of the table");
    EXPECT_EQ(told.size(), 3u);
}

// The selected row: none at first, a row outside the table is refused, and
// a table cut shorter keeps a selected row inside it.
TEST_F(ControlsTest, StringGridSelectsOneRowInsideTheTable) {
    auto* grid = Add<StringGrid>("Grid1", panelA);
    grid->SetRowCount(10);
    EXPECT_EQ(grid->Row(), -1);
    std::vector<Change> told;
    grid->SetChangeWatcher([&](Change c) { told.push_back(c); });
    grid->SetRow(7);
    EXPECT_EQ(grid->Row(), 7);
    EXPECT_EQ(told.size(), 1u);
    // Each of these lies outside rows 0..9; note that -1 cannot clear a selection once a row is
    // selected.
    for (int outside : {-1, 10, 25}) {
        grid->SetRow(outside);
        EXPECT_EQ(grid->Row(), 7) << outside;
    }
    // Selecting the row that is already selected tells nothing.
    grid->SetRow(7);
    EXPECT_EQ(told.size(), 1u);
    // Row 7 no longer exists in a table of 4 rows, so the selection moves to the last row, 4 - 1 =
    // 3.
    grid->SetRowCount(4);
    EXPECT_EQ(grid->Row(), 3);
}
