#include "platform/ui/accessible_name.h"

#include <unordered_map>

#include "platform/ui/control.h"

namespace ui {

namespace {
// Few controls have a name of their own (those without a caption), so the
// names are kept here rather than in every control. Never destroyed: a
// control that outlives the other statics still forgets its name here.
std::unordered_map<const Control*, std::string>& Names() {
    static auto* names = new std::unordered_map<const Control*, std::string>;
    return *names;
}
}  // namespace

std::string AccessibleName(const Control& c) {
    if (auto it = Names().find(&c); it != Names().end()) return it->second;
    // "&&" shows one "&"; a single "&" only marks the accelerator key.
    const std::string& caption = c.Caption();
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

void SetAccessibleName(Control& c, const std::string& name) {
    if (name.empty())
        Names().erase(&c);
    else
        Names()[&c] = name;
    // Peers take the name up with the caption it stands in for.
    c.Changed(Change::Caption);
}

void ForgetAccessibleName(const Control* c) { Names().erase(c); }

}  // namespace ui
