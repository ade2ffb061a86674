// The Big Screen control panel's own handlers. Every control and menu item
// forwards to the main window's handler of the same name, with the panel
// as sender, in one of three ways (kForwarders): plainly, after copying its
// own state into the main window's control, or after pressing the main
// window's button. A few items act on the Big Screen itself. The panel is
// never shown, so only tests reach these handlers.
#include <array>
#include <string_view>

#include "scope/windows/main_form.h"
#include "app/startup_dialogs.h"
#include "common/scope_state.h"
#include "scope/panel/recorder_links.h"
#include "scope/windows/big_screen_window.h"
#include "scope/windows/control_panel.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/files/picture_commands.h"
#include "scope/windows/scope_windows.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"

namespace {

enum class Forward {
    Plain,      // the main window's handler runs as it is
    CopyState,  // the panel's down state or position is copied first
    PressMain,  // the main window's button is set down first
};

struct ForwarderSpec {
    const char* name;
    Forward kind;
};

// Controls that copy their state or press the main window's button first;
// every other same-named control forwards plainly.
constexpr ForwarderSpec kForwarders[] = {
    {"TrackBar1", Forward::CopyState},        {"TrackBar2", Forward::CopyState},
    {"TrackBar3", Forward::CopyState},        {"CH1on", Forward::CopyState},
    {"CH2on", Forward::CopyState},            {"SpeedButton23", Forward::CopyState},
    {"SpeedButton7", Forward::CopyState},     {"SpeedButton8", Forward::CopyState},
    {"SpeedButton3", Forward::CopyState},     {"SpeedButton4", Forward::CopyState},
    {"SpeedButton_ext", Forward::CopyState},  {"SpeedButton5", Forward::CopyState},
    {"SpeedButton6", Forward::CopyState},     {"SpeedButtonRun", Forward::CopyState},
    {"SpeedButtonSingle", Forward::CopyState}, {"SpeedButton005us", Forward::CopyState},
    {"SpeedButton21", Forward::CopyState},    {"SpeedButton5us", Forward::PressMain},
    {"SpeedButton2us", Forward::PressMain},   {"SpeedButton1us", Forward::PressMain},
    {"SpeedButton05us", Forward::PressMain},  {"SpeedButton02us", Forward::PressMain},
    {"SpeedButton01us", Forward::PressMain},  {"SpeedButton_ac1", Forward::PressMain},
    {"SpeedButton_dc1", Forward::PressMain},  {"SpeedButton_gnd1", Forward::PressMain},
    {"SpeedButton__ac2", Forward::PressMain}, {"SpeedButton_dc2", Forward::PressMain},
    {"SpeedButton_gnd2", Forward::PressMain}, {"SpeedButton22", Forward::PressMain},
    {"fft1", Forward::PressMain},             {"SpeedButtonZoom1", Forward::PressMain},
    {"SpeedButtonZoom2", Forward::PressMain}, {"SpeedButtonZoom4", Forward::PressMain},
    {"SpeedButtonZoom8", Forward::PressMain}, {"SpeedButtonLin", Forward::PressMain},
    {"SpeedButtonLog", Forward::PressMain},   {"x11", Forward::PressMain},
    {"x101", Forward::PressMain},             {"x12", Forward::PressMain},
    {"x102", Forward::PressMain},
};

Forward KindOf(std::string_view name) {
    for (const ForwarderSpec& f : kForwarders)
        if (name == f.name) return f.kind;
    return Forward::Plain;
}

// Panel items that act themselves rather than forward.
constexpr std::array<std::string_view, 9> kOwnItems{"ExittoMenu1", "Calibrate1", "Copy1", "Paste1",
                                                    "OpenImage1",  "SaveImage1", "Exit1", "PersistenceOptions1",
                                                    "Edit2"};

// Button groups of the panel's view, axis and zoom buttons (the Persist
// button has the main window's view group number here).
constexpr int kViewGroup = 26;
constexpr int kAxisGroup = 24;
constexpr int kZoomGroup = 25;

bool OwnItem(std::string_view name) {
    for (std::string_view n : kOwnItems)
        if (n == name) return true;
    return false;
}

void ForwardButton(TForm11& panel, ui::SpeedButton& own, ui::SpeedButton& main) {
    const Forward kind = KindOf(own.Name());
    own.OnClick = [&panel, &own, &main, kind](ui::Object*) {
        if (kind == Forward::CopyState) main.SetDown(own.Down());
        if (kind == Forward::PressMain) main.SetDown(true);
        if (main.OnClick) main.OnClick(&panel);
    };
}

void ForwardSlider(ui::TrackBar& own, ui::TrackBar& main) {
    own.OnChange = [&own, &main](ui::Object*) {
        // Setting the main slider runs its handler. The main window's
        // handlers set this slider to their own position, which changes
        // nothing here.
        if (main.Position() != own.Position()) main.SetPosition(own.Position());
    };
}

// A menu item of the panel runs the main window's item; an item with a
// sub-menu then copies the enabled states its main twin's handler set.
void ForwardItem(TForm11& panel, ui::MenuItem& own, ui::MenuItem& main) {
    own.OnClick = [&panel, &own, &main](ui::Object*) {
        if (main.OnClick) main.OnClick(&panel);
        for (int i = 0; i < main.Count() && i < own.Count(); ++i) own.Item(i)->SetEnabled(main.Item(i)->Enabled());
    };
}

}  // namespace

