// Recall of a settings file: the stored states are applied by pressing the
// controls' own handlers in a fixed order, as a user would, so the device
// traffic and the mirroring into other windows happen as for a hand-made
// setting. The three paths (the dialog, the command line and the last
// settings at start-up) share RecallSettingsFile.
#include <optional>
#include <string>

#include "scope/windows/main_form.h"
#include "common/scope_settings.h"
#include "common/scope_state.h"
#include "generator/fgen_window.h"
#include "generator/gen_panel.h"
#include "generator/gen_panel_entry.h"
#include "generator/generator_windows.h"
#include "platform/os/file_read.h"
#include "platform/os/folders.h"
#include "platform/os/ini_file.h"
#include "recorder/recorder_form.h"
#include "recorder/recorder_state.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/windows/menu_twins.h"
#include "scope/panel/panel_startup.h"
#include "scope/panel/persistence.h"
#include "scope/windows/scope_windows.h"
#include "scope/panel/spectrum_view.h"
#include "settings/settings_files.h"
#include "settings/settings_keys.h"

namespace settings {

namespace {

// No settings file comes near this; anything larger is not one.
constexpr std::uintmax_t kMaxSettingsFileBytes = os::IniFile::kMaxBytes;

// A text file holds no NUL and no control bytes besides tabs, line ends and
// form feeds.
bool LooksBinary(const std::string& bytes) {
    for (unsigned char c : bytes)
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f') return true;
    return false;
}

class Recall {
public:
    Recall(const os::IniFile& ini, std::string path) : ini_(ini), path_(std::move(path)), keys_(AllKeys()) {}

    void Run() {
        ReturnToScope();
        Persistence();
        Toggle("Interpolation", "Linear");
        Channels();
        for (const char* key : {"500ms", "200ms", "100ms", "50ms", "20ms", "10ms", "5ms", "2ms", "1ms", "0.5ms",
                                "0.2ms", "0.1ms", "50us", "20us", "10us", "5us", "2us", "1us", "0.5us", "0.2us",
                                "0.1us"})
            Select("Time", key);
        for (const char* key : {"On", "Off", "CH1", "CH2", "Up", "Down"}) Select("Trigger", key);
        Slider("Trigger", "Position");
        MenuOptions();
        Recorder();
        Spectrum();
        Device();
        if (Bool("Device", "Generator", false)) Generator();
        SetDown("Math", "Button");
        Slider("Trigger", "Position_x");
        Finish();
    }

private:
    const SettingKey* Find(const std::string& section, const std::string& key) const {
        for (const SettingKey& k : keys_)
            if (k.section == section && k.key == key) return &k;
        return nullptr;
    }
    bool Stored(const SettingKey& k) const {
        const bool current = k.button ? k.button->Down() : k.item && k.item->Checked();
        return ini_.ReadBool(k.section, k.key, current);
    }
    bool Bool(const char* section, const char* key, bool def) const { return ini_.ReadBool(section, key, def); }

    static void Press(ui::SpeedButton* b) {
        if (b->OnClick) b->OnClick(b);
    }
    // The button down to the stored value; its handler when it is then down.
    void Select(const char* section, const char* key) {
        const SettingKey* k = Find(section, key);
        if (!k || !k->button) return;
        k->button->SetDown(Stored(*k));
        if (k->button->Down()) Press(k->button);
    }
    // The control's handler when the stored value differs from its state.
    void Toggle(const char* section, const char* key) {
        const SettingKey* k = Find(section, key);
        if (!k) return;
        if (k->button && Stored(*k) != k->button->Down()) {
            k->button->SetDown(!k->button->Down());
            Press(k->button);
        } else if (k->item && Stored(*k) != k->item->Checked() && k->item->OnClick) {
            k->item->OnClick(k->item);
        }
    }
    // The slider to the stored position (clamped to its range), then its
    // change handler, once.
    void Slider(const char* section, const char* key) {
        const SettingKey* k = Find(section, key);
        if (!k || !k->slider) return;
        ui::RangeControl* s = k->slider;
        const int before = s->Position();
        s->SetPosition(ini_.ReadInteger(section, key, before));
        if (s->Position() == before && s->OnChange) s->OnChange(s);
    }
    // A button's down state or a field's text, no handler.
    void SetDown(const char* section, const char* key) {
        if (const SettingKey* k = Find(section, key); k && k->button) k->button->SetDown(Stored(*k));
    }
    void SetText(const char* key) {
        if (const SettingKey* k = Find("Persistence", key); k && k->edit)
            k->edit->SetText(ini_.ReadString("Persistence", key, k->edit->Text()));
    }

