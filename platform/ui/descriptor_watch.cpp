/*
 * Holds one backend watch id, where zero means none, and hands that id back to the backend when
 * the watch is stopped or replaced.
 */
#include "platform/ui/descriptor_watch.h"

#include "platform/ui/application.h"

namespace ui {

bool DescriptorWatch::Start(int fd, std::function<void()> onReady) {
    Stop();
    if (fd < 0 || !Application::Instance()) return false;
    id_ = App().GetBackend().WatchDescriptor(fd, std::move(onReady));
    return id_ > 0;
}

void DescriptorWatch::Stop() {
    if (id_ <= 0) return;
    const int id = id_;
    // id_ is zeroed before unwatching, so a reentrant Stop from the callback returns at once.
    id_ = 0;
    if (Application::Instance()) App().GetBackend().UnwatchDescriptor(id);
}

}  // namespace ui