void TForm11::CopyMainMenu() {
    if (!Form1 || !Form1->MainMenu1) return;
    // Depth first, in the main menu's order: items the panel has already
    // keep their place; the others are added under their parent's twin.
    auto copy = [this](auto&& self, ui::MenuItem* mainParent, ui::MenuItem* ownParent) -> void {
        for (ui::MenuItem* m : mainParent->Items()) {
            ui::MenuItem* own = MainMenu1->Find(m->Name());
            if (!own) {
                own = MainMenu1->Add(m->Name(), m->Caption(), ownParent);
                own->SetChecked(m->Checked());
                own->SetEnabled(m->Enabled());
                own->SetVisible(m->Visible());
                own->SetRadioItem(m->RadioItem());
                own->SetGroupIndex(m->GroupIndex());
            }
            if (!OwnItem(m->Name()) && !m->IsSeparator()) ForwardItem(*this, *own, *m);
            self(self, m, own);
        }
    };
    copy(copy, Form1->MainMenu1->Root(), MainMenu1->Root());
    // The panel's Help menu has one item the main window's lacks; it runs
    // the main window's handler all the same.
    if (ui::MenuItem* help = MainMenu1->Find("Help1"))
        MainMenu1->Add("InstallingNT4driver1", "&Installing LPT Port Driver for Function Generator", help,
                       [this](ui::Object*) { Form1->InstallingNT4driver1Click(this); });
    auto own = [this](const char* name, void (TForm11::*handler)(ui::Object*)) {
        if (ui::MenuItem* item = MainMenu1->Find(name)) item->OnClick = ui::Bind(this, handler);
    };
    own("ExittoMenu1", &TForm11::ExittoMenu1Click);
    own("Calibrate1", &TForm11::Calibrate1Click);
    own("Copy1", &TForm11::Copy1Click);
    own("Paste1", &TForm11::Paste1Click);
    own("OpenImage1", &TForm11::OpenImage1Click);
    own("SaveImage1", &TForm11::SaveImage1Click);
    own("Exit1", &TForm11::Exit1Click);
    own("PersistenceOptions1", &TForm11::PersistenceOptions1Click);
    if (ui::MenuItem* edit = MainMenu1->Find("Edit2"))
        edit->OnClick = [this](ui::Object*) {
            if (ui::MenuItem* paste = MainMenu1->Find("Paste1"))
                paste->SetEnabled(ui::App().GetBackend().ClipboardHasBitmap());
        };
}

