/*
 * Implements the test backend's virtual clock, the queued answers it gives to modal forms, message
 * boxes, file, colour and printer set-up dialogs, its hot keys, its page-keeping printer and its
 * descriptor watches. Program time moves only through Advance, which throws HeadlessError once a
 * step would pass the limit. RunFor and RunUntil therefore jump from one due timer to the next,
 * letting the Application process pending work after each jump. Each kind of answer is taken from
 * the front of its own deque, so a test must queue answers in the order the program asks for them.
 * Descriptor watches alone touch real time, through poll.
 */
#include "platform/ui/headless/headless_backend.h"

#include <algorithm>

#include "platform/os/termination_signals.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/strings.h"

namespace ui::headless {

namespace {
// The same start as now_ in the header, so the default limit counts two days from the clock's
// first reading.
constexpr std::int64_t kStart = 1'000'000;
constexpr std::int64_t kDefaultLimit = 48LL * 3600 * 1000;  // two days of program time
}  // namespace

// The limit is an absolute program time: 1,000,000 + 172,800,000 = 173,800,000 ms.
HeadlessBackend::HeadlessBackend() { limit_ = kStart + kDefaultLimit; }

void HeadlessBackend::Fail(const std::string& what) { throw HeadlessError(what); }

void HeadlessBackend::Advance(std::int64_t ms) {
    // A step of zero or less is ignored, so a timer already overdue never moves the clock
    // backwards.
    if (ms <= 0) return;
    // The check happens before now_ changes, so a failed step leaves the clock where it was.
    if (now_ + ms > limit_)
        Fail("program time ran past the test's limit: a wait that never ends?");
    now_ += ms;
}

void HeadlessBackend::Sleep(int ms) { Advance(ms); }

void HeadlessBackend::WaitForWork(std::int64_t untilMs) {
    // A signal asking the program to end is input the loop wakes for.
    if (os::TerminationSignal() != 0) return;
    // A negative untilMs means no timer is armed, so no later time exists to jump to.
    if (untilMs < 0)
        Fail("the program waits for input, but nothing is pending and no timer is armed");
    Advance(untilMs - now_);
}

void HeadlessBackend::RunFor(Application& app, std::int64_t ms) {
    // Example: at now 1,000,000 with ms 500 and timers due at 1,000,200 and 1,000,900, the loop
    // jumps to 1,000,200 and processes. It then stops at 1,000,900 > end, and the final step
    // brings the clock to 1,000,500.
    const std::int64_t end = now_ + ms;
    app.ProcessPending();
    for (;;) {
        // The next due time is asked afresh on each pass, so a timer re-armed inside the window
        // still runs within it.
        std::int64_t due = app.NextTimerDue();
        if (due < 0 || due > end) break;
        Advance(due - now_);
        app.ProcessPending();
    }
    Advance(end - now_);
    app.ProcessPending();
}

void HeadlessBackend::RunUntil(Application& app, const std::function<bool()>& done,
                               std::int64_t maxMs) {
    const std::int64_t end = now_ + maxMs;
    // done is checked before any step, so an already true condition costs no program time.
    while (!done()) {
        std::int64_t due = app.NextTimerDue();
        if (due < 0) Fail("waiting for a condition, but no timer is armed");
        if (due > end) Fail("condition not reached within the given program time");
        Advance(due - now_);
        app.ProcessPending();
    }
}

void HeadlessBackend::QueueModal(const std::string& formName, std::function<void(Form&)> script) {
    modals_.emplace_back(formName, std::move(script));
}

void HeadlessBackend::BeginModal(Form& f) {
    // The name is recorded before the check, so even an unexpected form shows in modalShown.
    modalShown.push_back(f.Name());
    if (modals_.empty() || !SameText(modals_.front().first, f.Name()))
        Fail("modal form \"" + f.Name() + "\" (" + f.Caption() + ") was shown but the test did "
             "not expect it" +
             (modals_.empty() ? std::string() : ", next expected \"" + modals_.front().first + "\""));
    // The script is taken off the queue before it runs, so a modal form that the script opens gets
    // the next queued entry.
    auto script = std::move(modals_.front().second);
    modals_.pop_front();
    script(f);
    // Left open, the form's loop must have a way out: a termination
    // signal the script raised ends it.
    if (f.GetModalResult() == mrNone && os::TerminationSignal() == 0)
        Fail("the test's script left modal form \"" + f.Name() + "\" open");
}

void HeadlessBackend::QueueAnswer(int result, const std::string& expect) {
    answers_.push_back({result, expect});
}

int HeadlessBackend::ShowMessage(const MessageRequest& req) {
    messages.push_back(req);
    // The box is recorded and onMessage runs before the answer check, so a box that fails still
    // shows in messages.
    if (onMessage) onMessage(req);
    if (answers_.empty()) Fail("unanswered message box: \"" + req.text + "\"");
    Answer a = answers_.front();
    answers_.pop_front();
    // expect is matched as a substring of the box's text.
    if (!a.expect.empty() && req.text.find(a.expect) == std::string::npos)
        Fail("message box \"" + req.text + "\" where the test expected \"" + a.expect + "\"");
    return a.result;
}

void HeadlessBackend::QueueFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }

