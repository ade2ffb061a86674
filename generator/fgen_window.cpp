// The generator window's construction, creation and closing, and the
// generator ini "Pomwell.ini".
#include "generator/fgen_window.h"

#include "common/scope_settings.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "common/module_state.h"
#include "generator/gen_panel.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "platform/os/folders.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/stdctrls.h"
#include "settings/settings_write_report.h"

GeneratorWindow* generatorWindow = nullptr;
const bool kGeneratorWindowKept = module_state::Keep(generatorWindow);

void ResetGeneratorStartValues() {
    GeneratorState.Mode = genmode::None;
    GeneratorState.RangeIndex = 5;
    GeneratorState.RangeCode = 1;
    GeneratorState.Decimals = 2;
    GeneratorState.Frequency = GenFrequencyT{};
    GeneratorState.UnitText = " Hz       ";
    GeneratorState.Amplitude = 4.0;
    GeneratorState.OffsetCode = 127;
    GeneratorState.DutyPercent = 50;
    GeneratorState.DutyBuilt = 0;
    GeneratorState.OutputOff = 1;
    GeneratorState.OutputOnCode = 0;
    GeneratorState.SweepPhase = 0;
    GeneratorState.SyncMode = 0;
    GeneratorState.AmplitudeTrim = 3;
    GeneratorState.OffsetTrim = 0;
    GeneratorState.GainFactor = 0.95;
    GeneratorState.FrequencyDisplayOn = 1;
    GeneratorState.OffsetChanged = 0;
    GeneratorState.SettleDone = 1;
    GeneratorState.Dwell = 100000;
    GeneratorState.LibraryFile.clear();
    GeneratorState.RequestedLibraryFile.clear();
    GeneratorState.MasterIsSine = 0;
    GeneratorState.NoiseOrSweepSelected = 0;
    GeneratorState.ComPort = "COM3";
    GeneratorState.LptSlow = 0;
    GeneratorState.ControlBlock = {};
}

namespace {
ui::Timer* MakeTimer(GeneratorWindow* f, const char* name, int interval) {
    ui::Timer* t = f->Make<ui::Timer>(name);
    t->SetEnabled(false);
    t->SetInterval(interval);
    return t;
}

// Octave step ratio and check-box caption of a Frequency Step item (the ini's
// OctaveStep, 1..8).
struct OctaveStep {
    double ratio;
    const char* caption;
};
OctaveStep OctaveStepFor(int index) {
    switch (index) {
        case 1: return {1.122018454, "1/6 Octave Freq. Steps"};
        case 2: return {1.059253725, "1/12 Octave Freq. Steps"};
        case 3: return {1.029200527, "1/24 Octave Freq. Steps"};
        default: return {1.014495208, "1/48 Octave Freq. Steps"};
    }
}

void ReadPlacement(const os::IniFile& ini, const char* section, ui::Form* f, bool withSize) {
    if (!f) return;
    const int top = ini.ReadInteger(section, "Top", f->Top());
    const int left = ini.ReadInteger(section, "Left", f->Left());
    const int width = withSize ? ini.ReadInteger(section, "Width", f->Width()) : f->Width();
    const int height = withSize ? ini.ReadInteger(section, "Height", f->Height()) : f->Height();
    f->RestoreBounds(left, top, width, height);
}

void WritePlacement(os::IniFile& ini, const char* section, ui::Form* f, bool withSize) {
    if (!f) return;
    ini.WriteInteger(section, "Top", f->Top());
    ini.WriteInteger(section, "Left", f->Left());
    if (!withSize) return;
    ini.WriteInteger(section, "Width", f->Width());
    ini.WriteInteger(section, "Height", f->Height());
}

struct ColorKey {
    const char* key;
    ui::Color BodeColorsT::*field;
};
constexpr ColorKey kColorKeys[] = {
    {"Background", &BodeColorsT::Background}, {"Grid", &BodeColorsT::Grid},
    {"Text", &BodeColorsT::Text},             {"Trace", &BodeColorsT::Trace},
    {"Border", &BodeColorsT::Border},         {"F_Marker", &BodeColorsT::FMarker},
    {"V_Marker", &BodeColorsT::VMarker},
};
constexpr const char* kTraceKeys[] = {"Trace_1", "Trace_2", "Trace_3", "Trace_4", "Trace_5"};

int OctaveStepRead = 0;
const bool kOctaveStepReadKept = module_state::Keep(OctaveStepRead);

void MakeProgramFolderCurrent() {
    if (!Folders.Program.empty()) os::SetCurrentDirectory(Folders.Program);
}
}  // namespace

