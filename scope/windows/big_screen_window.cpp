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
#include "scope/panel/front_panel_controls.h"
#include "scope/windows/note_window.h"
#include "scope/display/notes.h"

TForm10* Form10 = nullptr;
const bool kForm10Kept = module_state::Keep(Form10);

namespace {

constexpr int kImageLeft = 4;
constexpr int kImageTop = 4;
constexpr int kBarTop = kImageTop + kBigScreenImageHeight + 4;
constexpr int kHorizontalBarWidth = 929;
constexpr int kHorizontalBarWidthBesideHistory = 729;
constexpr const char* kHistoryHint = "Right-Click for History Menu";

ui::Panel* WaitPanel(TForm10& f, const char* name, const char* caption) {
    ui::Panel* p = f.Make<ui::Panel>(name);
    p->SetParent(&f);
    p->SetBounds(380, 260, 220, 40);
    p->SetCaption(caption);
    p->SetVisible(false);
    return p;
}

}  // namespace

TForm10::~TForm10() {
    SetBigScreenShown(false);
    if (BigScreenBitmap() == &Image10->Picture()) SetBigScreenBitmap(nullptr);
    if (Form10 == this) Form10 = nullptr;
}

TForm10::TForm10(ui::Component* owner) : ui::Form(owner, "Form10") {
    SetCaption("Oscilloscope");
    SetBounds(20, 20, kImageLeft + kBigScreenImageWidth + 4, kBarTop + 24);

    Image10 = Make<ui::Image>("Image10");
    Image10->SetParent(this);
    Image10->SetBounds(kImageLeft, kImageTop, kBigScreenImageWidth, kBigScreenImageHeight);
    Image10->OnMouseDown = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        Image10MouseDown(s, b, sh, x, y);
    };
    Image10->OnMouseMove = [this](ui::Object* s, ui::ShiftState sh, int x, int y) { Image10MouseMove(s, sh, x, y); };
    Image10->OnMouseUp = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        Image10MouseUp(s, b, sh, x, y);
    };

    ScrollBar2 = Make<ui::ScrollBar>("ScrollBar2");
    ScrollBar2->SetParent(this);
    ScrollBar2->SetBounds(kImageLeft, kBarTop, kHorizontalBarWidth, 17);
    ScrollBar2->SetRange(0, 127);
    ScrollBar2->SetPosition(32);
    ScrollBar2->SetLargeChange(8);
    ScrollBar2->OnChange = ui::Bind(this, &TForm10::ScrollBar2Change);

    ScrollBar1 = Make<ui::TrackBar>("ScrollBar1");
    ScrollBar1->SetParent(this);
    ScrollBar1->SetBounds(kImageLeft + kHorizontalBarWidthBesideHistory + 4, kBarTop - 2, 196, 20);
    ScrollBar1->SetRange(0, 1000);
    ScrollBar1->SetPosition(1000);
    ScrollBar1->SetPageSize(10);
    ScrollBar1->SetFrequency(100);
    ScrollBar1->SetHint(kHistoryHint);
    ScrollBar1->SetShowHint(true);
    ScrollBar1->SetVisible(false);
    ScrollBar1->OnChange = ui::Bind(this, &TForm10::ScrollBar1Change);
    if (Form1) ScrollBar1->SetPopupMenu(Form1->PopupMenu1);

    History = Make<ui::Panel>("History");
    History->SetParent(this);
    History->SetBounds(kImageLeft + kHorizontalBarWidth + 4, kBarTop - 2, 49, 21);
    History->SetCaption("History");
    History->OnClick = ui::Bind(this, &TForm10::HistoryClick);

    Timer1 = Make<ui::Timer>("Timer1");
    Timer1->SetInterval(500);
    Timer1->SetEnabled(false);
    Timer1->OnTimer = ui::Bind(this, &TForm10::Timer1Timer);

    Panel4 = WaitPanel(*this, "Panel4", "Loading, please wait...");
    Panel2 = WaitPanel(*this, "Panel2", "AUTOSET - Please wait...");
    BuildCalibratingPanel(*this, Panel5, Label1, "Label1", Label7, 380, 250);

    SetKeyPreview(true);
    OnCreate = ui::Bind(this, &TForm10::FormCreate);
    OnKeyDown = [this](ui::Object* s, int& key, ui::ShiftState shift) { FormKeyDown(s, key, shift); };
    OnClose = [this](ui::Object* s, ui::CloseAction& a) { FormClose(s, a); };
    OnShow = [](ui::Object*) { SetBigScreenShown(true); };
    OnHide = [](ui::Object*) { SetBigScreenShown(false); };
}

