// The backend interface: what differs between the real windows (Qt) and the
// headless test backend. Everything else of the window layer is plain C++.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/types.h"

namespace ui {

class Control;
class Form;
class MenuItem;
class Bitmap;
class Printer;

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

enum MsgDlgButton : unsigned {
    mbYes = 1,
    mbNo = 2,
    mbOK = 4,
    mbCancel = 8,
    mbAbort = 16,
    mbRetry = 32,
    mbIgnore = 64,
};
using MsgDlgButtons = unsigned;

struct MessageRequest {
    std::string text;
    std::string caption;
    MsgDlgType type = MsgDlgType::Information;
    MsgDlgButtons buttons = mbOK;
    bool positioned = false;  // x, y given in screen pixels
    int x = 0;
    int y = 0;
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    std::string filter;      // "Text files (*.txt)|*.txt|All files (*.*)|*.*"
    int filterIndex = 1;     // 1-based, as the class library counts
    std::string initialDir;
    std::string fileName;    // in: suggested name; out: chosen path
    std::string defaultExt;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Monotonic milliseconds.
    virtual std::int64_t NowMs() = 0;
    // Blocks the thread for ms milliseconds (virtual time headless).
    virtual void Sleep(int ms) = 0;
    // Handles pending native input; returns true when anything was handled.
    virtual bool ProcessNativeEvents() = 0;
    // True when time passes only as the program waits (the test backend):
    // a ProcessMessages call with nothing pending then lets it run on.
    virtual bool VirtualTime() const { return false; }
    // Waits for native input or until the monotonic time `untilMs`
    // (negative: no timer is pending, wait for input only).
    virtual void WaitForWork(std::int64_t untilMs) = 0;
    // The loop ran the timers a wait ended with: the next look for native
    // input may be left to the next wait, which handles whatever is
    // pending before it blocks (a timer's tick then costs no look of its
    // own).
    virtual void TimersRanAfterWait() {}

    // Descriptor watches: `onReady` runs on the GUI thread, from the event
    // loop, whenever `fd` can be read without blocking (data, end of input
    // or an error such as a hang-up). Returns the watch's id (above 0) for
    // UnwatchDescriptor; a callback may remove its own watch.
    virtual int WatchDescriptor(int fd, std::function<void()> onReady) = 0;
    virtual void UnwatchDescriptor(int id) = 0;

    // Native mirror of a component (nullptr when the backend shows nothing).
    virtual std::unique_ptr<Peer> CreatePeer(Component& c) = 0;

    // Called when a form is shown modally, before its modal loop starts.
    virtual void BeginModal(Form& f) = 0;
    virtual void EndModal(Form& f) = 0;

    virtual int ShowMessage(const MessageRequest& req) = 0;
    // Ends every native dialog now running its own loop, as cancelled (the
    // program is asked to end).
    virtual void EndNativeDialogs() {}
    virtual bool ShowFileDialog(FileDialogRequest& req) = 0;
    virtual bool ShowColorDialog(Color& color) = 0;

    // Global hot key for a form (Alt+B and the like). Returns false when it
    // cannot be registered.
    virtual bool RegisterHotKey(Form& f, int id, unsigned modifiers, int key) = 0;
    virtual void UnregisterHotKey(Form& f, int id) = 0;

    // Clipboard.
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string ClipboardText() = 0;
    virtual bool ClipboardHasText() { return !ClipboardText().empty(); }
    // Pictures on the clipboard, 24-bit. ClipboardBitmap leaves `out` alone
    // and returns false when the clipboard holds none.
    virtual void SetClipboardBitmap(const Bitmap& picture) = 0;
    virtual bool ClipboardHasBitmap() = 0;
    virtual bool ClipboardBitmap(Bitmap& out) = 0;

    // The printer the program prints on, and its set-up dialog (true on OK).
    virtual Printer& GetPrinter() = 0;
    virtual bool ShowPrinterSetup() = 0;

    // Screen size in pixels.
    virtual Rect ScreenRect() = 0;
    // The part of each screen that windows may use (without panels), the
    // primary screen first.
    virtual std::vector<Rect> WorkAreas() { return {ScreenRect()}; }

    // The look of every window: a skin 1..kSkinCount of the program's own,
    // or any other number for the platform's native look.
    virtual void SetSkin(int skin) = 0;
};

constexpr int kSkinCount = 7;

// Hot-key modifiers.
enum HotKeyMod : unsigned { modAlt = 1, modControl = 2, modShift = 4 };

}  // namespace ui