namespace {

// Beside the main window: to its right, else to its left, else below or
// above it, on the screen holding it; the screen's bottom right corner when
// the main window leaves no room.
void PlaceBesideMainWindow(ui::Form& f) {
    if (!mainWindow || !ui::Application::Instance()) return;
    constexpr int kGap = 16;  // room for both window frames
    const std::vector<ui::Rect> areas = ui::App().GetBackend().WorkAreas();
    if (areas.empty()) return;
    const ui::Rect m = mainWindow->BoundsRect();
    ui::Rect area = areas.front();
    for (const ui::Rect& a : areas)
        if (m.left + m.Width() / 2 >= a.left && m.left + m.Width() / 2 < a.right && m.top >= a.top && m.top < a.bottom)
            area = a;
    const int w = f.Width() + kGap, h = f.Height() + kGap + 24;  // frame and title bar
    auto fits = [&](int x, int y) { return x >= area.left && y >= area.top && x + w <= area.right && y + h <= area.bottom; };
    const ui::Point candidates[] = {{m.right + kGap, m.top},
                                    {m.left - w, m.top},
                                    {m.left, m.bottom + kGap + 24},
                                    {m.left, m.top - h}};
    ui::Point p{area.right - w, area.bottom - h};
    for (const ui::Point& c : candidates)
        if (fits(c.x, c.y)) {
            p = c;
            break;
        }
    f.SetBounds(p.x, p.y, f.Width(), f.Height());
}

}  // namespace

GeneratorWindow::GeneratorWindow(ui::Component* owner) : ui::Form(owner, "generatorWindow") {
    SetCaption("Function Generator");
    // The window stands for the active generator: one line says so.
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(0, 0, 470, 36);
    activeNoticeLabel = Make<ui::Label>("activeNoticeLabel");
    activeNoticeLabel->SetParent(this);
    activeNoticeLabel->SetBounds(12, 10, 446, 16);
    activeNoticeLabel->SetCaption("The function generator is active. Closing this window switches its output off.");
    OnShow = [this](ui::Object*) { PlaceBesideMainWindow(*this); };
    settleTimer = MakeTimer(this, "settleTimer", 700);
    settleTimer->OnTimer = ui::Bind(this, &GeneratorWindow::OnSettleTimer);
    applyTimer = MakeTimer(this, "applyTimer", 1000);
    applyTimer->OnTimer = ui::Bind(this, &GeneratorWindow::OnApplyTimer);
    unusedOpenDialog = Make<ui::OpenDialog>("unusedOpenDialog");
    libraryFileDialog = Make<ui::OpenDialog>("libraryFileDialog");
    OnCreate = ui::Bind(this, &GeneratorWindow::FormCreate);
    OnClose = [this](ui::Object* s, ui::CloseAction& a) { FormClose(s, a); };
}

GeneratorWindow::~GeneratorWindow() {
    // Callers reach the window through the global; once it is gone they see
    // none (the generator state itself lives on).
    if (generatorWindow == this) generatorWindow = nullptr;
}

