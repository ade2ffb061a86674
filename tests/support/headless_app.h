// A headless application for tests: virtual clock, queued dialog answers.
#pragma once
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/headless/headless_backend.h"

namespace test {

class HeadlessApp {
public:
    HeadlessApp();
    ~HeadlessApp();
    ui::Application& app() { return *app_; }
    ui::headless::HeadlessBackend& backend() { return *backend_; }
    std::int64_t Now() { return backend_->NowMs(); }
    void RunFor(std::int64_t ms) { backend_->RunFor(*app_, ms); }

private:
    ui::headless::HeadlessBackend* backend_;
    std::unique_ptr<ui::Application> app_;
};

}  // namespace test
