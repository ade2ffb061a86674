/*
 * Registers global hot keys for forms and runs them from the event loop when pressed. With an X11
 * display each key is grabbed on the root window and caught by a native event filter; without one,
 * entries stay ungrabbed and an application-wide Qt event filter matches key presses. Register
 * always calls Unregister first, so a form and id have at most one entry. Fire defers each hot key
 * and checks the form still exists before calling it.
 */
#include "platform/ui/qt/qt_hotkeys.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/qt/qt_common.h"

#if defined(LUMETRA_HAVE_X11)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
// Xlib's macros clash with Qt's names: it comes last.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#endif

namespace ui::qt {

namespace {

struct Entry {
    Form* form = nullptr;
    int id = 0;
    unsigned mods = 0;  // HotKeyMod bits
    int key = 0;        // virtual-key code
    bool grabbed = false;
    unsigned keycode = 0;  // X11 keycode when grabbed
    unsigned xmods = 0;    // X11 modifier mask when grabbed
};

// Runs the form's hot key from the event loop (like a posted message), and
// only if the form still exists.
void Fire(Form* form, int id) {
    // A zero-delay timer runs the lambda after the current event is handled; the raw form pointer
    // is only used after it is found among the live forms.
    QTimer::singleShot(0, qApp, [form, id] {
        if (!Application::Instance()) return;
        for (const auto& f : App().Forms())
            if (f.get() == form) {
                form->HotKey(id);
                return;
            }
    });
}

#if defined(LUMETRA_HAVE_X11)
// Set by OnXError while a grab is tried, and cleared just before each attempt.
bool g_badAccess = false;

// Returning 0 lets Xlib carry on; errors other than BadAccess are ignored while this handler is
// installed.
int OnXError(Display*, XErrorEvent* e) {
    if (e->error_code == BadAccess) g_badAccess = true;
    return 0;
}

KeySym KeySymOfVk(int vk) {
    // Letters map to lowercase keysyms: 'C' (67) gives XK_a + 2, which is XK_c.
    if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
    if (vk >= 0x60 && vk <= 0x69) return XK_KP_0 + (vk - 0x60);
    // Codes 112 to 135 map to F1 to F24: 113 gives XK_F1 + 1, which is XK_F2.
    if (vk >= 112 && vk < 112 + 24) return XK_F1 + (vk - 112);
    switch (vk) {
        case 8: return XK_BackSpace;
        case 9: return XK_Tab;
        case 13: return XK_Return;
        case 19: return XK_Pause;
        case 27: return XK_Escape;
        case 32: return XK_space;
        case 33: return XK_Prior;
        case 34: return XK_Next;
        case 35: return XK_End;
        case 36: return XK_Home;
        case 37: return XK_Left;
        case 38: return XK_Up;
        case 39: return XK_Right;
        case 40: return XK_Down;
        case 44: return XK_Print;
        case 45: return XK_Insert;
        case 46: return XK_Delete;
        default: return NoSymbol;
    }
}

// Lock keys that must not stop a hot key from matching.
constexpr unsigned kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
// Only these modifiers are compared with a key press's state, so the lock bits from kLockVariants
// never stop a match.
constexpr unsigned kModMask = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;
#endif

}  // namespace

// Grabbed entries are matched only by nativeEventFilter and ungrabbed ones only by Match, so a key
// fires once.
struct HotKeys::Impl : public QObject, public QAbstractNativeEventFilter {
    std::vector<Entry> entries;
#if defined(LUMETRA_HAVE_X11)
    Display* display = nullptr;
#endif

    Impl() {
#if defined(LUMETRA_HAVE_X11)
        // The display stays null on any platform other than xcb; HasX11 is then false and Register
        // falls back to the in-program key.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            if (auto* ch1ProbeX1Button = qApp->nativeInterface<QNativeInterface::QX11Application>())
                display = ch1ProbeX1Button->display();
        if (display) qApp->installNativeEventFilter(this);
#endif
        qApp->installEventFilter(this);
    }

    ~Impl() override {
        for (auto& e : entries) Release(e);
        entries.clear();
        if (qApp) {
            qApp->removeEventFilter(this);
            qApp->removeNativeEventFilter(this);
        }
    }