bool HeadlessBackend::ShowFileDialog(FileDialogRequest& req) {
    fileDialogs.push_back(req);
    if (files_.empty()) Fail("unanswered file dialog \"" + req.title + "\"");
    auto a = files_.front();
    files_.pop_front();
    // On Cancel, req.fileName keeps whatever value it had.
    if (!a) return false;
    req.fileName = *a;
    return true;
}

void HeadlessBackend::QueueColor(std::optional<Color> c) { colors_.push_back(c); }

bool HeadlessBackend::ShowColorDialog(Color& color) {
    if (colors_.empty()) Fail("unanswered colour dialog");
    auto a = colors_.front();
    colors_.pop_front();
    if (!a) return false;
    color = *a;
    return true;
}

bool HeadlessBackend::RegisterHotKey(Form& f, int id, unsigned, int) {
    // Modifiers and key are ignored; registering an id again points it at the newer form.
    if (hotKeyFails) return false;
    hotKeys.insert(id);
    hotKeyForms_[id] = &f;
    return true;
}

void HeadlessBackend::UnregisterHotKey(Form&, int id) {
    hotKeys.erase(id);
    hotKeyForms_.erase(id);
}

bool HeadlessBackend::PressHotKey(int id) {
    const auto it = hotKeyForms_.find(id);
    if (it == hotKeyForms_.end()) return false;
    it->second->HotKey(id);
    return true;
}

}  // namespace ui::headless

namespace ui::headless {

void HeadlessBackend::QueuePrinterSetup(std::optional<PrinterOrientation> answer) { setups_.push_back(answer); }

bool HeadlessBackend::ShowPrinterSetup() {
    // The counter rises even when no answer is queued.
    ++printerSetups;
    if (setups_.empty()) Fail("unanswered printer set-up dialog");
    auto a = setups_.front();
    setups_.pop_front();
    if (!a) return false;
    printer.orientation = *a;
    return true;
}

bool HeadlessPrinter::BeginDoc(const std::string& title) {
    if (fails) {
        error = "The printer is not ready.";
        return false;
    }
    error.clear();
    titles.push_back(title);
    // Each document that begins adds one white page, sized for the orientation in force at that
    // moment.
    pages.emplace_back(PageWidth(), PageHeight(), colors::White);
    printing_ = true;
    return true;
}

void HeadlessPrinter::StretchBitmap(const Rect& dst, const Bitmap& picture) {
    // Drawing outside an open document is dropped.
    if (!printing_) return;
    pages.back().GetCanvas().StretchDraw(dst, picture);
}

void HeadlessPrinter::TextOut(int x, int y, const std::string& text, const std::string& font, int points) {
    if (!printing_) return;
    Canvas& c = pages.back().GetCanvas();
    c.font.name = font;
    // Canvas sizes are points at 96 dpi; the page has `dpi` pixels an inch.
    c.font.size = std::max(1, points * dpi / 96);
    c.font.color = colors::Black;
    // A clear brush leaves the paper around each glyph unpainted.
    c.brush.style = BrushStyle::Clear;
    c.TextOut(x, y, text);
}

bool HeadlessPrinter::EndDoc() {
    // The finished page stays in pages; the result tells whether a document was open.
    const bool was = printing_;
    printing_ = false;
    return was;
}

}  // namespace ui::headless

#include <poll.h>

namespace ui::headless {

int HeadlessBackend::WatchDescriptor(int fd, std::function<void()> onReady) {
    // Ids start at 1 and rise with each watch, so an id is never handed out twice.
    const int id = nextWatch_++;
    watches_[id] = Watch{fd, std::make_shared<std::function<void()>>(std::move(onReady))};
    return id;
}

void HeadlessBackend::UnwatchDescriptor(int id) { watches_.erase(id); }

bool HeadlessBackend::AwaitDescriptors(int realMs) { return PollDescriptors(realMs); }

bool HeadlessBackend::PollDescriptors(int realMs) {
    if (watches_.empty()) return false;
    std::vector<pollfd> fds;
    std::vector<int> ids;
    // The fds and ids are copied before polling, because callbacks may change watches_ while the
    // results are walked.
    for (const auto& [id, w] : watches_) {
        fds.push_back(pollfd{w.fd, POLLIN, 0});
        ids.push_back(id);
    }
    // A timeout or a poll error both count as nothing ready.
    if (::poll(fds.data(), nfds_t(fds.size()), realMs) <= 0) return false;
    bool any = false;
    for (size_t i = 0; i < fds.size(); ++i) {
        // A hang-up or an error also runs the callback, so its owner sees the closed end.
        if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) continue;
        // A callback may have removed this watch or others meanwhile.
        const auto it = watches_.find(ids[i]);
        if (it == watches_.end()) continue;
        // The shared_ptr copy keeps the callback alive even if it unwatches its own descriptor
        // while running.
        const auto onReady = it->second.onReady;
        (*onReady)();
        any = true;
    }
    return any;
}

}  // namespace ui::headless
