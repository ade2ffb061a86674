// Enter and Escape on a form: the focused button, the default button and the
// cancel button take them before the form's and the controls' handlers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "tests/support/headless_app.h"

using namespace ui;

namespace {

// An OK/Cancel form with a third button, an edit and a memo; records what
// was pressed and which key handlers saw a key.
class DialogKeysTest : public ::testing::Test {
protected:
    // Edit and Memo sit on the panel, while OK (default), Cancel (cancel) and Help sit on the form
    // itself. Only the form and the edit get key handlers, so a key that ends in the memo records
    // nothing. The form is shown once, after every control and handler is in place.
    DialogKeysTest() : form(nullptr, "Dlg") {
        panel = Add<Panel>("Panel1", &form);
        edit = Add<Edit>("Edit1", panel);
        memo = Add<Memo>("Memo1", panel);
        ok = AddButton("OK", mrOk);
        ok->SetDefault(true);
        cancel = AddButton("Cancel", mrCancel);
        cancel->SetCancel(true);
        help = AddButton("Help", mrNone);
        form.OnKeyDown = [this](Object*, int& key, ShiftState) {
            seen.push_back("form:" + std::to_string(key));
        };
        edit->OnKeyDown = [this](Object*, int& key, ShiftState) {
            seen.push_back("edit:" + std::to_string(key));
        };
        form.Show();
    }

    // Creates the control through the form's Make, then sets the parent that decides where it
    // sits; one test later moves OK onto the panel this way.
    template <class T>
    T* Add(const std::string& name, Control* parent) {
        T* c = form.Make<T>(name);
        c->SetParent(parent);
        return c;
    }

    // Each button records its own name when clicked, so the recorded list shows which button a key
    // pressed. The modal result is what that press leaves on the form for GetModalResult.
    Button* AddButton(const std::string& name, int result) {
        auto* b = Add<Button>(name, &form);
        b->SetModalResult(result);
        b->OnClick = [this, name](Object*) { seen.push_back(name); };
        return b;
    }

    // Hands back what was recorded and leaves the list empty, so each check sees only what the
    // last key did.
    std::vector<std::string> Take() { return std::exchange(seen, {}); }

