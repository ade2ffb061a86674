// Main and popup menus. Setting Checked from code fires nothing; a checked
// radio item unchecks the other radio items of its group in the same menu.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/component.h"

namespace ui {

class MenuItem : public Component {
public:
    MenuItem(Component* owner, std::string name, MenuItem* parent = nullptr,
             std::string caption = {});

    MenuItem* Parent() const { return parent_; }
    const std::vector<MenuItem*>& Items() const { return items_; }
    int Count() const { return int(items_.size()); }
    MenuItem* Item(int i) const { return items_.at(size_t(i)); }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    bool Checked() const { return checked_; }
    void SetChecked(bool c);
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool r) { radioItem_ = r; }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g) { groupIndex_ = g; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    // Key code | modifier bits (see ShortCut()).
    int ShortCut() const { return shortCut_; }
    void SetShortCut(int s);
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool a) { autoCheck_ = a; }
    bool IsSeparator() const { return caption_ == "-"; }

    NotifyEvent OnClick;
    // What a user's choice of the item does: AutoCheck toggling, then OnClick.
    void Click();

private:
    MenuItem* parent_;
    std::vector<MenuItem*> items_;
    std::string caption_;
    bool checked_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    bool autoCheck_ = false;
    int shortCut_ = 0;
};

// Shortcut value as the class library encodes it: key | scShift | scCtrl | scAlt.
constexpr int scShift = 0x2000;
constexpr int scCtrl = 0x4000;
constexpr int scAlt = 0x8000;
constexpr int ShortCutOf(int key, int mods) { return key | mods; }

// A menu root: the items hang under Root().
class Menu : public Component {
public:
    Menu(Component* owner, std::string name);
    MenuItem* Root() { return root_; }
    // Adds an item under `parent` (the root when null).
    MenuItem* Add(const std::string& name, const std::string& caption, MenuItem* parent = nullptr,
                  NotifyEvent onClick = {});
    // Finds an item of this menu by name.
    MenuItem* Find(const std::string& name) const;
    // Runs the item whose shortcut matches; true when one did.
    bool DispatchShortCut(int shortCut);

private:
    MenuItem* root_;
};

class MainMenu : public Menu {
public:
    using Menu::Menu;
};

class PopupMenu : public Menu {
public:
    using Menu::Menu;
    NotifyEvent OnPopup;
    // Shows the menu at screen position x, y (a test picks with Click()).
    void Popup(int x, int y);
    Point LastPopupPos() const { return lastPos_; }

private:
    Point lastPos_{};
};

}  // namespace ui
