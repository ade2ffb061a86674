/*
 * Adds top-level window behaviour to Control: showing with optional centring on another form, a
 * modal loop, closing through OnCloseQuery and OnClose, and dialog keys. placed_ marks bounds the
 * program chose, centring_ keeps the centring move out of that flag, and normalBounds_ holds the
 * last bounds taken in Normal state. ShowModal runs HandleMessage until modalResult_ is set, as
 * Close does, or until the application ends.
 */
#include "platform/ui/form.h"

#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/stdctrls.h"

namespace ui {

Form::Form(Component* owner, std::string name) : Control(owner, std::move(name)) {
    // Forms start hidden; the Control version only sets the flag.
    Control::SetVisible(false);
    // The position 0,0 matches the initial bounds, so this default size does not set placed_.
    SetBounds(0, 0, 320, 240);
}

Form::~Form() { destroying_ = true; }

void Form::DoCreate() {
    if (created_) return;
    created_ = true;
    if (OnCreate) OnCreate(this);
}

void Form::SetVisible(bool v) {
    if (v == Visible()) return;
    if (v) {
        // Centring applies only while the program has not placed the form itself, the form is not
        // centred on itself, and the window state is Normal.
        if (centredOn_ && centredOn_ != this && !placed_ && windowState_ == WindowState::Normal) {
            const Rect r = CentredBounds();
            // centring_ keeps this move from setting placed_, so the form is centred again on a
            // later show.
            centring_ = true;
            SetBounds(r.left, r.top, r.Width(), r.Height());
            centring_ = false;
        }
        // Peers are created before the form is marked visible.
        Realize();
        Control::SetVisible(true);
        if (OnShow) OnShow(this);
    } else {
        if (OnHide) OnHide(this);
        Control::SetVisible(false);
    }
}

void Form::Show() { SetVisible(true); }
void Form::Hide() { SetVisible(false); }

void Form::SetFocus() {
    // A hidden form ignores the request; each accepted request increments focusRequests_.
    if (!Visible()) return;
    ++focusRequests_;
    Changed(Change::Focus);
}

int Form::ShowModal() {
    modal_ = true;
    modalResult_ = mrNone;
    Show();
    Backend& be = App().GetBackend();
    be.BeginModal(*this);
    App().EnterModalLoop();
    // The program ends (or was asked to by a signal): the form closes as
    // cancelled, and a refusal cannot keep it open.
    auto ending = [] { return App().Terminated() || App().TerminationRequested(); };
    for (;;) {
        while (modalResult_ == mrNone && !ending()) App().HandleMessage();
        // An ending program with no result set reads as cancelled.
        if (ending() && modalResult_ == mrNone) modalResult_ = mrCancel;
        // Closing a modal form asks the form as a normal close would.
        if (!CloseQuery() && !ending()) {
            modalResult_ = mrNone;
            continue;
        }
        CloseAction action = CloseAction::Hide;
        if (OnClose) OnClose(this, action);
        if (action == CloseAction::None && !ending()) {
            modalResult_ = mrNone;
            continue;
        }
        break;
    }
    // Leaves in the reverse order of entry, then hides, so OnHide runs after the loop is over.
    App().LeaveModalLoop();
    be.EndModal(*this);
    Hide();
    modal_ = false;
    return modalResult_;
}

bool Form::CloseQuery() {
    bool can = true;
    if (OnCloseQuery) OnCloseQuery(this, can);
    return can;
}

void Form::Close() {
    // For a modal form Close only sets the result; ShowModal does the asking and the closing.
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    // Checked before OnClose runs, so the handler cannot alter this decision.
    const bool isMain = Application::Instance() && App().MainForm() == this;
    CloseAction action = CloseAction::Hide;
    if (OnClose) OnClose(this, action);
    if (action == CloseAction::None) return;
    // Closing the main form ends the program whatever action was chosen, unless it was None.
    if (isMain) {
        Hide();
        App().Terminate();
    } else if (action == CloseAction::Minimize) {
        SetWindowState(WindowState::Minimized);
    } else {
        // A freed form stays allocated until the program ends (nothing here
        // destroys windows while handlers may still refer to them).
        Hide();
    }
}

Rect Form::CentredBounds() const {
    const Form& o = *centredOn_;
    // For example, an owner at 100,100 of size 400x300 and a form of size 200x100 give 200,200.
    const int left = o.Left() + (o.Width() - Width()) / 2;
    const int top = o.Top() + (o.Height() - Height()) / 2;
    std::vector<Rect> areas;
    if (Application::Instance()) areas = App().GetBackend().WorkAreas();
    // The owner's screen: the area holding its centre, else the one the
    // centred window overlaps most.
    const Point centre{o.Left() + o.Width() / 2, o.Top() + o.Height() / 2};
    // When the owner's centre lies in a work area, only that area is passed on; otherwise every
    // area is.
    for (const Rect& a : areas)
        if (centre.x >= a.left && centre.x < a.right && centre.y >= a.top && centre.y < a.bottom) {
            areas = {a};
            break;
        }
    return FitOnScreen(left, top, Width(), Height(), Width(), Height(), areas);
}

void Form::SetBounds(int left, int top, int width, int height) {
    const Rect before = BoundsRect();
    // Any move made outside centring marks the position as the program's own.
    if (!centring_ && (left != before.left || top != before.top)) placed_ = true;
    Control::SetBounds(left, top, width, height);
    // Bounds set while maximized or minimized leave the Normal-state bounds alone.
    if (windowState_ == WindowState::Normal) normalBounds_ = BoundsRect();
    // OnResize fires only when the size changes, not on a pure move.
    if (before.Width() != Width() || before.Height() != Height())
        if (OnResize) OnResize(this);
}

void Form::RestoreBounds(int left, int top, int width, int height) {
    std::vector<Rect> areas;
    if (Application::Instance()) areas = App().GetBackend().WorkAreas();
    // Restored bounds go through FitOnScreen against the current work areas before they are
    // applied.
    const Rect r = FitOnScreen(left, top, width, height, Width(), Height(), areas);
    SetBounds(r.left, r.top, r.Width(), r.Height());
}

void Form::UserBounds(const Rect& r) {
    // The window manager's echo of a centred window (or a move by the user)
    // does not make the place the program's own.
    const bool keep = placed_;
    SetBounds(r.left, r.top, r.Width(), r.Height());
    // The echo sets the bounds but leaves placed_ as it was.
    placed_ = keep;
}

void Form::SetWindowState(WindowState s) {
    if (s == windowState_) return;
    windowState_ = s;
    Changed(Change::State);
}

void Form::SetFormStyle(FormStyle s) {
    if (s == formStyle_) return;
    formStyle_ = s;
    Changed(Change::Other);
}

void Form::SetMenu(MainMenu* m) {
    menu_ = m;
    Changed(Change::Children);
}

namespace {

// Shown and enabled, with every parent: a button the user can press.
bool CanPress(const Control& c) {
    // Walks to the root, so a button on a hidden or disabled panel cannot be pressed.
    for (const Control* p = &c; p; p = p->Parent())
        if (!p->Visible() || !p->Enabled()) return false;
    return true;
}

// Search is depth-first in child order, and the first pressable button with the flag wins.
PushButton* FindButton(const Control& c, bool (PushButton::*flag)() const) {
    for (Control* child : c.Children()) {
        if (auto* b = dynamic_cast<PushButton*>(child); b && (b->*flag)() && CanPress(*b)) return b;
        if (PushButton* b = FindButton(*child, flag)) return b;
    }
    return nullptr;
}

}  // namespace

bool Form::DialogKey(int key, ShiftState shift, Control* focused) {
    // Any modifier leaves the key to the normal path.
    if (shift & (ssShift | ssCtrl | ssAlt)) return false;
    PushButton* target = nullptr;
    if (key == vk::Return) {
        // Return in a Memo stays a line break and does not press the default button.
        if (dynamic_cast<Memo*>(focused)) return false;
        // Return on a focused button presses that button instead of the default one.
        if (auto* b = dynamic_cast<PushButton*>(focused); b && CanPress(*b))
            target = b;
        else
            target = FindButton(*this, &PushButton::Default);
    } else if (key == vk::Escape) {
        target = FindButton(*this, &PushButton::Cancel);
    }
    if (!target) return false;
    target->UserClick();
    return true;
}

void Form::UserKeyDown(int key, ShiftState shift, Control* focused) {
    if (DialogKey(key, shift, focused)) return;
    // The form's handler may swallow the key by zeroing it.
    if ((keyPreview_ || !focused || focused == this) && OnKeyDown) OnKeyDown(this, key, shift);
    // Only an Edit receives the key after the form; other focused controls get nothing here.
    if (key == 0) return;
    if (auto* e = dynamic_cast<Edit*>(focused)) e->UserKeyDown(key, shift);
}

void Form::KeyDown(int key, ShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void Form::KeyUp(int key, ShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void Form::KeyPress(char key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void Form::HotKey(int id) {
    if (OnHotKey) OnHotKey(this, id);
}

}  // namespace ui