    void ReturnToScope() {
        MainWindow& f = *mainWindow;
        if (scopeSettings.Get().recorderShown) {
            recorderWindow->OnOscilloscopeClick(recorderWindow->oscilloscopeButton);
            return;
        }
        if (f.Visible()) f.displayPanel.ShowOscilloscope();
        if (bigScreenPanel && bigScreenPanel->Visible()) {
            bigScreenPanel->oscilloscopeViewButton->SetDown(true);
            bigScreenPanel->oscilloscopeViewButton->Click();
        }
    }

    void Persistence() {
        MainWindow& f = *mainWindow;
        for (const char* key : {"NormalPersistence", "Persistence_with_Intensity_Grading", "VariablePersistence"})
            if (const SettingKey* k = Find("Persistence", key); k && k->item) k->item->SetChecked(Stored(*k));
        // The high colour is applied with the other two fields, so a
        // recalled one takes effect now; the two colour limits are applied
        // as the pair they were saved as.
        SetText("Number_of_Acquisitions");
        SetText("LowColor");
        SetText("HighColor");
        ApplyRestoredPersistenceFields();
        // The durations are ring masks: only the values the dialog offers.
        const int variableDuration = ini_.ReadInteger("Persistence", "Duration", PersistenceSettings.VariableDuration);
        if (variableDuration == 7 || variableDuration == 15 || variableDuration == 31) PersistenceSettings.VariableDuration = variableDuration;
        const int gradedDuration = ini_.ReadInteger("Persistence", "Duration2", PersistenceSettings.GradedDuration);
        if (gradedDuration == 31 || gradedDuration == 63 || gradedDuration == 127 || gradedDuration == 255 || gradedDuration == 0)
            PersistenceSettings.GradedDuration = gradedDuration;
        SelectPersistenceRadioButtons();
        for (ui::MenuItem* item : {f.infinitePersistenceMenuItem, f.colorGradedPersistenceMenuItem, f.variablePersistenceMenuItem})
            SetMenuItemChecked(item, item->Checked());
        // The ticked mode is the one in force, as at start-up.
        RunTickedPersistenceItem();
    }

    void Channels() {
        const char* const volts[] = {"AC", "DC", "GND", "3V", "1V", "0.3V", "0.1V", "30mV", "10mV"};
        Toggle("CH1", "On");
        // Recalled x10 probes show no warning; the user's own choice stays.
        const byte warningOff = ScopeOptions.X10WarningOff;
        ScopeOptions.X10WarningOff = 1;
        Select("CH1", "x1");
        Select("CH1", "x10");
        for (const char* key : volts) Select("CH1", key);
        Slider("CH1", "Position");
        Toggle("CH2", "On");
        Select("CH2", "x1");
        Select("CH2", "x10");
        ScopeOptions.X10WarningOff = warningOff;
        for (const char* key : volts) Select("CH2", key);
        Slider("CH2", "Position");
    }

    void MenuOptions() {
        for (const char* key : {"Off", "2", "4", "8", "16", "32", "64", "128"}) Toggle("Average", key);
        Toggle("Trigger", "HF_Reject");
        Toggle("DSO_Markers", "Markers_1");
        for (const char* key : {"CH1+CH2", "CH1-CH2", "Multi", "Divi", "XY_Plot", "CH2_Invert"}) Toggle("Math", key);
        for (const char* key : {"RMS_Value", "dBm_Value", "Sample_Rate", "ClearDisplay"}) Toggle("View", key);
    }

    void Recorder() {
        MainWindow& f = *mainWindow;
        f.displayPanel.OpenRecorder();
        if (!recorderWindow) return;
        const char* const inputs[] = {"AC", "DC", "GND", "3V", "1V", "0.3V", "0.1V", "30mV", "10mV"};
        for (const char* section : {"Rec_CH1", "Rec_CH2"}) {
            Toggle(section, "On");
            for (const char* key : inputs) Select(section, key);
            Slider(section, "Position");
        }
        for (const char* key : {"2000s", "1000s", "500s", "200s", "100s", "50s", "20s", "10s", "5s", "2s", "1s",
                                "0.5s", "0.2s", "0.1s", "50ms", "20ms"})
            Select("Rec_Time", key);
        Toggle("Rec_Markers", "Markers_1");
        Toggle("Rec_Markers", "Markers_2");
        ::Recorder.Run.ClearRequest = 1;
        recorderWindow->OnSpectrumAnalyzerClick(recorderWindow->spectrumAnalyzerButton);
    }

