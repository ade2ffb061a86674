// A file descriptor watched by the event loop: its callback runs on the GUI
// thread whenever the descriptor has something to read (see
// Backend::WatchDescriptor). The watch ends when the object goes.
#pragma once
#include <functional>

namespace ui {

class DescriptorWatch {
public:
    DescriptorWatch() = default;
    ~DescriptorWatch() { Stop(); }
    DescriptorWatch(const DescriptorWatch&) = delete;
    DescriptorWatch& operator=(const DescriptorWatch&) = delete;

    // Watches `fd` in place of whatever was watched before; false when no
    // application runs or the descriptor is not valid.
    bool Start(int fd, std::function<void()> onReady);
    // Safe to call from inside the callback.
    void Stop();
    bool Active() const { return id_ > 0; }

private:
    int id_ = 0;
};

}  // namespace ui