void TForm11::BuildViewButtons() {
    using panel::PlaceButton;
    // One row under the panels.
    constexpr int row = 270;
    SpeedButton22 = PlaceButton(*this, "SpeedButton22", this, 8, row, 100, 22, "Oscilloscope", kViewGroup);
    SpeedButton22->SetDown(true);
    fft1 = PlaceButton(*this, "fft1", this, 112, row, 120, 22, "Spectrum Analyzer", kViewGroup);
    NormalScreen = PlaceButton(*this, "NormalScreen", this, 236, row, 100, 22, "Normal Screen", 0);
    NormalScreen->OnClick = ui::Bind(this, &TForm11::NormalScreenClick);
    SpeedButton25 = PlaceButton(*this, "SpeedButton25", this, 340, row, 124, 22, "Function Generator", 0);
    SpeedButton27 = PlaceButton(*this, "SpeedButton27", this, 468, row, 124, 22, "Transient Recorder", 0);
    SpeedButton27->OnClick = ui::Bind(this, &TForm11::SpeedButton27Click);
    SpeedButton26 = PlaceButton(*this, "SpeedButton26", this, 596, row, 124, 22, "Circuit Analyzer", 0);
    SpeedButton26->OnClick = ui::Bind(this, &TForm11::SpeedButton26Click);
    SpeedButtonLin = PlaceButton(*this, "SpeedButtonLin", Freq_Range, 8, 90, 40, 22, "Lin", kAxisGroup);
    SpeedButtonLin->SetDown(true);
    SpeedButtonLog = PlaceButton(*this, "SpeedButtonLog", Freq_Range, 50, 90, 40, 22, "Log", kAxisGroup);
    SpeedButtonZoom1 = PlaceButton(*this, "SpeedButtonZoom1", Freq_Range, 100, 90, 40, 22, "x1", kZoomGroup);
    SpeedButtonZoom1->SetDown(true);
    SpeedButtonZoom2 = PlaceButton(*this, "SpeedButtonZoom2", Freq_Range, 142, 90, 40, 22, "x2", kZoomGroup);
    SpeedButtonZoom4 = PlaceButton(*this, "SpeedButtonZoom4", Freq_Range, 184, 90, 40, 22, "x4", kZoomGroup);
    SpeedButtonZoom8 = PlaceButton(*this, "SpeedButtonZoom8", Freq_Range, 226, 90, 40, 22, "x8", kZoomGroup);
}

void TForm11::ConnectForwarders() {
    if (!Form1) return;
    for (const auto& owned : Components()) {
        ui::Component* c = owned.get();
        if (c == NormalScreen || c == SpeedButton26 || c == SpeedButton27) continue;
        ui::Component* main = Form1->FindComponent(c->Name());
        if (auto* own = dynamic_cast<ui::SpeedButton*>(c))
            if (auto* m = dynamic_cast<ui::SpeedButton*>(main)) ForwardButton(*this, *own, *m);
        if (auto* own = dynamic_cast<ui::TrackBar*>(c))
            if (auto* m = dynamic_cast<ui::TrackBar*>(main)) ForwardSlider(*own, *m);
    }
    OnClose = [this](ui::Object* s, ui::CloseAction& a) { FormClose(s, a); };
}

// ---- items that act themselves ----

namespace {

// Back to the main window: the Big Screen and the panel hidden.
void LeaveBigScreen(TForm11& panel) {
    if (Form10) Form10->Hide();
    panel.Hide();
    if (Form1) Form1->Show();
}

}  // namespace

void TForm11::NormalScreenClick(ui::Object*) {
    LeaveBigScreen(*this);
    BigScreenShown = 0;
}

void TForm11::SpeedButton27Click(ui::Object*) {
    LeaveBigScreen(*this);
    if (Form1) Form1->SpeedButton27Click(this);
}

void TForm11::SpeedButton26Click(ui::Object*) {
    LeaveBigScreen(*this);
    if (Form1) Form1->SpeedButton26Click(this);
}

void TForm11::ExittoMenu1Click(ui::Object*) {
    StartFamilyLauncher();
    Close();
}

void TForm11::Calibrate1Click(ui::Object*) {
    if (!Form1 || DemoMode) return;
    Form1->Calibrate1Click(this);
    if (DeviceLinkFailed && BtnBottomDlg1) BtnBottomDlg1->ShowModal();
}

void TForm11::Copy1Click(ui::Object*) {
    if (Form10) CopyPicture(*Form10->Image10);
}

void TForm11::Paste1Click(ui::Object*) {
    if (Form1 && Form10) PastePicture(*Form1, *Form10->Image10);
}

void TForm11::OpenImage1Click(ui::Object*) {
    if (Form1 && Form10) OpenPictureWithDialog(*Form1, *Form10->Image10);
}

void TForm11::SaveImage1Click(ui::Object*) {
    if (Form1 && Form10) SavePictureWithDialog(*Form1, *Form10->Image10);
}

void TForm11::Exit1Click(ui::Object*) {
    if (Form1) Form1->Close();
}

void TForm11::PersistenceOptions1Click(ui::Object*) {
    if (OKRightDlg) OKRightDlg->Show();
}

void TForm11::FormClose(ui::Object*, ui::CloseAction&) {
    if (Form1) Form1->Close();
}
