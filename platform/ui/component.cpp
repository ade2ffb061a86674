#include "platform/ui/component.h"

#include "platform/ui/strings.h"

namespace ui {

Component::Component(Component* owner, std::string name) : owner_(owner), name_(std::move(name)) {}

Component::~Component() {
    // Peers go first so no native widget outlives the state it shows; owned
    // components are destroyed in reverse order of creation.
    peer_.reset();
    while (!owned_.empty()) owned_.pop_back();
}

Component* Component::FindComponent(const std::string& name) const {
    for (const auto& c : owned_)
        if (SameText(c->Name(), name)) return c.get();
    return nullptr;
}

}  // namespace ui
