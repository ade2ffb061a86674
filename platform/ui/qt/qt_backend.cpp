#include "platform/ui/qt/qt_backend.h"

#include <QApplication>
#include <QClipboard>

#include "platform/ui/qt/qt_printer.h"
#include <QKeyEvent>
#include <QScreen>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <utility>
#include <clocale>

#include "platform/os/termination_signals.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/qt/qt_common.h"
#include "platform/ui/qt/qt_dialogs.h"
#include "platform/ui/qt/qt_hotkeys.h"
#include "platform/ui/qt/qt_skins.h"
#include "platform/ui/stdctrls.h"

namespace ui::qt {

namespace {

// The control whose native widget is `w`, searched from `c` down.
Control* ControlOfWidget(Control& c, const QWidget* w) {
    if (ControlPeer* p = PeerOf(&c); p && p->widget() == w) return &c;
    for (Control* child : c.Children())
        if (Control* found = ControlOfWidget(*child, w)) return found;
    return nullptr;
}

// The form's control that holds the focus widget (an edit inside a combo box
// counts as the combo box); nullptr when the focus is on the form itself.
Control* FocusedControl(Form& form, QWidget* focus) {
    for (QWidget* w = focus; w && !w->isWindow(); w = w->parentWidget())
        if (Control* c = ControlOfWidget(form, w)) return c != &form ? c : nullptr;
    return nullptr;
}

// Watches every event of the program: counts the ones that mean work was
// done (so ProcessNativeEvents can tell), and hands key strokes to forms.
class AppFilter : public QObject {
public:
    unsigned long handled = 0;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (InputToDisabledForm(obj, ev)) return true;
        switch (ev->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::Close:
            case QEvent::Shortcut:
            case QEvent::MetaCall:
                if (ev->spontaneous() || ev->type() == QEvent::MetaCall) ++handled;
                break;
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                if (!ev->spontaneous()) break;
                ++handled;
                return FormKey(obj, static_cast<QKeyEvent*>(ev));
            default: break;
        }
        return false;
    }

private:
    // User input for a window whose form is disabled is dropped.
    static bool InputToDisabledForm(QObject* obj, QEvent* ev) {
        switch (ev->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride: break;
            default: return false;
        }
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w || !w->window()) return false;
        const Form* form = FormOfWindow(w->window());
        return form && !form->Enabled();
    }

    // A key goes to the form before its focused control when the form asks
    // for it (KeyPreview), or alone when no control has the focus.
    static bool FormKey(QObject* obj, QKeyEvent* e) {
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w) return false;
        QWidget* focus = QApplication::focusWidget();
        // The event climbs from the focus widget through its parents; take
        // it once, where it starts.
        if (obj != (focus ? focus : w->window())) return false;
        Form* form = FormOfWindow(w->window());
        if (!form) return false;
        const bool formFocused = !focus || focus == w->window();
        const int key = VkFromQtKey(e->key(), e->modifiers());
        const ShiftState shift = ShiftOf(e->modifiers());
        // Enter and Escape press the form's buttons before anything else
        // sees them.
        if (e->type() == QEvent::KeyPress && (key == vk::Return || key == vk::Escape) &&
            form->DialogKey(key, shift, FocusedControl(*form, focus)))
            return true;
        if (form->KeyPreview() || formFocused) {
            if (e->type() == QEvent::KeyPress) {
                if (key) form->KeyDown(key, shift);
                if (const char ch = KeyCharOf(*e)) form->KeyPress(ch);
            } else if (!e->isAutoRepeat() && key) {
                form->KeyUp(key, shift);
            }
        }
        return false;
    }
};

class QtBackend : public Backend {
public:
    QtBackend(int& argc, char** argv) : app_(std::make_unique<QApplication>(argc, argv)) {
        // Creating the application took the user's locale for every category
        // of the C library; numbers keep the point, so texts and files come
        // out the same under every locale.
        std::setlocale(LC_NUMERIC, "C");
        QApplication::setQuitOnLastWindowClosed(false);
        clock_gettime(CLOCK_MONOTONIC, &start_);
        wake_.setSingleShot(true);
        wake_.setTimerType(Qt::PreciseTimer);
        // The wake-up for the next program timer is a timer descriptor set
        // again for every wait: starting a Qt timer registers (and
        // allocates) a new entry in the event dispatcher each time.
        wakeFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (wakeFd_ >= 0) {
            wakeNotifier_ = std::make_unique<QSocketNotifier>(wakeFd_, QSocketNotifier::Read);
            QObject::connect(wakeNotifier_.get(), &QSocketNotifier::activated, wakeNotifier_.get(), [this] {
                std::uint64_t expired = 0;
                const bool got = read(wakeFd_, &expired, sizeof expired) == sizeof expired && expired > 0;
                if (!got || wakeArmedFor_ < 0) return;
                // The due time that fired last; a repeating descriptor is
                // due again one period on.
                lastArmedDue_ = wakeArmedFor_ + std::int64_t(expired - 1) * wakePeriodMs_;
                wakeArmedFor_ = wakePeriodMs_ > 0 ? lastArmedDue_ + wakePeriodMs_ : -1;
            });
        }
        qApp->installEventFilter(&filter_);
        hotKeys_ = std::make_unique<HotKeys>();
        // A termination signal wakes the loop, also inside a dialog's own
        // loop, which then ends so the program can close.
        if (const int fd = os::TerminationSignalFd(); fd >= 0) {
            signals_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            QObject::connect(signals_.get(), &QSocketNotifier::activated, signals_.get(), [this] {
                os::DrainTerminationSignalFd();
                ++filter_.handled;
                EndNativeDialogs();
            });
        }
    }