    void Spectrum() {
        for (const SettingKey& k : keys_)
            if (k.section == "FFT") SetDown("FFT", k.key.c_str());
        Select("FFT_Lin_Log", "Lin");
        Select("FFT_Lin_Log", "Log");
        for (const char* key : {"x1", "x2", "x4", "x8"}) Select("FFT_Zoom", key);
        const char* const windows[] = {"Rectangle", "Bartlett", "Hamming", "Hanning", "Blackman"};
        for (const char* key : windows) Toggle("FFT_Window", key);
        // The Flat Top window has no key: a file that names all five others
        // and ticks none was saved with it.
        bool flatTop = true;
        for (const char* key : windows)
            flatTop = flatTop && ini_.ValueExists("FFT_Window", key) && !Bool("FFT_Window", key, true);
        if (flatTop && !mainWindow->flatTopWindowMenuItem->Checked()) mainWindow->OnFlatTopWindowClick(mainWindow->flatTopWindowMenuItem);
        for (const char* key : {"Maximum", "Average", "VectorAverage"}) Toggle("FFT_Options", key);
        Toggle("FFT_Markers", "Markers_1");
        Toggle("FFT_Markers", "Markers_2");
        Toggle("View", "DotJoin");
    }

    void Device() {
        MainWindow& f = *mainWindow;
        if (Bool("Device", "Scope", false)) f.displayPanel.ShowOscilloscope();
        if (Bool("Device", "FFT", false)) f.displayPanel.ShowSpectrum();
        if (Bool("Device", "Recorder", false)) f.displayPanel.OpenRecorder();
        // The spectrum view was entered with the range in force before the
        // recall; ending there, it takes the recalled range's timebase.
        if (RecordPipeline.FftMode && f.Visible()) RunDownFreqRangeHandler();
        ScopeScreen.ClearRequest = 1;
    }

    // A [Signal] number; a message naming the file and key when it is not
    // a finite number.
    std::optional<double> Number(const char* key, const char* def) {
        const std::string text = ini_.ReadString("Signal", key, def);
        if (auto v = ParseNumberText(text)) return v;
        MainWindowMessage("The generator settings in " + path_ + " were not recalled:\r[Signal] " + key + "=" +
                              text.substr(0, 40) + " is not a number.",
                          ui::MsgDlgType::Error, ui::mbOK, 200);
        return std::nullopt;
    }

    void Generator() {
        // Both numbers are checked first, so a bad one leaves the
        // generator as it was.
        const std::optional<double> frequency = Number("Frequency", "1000");
        if (!frequency) return;
        const std::optional<double> amplitude = Number("Amplitude", "5");
        if (!amplitude || !generatorWindow) return;
        const char* const ranges[] = {"500kHz", "50kHz", "5kHz", "500Hz", "50Hz", "5Hz", "0.5Hz", "0.05Hz"};
        for (int i = 0; i < 8; ++i) {
            SetDown("Freq", ranges[i]);
            if (RangeButtonDown(i)) ClickPanelButton(3 + i);
        }
        const char* const waves[] = {"Sine", "Square", "Triangle"};
        for (int i = 0; i < 3; ++i) {
            SetDown("Wave", waves[i]);
            if (ui::SpeedButton* b = MainGenCopy().PanelButton(11 + i); b && b->Down()) ClickPanelButton(11 + i);
        }
        // set_fg clamps both into the generator's limits as a typed value is.
        generatorWindow->SetOutputValues(*frequency, 0, *amplitude);
        for (int i = 0; i < 8; ++i)
            if (RangeButtonDown(i)) ClickPanelButton(3 + i);
        SetPositionQuietly("Amplitude_position");
        Slider("Signal", "Symmetry");
        generatorWindow->OnApplyTimer(generatorWindow);
        Slider("Signal", "Offset");
    }
    static bool RangeButtonDown(int i) {
        ui::SpeedButton* b = MainGenCopy().PanelButton(3 + i);
        return b && b->Down();
    }
    // The slider (and its twin on the recorder) to the stored position
    // without its handler.
    void SetPositionQuietly(const char* key) {
        const SettingKey* k = Find("Signal", key);
        if (!k || !k->slider) return;
        const int position = ini_.ReadInteger("Signal", key, k->slider->Position());
        for (ui::TrackBar* t : {MainGenCopy().amplitudeSlider, RecorderGenCopy().amplitudeSlider}) {
            if (!t) continue;
            ui::NotifyEvent handler = std::move(t->OnChange);
            t->OnChange = nullptr;
            t->SetPosition(position);
            t->OnChange = std::move(handler);
        }
    }

