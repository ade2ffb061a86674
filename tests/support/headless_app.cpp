#include "tests/support/headless_app.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace test {

namespace {
// Each process gets shared-memory blocks of its own (and a program it starts
// inherits them), so processes running side by side never meet. The test
// programs' entry point chooses the same suffix; this covers the programs
// built on the fixtures without it (the benchmarks).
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