    ~QtBackend() override {
        signals_.reset();
        wakeNotifier_.reset();
        if (wakeFd_ >= 0) close(wakeFd_);
        watches_.clear();
        retired_.clear();
        hotKeys_.reset();
        qApp->removeEventFilter(&filter_);
    }

    std::int64_t NowMs() override {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::int64_t ns =
            std::int64_t(now.tv_sec - start_.tv_sec) * 1000000000 + (std::int64_t(now.tv_nsec) - start_.tv_nsec);
        return kBase + ns / 1000000;
    }

    void Sleep(int ms) override {
        if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
    }

    bool ProcessNativeEvents() override {
        FreeRetiredWatches();
        // A wait for work that has just returned handled everything that
        // woke it: looking again at once would cost a system call and find
        // nothing (the next look comes before the loop waits again). The
        // look after the timers such a wait ended with is left to the next
        // wait, which handles what they posted before it blocks.
        if (std::exchange(justWaited_, false)) return false;
        if (std::exchange(lookLater_, false)) return false;
        const unsigned long before = filter_.handled;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return filter_.handled != before;
    }

    void TimersRanAfterWait() override { lookLater_ = true; }

    void WaitForWork(std::int64_t untilMs) override {
        lookLater_ = false;
        // The wake-up for the next program timer is a timer descriptor set
        // to that timer's due time on the program clock. It repeats at the
        // distance between the last two due times it was set to, so a
        // periodic program timer needs no setting per tick; a wait that
        // ends early (input) leaves it set, so the next wait for the same
        // due time sets nothing. A wait for another due time sets it again;
        // a wake-up that comes when no timer is due any more only makes the
        // loop look once and wait again.
        FreeRetiredWatches();
        bool armed = false;
        if (untilMs >= 0) {
            if (untilMs - NowMs() <= 0) return;
            armed = ArmWake(untilMs);
            if (!armed) wake_.start(int(std::min<std::int64_t>(untilMs - NowMs(), INT_MAX)));
        } else if (wakeArmedFor_ >= 0) {
            const itimerspec off{};
            timerfd_settime(wakeFd_, 0, &off, nullptr);
            wakeArmedFor_ = -1;
            lastArmedDue_ = -1;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!armed) wake_.stop();
        justWaited_ = true;
    }

    // Sets the timer descriptor to fire at program time `dueMs` (nothing
    // to do when it is set so already), repeating at the distance from the
    // due time it was set to before; false when there is none.
    bool ArmWake(std::int64_t dueMs) {
        if (wakeFd_ < 0) return false;
        if (wakeArmedFor_ == dueMs) return true;
        const std::int64_t step = lastArmedDue_ >= 0 ? dueMs - lastArmedDue_ : 0;
        const std::int64_t period = step > 0 && step <= kLongestRepeatMs ? step : 0;
        // Absolute on the monotonic clock the program clock counts from.
        const std::int64_t ns = std::int64_t(start_.tv_nsec) + (dueMs - kBase) * 1000000;
        itimerspec t{};
        t.it_value.tv_sec = start_.tv_sec + time_t(ns / 1000000000);
        t.it_value.tv_nsec = long(ns % 1000000000);
        t.it_interval.tv_sec = time_t(period / 1000);
        t.it_interval.tv_nsec = long(period % 1000) * 1000000;
        if (timerfd_settime(wakeFd_, TFD_TIMER_ABSTIME, &t, nullptr) != 0) return false;
        wakeArmedFor_ = dueMs;
        wakePeriodMs_ = period;
        lastArmedDue_ = dueMs;
        return true;
    }

