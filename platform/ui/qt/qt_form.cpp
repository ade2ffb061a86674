// Forms as top-level windows: a menu bar at the top and the client area
// below it, so control coordinates are client coordinates.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/qt/qt_common.h"
#include "platform/ui/qt/qt_frames.h"
#include "platform/ui/qt/qt_menus.h"

namespace ui::qt {

namespace {

class FormPeer;

class FormWindow : public QWidget {
public:
    explicit FormWindow(FormPeer* peer) : peer_(peer) {}
    FormPeer* peer_;

    void Layout();

protected:
    void ReportBounds();
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
};

class FormPeer : public ControlPeer {
public:
    explicit FormPeer(Form& f) : ControlPeer(f), form_(f) {
        auto* win = new FormWindow(this);
        client_ = new MouseWidget<QWidget>(&f, win);
        widget_ = win;
        NewMenuBar();
    }

    ~FormPeer() override {
        if (auto* win = dynamic_cast<FormWindow*>(widget_.data())) win->peer_ = nullptr;
        if (menuRoot_) ReleaseMenuItems(menuRoot_);
    }

    QWidget* container() const override { return client_; }
    Form& form() const { return form_; }
    QMenuBar* bar() const { return bar_; }
    bool Syncing() const { return syncing_; }

    void SetModal(bool modal) {
        QWidget* w = widget_;
        if (!w) return;
        const Qt::WindowModality want = modal ? Qt::ApplicationModal : Qt::NonModal;
        if (w->windowModality() == want) return;
        // Modality only takes effect when the window is shown anew.
        const bool shown = w->isVisible();
        if (shown) w->hide();
        w->setWindowModality(want);
        if (shown && modal) ShowWindow();
    }

