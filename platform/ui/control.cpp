/*
 * Keeps a tree of controls linked by raw parent and child pointers that no control owns, and
 * reports each real change of state through Changed with its Change kind. Every setter compares
 * before it assigns, so setting an equal value sends no notification. SetParent and the destructor
 * keep both ends of each link in step. Realize asks the backend for native peers down the tree,
 * but only once an application instance exists.
 */
#include "platform/ui/control.h"

#include <algorithm>

#include "platform/ui/accessible_name.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

Control::Control(Component* owner, std::string name) : Component(owner, std::move(name)) {}

// Teardown runs in this order: the peer, the accessible name, the form's active-control pointer,
// then the links from children and from the parent. Afterwards nothing in the tree still points at
// this control.
Control::~Control() {
    ReleasePeer();
    ForgetAccessibleName(this);
    // ParentForm is asked only when there is a parent. Clearing the active control keeps the form
    // from holding a pointer to a control that is gone.
    if (Form* f = parent_ ? ParentForm() : nullptr; f && f->ActiveControl() == this) f->SetActiveControl(nullptr);
    // Children are orphaned, not destroyed, and each becomes the root of its own tree.
    for (Control* c : children_) c->parent_ = nullptr;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
}

void Control::SetParent(Control* p) {
    // Re-parenting to the same parent is a no-op, so the control keeps its place among its
    // siblings.
    if (p == parent_) return;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        // Leaving a parent drops the native peer, which is recreated below only if the new parent
        // is realized.
        ReleasePeer();
        parent_->Changed(Change::Children);
    }
    parent_ = p;
    if (parent_) {
        // The control is appended, so it becomes the last of its new siblings.
        parent_->children_.push_back(this);
        // Realizing after linking lets Realize reach this control's own children as well.
        if (parent_->Realized()) Realize();
        parent_->Changed(Change::Children);
    }
}

void Control::SetFocus() {
    // A form calling this does not record itself as its own active control.
    if (Form* f = ParentForm(); f && f != this) f->SetActiveControl(this);
    Changed(Change::Focus);
}

Form* Control::ParentForm() {
    // Climbs to the root; the result is null when the root is not a Form.
    Control* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<Form*>(c);
}

void Control::SetBounds(int left, int top, int width, int height) {
    // Negative sizes clamp to zero and bounds are kept as edges: SetBounds(10, 20, -5, 30) stores
    // {10, 20, 10, 50}.
    Rect r{left, top, left + std::max(0, width), top + std::max(0, height)};
    // The comparison uses the clamped rectangle, so a second negative width is also a no-op.
    if (r == bounds_) return;
    bounds_ = r;
    Changed(Change::Geometry);
}

void Control::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    Changed(Change::Visible);
}

bool Control::Showing() const {
    // A single hidden ancestor makes the control not showing.
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void Control::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    Changed(Change::Enabled);
}

void Control::SetCaption(const std::string& c) {
    if (c == caption_) return;
    caption_ = c;
    Changed(Change::Caption);
}

void Control::SetHint(const std::string& h) {
    if (h == hint_) return;
    hint_ = h;
    Changed(Change::Hint);
}

void Control::SetShowHint(bool s) {
    if (s == showHint_) return;
    showHint_ = s;
    // The hint text and its flag both report as Change::Hint.
    Changed(Change::Hint);
}

void Control::SetFont(const Font& f) {
    if (f == font_) return;
    font_ = f;
    Changed(Change::Font);
}

void Control::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    Changed(Change::Color);
}

void Control::SetCursor(ui::Cursor c) {
    if (c == cursor_) return;
    cursor_ = c;
    Changed(Change::Cursor);
}

// Each event method only forwards to its handler; with no handler set the event does nothing.
void Control::Click() {
    if (OnClick) OnClick(this);
}

void Control::MouseDown(MouseButton b, ShiftState s, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, b, s, x, y);
}

void Control::MouseMove(ShiftState s, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, s, x, y);
}

void Control::MouseUp(MouseButton b, ShiftState s, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, b, s, x, y);
}

void Control::Realize() {
    // A realized control keeps its peer, but its children are still visited. Without an
    // application instance no peer is made and Realized stays false.
    if (!Realized() && Application::Instance()) SetPeer(App().GetBackend().CreatePeer(*this));
    for (Control* c : children_) c->Realize();
}

}  // namespace ui