void GeneratorWindow::FormCreate(ui::Object*) {
    // Tables and start values.
    GeneratorTables.MasterWave.fill(0);
    GeneratorTables.EditorWave.fill(0);
    ResetGeneratorStartValues();
    GeneratorHardware.Code = kGeneratorPresentCode;
    MakeProgramFolderCurrent();
    // Timers; the Bode plotter's phase plot and trace colour defaults.
    applyTimer->SetEnabled(false);
    Bode.Settings.PhasePlot = 0;
    UserColors.BodeTraces[0] = 0;
    UserColors.BodeTraces[1] = 0xFF0000;
    UserColors.BodeTraces[2] = 0xFF;
    UserColors.BodeTraces[3] = 0xFF00;
    UserColors.BodeTraces[4] = 0xFF00FF;
    // The generator's settings are read from its own ini.
    ini_ = std::make_unique<os::IniFile>(SettingsFile("Pomwell.ini"));
    // Without a settings folder the main window has said the settings are
    // not kept.
    iniWriteReported_ = Folders.Settings.empty();
    if (ini_->ReadFailed() && !iniWriteReported_) {
        iniWriteReported_ = true;
        ReportSettingsNotRead(*ini_);
    }
    ReadIni();
    // Bode plotter marker pens, its empty plot and legends.
    UserColors.Bode.VMarkerXor = BodeXorPen(UserColors.Bode.VMarker, UserColors.Bode.Background);
    UserColors.Bode.FMarkerXor = BodeXorPen(UserColors.Bode.FMarker, UserColors.Bode.Background);
    BodeDrawEmptyPlot();
    // Display images of both panels.
    for (GenPanel* p : GenPanels()) {
        genpanel::PrepareDisplay(p->frequencyDisplay, 18, false);
        genpanel::PrepareDisplay(p->frequencyBusyImage, 10, false);
        genpanel::PrepareDisplay(p->offsetDisplay, 10, true);
        genpanel::PrepareDisplay(p->amplitudeDisplay, 10, true);
        genpanel::PrepareDisplay(p->vrmsDisplay, 10, true);
    }
    // The texts shown before the first apply.
    for (GenPanel* p : GenPanels()) genpanel::DrawText(p->offsetDisplay, 4, 0, "0.00");
    if (GeneratorState.Mode == genmode::Dc)
        DrawAmplitudeText(GeneratorState.Amplitude / 2, "Vp");
    else
        DrawAmplitudeText(GeneratorState.Amplitude, "Vpp");
    // The sine in the master table, output off, one apply (the device is
    // not open yet, so nothing is sent).
    BuildSineMaster();
    GeneratorState.OutputOff = 1;
    OnApplyTimer(this);
    // Bode menu items follow the phase plot switch.
    BodeShowPhasePlotState();
    // Octave steps chosen in the ini.
    if (OctaveStepRead > 0) {
        const OctaveStep s = OctaveStepFor(OctaveStepRead);
        Bode.Settings.OctaveStepRatio = s.ratio;
        BodeSelectOctaveSteps(s.caption);
    }
}

