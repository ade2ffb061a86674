// Shared pieces of the Qt backend: conversions between the window layer's
// values and Qt's, and the base class of every control's native peer.
#pragma once
#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/ui/control.h"

class QDialog;

namespace ui {
class Form;
class PopupMenu;
}  // namespace ui

namespace ui::qt {

// ---- conversions -------------------------------------------------------------

// Text of the window layer is UTF-8; bytes that are not valid UTF-8 are taken
// as Latin-1 so that a stray 8-bit character still shows as itself.
QString ToQ(const std::string& s);
std::string FromQ(const QString& s);
// "\r\n" and lone "\r" become "\n".
QString MultiLine(const std::string& s);
// Label text: "&&" shows one "&", a single "&" only marks an accelerator.
QString StripAccel(const QString& s);
// Message box text: lines as MultiLine, and "&&" shows one "&" as on a label;
// a single "&" stays, so a file name holding one shows as it is.
QString MessageText(const std::string& s);

QColor ToQColor(Color c);
Color FromQColor(const QColor& c);
// Font with the old Windows faces mapped to the metric-compatible ones here.
QFont ToQFont(const Font& f);

ShiftState ShiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons = Qt::NoButton);
MouseButton ButtonOf(Qt::MouseButton b);
// Windows virtual-key code of a Qt key (0 when there is none).
int VkFromQtKey(int qtKey, Qt::KeyboardModifiers mods);
// Qt key of a virtual-key code (0 when there is none).
int QtKeyFromVk(int vk);
// Menu shortcut value (key | scShift | scCtrl | scAlt) as a key sequence.
QKeySequence ShortCutToSequence(int shortCut);
// The character a key event types, as a KeyPress handler sees it (0: none).
char KeyCharOf(const QKeyEvent& e);

// ---- peers -------------------------------------------------------------------

// Base of every control's peer: owns the native widget (unless Qt already
// deleted it with its parent) and re-syncs the parts of the model that changed.
class ControlPeer : public Peer {
public:
    explicit ControlPeer(Control& c) : c_(c) {}
    ~ControlPeer() override;

    Control& control() const { return c_; }
    QWidget* widget() const { return widget_; }
    // Where the control's children are placed (the client area).
    virtual QWidget* container() const { return widget_; }

    void Update(Change what) override;
    // Applies the whole model state once the widget exists.
    void SyncAll();
    // A child's bounds changed (scroll boxes grow their content with it).
    virtual void ChildGeometryChanged() {}
    // Shows the control's mouse pointer, and that of every control inside
    // it (a pointer set on a parent reaches the controls it draws itself).
    void ApplyCursor();

protected:
    // Takes `w` as the native widget, placed in the parent's client area.
    void Adopt(QWidget* w);
    virtual void ApplyGeometry();
    virtual void ApplyVisible();
    virtual void ApplyEnabled();
    virtual void ApplyCaption() {}
    virtual void ApplyFont();
    virtual void ApplyColor() {}
    virtual void ApplyState() {}
    virtual void ApplyPicture() {}
    virtual void ApplyChildren() {}
    virtual void ApplyOther() {}
    void ApplyHint();
    // Applies the font again to `c` and every control inside it.
    void RefreshTextColours(Control& c);
    // Fills the background with the control's colour.
    void FillBackground(QWidget* w);

    Control& c_;
    QPointer<QWidget> widget_;
    // The pointer on the widget was set here (not by the widget itself).
    bool cursorSet_ = false;
    // True while the model's state is written to the widget, so signals the
    // widget raises meanwhile are not taken for user input.
    bool syncing_ = false;
    struct SyncGuard {
        bool& flag;
        bool old;
        explicit SyncGuard(bool& f) : flag(f), old(f) { flag = true; }
        ~SyncGuard() { flag = old; }
    };
};

ControlPeer* PeerOf(const Control* c);

template <class P, class C>
std::unique_ptr<Peer> MakePeer(C& c) {
    auto p = std::make_unique<P>(c);
    p->SyncAll();
    return p;
}

// Widget that hands mouse input to its control: press, move (also without a
// button), release with a click when it ends inside, double click.
template <class Base>
class MouseWidget : public Base {
public:
    template <class... A>
    explicit MouseWidget(Control* ctl, A&&... a) : Base(std::forward<A>(a)...), ctl_(ctl) {
        this->setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        if (e->button() == Qt::LeftButton) pressed_ = true;
        ctl_->MouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        ctl_->MouseMove(ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        const bool click = e->button() == Qt::LeftButton && pressed_ && this->rect().contains(p);
        if (e->button() == Qt::LeftButton) pressed_ = false;
        if (click) ctl_->Click();
        ctl_->MouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        if (e->button() == Qt::LeftButton) {
            pressed_ = true;
            if (ctl_->OnDblClick) ctl_->OnDblClick(ctl_);
        }
        ctl_->MouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()) | ssDouble,
                        p.x(), p.y());
    }

    Control* ctl_;
    bool pressed_ = false;
};

// ---- factories (one per source file) ----------------------------------------

std::unique_ptr<Peer> CreateFormPeer(Form& f);
std::unique_ptr<Peer> CreatePopupMenuPeer(PopupMenu& m);
// Standard controls; nullptr for a class it does not know.
std::unique_ptr<Peer> CreateStdControlPeer(Control& c);
std::unique_ptr<Peer> CreateListControlPeer(Control& c);
// Any other control: a plain container with mouse input.
std::unique_ptr<Peer> CreateGenericPeer(Control& c);

// The form whose window `w` is (nullptr for any other window).
Form* FormOfWindow(QWidget* w);
// Makes a shown form's window application-modal, or modeless again.
void SetFormModal(Form& f, bool modal);

// Runs a native dialog's own event loop while the program's timers keep
// firing; returns QDialog::exec's result.
int ExecDialog(QDialog& d);

}  // namespace ui::qt