void TForm10::FormCreate(ui::Object*) {
    SetBigScreenBitmap(&Image10->Picture());
    SetBigScreenGeometry(Image10->Width(), Image10->Height());
    BigScreenState().OnScreen = TraceOnScreenT{};
    // The empty graticule, drawn as the main picture's would be.
    const byte request = ScopeClearRequest;
    ScopeClearRequest = 1;
    putsataanko();
    ScopeClearRequest = request;
}

ui::Bitmap* TForm10::Picture() { return &Image10->Picture(); }

void TForm10::Timer1Timer(ui::Object*) {
    Timer1->SetEnabled(false);
    if (Visible()) SetFocus();
}

// ---- bars ----

void TForm10::SetHorizontalRange(int min, int max) {
    settingBars_ = true;
    ScrollBar2->SetRange(min, max);
    settingBars_ = false;
}

void TForm10::SetHorizontalPosition(int position) {
    settingBars_ = true;
    ScrollBar2->SetPosition(position);
    settingBars_ = false;
}

void TForm10::ScrollBar2Change(ui::Object*) {
    if (settingBars_ || !Form1) return;
    ui::ScrollBar* main = Form1->ScrollBar2;
    // Setting the main bar runs its handler when the position changes.
    if (main->Position() != ScrollBar2->Position())
        main->SetPosition(ScrollBar2->Position());
    else
        Form1->ScrollBar2Change(main);
}

void TForm10::SetHistoryBarPosition(int position) {
    settingBars_ = true;
    ScrollBar1->SetPosition(position);
    settingBars_ = false;
}

void TForm10::ScrollBar1Change(ui::Object*) {
    if (settingBars_ || !Form1) return;
    ui::TrackBar* main = Form1->ScrollBar1;
    if (main->Position() != ScrollBar1->Position())
        main->SetPosition(ScrollBar1->Position());
    else
        Form1->ScrollBar1Change(main);
}

void TForm10::SetHistoryBarEnabled(bool enabled) { ScrollBar1->SetEnabled(enabled); }

void TForm10::ShowHistoryBar() {
    History->SetVisible(false);
    ScrollBar1->SetVisible(true);
    ScrollBar2->SetWidth(kHorizontalBarWidthBesideHistory);
}

void TForm10::SetHistoryBarHint(bool shown) { ScrollBar1->SetShowHint(shown); }

void TForm10::HistoryClick(ui::Object*) {
    if (Form1) Form1->HistoryClick(Form1->History);
    ShowHistoryBar();
    if (ScrollBar1->Enabled()) ScrollBar1->SetFocus();
}

// ---- mouse ----

void TForm10::Image10MouseDown(ui::Object*, ui::MouseButton Button, ui::ShiftState, int X, int Y) {
    if (!Form1) return;
    if (Button == ui::MouseButton::Left) {
        BigScreenDrawing big;
        if (FftMode && FftMarkersOn)
            Form1->fft_down(X, Y);
        else if (!FftMode && DsoMarkersOn)
            Form1->dso_down(X, Y);
        Image10->Picture().Touch();
        return;
    }
    if (Button != ui::MouseButton::Right || !Form_9) return;
    // The note's place is kept in the main picture's coordinates.
    if (!(ScopeNote.Shown && !Form_9->Visible())) {
        ScopeNote.X = std::int16_t(X - 5);
        ScopeNote.Y = std::int16_t(Y / 2 - 5);
        if (ScopeNote.Shown && Form_9->Visible()) {
            ScopeClearRequest = 1;
            ::putsataanko();
            ::piirrot();
        }
    }
    Form_9->Show();
}

void TForm10::Image10MouseMove(ui::Object*, ui::ShiftState Shift, int X, int Y) {
    if (!Form1) return;
    BigScreenDrawing big;
    if (!CursorDragActive) return;
    Form1->Image1MouseMove(Image10, Shift, X, Y);
    Image10->Picture().Touch();
}

void TForm10::Image10MouseUp(ui::Object*, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y) {
    if (!Form1) return;
    BigScreenDrawing big;
    Form1->Image1MouseUp(Image10, Button, Shift, X, Y);
    Image10->Picture().Touch();
}