    // Members are built in declaration order and destroyed in reverse, so the headless app exists
    // before the form is built and outlives it.
    test::HeadlessApp app;
    Form form;
    Panel* panel;
    Edit* edit;
    Memo* memo;
    Button* ok;
    Button* cancel;
    Button* help;
    std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

}  // namespace

TEST_F(DialogKeysTest, EnterAndEscapePressTheRightButton) {
    const std::string enter = std::to_string(vk::Return);
    const std::string esc = std::to_string(vk::Escape);
    // A null focused means no control has focus. want is the exact list of handler and click
    // records, and result is the form's modal result afterwards. Escape goes to Cancel even with
    // OK focused, and 'A' reaches the edit as 65.
    const struct {
        const char* what;
        int key;
        ShiftState shift;
        Control* focused;
        Seen want;
        int result;
    } cases[] = {
        {"Enter on the form itself", vk::Return, 0, nullptr, {"OK"}, mrOk},
        {"Enter in an edit", vk::Return, 0, edit, {"OK"}, mrOk},
        {"Enter on a focused button", vk::Return, 0, help, {"Help"}, mrNone},
        {"Enter on the focused cancel button", vk::Return, 0, cancel, {"Cancel"}, mrCancel},
        {"Enter in a memo stays there", vk::Return, 0, memo, {}, mrNone},
        {"Shift+Enter is no dialog key", vk::Return, ssShift, edit, {"edit:" + enter}, mrNone},
        {"Ctrl+Enter is no dialog key", vk::Return, ssCtrl, nullptr, {"form:" + enter}, mrNone},
        {"Escape in an edit", vk::Escape, 0, edit, {"Cancel"}, mrCancel},
        {"Escape on the focused default button", vk::Escape, 0, ok, {"Cancel"}, mrCancel},
        {"Escape in a memo", vk::Escape, 0, memo, {"Cancel"}, mrCancel},
        {"Another key reaches the edit", 'A', 0, edit, {"edit:65"}, mrNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case; a button press leaves its result set, and a leftover mrOk would
        // fail the next case's mrNone check.
        form.SetModalResult(mrNone);
        form.UserKeyDown(c.key, c.shift, c.focused);
        EXPECT_EQ(Take(), c.want);
        EXPECT_EQ(form.GetModalResult(), c.result);
    }
}

TEST_F(DialogKeysTest, AKeyTakenByAButtonGoesNoFurtherEvenWithKeyPreview) {
    form.SetKeyPreview(true);
    form.UserKeyDown(vk::Return, 0, edit);
    EXPECT_EQ(Take(), Seen{"OK"});
    // Not taken: the form previews it, then the edit gets it.
    form.UserKeyDown(vk::Return, 0, memo);
    EXPECT_EQ(Take(), Seen{"form:" + std::to_string(vk::Return)});
    form.UserKeyDown(vk::Down, 0, edit);
    EXPECT_EQ(Take(), (Seen{"form:40", "edit:40"}));
    // The form's handler can swallow the key before the edit sees it.
    form.OnKeyDown = [](Object*, int& key, ShiftState) { key = 0; };
    form.UserKeyDown(vk::Down, 0, edit);
    // The replacement handler records nothing itself, so the empty list shows that the edit's
    // handler never ran either.
    EXPECT_EQ(Take(), Seen{});
}

TEST_F(DialogKeysTest, OnlyAShownAndEnabledButtonTakesTheKey) {
    // Each change leaves OK unable to take Enter, so Enter falls through to the edit's handler.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"default button disabled", [&] { ok->SetEnabled(false); }},
        {"default button hidden", [&] { ok->SetVisible(false); }},
        {"default button on a hidden panel", [&] { ok->SetParent(panel), panel->SetVisible(false); }},
        {"default button on a disabled panel", [&] { ok->SetParent(panel), panel->SetEnabled(false); }},
        {"no default button", [&] { ok->SetDefault(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        form.UserKeyDown(vk::Return, 0, edit);
        EXPECT_EQ(Take(), Seen{"edit:" + std::to_string(vk::Return)});
        // Undo every change any case made, so that each case starts from the fixture's state.
        ok->SetParent(&form);
        ok->SetDefault(true);
        ok->SetEnabled(true);
        ok->SetVisible(true);
        panel->SetVisible(true);
        panel->SetEnabled(true);
    }
    // A disabled cancel button lets Escape fall through to the edit just as Enter did.
    cancel->SetEnabled(false);
    form.UserKeyDown(vk::Escape, 0, edit);
    EXPECT_EQ(Take(), Seen{"edit:" + std::to_string(vk::Escape)});
}

// OK and Cancel give up their roles first, so the two "Go" records show that both keys went to the
// speed button.
TEST_F(DialogKeysTest, DefaultAndCancelCanBeSpeedButtons) {
    auto* go = Add<SpeedButton>("Go", &form);
    go->OnClick = [this](Object*) { seen.push_back("Go"); };
    ok->SetDefault(false);
    cancel->SetCancel(false);
    go->SetDefault(true);
    go->SetCancel(true);
    form.UserKeyDown(vk::Return, 0, edit);
    form.UserKeyDown(vk::Escape, 0, nullptr);
    EXPECT_EQ(Take(), (Seen{"Go", "Go"}));
}

TEST_F(DialogKeysTest, EnterEndsAModalFormWithTheDefaultButtonsResult) {
    for (const auto& [key, result] : {std::pair{vk::Return, mrOk}, std::pair{vk::Escape, mrCancel}}) {
        // The init-capture copies key because a structured binding cannot be captured by name
        // before C++20. The queued callback receives the form named "Dlg" and sends it the key
        // while ShowModal runs, and ShowModal then returns the pressed button's result.
        app.backend().QueueModal("Dlg", [&, key = key](Form& f) { f.UserKeyDown(key, 0, edit); });
        EXPECT_EQ(form.ShowModal(), result);
        EXPECT_FALSE(form.Visible());
    }
}
