// The Big Screen window: its controls, its creation and close, the focus
// timer, both bars kept in step with the main window's, the "History"
// panel, and the mouse on its image (its own cursors, the note's place).
#include "scope/windows/big_screen_window.h"

#include "acquisition/calibration_windows.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "platform/ui/menus.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/panel/cursor_drag.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/windows/note_window.h"
#include "scope/display/notes.h"

// The window's single instance; the destructor sets it back to null when it is the one being
// destroyed.
BigScreenWindow* bigScreenWindow = nullptr;
// Runs module_state::Keep on the pointer during static initialisation; the const bool exists only
// so that the call has somewhere to run.
const bool kBigScreenWindowKept = module_state::Keep(bigScreenWindow);

namespace {

constexpr int kImageLeft = 4;
constexpr int kImageTop = 4;
// The bars sit 4 px below the image, so the window's height in the constructor (kBarTop + 24)
// follows the image height.
constexpr int kBarTop = kImageTop + kBigScreenImageHeight + 4;
constexpr int kHorizontalBarWidth = 929;
// The horizontal bar's width once the history bar is shown: 4 + 729 + 4 = 737, which is where the
// history bar starts.
constexpr int kHorizontalBarWidthBesideHistory = 729;
constexpr const char* kHistoryHint = "Right-Click for History Menu";

// A hidden caption panel at (380, 260), 220 x 40, used for the loading and autoset waits; other
// code makes it visible.
ui::Panel* WaitPanel(BigScreenWindow& f, const char* name, const char* caption) {
    ui::Panel* p = f.Make<ui::Panel>(name);
    p->SetParent(&f);
    p->SetBounds(380, 260, 220, 40);
    p->SetCaption(caption);
    p->SetVisible(false);
    return p;
}

}  // namespace

// Clears the shown flag and detaches the display engine from this image if it still draws into it,
// so no drawing goes to the destroyed bitmap.
BigScreenWindow::~BigScreenWindow() {
    SetBigScreenShown(false);
    if (BigScreenBitmap() == &scopeImage->Picture()) SetBigScreenBitmap(nullptr);
    if (bigScreenWindow == this) bigScreenWindow = nullptr;
}

