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
    {"ch1PositionSlider", Forward::CopyState},        {"ch2PositionSlider", Forward::CopyState},
    {"triggerLevelSlider", Forward::CopyState},        {"ch1OnButton", Forward::CopyState},
    {"ch2OnButton", Forward::CopyState},            {"persistButton", Forward::CopyState},
    {"triggerOnButton", Forward::CopyState},     {"triggerOffButton", Forward::CopyState},
    {"triggerCh1Button", Forward::CopyState},     {"triggerCh2Button", Forward::CopyState},
    {"triggerExtButton", Forward::CopyState},  {"triggerEdgeUpButton", Forward::CopyState},
    {"triggerEdgeDownButton", Forward::CopyState},     {"runButton", Forward::CopyState},
    {"singleButton", Forward::CopyState}, {"interpolationButton", Forward::CopyState},
    {"mathResultButton", Forward::CopyState},    {"timeDiv5usButton", Forward::PressMain},
    {"timeDiv2usButton", Forward::PressMain},   {"timeDiv1usButton", Forward::PressMain},
    {"timeDiv500nsButton", Forward::PressMain},  {"timeDiv200nsButton", Forward::PressMain},
    {"timeDiv100nsButton", Forward::PressMain},  {"ch1AcButton", Forward::PressMain},
    {"ch1DcButton", Forward::PressMain},  {"ch1GndButton", Forward::PressMain},
    {"ch2AcButton", Forward::PressMain}, {"ch2DcButton", Forward::PressMain},
    {"ch2GndButton", Forward::PressMain}, {"oscilloscopeViewButton", Forward::PressMain},
    {"spectrumViewButton", Forward::PressMain},             {"spectrumZoomX1Button", Forward::PressMain},
    {"spectrumZoomX2Button", Forward::PressMain}, {"spectrumZoomX4Button", Forward::PressMain},
    {"spectrumZoomX8Button", Forward::PressMain}, {"linearAxisButton", Forward::PressMain},
    {"logAxisButton", Forward::PressMain},   {"ch1ProbeX1Button", Forward::PressMain},
    {"ch1ProbeX10Button", Forward::PressMain},             {"ch2ProbeX1Button", Forward::PressMain},
    {"ch2ProbeX10Button", Forward::PressMain},
};

Forward KindOf(std::string_view name) {
    for (const ForwarderSpec& f : kForwarders)
        if (name == f.name) return f.kind;
    return Forward::Plain;
}

// Panel items that act themselves rather than forward.
constexpr std::array<std::string_view, 9> kOwnItems{"exitToLauncherMenuItem", "calibrateMenuItem", "copyMenuItem", "pasteMenuItem",
                                                    "openImageMenuItem",  "saveImageMenuItem", "exitMenuItem", "persistenceOptionsMenuItem",
                                                    "editMenu"};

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

void ForwardButton(BigScreenPanel& panel, ui::SpeedButton& own, ui::SpeedButton& main) {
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
void ForwardItem(BigScreenPanel& panel, ui::MenuItem& own, ui::MenuItem& main) {
    own.OnClick = [&panel, &own, &main](ui::Object*) {
        if (main.OnClick) main.OnClick(&panel);
        for (int i = 0; i < main.Count() && i < own.Count(); ++i) own.Item(i)->SetEnabled(main.Item(i)->Enabled());
    };
}

}  // namespace

