#include "platform/ui/qt/qt_frames.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <map>
#include <vector>

namespace ui::qt {

namespace {

// Frame sizes seen on windows already framed: the best guess for a window
// the window manager has not framed yet.
QMargins g_lastMargins;

// Placements waiting for the window manager's frame.
class FrameKeeper : public QObject {
public:
    // One per application object (it goes with the application).
    static FrameKeeper& Instance() {
        static QPointer<FrameKeeper> keeper;
        if (!keeper) keeper = new FrameKeeper(qApp);
        return *keeper;
    }

    void Want(QWidget* w, QPoint p) {
        if (!poll_.isActive()) poll_.start();
        if (!wanted_.count(w)) {
            w->installEventFilter(this);
            connect(w, &QObject::destroyed, this, [this, w] { wanted_.erase(w); });
        }
        wanted_[w] = p;
        // A window manager that never frames the window must not leave a
        // placement pending for good (later moves would be undone).
        QPointer<QWidget> guard(w);
        QTimer::singleShot(kGiveUpMs, this, [this, guard, p] {
            if (guard && wanted_.count(guard) && wanted_[guard] == p) Drop(guard);
        });
    }

    bool Pending(const QWidget* w) const { return wanted_.count(const_cast<QWidget*>(w)) != 0; }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w) return false;
        switch (e->type()) {
            case QEvent::Hide: Drop(w); break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show: Check(w); break;
            default: break;
        }
        return false;
    }

private:
    static constexpr int kGiveUpMs = 3000;
    // The frame may become known without the window moving (when the guess
    // was right): look now and then as well.
    static constexpr int kPollMs = 50;

    explicit FrameKeeper(QObject* parent) : QObject(parent) {
        poll_.setInterval(kPollMs);
        connect(&poll_, &QTimer::timeout, this, [this] {
            std::vector<QWidget*> ws;
            for (const auto& [w, p] : wanted_) ws.push_back(w);
            for (QWidget* w : ws) Check(w);
            if (wanted_.empty()) poll_.stop();
        });
    }

    void Drop(QWidget* w) {
        if (!wanted_.erase(w)) return;
        w->removeEventFilter(this);
        disconnect(w, &QObject::destroyed, this, nullptr);
    }

    // Once the frame is known, moves the window so the frame sits where it
    // was wanted (QWidget::move then counts the frame in).
    void Check(QWidget* w) {
        auto it = wanted_.find(w);
        if (it == wanted_.end() || !w->isVisible()) return;
        const QWindow* win = w->windowHandle();
        if (!win) return;
        const QMargins m = win->frameMargins();
        if (m.isNull()) return;
        g_lastMargins = m;
        const QPoint p = KeepFrameOnScreen(w, it->second, m);
        Drop(w);
        // Where the frame is now, from the margins just read: the widget's
        // own frameGeometry() may still count the empty frame Qt saw before
        // the window manager framed the window.
        const QPoint frameNow = w->geometry().topLeft() - QPoint(m.left(), m.top());
        if (frameNow == p) return;
        // QWidget::move counts in the frame the widget holds; the client goes
        // to p plus the real frame.
        const QPoint counted = w->geometry().topLeft() - w->pos();
        w->move(p + QPoint(m.left(), m.top()) - counted);
    }

    // A window whose client area was placed inside a screen's work area
    // keeps its frame there too: the frame's edges may push it out by their
    // width, so it moves back by as much (never past the area's top left).
    static QPoint KeepFrameOnScreen(const QWidget* w, QPoint p, const QMargins& m) {
        const QScreen* screen = QGuiApplication::screenAt(p);
        if (!screen) return p;
        const QRect area = screen->availableGeometry();
        if (!area.contains(QRect(p, w->size()))) return p;
        const QRect frame(p, w->size().grownBy(m));
        if (frame.right() > area.right()) p.rx() -= std::min(frame.right() - area.right(), p.x() - area.left());
        if (frame.bottom() > area.bottom())
            p.ry() -= std::min(frame.bottom() - area.bottom(), p.y() - area.top());
        return p;
    }

    std::map<QWidget*, QPoint> wanted_;
    QTimer poll_;
};

// Only the X11 platform frames windows after they are shown; elsewhere the
// frame is either known at once or absent.
bool FramedLater(const QWidget* w) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    return !(w->windowFlags() & Qt::FramelessWindowHint);
}

}  // namespace

void PlaceFrame(QWidget* w, QPoint p) {
    if (!w) return;
    if (!FramedLater(w)) {
        w->move(p);
        return;
    }
    const QWindow* win = w->windowHandle();
    if (w->isVisible() && win && !win->frameMargins().isNull()) {
        w->move(p);  // framed: the move counts the frame in
        return;
    }
    // Qt counts in the frame it saw last on this window; a window never
    // framed yet gets the frame seen on the others. A window not created
    // yet needs neither: Qt asks the window manager to put its frame there.
    const QPoint strut = w->geometry().topLeft() - w->pos();
    if (w->testAttribute(Qt::WA_WState_Created) && strut.isNull())
        w->move(p + QPoint(g_lastMargins.left(), g_lastMargins.top()));
    else
        w->move(p);
    FrameKeeper::Instance().Want(w, p);
}

bool FramePending(const QWidget* w) { return w && FramedLater(w) && FrameKeeper::Instance().Pending(w); }

}  // namespace ui::qt
