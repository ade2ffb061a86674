// The window-system backend: real windows through Qt 6 Widgets.
#pragma once
#include <memory>

#include "platform/ui/backend.h"

namespace ui::qt {

// Creates the QApplication (which keeps a reference to argc, so pass main's
// own argc) and the backend that owns it. Create it once, before the
// ui::Application that takes it over.
std::unique_ptr<ui::Backend> CreateBackend(int& argc, char** argv);

}  // namespace ui::qt