BigScreenWindow::BigScreenWindow(ui::Component* owner) : ui::Form(owner, "bigScreenWindow") {
    SetCaption("Oscilloscope");
    SetBounds(20, 20, kImageLeft + kBigScreenImageWidth + 4, kBarTop + 24);

    scopeImage = Make<ui::Image>("scopeImage");
    scopeImage->SetParent(this);
    scopeImage->SetBounds(kImageLeft, kImageTop, kBigScreenImageWidth, kBigScreenImageHeight);
    // The image's mouse events go to this window's own handlers, so cursor drags here act on
    // BigPicture and not on the main picture.
    scopeImage->OnMouseDown = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        OnScopeImageMouseDown(s, b, sh, x, y);
    };
    scopeImage->OnMouseMove = [this](ui::Object* s, ui::ShiftState sh, int x, int y) { OnScopeImageMouseMove(s, sh, x, y); };
    scopeImage->OnMouseUp = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        OnScopeImageMouseUp(s, b, sh, x, y);
    };

    horizontalPositionBar = Make<ui::ScrollBar>("horizontalPositionBar");
    horizontalPositionBar->SetParent(this);
    horizontalPositionBar->SetBounds(kImageLeft, kBarTop, kHorizontalBarWidth, 17);
    // Same 0..127 range and start position as the header gives for the main window's bar;
    // SetHorizontalRange and SetHorizontalPosition keep it in step afterwards.
    horizontalPositionBar->SetRange(0, 127);
    horizontalPositionBar->SetPosition(32);
    horizontalPositionBar->SetLargeChange(8);
    horizontalPositionBar->OnChange = ui::Bind(this, &BigScreenWindow::OnHorizontalPositionChange);

    historyBar = Make<ui::TrackBar>("historyBar");
    historyBar->SetParent(this);
    // Placed at x 737, beside the 729 px horizontal bar that ShowHistoryBar sets, and hidden until
    // the "History" panel is clicked.
    historyBar->SetBounds(kImageLeft + kHorizontalBarWidthBesideHistory + 4, kBarTop - 2, 196, 20);
    historyBar->SetRange(0, 1000);
    historyBar->SetPosition(1000);
    historyBar->SetPageSize(10);
    historyBar->SetFrequency(100);
    historyBar->SetHint(kHistoryHint);
    historyBar->SetShowHint(true);
    historyBar->SetVisible(false);
    historyBar->OnChange = ui::Bind(this, &BigScreenWindow::OnHistoryBarChange);
    // Right-clicking the history bar opens the main window's history menu, which is only attached
    // when the main window already exists.
    if (mainWindow) historyBar->SetPopupMenu(mainWindow->historyPopupMenu);

    History = Make<ui::Panel>("History");
    History->SetParent(this);
    // The "History" panel fills the space at the end of the full-width horizontal bar (4 + 929 + 4
    // = 937).
    History->SetBounds(kImageLeft + kHorizontalBarWidth + 4, kBarTop - 2, 49, 21);
    History->SetCaption("History");
    History->OnClick = ui::Bind(this, &BigScreenWindow::HistoryClick);

    focusTimer = Make<ui::Timer>("focusTimer");
    focusTimer->SetInterval(500);
    focusTimer->SetEnabled(false);
    focusTimer->OnTimer = ui::Bind(this, &BigScreenWindow::OnFocusTimer);

    loadingPanel = WaitPanel(*this, "loadingPanel", "Loading, please wait...");
    autosetPanel = WaitPanel(*this, "autosetPanel", "AUTOSET - Please wait...");
    BuildCalibratingPanel(*this, calibratingPanel, calibratingLabel, "calibratingLabel", calibrationProgressLabel, 380, 250);

    // With key preview on, every key reaches FormKeyDown first and so the main window's shortcuts,
    // whichever control has the focus.
    SetKeyPreview(true);
    OnCreate = ui::Bind(this, &BigScreenWindow::FormCreate);
    OnKeyDown = [this](ui::Object* s, int& key, ui::ShiftState shift) { FormKeyDown(s, key, shift); };
    OnClose = [this](ui::Object* s, ui::CloseAction& a) { FormClose(s, a); };
    OnShow = [](ui::Object*) { SetBigScreenShown(true); };
    OnHide = [](ui::Object*) { SetBigScreenShown(false); };
}

void BigScreenWindow::FormCreate(ui::Object*) {
    // The display engine draws the Big Screen into this image, using the image's own width and
    // height as its geometry.
    SetBigScreenBitmap(&scopeImage->Picture());
    SetBigScreenGeometry(scopeImage->Width(), scopeImage->Height());
    BigPicture.OnScreen = TraceOnScreenT{};
    // The empty graticule, drawn as the main picture's would be.
    const byte request = ScopeScreen.ClearRequest;
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested();
    ScopeScreen.ClearRequest = request;
}

ui::Bitmap* BigScreenWindow::Picture() { return &scopeImage->Picture(); }

// One shot: the timer turns itself off, and the focus is only taken back while the window is
// visible.
void BigScreenWindow::OnFocusTimer(ui::Object*) {
    focusTimer->SetEnabled(false);
    if (Visible()) SetFocus();
}

// ---- bars ----

void BigScreenWindow::SetHorizontalRange(int min, int max) {
    // Raised while the main window sets this bar, so OnHorizontalPositionChange returns at once
    // instead of sending the same value back to the main window.
    settingBars_ = true;
    horizontalPositionBar->SetRange(min, max);
    settingBars_ = false;
}

void BigScreenWindow::SetHorizontalPosition(int position) {
    settingBars_ = true;
    horizontalPositionBar->SetPosition(position);
    settingBars_ = false;
}