    void Finish() {
        MainWindow& f = *mainWindow;
        bool mathChosen = false;
        for (ui::MenuItem* item : {f.ch1PlusCh2MenuItem, f.ch1MinusCh2MenuItem, f.xyPlotMenuItem, f.invertCh2MenuItem, f.ch1TimesCh2MenuItem, f.ch1DivCh2MenuItem})
            mathChosen = mathChosen || item->Checked();
        if (mathChosen && f.displayPanel.mathResultButton->Down()) f.displayPanel.ShowMathResult(true);
        ScopeScreen.Grid.InUse = scopeSettings.Get().brightGrid ? ScopeScreen.Grid.Bright : ScopeScreen.Grid.Dark;
        if (bigScreenWindow && bigScreenWindow->Visible()) {
            bigScreenWindow->Show();
            ScopeScreen.ClearRequest = 1;
            bigScreenWindow->ClearScreenIfRequested();
            ScopeScreen.ClearRequest = 0;
            bigScreenWindow->DrawTracesAndNotes();
            bigScreenWindow->DrawStatusTexts();
            ScopeOptions.BigScreenShown = 1;
        }
    }

    const os::IniFile& ini_;
    std::string path_;
    std::vector<SettingKey> keys_;
};

}  // namespace

std::string RecallRefusal(const std::string& path) {
    os::InputFile in;
    switch (in.Open(path, kMaxSettingsFileBytes)) {
        case os::ReadStatus::Ok: break;
        case os::ReadStatus::TooLarge: return "the file is too large for a settings file";
        default:
            if (in.Missing()) return "the file does not exist";
            if (in.NotAFile()) return "it is not a file";
            return "the file cannot be read";
    }
    std::string bytes(kMaxSettingsFileBytes + 1, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(in.gcount()));
    if (bytes.size() > kMaxSettingsFileBytes) return "the file is too large for a settings file";
    if (LooksBinary(bytes)) return "the file is not a text file";
    const os::IniFile ini(path);
    for (const std::string& section : ini.ReadSections())
        if (IsSettingsSection(section)) return {};
    return "the file holds no oscilloscope settings";
}

}  // namespace settings

bool RecallSettingsFile(const std::string& path, bool quietWhenMissing) {
    if (!mainWindow) return false;
    if (const std::string refusal = settings::RecallRefusal(path); !refusal.empty()) {
        if (!(quietWhenMissing && !os::FileExists(path)))
            MainWindowMessage("The settings in " + path + " were not recalled:\r" + refusal +
                                  ".\rNo setting was changed.",
                              ui::MsgDlgType::Error, ui::mbOK, 200);
        return false;
    }
    const os::IniFile ini(path);
    // The recall presses many controls; the scope's settings tell their
    // observers once, when it has ended.
    scope_settings::Owner::Batch batch(scopeSettings);
    settings::Recall(ini, path).Run();
    return true;
}

void RecallSettings() { RecallSettingsFile(os::JoinPath(Folders.Settings, "Brandux.ini"), true); }

void RecallChosenSettingsFile() {
    if (!mainWindow) return;
    ui::OpenDialog* d = mainWindow->recallSettingsDialog;
    d->SetInitialDir(Folders.Data);
    if (d->Execute()) RecallSettingsFile(d->FileName(), false);
}

void MainWindow::OnRecallSettingsClick(ui::Object*) {
    // A name left with its folder (the command line's) would open the
    // dialog there instead of in the settings folder.
    recallSettingsDialog->SetFileName(os::ExtractFileName(recallSettingsDialog->FileName()));
    recallSettingsDialog->SetInitialDir(Folders.Settings);
    if (recallSettingsDialog->Execute()) RecallSettingsFile(recallSettingsDialog->FileName(), false);
}
