// Object, Component and the peer hook through which a backend mirrors a
// component's state in a native widget.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/types.h"

namespace ui {

class Object {
public:
    virtual ~Object() = default;
};

// What changed on a component, so a native peer can refresh only that.
enum class Change {
    Geometry,
    Visible,
    Enabled,
    Caption,
    Font,
    Color,
    State,    // down, checked, position, text, items, selection, ...
    Hint,
    Picture,  // bitmap contents of an image or paint box
    Children,
    Other,
    Repaint,  // paint now, not at the next turn of the event loop
    Focus,    // a control takes the keyboard focus; a form becomes the active window
    Cursor,   // the mouse pointer shown over the control
};

class Peer {
public:
    virtual ~Peer() = default;
    virtual void Update(Change what) = 0;
};

class Component : public Object {
public:
    explicit Component(Component* owner = nullptr, std::string name = {});
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    long Tag() const { return tag_; }
    void SetTag(long t) { tag_ = t; }
    Component* Owner() const { return owner_; }

    // Creates a component owned by this one (destroyed with it).
    template <class T, class... Args>
    T* Make(Args&&... args) {
        auto p = std::make_unique<T>(this, std::forward<Args>(args)...);
        T* raw = p.get();
        owned_.push_back(std::move(p));
        raw->Loaded();
        return raw;
    }
    Component* FindComponent(const std::string& name) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return owned_; }

    Peer* GetPeer() const { return peer_.get(); }
    void SetPeer(std::unique_ptr<Peer> p) { peer_ = std::move(p); }
    void ReleasePeer() { peer_.reset(); }
    // Tells the native peer (if any) that something changed, then the
    // watcher (if any).
    void Changed(Change what) {
        if (peer_) peer_->Update(what);
        if (watcher_) watcher_(what);
    }
    // One watcher a component: code that keeps a value in step with the
    // component's state hears of every change, made by the user or from code.
    void SetChangeWatcher(std::function<void(Change)> watcher) { watcher_ = std::move(watcher); }

protected:
    // Called once the component is fully constructed and owned.
    virtual void Loaded() {}

private:
    Component* owner_;
    std::string name_;
    long tag_ = 0;
    std::vector<std::unique_ptr<Component>> owned_;
    std::unique_ptr<Peer> peer_;
    std::function<void(Change)> watcher_;
};

}  // namespace ui