// A user's move of this bar is passed on to the main window's bar. Setting it only runs the main
// handler when the value differs, so when the two already match the handler is called directly.
void BigScreenWindow::OnHorizontalPositionChange(ui::Object*) {
    if (settingBars_ || !mainWindow) return;
    ui::ScrollBar* main = mainWindow->horizontalPositionBar;
    // Setting the main bar runs its handler when the position changes.
    if (main->Position() != horizontalPositionBar->Position())
        main->SetPosition(horizontalPositionBar->Position());
    else
        mainWindow->OnHorizontalPositionChange(main);
}

void BigScreenWindow::SetHistoryBarPosition(int position) {
    settingBars_ = true;
    historyBar->SetPosition(position);
    settingBars_ = false;
}

// Works the same way as the horizontal bar: it moves the main window's history bar, or runs its
// handler when the positions are already equal.
void BigScreenWindow::OnHistoryBarChange(ui::Object*) {
    if (settingBars_ || !mainWindow) return;
    ui::TrackBar* main = mainWindow->historyBar;
    if (main->Position() != historyBar->Position())
        main->SetPosition(historyBar->Position());
    else
        mainWindow->OnHistoryBarChange(main);
}

void BigScreenWindow::SetHistoryBarEnabled(bool enabled) { historyBar->SetEnabled(enabled); }

// Swaps the "History" panel for the history bar and shortens the horizontal bar to make room for
// it.
void BigScreenWindow::ShowHistoryBar() {
    History->SetVisible(false);
    historyBar->SetVisible(true);
    horizontalPositionBar->SetWidth(kHorizontalBarWidthBesideHistory);
}

void BigScreenWindow::SetHistoryBarHint(bool shown) { historyBar->SetShowHint(shown); }

// Shows the history bar on both windows; the focus goes to this one only while it is enabled.
void BigScreenWindow::HistoryClick(ui::Object*) {
    if (mainWindow) mainWindow->displayPanel.ShowHistoryBar();
    ShowHistoryBar();
    if (historyBar->Enabled()) historyBar->SetFocus();
}

// ---- mouse ----

void BigScreenWindow::OnScopeImageMouseDown(ui::Object*, ui::MouseButton Button, ui::ShiftState, int X, int Y) {
    if (!mainWindow) return;
    if (Button == ui::MouseButton::Left) {
        // The left button grabs one of this picture's own cursor lines; Touch makes the image
        // repaint with the change.
        PressCursorLine(BigPicture, X, Y);
        scopeImage->Picture().Touch();
        return;
    }
    // Any button other than left and right, or a missing note window, does nothing.
    if (Button != ui::MouseButton::Right || !noteWindow) return;
    // The note's place is kept in the main picture's coordinates.
    if (!(ScopeScreen.Note.Shown && !noteWindow->Visible())) {
        ScopeScreen.Note.X = std::int16_t(X - 5);
        ScopeScreen.Note.Y = std::int16_t(Y / 2 - 5);
        if (ScopeScreen.Note.Shown && noteWindow->Visible()) {
            // A note that is already on screen is moved by clearing the main picture and redrawing
            // its traces and notes.
            ScopeScreen.ClearRequest = 1;
            ::ClearScreenIfRequested(MainPicture);
            ::DrawTracesAndNotes(MainPicture);
        }
    }
    noteWindow->Show();
}

void BigScreenWindow::OnScopeImageMouseMove(ui::Object*, ui::ShiftState, int X, int Y) {
    // Moves are ignored unless a left-button press began a drag on this picture.
    if (!mainWindow || !BigPicture.DragActive) return;
    DragCursorLine(BigPicture, X, Y);
    scopeImage->Picture().Touch();
}

void BigScreenWindow::OnScopeImageMouseUp(ui::Object*, ui::MouseButton Button, ui::ShiftState, int, int) {
    if (!mainWindow) return;
    // Only the left button ends a cursor drag, but the image repaints on any release.
    if (Button == ui::MouseButton::Left) ReleaseCursorLine(BigPicture);
    scopeImage->Picture().Touch();
}
