// Form: a top-level window with the class library's show, modal and close
// rules. Forms start hidden; the main form closing ends the program.
#pragma once
#include <functional>
#include <string>

#include "platform/ui/control.h"

namespace ui {

class MainMenu;

enum class BorderStyle { Sizeable, Dialog, Single, None, ToolWindow };

class Form : public Control {
public:
    explicit Form(Component* owner, std::string name = {});
    ~Form() override;

    // Runs OnCreate; called once by Application::CreateForm.
    void DoCreate();

    void SetVisible(bool v) override;
    void Show();
    void Hide();
    // Makes a shown form the active window, with the keyboard focus.
    void SetFocus();
    // How many times SetFocus reached a shown form.
    int FocusRequests() const { return focusRequests_; }
    int ShowModal();
    bool Modal() const { return modal_; }
    int GetModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }
    // Asks OnCloseQuery, then OnClose; hides, frees or ends the program as
    // the resulting action says. A modal form just gets mrCancel.
    void Close();
    // OnCloseQuery alone; true when the form may close.
    bool CloseQuery();

    void SetBounds(int left, int top, int width, int height) override;
    // Bounds read from a settings file: kept to a usable size and moved
    // onto the screens' work areas before they are set (see FitOnScreen).
    void RestoreBounds(int left, int top, int width, int height);

    // A window with no place of its own: each time it is shown it opens
    // centred on `owner`, the window it belongs to (kept on the owner's
    // screen), and the backend keeps it above that window. A place the
    // program gives it later (bounds that move it) is kept instead.
    void SetCentredOn(Form* owner) { centredOn_ = owner; }
    // The window this one belongs to, or nullptr.
    Form* CentredOn() const { return centredOn_; }
    // The place centred on the owner for the current size.
    Rect CentredBounds() const;

    WindowState GetWindowState() const { return windowState_; }
    void SetWindowState(WindowState s);
    FormStyle GetFormStyle() const { return formStyle_; }
    void SetFormStyle(FormStyle s);
    BorderStyle GetBorderStyle() const { return borderStyle_; }
    void SetBorderStyle(BorderStyle s) { borderStyle_ = s; }
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool k) { keyPreview_ = k; }
    MainMenu* Menu() const { return menu_; }
    void SetMenu(MainMenu* m);
    // Bounds kept for the normal state while minimised or maximised.
    Rect NormalBounds() const { return normalBounds_; }

    NotifyEvent OnCreate;
    NotifyEvent OnShow;
    NotifyEvent OnHide;
    NotifyEvent OnResize;
    NotifyEvent OnActivate;
    CloseQueryEvent OnCloseQuery;
    CloseEvent OnClose;
    KeyEvent OnKeyDown;
    KeyEvent OnKeyUp;
    KeyPressEvent OnKeyPress;
    std::function<void(Object*, int id)> OnHotKey;

    // The dialog keys, handled before the key reaches the form's or the
    // focused control's handlers: Enter presses the focused button, or the
    // default button when `focused` is no button (a multi-line edit keeps its
    // Enter); Escape presses the cancel button. Only a button that is shown
    // and enabled takes the key, and only without Shift, Ctrl or Alt. True
    // when a button took the key.
    bool DialogKey(int key, ShiftState shift, Control* focused = nullptr);
    // A key going down while `focused` (nullptr: the form itself) has the
    // focus: the dialog keys first, then the form's OnKeyDown (when it
    // previews keys or has the focus itself), then the focused edit's.
    void UserKeyDown(int key, ShiftState shift, Control* focused = nullptr);

    // Input from the backend or a test.
    void KeyDown(int key, ShiftState shift);
    void KeyUp(int key, ShiftState shift);
    void KeyPress(char key);
    void HotKey(int id);
    // The user resized or moved the window (no peer echo).
    void UserBounds(const Rect& r);

    bool Destroying() const { return destroying_; }
    // The control last given the focus from code (Control::SetFocus).
    Control* ActiveControl() const { return activeControl_; }
    void SetActiveControl(Control* c) { activeControl_ = c; }

private:
    int focusRequests_ = 0;
    bool modal_ = false;
    int modalResult_ = mrNone;
    bool created_ = false;
    bool destroying_ = false;
    WindowState windowState_ = WindowState::Normal;
    FormStyle formStyle_ = FormStyle::Normal;
    BorderStyle borderStyle_ = BorderStyle::Sizeable;
    bool keyPreview_ = false;
    MainMenu* menu_ = nullptr;
    Control* activeControl_ = nullptr;
    Rect normalBounds_{};
    Form* centredOn_ = nullptr;
    bool placed_ = false;  // the program moved the window
    bool centring_ = false;
};

}  // namespace ui
