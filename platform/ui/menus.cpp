/*
 * Builds menu item trees and dispatches clicks and shortcuts through them. An item appends itself
 * to its parent at construction, so children keep the order in which they were made. Each setter
 * reports a real change through Changed, tagged with what kind of change it was. A Menu owns a
 * parentless root item. Find and DispatchShortCut walk the tree depth first and take the first
 * match.
 */
#include "platform/ui/menus.h"

#include <functional>

#include "platform/ui/application.h"
#include "platform/ui/strings.h"

namespace ui {

MenuItem::MenuItem(Component* owner, std::string name, MenuItem* parent, std::string caption)
    : Component(owner, std::move(name)), parent_(parent), caption_(std::move(caption)) {
    if (parent_) {
        // Appending here and flagging Children lets whoever shows the parent rebuild its list.
        parent_->items_.push_back(this);
        parent_->Changed(Change::Children);
    }
}

void MenuItem::SetCaption(const std::string& c) {
    if (c == caption_) return;
    caption_ = c;
    Changed(Change::Caption);
}

void MenuItem::SetChecked(bool c) {
    if (c == checked_) return;
    checked_ = c;
    // Radio siblings are cleared directly, each reporting its own State change, rather than
    // through SetChecked.
    if (c && radioItem_ && parent_) {
        for (MenuItem* s : parent_->items_)
            if (s != this && s->radioItem_ && s->groupIndex_ == groupIndex_ && s->checked_) {
                s->checked_ = false;
                s->Changed(Change::State);
            }
    }
    Changed(Change::State);
}

void MenuItem::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    Changed(Change::Enabled);
}

void MenuItem::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    Changed(Change::Visible);
}

void MenuItem::SetShortCut(int s) {
    // Unlike the other setters, this one reports a change even when the value is the same.
    shortCut_ = s;
    Changed(Change::Other);
}

void MenuItem::Click() {
    if (!enabled_) return;
    // A radio item is always checked by a click, while another item toggles. OnClick runs
    // afterwards and so sees the new state.
    if (autoCheck_) SetChecked(radioItem_ ? true : !checked_);
    if (OnClick) OnClick(this);
}

Menu::Menu(Component* owner, std::string name) : Component(owner, std::move(name)) {
    root_ = Component::Make<MenuItem>(Name() + "_root", nullptr);
}

MenuItem* Menu::Add(const std::string& name, const std::string& caption, MenuItem* parent,
                    NotifyEvent onClick) {
    // Items belong to the menu's owner when it has one, otherwise to the menu itself.
    Component* owner = Owner() ? Owner() : this;
    MenuItem* it = owner->Make<MenuItem>(name, parent ? parent : root_, caption);
    it->OnClick = std::move(onClick);
    return it;
}

MenuItem* Menu::Find(const std::string& name) const {
    // A child is tested before its own children and they before its later siblings; the root
    // itself never matches.
    std::function<MenuItem*(MenuItem*)> walk = [&](MenuItem* m) -> MenuItem* {
        for (MenuItem* c : m->Items()) {
            if (SameText(c->Name(), name)) return c;
            if (MenuItem* r = walk(c)) return r;
        }
        return nullptr;
    };
    return walk(root_);
}

bool Menu::DispatchShortCut(int shortCut) {
    std::function<MenuItem*(MenuItem*)> walk = [&](MenuItem* m) -> MenuItem* {
        for (MenuItem* c : m->Items()) {
            // A disabled or hidden item is skipped, but its children are still searched.
            if (c->ShortCut() == shortCut && c->Enabled() && c->Visible()) return c;
            if (MenuItem* r = walk(c)) return r;
        }
        return nullptr;
    };
    if (MenuItem* it = walk(root_)) {
        it->Click();
        return true;
    }
    return false;
}

void PopupMenu::Popup(int x, int y) {
    lastPos_ = {x, y};
    // OnPopup runs before the peer is made and the Visible change is reported, so it can still
    // adjust the items.
    if (OnPopup) OnPopup(this);
    // The native menu is made when the menu is first shown.
    if (!GetPeer() && Application::Instance()) SetPeer(App().GetBackend().CreatePeer(*this));
    Changed(Change::Visible);
}

}  // namespace ui