    int WatchDescriptor(int fd, std::function<void()> onReady) override {
        const int id = nextWatch_++;
        auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        // The callback is held by the connection, so a callback that removes
        // its own watch runs on to its end.
        auto callback = std::make_shared<std::function<void()>>(std::move(onReady));
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [this, callback] {
            ++filter_.handled;
            const auto keep = callback;
            ++dispatching_;
            (*keep)();
            --dispatching_;
        });
        watches_[id] = std::move(notifier);
        return id;
    }

    void UnwatchDescriptor(int id) override {
        const auto it = watches_.find(id);
        if (it == watches_.end()) return;
        // The notifier may be delivering this very call: it is freed once
        // no callback runs any more.
        it->second->setEnabled(false);
        retired_.push_back(std::move(it->second));
        watches_.erase(it);
    }

    void FreeRetiredWatches() {
        if (dispatching_ == 0) retired_.clear();
    }

    std::unique_ptr<Peer> CreatePeer(Component& c) override {
        if (auto* f = dynamic_cast<Form*>(&c)) return CreateFormPeer(*f);
        if (auto* m = dynamic_cast<PopupMenu*>(&c)) return CreatePopupMenuPeer(*m);
        auto* ctl = dynamic_cast<Control*>(&c);
        if (!ctl) return nullptr;
        if (auto p = CreateStdControlPeer(*ctl)) return p;
        if (auto p = CreateListControlPeer(*ctl)) return p;
        return CreateGenericPeer(*ctl);
    }

    // Form::ShowModal runs the modal loop; the window only has to block the
    // others and come to the front.
    void BeginModal(Form& f) override { SetFormModal(f, true); }
    void EndModal(Form& f) override { SetFormModal(f, false); }

    int ShowMessage(const MessageRequest& req) override { return RunMessageBox(req); }
    bool ShowFileDialog(FileDialogRequest& req) override { return RunFileDialog(req); }
    bool ShowColorDialog(Color& color) override { return RunColorDialog(color); }
    void EndNativeDialogs() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    }

    bool RegisterHotKey(Form& f, int id, unsigned modifiers, int key) override {
        return hotKeys_->Register(f, id, modifiers, key);
    }
    void UnregisterHotKey(Form& f, int id) override { hotKeys_->Unregister(f, id); }

    void SetClipboardText(const std::string& text) override {
        QGuiApplication::clipboard()->setText(ToQ(text));
    }
    std::string ClipboardText() override { return FromQ(QGuiApplication::clipboard()->text()); }
    void SetClipboardBitmap(const Bitmap& picture) override { PutClipboardBitmap(picture); }
    bool ClipboardHasBitmap() override { return ClipboardHoldsBitmap(); }
    bool ClipboardBitmap(Bitmap& out) override { return TakeClipboardBitmap(out); }

    Printer& GetPrinter() override { return ProgramPrinter(); }
    bool ShowPrinterSetup() override { return RunPrinterSetup(); }

    Rect ScreenRect() override {
        QScreen* s = QGuiApplication::primaryScreen();
        if (!s) return {0, 0, 1024, 768};
        const QRect g = s->geometry();
        return {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
    }

    std::vector<Rect> WorkAreas() override {
        std::vector<Rect> out;
        QScreen* primary = QGuiApplication::primaryScreen();
        for (QScreen* s : QGuiApplication::screens()) {
            const QRect g = s->availableGeometry();
            if (g.isEmpty()) continue;
            const Rect r{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
            if (s == primary) out.insert(out.begin(), r);
            else out.push_back(r);
        }
        if (out.empty()) out.push_back(ScreenRect());
        return out;
    }

    void SetSkin(int skin) override { qt::SetSkin(skin); }

private:
    // Program time starts well above zero, as on the test clock.
    static constexpr std::int64_t kBase = 1'000'000;

    std::unique_ptr<QApplication> app_;
    // The program clock counts from here (monotonic).
    timespec start_{};
    // Wakes a wait for work when the next program timer falls due (when
    // there is no timer descriptor).
    QTimer wake_;
    int wakeFd_ = -1;
    // The program time the timer descriptor fires at next; -1: not set.
    std::int64_t wakeArmedFor_ = -1;
    // Its repeat period (0: fires once), and the due time it last fired at
    // or was set to.
    std::int64_t wakePeriodMs_ = 0;
    std::int64_t lastArmedDue_ = -1;
    // Due times further apart than this are not taken for a period.
    static constexpr std::int64_t kLongestRepeatMs = 1000;
    std::unique_ptr<QSocketNotifier> wakeNotifier_;
    bool justWaited_ = false;
    // The next look is left to the next wait (see TimersRanAfterWait).
    bool lookLater_ = false;
    AppFilter filter_;
    std::unique_ptr<HotKeys> hotKeys_;
    std::unique_ptr<QSocketNotifier> signals_;
    std::map<int, std::unique_ptr<QSocketNotifier>> watches_;
    std::vector<std::unique_ptr<QSocketNotifier>> retired_;
    int dispatching_ = 0;
    int nextWatch_ = 1;
};

}  // namespace

std::unique_ptr<ui::Backend> CreateBackend(int& argc, char** argv) {
    return std::make_unique<QtBackend>(argc, argv);
}

}  // namespace ui::qt