void GeneratorWindow::ReadIni() {
    const os::IniFile& ini = *ini_;
    if (ini.ReadInteger("MainForm", "Status", 0) != 0) {
        ReadPlacement(ini, "Bode_Plotter", bodeWindow, true);
        ReadPlacement(ini, "Wave_Sequence", waveSequenceWindow, true);
        ReadPlacement(ini, "Wave_Editor", waveEditorWindow, true);
        ReadPlacement(ini, "More_Functions", moreWaveformsDialog, false);
    }
    GeneratorHardware.Code = ini.ReadInteger("Hardware", "HW_Gen", kGeneratorPresentCode);
    GeneratorState.ComPort = ini.ReadString("Hardware", "COM_Port", "COM3").substr(0, 35);
    GeneratorState.LptSlow = ini.ReadBool("Menu", "LPT_Speed_Slow", false);
    GeneratorState.SyncMode = ini.ReadBool("Menu", "Sync Mode", false);
    OctaveStepRead = ini.ReadInteger("Menu", "OctaveStep", BodeFrequencyStepIndex());
    // A colour or trim the window cannot show reads as its default, as a
    // missing key does.
    const auto colour = [&ini](const char* key, ui::Color def) {
        return ui::Color(ini.ReadIntegerIn("Colors", key, int(def), 0, 0xFFFFFF));
    };
    for (const ColorKey& c : kColorKeys) UserColors.Bode.*c.field = colour(c.key, UserColors.Bode.*c.field);
    for (int i = 0; i < 5; ++i) UserColors.BodeTraces[i] = colour(kTraceKeys[i], UserColors.BodeTraces[i]);
    // The Fine Tune sliders' ranges.
    GeneratorState.OffsetTrim = ini.ReadIntegerIn("Calibration", "Offset", 0, -3, 3);
    GeneratorState.AmplitudeTrim = ini.ReadIntegerIn("Calibration", "Gain", 3, 0, 8);
}

bool GeneratorWindow::WriteIni() {
    os::IniFile& ini = *ini_;
    ini.BeginBatch();
    ini.WriteInteger("MainForm", "Status", 1);
    if (GetWindowState() == ui::WindowState::Normal) {
        WritePlacement(ini, "Bode_Plotter", bodeWindow, true);
        WritePlacement(ini, "Wave_Sequence", waveSequenceWindow, true);
        WritePlacement(ini, "Wave_Editor", waveEditorWindow, true);
        WritePlacement(ini, "More_Functions", moreWaveformsDialog, false);
    }
    ini.WriteBool("Menu", "LPT_Speed_Slow", GeneratorState.LptSlow);
    ini.WriteBool("Menu", "Sync Mode", GeneratorState.SyncMode);
    ini.WriteInteger("Menu", "OctaveStep", BodeOctaveStepsTicked() ? BodeFrequencyStepIndex() : 0);
    for (const ColorKey& c : kColorKeys) ini.WriteInteger("Colors", c.key, int(UserColors.Bode.*c.field));
    for (int i = 0; i < 5; ++i) ini.WriteInteger("Colors", kTraceKeys[i], int(UserColors.BodeTraces[i]));
    ini.WriteInteger("Calibration", "Offset", GeneratorState.OffsetTrim);
    ini.WriteInteger("Calibration", "Gain", GeneratorState.AmplitudeTrim);
    return ini.EndBatch() && !ini.WriteFailed();
}

void GeneratorWindow::FormClose(ui::Object*, ui::CloseAction& Action) {
    // The device's output goes off.
    GeneratorState.OutputOnCode = 0;
    Disable();
    // The generator ini.
    MakeProgramFolderCurrent();
    if (ini_ && !WriteIni() && !iniWriteReported_) {
        iniWriteReported_ = true;
        ReportSettingsNotSaved(*ini_);
    }
    // The generator's other windows.
    if (moreWaveformsDialog) moreWaveformsDialog->Close();
    if (waveEditorWindow) waveEditorWindow->Close();
    if (bodeWindow) bodeWindow->Close();
    // The main window comes back unless the recorder is showing.
    if (!ScopeOptions.HideScope && mainWindow && !scopeSettings.Get().recorderShown) mainWindow->Show();
    // The Wave Editor may have refused to close.
    if (WaveEditorAgreedToClose()) {
        Action = ui::CloseAction::Hide;
    } else {
        if (waveEditorWindow) ShowInFront(*waveEditorWindow);
        Action = ui::CloseAction::None;
    }
    // Without the scope window the program ends here. The tables stay:
    // the poller and a running Bode sweep may still reach the generator
    // until the program has ended.
    if (ScopeOptions.HideScope && WaveEditorAgreedToClose()) {
        GeneratorHardware.Active = 0;
        Action = ui::CloseAction::Free;
        if (mainWindow) mainWindow->Close();
    }
}