void BigScreenPanel::CopyMainMenu() {
    if (!mainWindow || !mainWindow->mainMenu) return;
    // Depth first, in the main menu's order: items the panel has already
    // keep their place; the others are added under their parent's twin.
    auto copy = [this](auto&& self, ui::MenuItem* mainParent, ui::MenuItem* ownParent) -> void {
        for (ui::MenuItem* m : mainParent->Items()) {
            ui::MenuItem* own = mainMenu->Find(m->Name());
            if (!own) {
                own = mainMenu->Add(m->Name(), m->Caption(), ownParent);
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
    copy(copy, mainWindow->mainMenu->Root(), mainMenu->Root());
    // The panel's Help menu has one item the main window's lacks; it runs
    // the main window's handler all the same.
    if (ui::MenuItem* help = mainMenu->Find("helpMenu"))
        mainMenu->Add("InstallingNT4driver1", "&Installing LPT Port Driver for Function Generator", help,
                       [this](ui::Object*) { mainWindow->OnDriverHelpClick(this); });
    auto own = [this](const char* name, void (BigScreenPanel::*handler)(ui::Object*)) {
        if (ui::MenuItem* item = mainMenu->Find(name)) item->OnClick = ui::Bind(this, handler);
    };
    own("exitToLauncherMenuItem", &BigScreenPanel::OnExitToLauncherClick);
    own("calibrateMenuItem", &BigScreenPanel::OnCalibrateClick);
    own("copyMenuItem", &BigScreenPanel::OnCopyClick);
    own("pasteMenuItem", &BigScreenPanel::OnPasteClick);
    own("openImageMenuItem", &BigScreenPanel::OnOpenImageClick);
    own("saveImageMenuItem", &BigScreenPanel::OnSaveImageClick);
    own("exitMenuItem", &BigScreenPanel::OnExitClick);
    own("persistenceOptionsMenuItem", &BigScreenPanel::OnPersistenceOptionsClick);
    if (ui::MenuItem* edit = mainMenu->Find("editMenu"))
        edit->OnClick = [this](ui::Object*) {
            if (ui::MenuItem* paste = mainMenu->Find("pasteMenuItem"))
                paste->SetEnabled(ui::App().GetBackend().ClipboardHasBitmap());
        };
}

void BigScreenPanel::BuildViewButtons() {
    using panel::PlaceButton;
    // The view buttons under the vertical box; "Normal Screen" and the
    // instrument buttons in two rows right of the trigger box.
    constexpr int viewRow = 238;
    oscilloscopeViewButton = PlaceButton(*this, "oscilloscopeViewButton", this, 8, viewRow, 100, 22, "Oscilloscope", kViewGroup);
    oscilloscopeViewButton->SetDown(true);
    spectrumViewButton = PlaceButton(*this, "spectrumViewButton", this, 112, viewRow, 120, 22, "Spectrum Analyzer", kViewGroup);
    constexpr int leftColumn = 478, rightColumn = 604, firstRow = 170, secondRow = 196;
    NormalScreen = PlaceButton(*this, "NormalScreen", this, leftColumn, firstRow, 122, 22, "Normal Screen", 0);
    NormalScreen->OnClick = ui::Bind(this, &BigScreenPanel::NormalScreenClick);
    functionGeneratorButton = PlaceButton(*this, "functionGeneratorButton", this, rightColumn, firstRow, 124, 22, "Function Generator", 0);
    transientRecorderButton = PlaceButton(*this, "transientRecorderButton", this, leftColumn, secondRow, 122, 22, "Transient Recorder", 0);
    transientRecorderButton->OnClick = ui::Bind(this, &BigScreenPanel::OnTransientRecorderClick);
    circuitAnalyzerButton = PlaceButton(*this, "circuitAnalyzerButton", this, rightColumn, secondRow, 124, 22, "Circuit Analyzer", 0);
    circuitAnalyzerButton->OnClick = ui::Bind(this, &BigScreenPanel::OnCircuitAnalyzerClick);
    linearAxisButton = PlaceButton(*this, "linearAxisButton", Freq_Range, 8, 90, 40, 22, "Lin", kAxisGroup);
    linearAxisButton->SetDown(true);
    logAxisButton = PlaceButton(*this, "logAxisButton", Freq_Range, 50, 90, 40, 22, "Log", kAxisGroup);
    spectrumZoomX1Button = PlaceButton(*this, "spectrumZoomX1Button", Freq_Range, 100, 90, 40, 22, "x1", kZoomGroup);
    spectrumZoomX1Button->SetDown(true);
    spectrumZoomX2Button = PlaceButton(*this, "spectrumZoomX2Button", Freq_Range, 142, 90, 40, 22, "x2", kZoomGroup);
    spectrumZoomX4Button = PlaceButton(*this, "spectrumZoomX4Button", Freq_Range, 184, 90, 40, 22, "x4", kZoomGroup);
    spectrumZoomX8Button = PlaceButton(*this, "spectrumZoomX8Button", Freq_Range, 226, 90, 40, 22, "x8", kZoomGroup);
}

void BigScreenPanel::ConnectForwarders() {
    if (!mainWindow) return;
    for (const auto& owned : Components()) {
        ui::Component* c = owned.get();
        if (c == NormalScreen || c == circuitAnalyzerButton || c == transientRecorderButton) continue;
        ui::Component* main = mainWindow->FindComponent(c->Name());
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
void LeaveBigScreen(BigScreenPanel& panel) {
    if (bigScreenWindow) bigScreenWindow->Hide();
    panel.Hide();
    if (mainWindow) mainWindow->Show();
}

}  // namespace

void BigScreenPanel::NormalScreenClick(ui::Object*) {
    LeaveBigScreen(*this);
    ScopeOptions.BigScreenShown = 0;
}

void BigScreenPanel::OnTransientRecorderClick(ui::Object*) {
    LeaveBigScreen(*this);
    if (mainWindow) mainWindow->displayPanel.OpenRecorder();
}

void BigScreenPanel::OnCircuitAnalyzerClick(ui::Object*) {
    LeaveBigScreen(*this);
    if (mainWindow) mainWindow->displayPanel.OpenCircuitAnalyzer();
}

void BigScreenPanel::OnExitToLauncherClick(ui::Object*) {
    StartFamilyLauncher();
    Close();
}

void BigScreenPanel::OnCalibrateClick(ui::Object*) {
    if (!mainWindow || DeviceLink.Demo) return;
    mainWindow->OnCalibrateClick(this);
    if (DeviceLink.Failed && noHardwareDialog) noHardwareDialog->ShowModal();
}

void BigScreenPanel::OnCopyClick(ui::Object*) {
    if (bigScreenWindow) CopyPicture(*bigScreenWindow->scopeImage);
}

void BigScreenPanel::OnPasteClick(ui::Object*) {
    if (mainWindow && bigScreenWindow) PastePicture(*mainWindow, *bigScreenWindow->scopeImage);
}

void BigScreenPanel::OnOpenImageClick(ui::Object*) {
    if (mainWindow && bigScreenWindow) OpenPictureWithDialog(*mainWindow, *bigScreenWindow->scopeImage);
}

void BigScreenPanel::OnSaveImageClick(ui::Object*) {
    if (mainWindow && bigScreenWindow) SavePictureWithDialog(*mainWindow, *bigScreenWindow->scopeImage);
}

void BigScreenPanel::OnExitClick(ui::Object*) {
    if (mainWindow) mainWindow->Close();
}

void BigScreenPanel::OnPersistenceOptionsClick(ui::Object*) {
    if (persistenceOptionsDialog) persistenceOptionsDialog->Show();
}

void BigScreenPanel::FormClose(ui::Object*, ui::CloseAction&) {
    if (mainWindow) mainWindow->Close();
}
