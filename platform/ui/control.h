// Control: a visible component with a parent, bounds, caption, font and
// mouse events. Children are not owned by their parent (the owner form owns
// every component), as in the class library.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/component.h"

namespace ui {

struct Font {
    std::string name = "MS Sans Serif";
    int size = 8;  // points at 96 dpi
    Color color = colors::Black;
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

class Form;
class PopupMenu;

class Control : public Component {
public:
    Control(Component* owner, std::string name);
    ~Control() override;

    Control* Parent() const { return parent_; }
    void SetParent(Control* p);
    const std::vector<Control*>& Children() const { return children_; }
    // The form this control sits on (itself for a form).
    Form* ParentForm();

    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.Width(); }
    int Height() const { return bounds_.Height(); }
    Rect BoundsRect() const { return bounds_; }
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    virtual void SetBounds(int left, int top, int width, int height);
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    // Visible here and in every parent.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& c);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool s);
    // The menu a right click on the control pops up (none when null).
    PopupMenu* GetPopupMenu() const { return popupMenu_; }
    void SetPopupMenu(PopupMenu* m) { popupMenu_ = m; }
    const Font& GetFont() const { return font_; }
    void SetFont(const Font& f);
    Font& FontRef() { return font_; }  // change then call FontChanged()
    void FontChanged() { Changed(Change::Font); }
    Color GetColor() const { return color_; }
    void SetColor(Color c);
    ui::Cursor GetCursor() const { return cursor_; }
    void SetCursor(ui::Cursor c);

    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    MouseEvent OnMouseDown;
    MouseMoveEvent OnMouseMove;
    MouseEvent OnMouseUp;

    // Runs OnClick (what the class library's Click does).
    virtual void Click();
    // Mouse input from the backend or a test, in client coordinates.
    virtual void MouseDown(MouseButton b, ShiftState s, int x, int y);
    virtual void MouseMove(ShiftState s, int x, int y);
    virtual void MouseUp(MouseButton b, ShiftState s, int x, int y);

    // Paints the control at once (used while the program blocks in a long
    // transfer, when the event loop cannot paint).
    void Repaint() { Changed(Change::Repaint); }
    // Gives the control the keyboard focus; its form records it as its
    // active control.
    void SetFocus();

    // Creates native peers for this control and its children.
    void Realize();
    bool Realized() const { return GetPeer() != nullptr; }

private:
    Control* parent_ = nullptr;
    std::vector<Control*> children_;
    Rect bounds_{0, 0, 0, 0};
    bool visible_ = true;
    bool enabled_ = true;
    bool showHint_ = false;
    PopupMenu* popupMenu_ = nullptr;
    std::string caption_;
    std::string hint_;
    Font font_;
    Color color_ = colors::BtnFace;
    ui::Cursor cursor_ = ui::Cursor::Default;
};

}  // namespace ui