    // Native window state, written back to the model.
    void NativeStateChanged() {
        if (syncing_ || !widget_) return;
        const Qt::WindowStates s = widget_->windowState();
        WindowState ws = WindowState::Normal;
        if (s & Qt::WindowMinimized) ws = WindowState::Minimized;
        else if (s & Qt::WindowMaximized) ws = WindowState::Maximized;
        SyncGuard g(syncing_);
        form_.SetWindowState(ws);
    }

protected:
    void ApplyGeometry() override {
        QWidget* w = widget_;
        const Rect r = form_.BoundsRect();
        const bool fixed = form_.GetBorderStyle() == BorderStyle::Dialog ||
                           form_.GetBorderStyle() == BorderStyle::Single ||
                           form_.GetBorderStyle() == BorderStyle::ToolWindow;
        if (fixed) {
            w->setFixedSize(r.Width(), r.Height());
        } else {
            w->setMinimumSize(0, 0);
            w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        // A minimised or maximised window keeps its size; the model's bounds
        // are for the normal state.
        if (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
        if (form_.GetWindowState() != WindowState::Normal) return;
        w->resize(r.Width(), r.Height());
        // Left and Top are the outer frame's corner.
        PlaceFrame(w, QPoint(r.left, r.top));
    }

    void ApplyVisible() override {
        QWidget* w = widget_;
        if (form_.Visible()) {
            if (form_.Modal() && w->windowModality() != Qt::ApplicationModal)
                w->setWindowModality(Qt::ApplicationModal);
            ShowWindow();
        } else {
            w->hide();
            if (w->windowModality() != Qt::NonModal) w->setWindowModality(Qt::NonModal);
        }
    }

    // A disabled form takes no input but keeps its look, as the class
    // library's windows do: the program-wide filter drops the input, the
    // controls are not greyed.
    void ApplyEnabled() override {}

    void ApplyCaption() override { widget_->setWindowTitle(ToQ(form_.Caption())); }

    void ApplyColor() override { FillBackground(client_); }

    void ApplyFont() override {
        ControlPeer::ApplyFont();
        bar_->setFont(QFont());  // the menu keeps the system font
    }

    void ApplyState() override {
        QWidget* w = widget_;
        Qt::WindowStates s = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        if (form_.GetWindowState() == WindowState::Minimized) s |= Qt::WindowMinimized;
        if (form_.GetWindowState() == WindowState::Maximized) s |= Qt::WindowMaximized;
        if (s != w->windowState()) w->setWindowState(s);
        if (form_.GetWindowState() == WindowState::Normal) ApplyGeometry();
    }

    void ApplyOther() override {
        QWidget* w = widget_;
        // A window that belongs to another is a dialog to the window
        // system: only a dialog's owner is kept below it.
        const Form* owner = form_.CentredOn();
        Qt::WindowFlags f = owner && owner != &form_ ? Qt::Dialog : Qt::Window;
        switch (form_.GetBorderStyle()) {
            case BorderStyle::None: f |= Qt::FramelessWindowHint; break;
            case BorderStyle::ToolWindow: f = Qt::Tool; break;
            case BorderStyle::Dialog:
                f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                     Qt::WindowCloseButtonHint;
                break;
            default: break;
        }
        if (form_.GetFormStyle() == FormStyle::StayOnTop) f |= Qt::WindowStaysOnTopHint;
        if (f == flags_) return;
        flags_ = f;
        // New flags hide the window; show it again as it was.
        const bool shown = w->isVisible();
        w->setWindowFlags(f);
        if (shown) ShowWindow();
    }

    void ApplyChildren() override {
        if (!built_) RebuildMenu();
        else if (form_.Menu() != menuRootOwner_) RequestRebuild();
    }

private:
    void ShowWindow() {
        QWidget* w = widget_;
        // The owner may have been named since the flags were set.
        if (!w->isVisible()) ApplyOther();
        KeepAboveOwner();
        // A window shown again is framed again: put its frame back in place.
        if (!w->isVisible() && form_.GetWindowState() == WindowState::Normal)
            PlaceFrame(w, QPoint(form_.Left(), form_.Top()));
        switch (form_.GetWindowState()) {
            case WindowState::Minimized: w->showMinimized(); break;
            case WindowState::Maximized: w->showMaximized(); break;
            case WindowState::Normal: w->show(); break;
        }
        // The offscreen platform (tests) has no stacking order and says so.
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
        w->activateWindow();
    }

    // A window that belongs to another stays above it: the window manager
    // is told whose window it is before it is shown.
    void KeepAboveOwner() {
        Form* owner = form_.CentredOn();
        ControlPeer* op = owner && owner != &form_ ? PeerOf(owner) : nullptr;
        QWidget* ow = op ? op->widget() : nullptr;
        if (!ow || !ow->isVisible()) return;
        QWidget* w = widget_;
        ow->winId();
        w->winId();
        QWindow* parent = ow->windowHandle();
        if (w->windowHandle() && w->windowHandle()->transientParent() != parent)
            w->windowHandle()->setTransientParent(parent);
    }

    void NewMenuBar() {
        bar_ = new QMenuBar(widget_);
        bar_->setNativeMenuBar(false);
        // The menu bar lies outside the client area: a pointer set on the
        // window does not reach it.
        bar_->setCursor(Qt::ArrowCursor);
        bar_->hide();
    }

    void RebuildMenu() {
        rebuildPending_ = false;
        if (menuRoot_) ReleaseMenuItems(menuRoot_);
        menuRoot_ = nullptr;
        menuRootOwner_ = form_.Menu();
        delete bar_;
        NewMenuBar();
        if (MainMenu* m = form_.Menu()) {
            menuRoot_ = m->Root();
            BuildMenuItems(bar_, menuRoot_, [this] { RequestRebuild(); });
            bar_->show();
        }
        built_ = true;
        if (auto* win = dynamic_cast<FormWindow*>(widget_.data())) win->Layout();
    }

    // Items added while the program runs: rebuild once, from the event loop
    // (never inside the signal of an action that is about to be replaced).
    void RequestRebuild() {
        if (rebuildPending_ || !widget_) return;
        rebuildPending_ = true;
        QTimer::singleShot(0, widget_, [this] {
            if (rebuildPending_) RebuildMenu();
        });
    }

    Form& form_;
    QWidget* client_ = nullptr;
    QMenuBar* bar_ = nullptr;
    MenuItem* menuRoot_ = nullptr;
    MainMenu* menuRootOwner_ = nullptr;
    bool built_ = false;
    bool rebuildPending_ = false;
    Qt::WindowFlags flags_ = Qt::Window;
};

void FormWindow::Layout() {
    if (!peer_) return;
    QMenuBar* bar = peer_->bar();
    const int h = bar && !bar->isHidden() ? bar->sizeHint().height() : 0;
    if (bar) bar->setGeometry(0, 0, width(), h);
    peer_->container()->setGeometry(0, h, width(), std::max(0, height() - h));
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The model decides: OnCloseQuery, OnClose, ending the program for the
    // main form. It hides the window itself when the form closes.
    e->ignore();
    if (peer_) peer_->form().Close();
}

// The model keeps the outer frame's corner and the client area's size.
void FormWindow::ReportBounds() {
    if (!peer_ || peer_->Syncing() || !isVisible() || FramePending(this)) return;
    const QPoint p = frameGeometry().topLeft();
    peer_->form().UserBounds({p.x(), p.y(), p.x() + width(), p.y() + height()});
}

void FormWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
    ReportBounds();
}

void FormWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Layout();
    if (windowState() & Qt::WindowMinimized) return;
    ReportBounds();
}

void FormWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (!peer_) return;
    if (e->type() == QEvent::WindowStateChange) {
        peer_->NativeStateChanged();
    } else if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        Form& f = peer_->form();
        if (f.OnActivate) f.OnActivate(&f);
    }
}

}  // namespace

std::unique_ptr<Peer> CreateFormPeer(Form& f) {
    auto p = std::make_unique<FormPeer>(f);
    p->SyncAll();
    if (auto* win = dynamic_cast<FormWindow*>(p->widget())) win->Layout();
    return p;
}

Form* FormOfWindow(QWidget* w) {
    auto* win = dynamic_cast<FormWindow*>(w);
    return win && win->peer_ ? &win->peer_->form() : nullptr;
}

void SetFormModal(Form& f, bool modal) {
    if (auto* p = dynamic_cast<FormPeer*>(f.GetPeer())) p->SetModal(modal);
}

}  // namespace ui::qt
