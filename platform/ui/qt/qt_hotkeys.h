// Global hot keys of forms. On X11 the key is grabbed on the root window, so
// it works whichever program has the focus; elsewhere (Wayland, offscreen)
// it falls back to a key that works while any of the program's windows is
// active.
#pragma once
#include <memory>

#include "platform/ui/form.h"

namespace ui::qt {

class HotKeys {
public:
    HotKeys();
    ~HotKeys();
    HotKeys(const HotKeys&) = delete;
    HotKeys& operator=(const HotKeys&) = delete;

    // `modifiers` are HotKeyMod bits, `key` a virtual-key code. False when
    // the key cannot be had (another program holds it, or it is unknown).
    bool Register(Form& f, int id, unsigned modifiers, int key);
    void Unregister(Form& f, int id);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui::qt
