#include "tests/support/headless_app.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace test {

namespace {
// Each test process gets shared-memory blocks of its own (and a program it
// starts inherits them), so tests running side by side never meet.
const bool kBlocksOwnSuffix = [] {
    if (!std::getenv("LUMETRA_SHM_SUFFIX"))
        setenv("LUMETRA_SHM_SUFFIX", ("t" + std::to_string(getpid())).c_str(), 1);
    return true;
}();
}  // namespace

HeadlessApp::HeadlessApp() {
    auto be = std::make_unique<ui::headless::HeadlessBackend>();
    backend_ = be.get();
    app_ = std::make_unique<ui::Application>(std::move(be));
}

HeadlessApp::~HeadlessApp() = default;

}  // namespace test
