#include "tests/support/headless_app.h"

namespace test {

HeadlessApp::HeadlessApp() {
    auto be = std::make_unique<ui::headless::HeadlessBackend>();
    backend_ = be.get();
    app_ = std::make_unique<ui::Application>(std::move(be));
}

HeadlessApp::~HeadlessApp() = default;

}  // namespace test
