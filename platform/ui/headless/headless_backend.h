// Headless backend for tests: a virtual clock, no native windows, and
// answers to message boxes, modal forms and file dialogs queued by the test.
// Anything the test did not answer fails with its text, and a wait that can
// never end (nothing pending, no timer armed) fails instead of hanging.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/graphics.h"
#include "platform/ui/printer.h"

namespace ui {
class Application;
}

namespace ui::headless {

class HeadlessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A printer that keeps each printed page as an image of the page size set
// (printer pixels at `dpi`), so tests read what was printed.
class HeadlessPrinter : public Printer {
public:
    int PageWidth() override { return orientation == PrinterOrientation::Portrait ? width : height; }
    int PageHeight() override { return orientation == PrinterOrientation::Portrait ? height : width; }
    PrinterOrientation Orientation() override { return orientation; }
    void SetOrientation(PrinterOrientation o) override { orientation = o; }
    bool BeginDoc(const std::string& title) override;
    void StretchBitmap(const Rect& dst, const Bitmap& picture) override;
    void TextOut(int x, int y, const std::string& text, const std::string& font, int points) override;
    bool EndDoc() override;
    bool Printing() const override { return printing_; }
    std::string Error() const override { return error; }

    // Portrait size; landscape swaps them.
    int width = 850;
    int height = 1100;
    int dpi = 100;
    PrinterOrientation orientation = PrinterOrientation::Portrait;
    bool fails = false;  // BeginDoc refuses, as a printer that is offline
    std::string error;
    std::vector<std::string> titles;
    std::vector<Bitmap> pages;  // finished documents' pages, white paper

private:
    bool printing_ = false;
};

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();

    // ---- clock ----
    std::int64_t NowMs() override { return now_; }
    void Sleep(int ms) override;
    // Watched descriptors that have something to read run their callbacks.
    bool ProcessNativeEvents() override { return PollDescriptors(0); }
    bool VirtualTime() const override { return true; }
    void WaitForWork(std::int64_t untilMs) override;
    // Virtual time after which any further wait fails (a runaway loop).
    void SetTimeLimit(std::int64_t ms) { limit_ = ms; }
    // Lets `ms` of program time pass, running every timer that falls due.
    void RunFor(Application& app, std::int64_t ms);
    // Runs until `done` is true, failing after `maxMs` of program time.
    void RunUntil(Application& app, const std::function<bool()>& done, std::int64_t maxMs);

    // ---- descriptor watches ----
    // Served from ProcessNativeEvents without waiting. A peer's bytes (a
    // pseudo-terminal's other side) reach the watched side a little later in
    // real time: AwaitDescriptors waits for them, up to `realMs` of real time,
    // and runs the callbacks of every watched descriptor that has something
    // to read; true when any ran.
    int WatchDescriptor(int fd, std::function<void()> onReady) override;
    void UnwatchDescriptor(int id) override;
    bool AwaitDescriptors(int realMs);
    int WatchedDescriptors() const { return int(watches_.size()); }

    std::unique_ptr<Peer> CreatePeer(Component&) override { return nullptr; }

    // ---- modal forms ----
    // The next ShowModal of a form with this Name (or class caption when
    // empty) runs `script`, which presses buttons or sets ModalResult.
    void QueueModal(const std::string& formName, std::function<void(Form&)> script);
    void BeginModal(Form& f) override;
    void EndModal(Form&) override {}
    // Names of the forms shown modally, in order.
    std::vector<std::string> modalShown;

    // ---- message boxes ----
    // The next box gets `result`; when `expect` is not empty the box's text
    // must contain it.
    void QueueAnswer(int result, const std::string& expect = {});
    int ShowMessage(const MessageRequest& req) override;
    std::vector<MessageRequest> messages;  // every box shown, in order
    // Called while each box is up (what the program shows meanwhile).
    std::function<void(const MessageRequest&)> onMessage;

    // ---- file and colour dialogs ----
    // nullopt answers Cancel.
    void QueueFile(std::optional<std::string> path);
    bool ShowFileDialog(FileDialogRequest& req) override;
    std::vector<FileDialogRequest> fileDialogs;
    void QueueColor(std::optional<Color> c);
    bool ShowColorDialog(Color& color) override;

    // ---- hot keys ----
    bool RegisterHotKey(Form& f, int id, unsigned modifiers, int key) override;
    void UnregisterHotKey(Form& f, int id) override;
    bool hotKeyFails = false;
    std::set<int> hotKeys;
    // The user presses a registered hot key: its form gets it, whichever
    // window has the focus. False when no form registered that id.
    bool PressHotKey(int id);

    // ---- clipboard ----
    void SetClipboardText(const std::string& text) override {
        clipboard = text;
        clipboardBitmap.reset();
    }
    std::string ClipboardText() override { return clipboard; }
    std::string clipboard;
    bool ClipboardHasText() override { return !clipboard.empty(); }
    // Putting a picture replaces the text, and putting text the picture.
    void SetClipboardBitmap(const Bitmap& picture) override {
        clipboardBitmap = picture;
        clipboard.clear();
    }
    bool ClipboardHasBitmap() override { return clipboardBitmap.has_value(); }
    bool ClipboardBitmap(Bitmap& out) override {
        if (!clipboardBitmap) return false;
        out = *clipboardBitmap;
        return true;
    }
    std::optional<Bitmap> clipboardBitmap;

    // ---- printer ----
    Printer& GetPrinter() override { return printer; }
    bool ShowPrinterSetup() override;
    // The next set-up dialog: nullopt answers Cancel, else OK with that
    // orientation.
    void QueuePrinterSetup(std::optional<PrinterOrientation> answer);
    int printerSetups = 0;
    HeadlessPrinter printer;

    Rect ScreenRect() override { return {0, 0, 1920, 1080}; }

    // ---- skins ----
    void SetSkin(int skin) override { skins.push_back(skin); }
    std::vector<int> skins;  // every skin set, in order

    // True when every queued answer was used.
    bool AllAnswersUsed() const {
        return answers_.empty() && modals_.empty() && files_.empty() && colors_.empty() && setups_.empty();
    }

private:
    [[noreturn]] void Fail(const std::string& what);
    void Advance(std::int64_t ms);

    std::int64_t now_ = 1'000'000;
    std::int64_t limit_ = 0;
    struct Answer {
        int result;
        std::string expect;
    };
    std::deque<Answer> answers_;
    std::deque<std::pair<std::string, std::function<void(Form&)>>> modals_;
    std::deque<std::optional<std::string>> files_;
    std::deque<std::optional<Color>> colors_;
    std::deque<std::optional<PrinterOrientation>> setups_;
    std::map<int, Form*> hotKeyForms_;
    // Polls the watched descriptors, waiting up to `realMs`, and runs the
    // callbacks of the readable ones.
    bool PollDescriptors(int realMs);
    struct Watch {
        int fd;
        std::shared_ptr<std::function<void()>> onReady;
    };
    std::map<int, Watch> watches_;
    int nextWatch_ = 1;
};

}  // namespace ui::headless