    // Returns false without changing `e` when the key has no keysym, no keycode on this keyboard,
    // or is held by another client.
    bool Grab(Entry& e) {
#if defined(LUMETRA_HAVE_X11)
        if (!display) return false;
        const KeySym sym = KeySymOfVk(e.key);
        if (sym == NoSymbol) return false;
        const KeyCode code = XKeysymToKeycode(display, sym);
        if (!code) return false;
        unsigned xmods = 0;
        if (e.mods & modAlt) xmods |= Mod1Mask;
        if (e.mods & modControl) xmods |= ControlMask;
        if (e.mods & modShift) xmods |= ShiftMask;
        const Window root = DefaultRootWindow(display);
        // Another client holding the key answers BadAccess; catch it here
        // instead of letting the default handler end the program.
        XSync(display, False);
        g_badAccess = false;
        auto* old = XSetErrorHandler(OnXError);
        // Grabs one combination for each lock variant, so the key still works with the lock keys
        // on.
        for (unsigned v : kLockVariants)
            XGrabKey(display, code, xmods | v, root, False, GrabModeAsync, GrabModeAsync);
        // Waits for the server so any BadAccess arrives while OnXError is installed.
        XSync(display, False);
        XSetErrorHandler(old);
        // If any of the four grabs failed, all four are undone so no partial grab is left.
        if (g_badAccess) {
            for (unsigned v : kLockVariants) XUngrabKey(display, code, xmods | v, root);
            XSync(display, False);
            return false;
        }
        e.grabbed = true;
        e.keycode = code;
        e.xmods = xmods;
        return true;
#else
        (void)e;
        return false;
#endif
    }

    void Release(Entry& e) {
#if defined(LUMETRA_HAVE_X11)
        if (e.grabbed && display) {
            const Window root = DefaultRootWindow(display);
            for (unsigned v : kLockVariants) XUngrabKey(display, e.keycode, e.xmods | v, root);
            // Sends the ungrabs without waiting for the server; `grabbed` is cleared below even
            // without a display.
            XFlush(display);
        }
#endif
        e.grabbed = false;
    }

    bool HasX11() const {
#if defined(LUMETRA_HAVE_X11)
        return display != nullptr;
#else
        return false;
#endif
    }

    // X11: the grabbed key arrives as a key press on the root window.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#if defined(LUMETRA_HAVE_X11)
        if (type != "xcb_generic_event_t") return false;
        auto* ev = static_cast<xcb_generic_event_t*>(message);
        // Clearing the top bit also takes key presses sent by other clients through SendEvent.
        if ((ev->response_type & 0x7F) != XCB_KEY_PRESS) return false;
        auto* kp = reinterpret_cast<xcb_key_press_event_t*>(ev);
        for (const auto& e : entries)
            if (e.grabbed && kp->detail == e.keycode && (kp->state & kModMask) == e.xmods) {
                Fire(e.form, e.id);
                return true;
            }
#else
        (void)type;
        (void)message;
#endif
        return false;
    }

    // Elsewhere: the key while any of the program's windows is active. It is
    // taken before menu shortcuts and the focused control see it.
    bool eventFilter(QObject*, QEvent* ev) override {
        // ShortcutOverride comes before KeyPress for the same key; both must be handled for the
        // hot key to beat a shortcut.
        if (ev->type() != QEvent::ShortcutOverride && ev->type() != QEvent::KeyPress) return false;
        auto* ke = static_cast<QKeyEvent*>(ev);
        const Entry* hit = Match(*ke);
        if (!hit) return false;
        if (ev->type() == QEvent::ShortcutOverride) {
            ke->accept();  // keeps the key from a shortcut; the press follows
            return true;
        }
        Fire(hit->form, hit->id);
        return true;
    }

    const Entry* Match(const QKeyEvent& ke) const {
        const int key = VkFromQtKey(ke.key(), ke.modifiers());
        if (!key) return nullptr;
        unsigned mods = 0;
        if (ke.modifiers() & Qt::AltModifier) mods |= modAlt;
        if (ke.modifiers() & Qt::ControlModifier) mods |= modControl;
        if (ke.modifiers() & Qt::ShiftModifier) mods |= modShift;
        for (const auto& e : entries)
            if (!e.grabbed && e.key == key && e.mods == mods) return &e;
        return nullptr;
    }
};

HotKeys::HotKeys() : impl_(std::make_unique<Impl>()) {}
HotKeys::~HotKeys() = default;

bool HotKeys::Register(Form& f, int id, unsigned modifiers, int key) {
    // Re-registering replaces the old entry and its grab; if the new key then fails, the old one
    // is gone too.
    Unregister(f, id);
    Entry e;
    e.form = &f;
    e.id = id;
    // Bits other than Alt, Control and Shift are dropped.
    e.mods = modifiers & (modAlt | modControl | modShift);
    e.key = key;
    if (impl_->HasX11()) {
        // On X11 a failed grab is a failed registration; there is no fallback to the in-program
        // key.
        if (!impl_->Grab(e)) return false;
    } else if (QtKeyFromVk(key) == 0) {
        return false;
    }
    impl_->entries.push_back(e);
    return true;
}

void HotKeys::Unregister(Form& f, int id) {
    auto& v = impl_->entries;
    // Removes every matching entry; erase returns the next iterator, so nothing is skipped.
    for (auto it = v.begin(); it != v.end();) {
        if (it->form == &f && it->id == id) {
            impl_->Release(*it);
            it = v.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ui::qt
