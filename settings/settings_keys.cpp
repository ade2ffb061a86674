#include "settings/settings_keys.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "generator/gen_panel.h"
#include "generator/gen_state.h"
#include "platform/os/user_locale.h"
#include "platform/ui/strings.h"
#include "recorder/recorder_form.h"
#include "scope/windows/scope_windows.h"

namespace settings {

namespace {

using Keys = std::vector<SettingKey>;
template <typename T>
using Named = std::initializer_list<std::pair<const char*, T*>>;

SettingKey& Add(Keys& keys, const char* section, const char* key) {
    keys.emplace_back();
    keys.back().section = section;
    keys.back().key = key;
    return keys.back();
}

void AddButtons(Keys& keys, const char* section, Named<ui::SpeedButton> list) {
    for (const auto& [key, b] : list) Add(keys, section, key).button = b;
}

void AddItems(Keys& keys, const char* section, Named<ui::MenuItem> list) {
    for (const auto& [key, item] : list) Add(keys, section, key).item = item;
}

void AddSlider(Keys& keys, const char* section, const char* key, ui::RangeControl* slider) {
    Add(keys, section, key).slider = slider;
}

void AddValue(Keys& keys, const char* section, const char* key, std::function<std::string()> value) {
    Add(keys, section, key).value = std::move(value);
}

std::string Bool(bool b) { return b ? "1" : "0"; }

// A control of the recorder window, or null while it does not exist.
template <typename T>
T* Rec(T* TForm1_rec::*member) {
    return Form1_rec ? Form1_rec->*member : nullptr;
}

void AddPersistence(Keys& k) {
    TForm1& f = *Form1;
    AddItems(k, "Persistence",
             {{"NormalPersistence", f.NormalPersistence1},
              {"Persistence_with_Intensity_Grading", f.PersistencewithIntensityGrading1},
              {"VariablePersistence", f.VariablePersistence1}});
    ui::Edit* fields[3] = {};
    if (OKRightDlg) {
        fields[0] = OKRightDlg->Edit1;
        fields[1] = OKRightDlg->Edit2;
        fields[2] = OKRightDlg->Edit4;
    }
    const char* names[3] = {"Number_of_Acquisitions", "LowColor", "HighColor"};
    for (int i = 0; i < 3; ++i) Add(k, "Persistence", names[i]).edit = fields[i];
    AddValue(k, "Persistence", "Duration", [] { return std::to_string(PersistenceSettings.Duration); });
    AddValue(k, "Persistence", "Duration2", [] { return std::to_string(PersistenceSettings.Duration2); });
}

void AddScopeChannels(Keys& k) {
    TForm1& f = *Form1;
    AddButtons(k, "Interpolation", {{"Linear", f.SpeedButton005us}});
    AddButtons(k, "CH1",
               {{"On", f.CH1on}, {"x1", f.x11}, {"x10", f.x101}, {"AC", f.SpeedButton_ac1},
                {"DC", f.SpeedButton_dc1}, {"GND", f.SpeedButton_gnd1}, {"3V", f.SpeedButton28},
                {"1V", f.SpeedButton15v1}, {"0.3V", f.SpeedButton5v1}, {"0.1V", f.SpeedButton1p5v1},
                {"30mV", f.SpeedButton05v1}, {"10mV", f.SpeedButton015v1}});
    AddSlider(k, "CH1", "Position", f.TrackBar1);
    AddButtons(k, "CH2",
               {{"On", f.CH2on}, {"x1", f.x12}, {"x10", f.x102}, {"AC", f.SpeedButton__ac2},
                {"DC", f.SpeedButton_dc2}, {"GND", f.SpeedButton_gnd2}, {"3V", f.SpeedButton29},
                {"1V", f.SpeedButton15v2}, {"0.3V", f.SpeedButton5v2}, {"0.1V", f.SpeedButton1p5v2},
                {"30mV", f.SpeedButton05v2}, {"10mV", f.SpeedButton015v2}});
    AddSlider(k, "CH2", "Position", f.TrackBar2);
}

void AddRecorderChannels(Keys& k) {
    using R = TForm1_rec;
    AddButtons(k, "Rec_CH1",
               {{"On", Rec(&R::CH1on)}, {"AC", Rec(&R::SpeedButton_ac1)}, {"DC", Rec(&R::SpeedButton_dc1)},
                {"GND", Rec(&R::SpeedButton_gnd1)}, {"3V", Rec(&R::SpeedButton9)},
                {"1V", Rec(&R::SpeedButton15v1)}, {"0.3V", Rec(&R::SpeedButton5v1)},
                {"0.1V", Rec(&R::SpeedButton1p5v1)}, {"30mV", Rec(&R::SpeedButton05v1)},
                {"10mV", Rec(&R::SpeedButton015v1)}});
    AddSlider(k, "Rec_CH1", "Position", Rec(&R::TrackBar1));
    AddButtons(k, "Rec_CH2",
               {{"On", Rec(&R::CH2on)}, {"AC", Rec(&R::SpeedButton__ac2)}, {"DC", Rec(&R::SpeedButton_dc2)},
                {"GND", Rec(&R::SpeedButton_gnd2)}, {"3V", Rec(&R::SpeedButton10)},
                {"1V", Rec(&R::SpeedButton15v2)}, {"0.3V", Rec(&R::SpeedButton5v2)},
                {"0.1V", Rec(&R::SpeedButton1p5v2)}, {"30mV", Rec(&R::SpeedButton05v2)},
                {"10mV", Rec(&R::SpeedButton015v2)}});
    AddSlider(k, "Rec_CH2", "Position", Rec(&R::TrackBar2));
    AddItems(k, "Rec_Markers", {{"Markers_1", Rec(&R::Markers1)}, {"Markers_2", Rec(&R::MarkersVdt1)}});
}

void AddMarkersMathAverageView(Keys& k) {
    TForm1& f = *Form1;
    AddItems(k, "DSO_Markers", {{"Markers_1", f.Markers1}});
    AddItems(k, "FFT_Markers", {{"Markers_1", f.MarkersFFT1}, {"Markers_2", f.MarkersFFTdBf1}});
    AddItems(k, "Math",
             {{"CH1+CH2", f.CH1CH21}, {"CH1-CH2", f.CH1CH22}, {"Multi", f.Multi}, {"Divi", f.Divi},
              {"XY_Plot", f.XYplot1}, {"CH2_Invert", f.InvertCH21}});
    AddButtons(k, "Math", {{"Button", f.SpeedButton21}});
    AddItems(k, "Average",
             {{"Off", f.Off1}, {"2", f.N21}, {"4", f.N41}, {"8", f.N81}, {"16", f.N161}, {"32", f.N321},
              {"64", f.N641}, {"128", f.N1281}});
    AddItems(k, "View",
             {{"RMS_Value", f.RMScalculation1}, {"dBm_Value", f.dBmValue1}, {"Sample_Rate", f.SampleRate1},
              {"DotJoin", f.DotJoin1}, {"ClearDisplay", f.ClearDisplayonRunSingle1}});
}

void AddTimebases(Keys& k) {
    TForm1& f = *Form1;
    AddButtons(k, "Time",
               {{"500ms", f.SpeedButton500ms}, {"200ms", f.SpeedButton200ms}, {"100ms", f.SpeedButton50us},
                {"50ms", f.SpeedButton01s},    {"20ms", f.SpeedButton50ms},   {"10ms", f.SpeedButton20ms},
                {"5ms", f.SpeedButton10ms},    {"2ms", f.SpeedButton5ms},     {"1ms", f.SpeedButton2ms},
                {"0.5ms", f.SpeedButton1ms},   {"0.2ms", f.SpeedButton05ms},  {"0.1ms", f.SpeedButton02ms},
                {"50us", f.SpeedButton01ms},   {"20us", f.SpeedButton20us},   {"10us", f.SpeedButton10us},
                {"5us", f.SpeedButton5us},     {"2us", f.SpeedButton2us},     {"1us", f.SpeedButton1us},
                {"0.5us", f.SpeedButton05us},  {"0.2us", f.SpeedButton02us},  {"0.1us", f.SpeedButton01us}});
    using R = TForm1_rec;
    AddButtons(k, "Rec_Time",
               {{"2000s", Rec(&R::SpeedButton01s)}, {"1000s", Rec(&R::SpeedButton50ms)},
                {"500s", Rec(&R::SpeedButton20ms)}, {"200s", Rec(&R::SpeedButton10ms)},
                {"100s", Rec(&R::SpeedButton5ms)},  {"50s", Rec(&R::SpeedButton2ms)},
                {"20s", Rec(&R::SpeedButton1ms)},   {"10s", Rec(&R::SpeedButton05ms)},
                {"5s", Rec(&R::SpeedButton02ms)},   {"2s", Rec(&R::SpeedButton01ms)},
                {"1s", Rec(&R::SpeedButton50us)},   {"0.5s", Rec(&R::SpeedButton20us)},
                {"0.2s", Rec(&R::SpeedButton10us)}, {"0.1s", Rec(&R::SpeedButton5us)},
                {"50ms", Rec(&R::SpeedButton2us)},  {"20ms", Rec(&R::SpeedButton8)}});
}

void AddSpectrum(Keys& k) {
    TForm1& f = *Form1;
    AddButtons(k, "FFT",
               {{"120Hz", f.SpeedButton120Hz}, {"300Hz", f.SpeedButton300Hz}, {"600Hz", f.SpeedButton01},
                {"1.2kHz", f.SpeedButton1},    {"3kHz", f.SpeedButton2},      {"6kHz", f.SpeedButton9},
                {"12kHz", f.SpeedButton10},    {"30kHz", f.SpeedButton11},    {"60kHz", f.SpeedButton12},
                {"120kHz", f.SpeedButton13},   {"300kHz", f.SpeedButton14},   {"0.6MHz", f.SpeedButton15},
                {"1.2MHz", f.SpeedButton16},   {"3MHz", f.SpeedButton18},     {"6MHz", f.SpeedButton17},
                {"12MHz", f.SpeedButton19},    {"25MHz", f.SpeedButton20}});
    AddButtons(k, "FFT_Lin_Log", {{"Lin", f.SpeedButtonLin}, {"Log", f.SpeedButtonLog}});
    AddButtons(k, "FFT_Zoom",
               {{"x1", f.SpeedButtonZoom1}, {"x2", f.SpeedButtonZoom2}, {"x4", f.SpeedButtonZoom4},
                {"x8", f.SpeedButtonZoom8}});
    AddItems(k, "FFT_Window",
             {{"Rectangle", f.Rectangle1}, {"Bartlett", f.Bartlett1}, {"Hamming", f.Hamming1},
              {"Hanning", f.Hanning1}, {"Blackman", f.Blackman1}});
    AddItems(k, "FFT_Options", {{"Maximum", f.Maximum1}, {"Average", f.Average1}, {"VectorAverage", f.VectorAverage1}});
}

void AddTriggerAndDevice(Keys& k) {
    TForm1& f = *Form1;
    AddButtons(k, "Trigger",
               {{"On", f.SpeedButton7}, {"Off", f.SpeedButton8}, {"CH1", f.SpeedButton3}, {"CH2", f.SpeedButton4},
                {"Ext", f.SpeedButton_ext}, {"Up", f.SpeedButton5}, {"Down", f.SpeedButton6}});
    AddSlider(k, "Trigger", "Position", f.TrackBar3);
    AddSlider(k, "Trigger", "Position_x", f.ScrollBar2);
    AddItems(k, "Trigger", {{"HF_Reject", f.HFReject1}});
    AddValue(k, "Device", "Scope", [] { return Bool(Form1 && Form1->Visible()); });
    AddValue(k, "Device", "FFT", [] { return Bool(FftMode != 0); });
    AddValue(k, "Device", "Recorder", [] { return Bool(Form1_rec && Form1_rec->Visible()); });
    AddValue(k, "Device", "Generator", [] { return Bool(GeneratorActive != 0); });
}

}  // namespace

std::optional<std::string> SettingKey::Current() const {
    if (button) return Bool(button->Down());
    if (item) return Bool(item->Checked());
    if (slider) return std::to_string(slider->Position());
    if (edit) return edit->Text();
    if (value) return value();
    return std::nullopt;
}

std::vector<SettingKey> ScopeKeys() {
    Keys k;
    if (!Form1) return k;
    AddPersistence(k);
    AddScopeChannels(k);
    AddRecorderChannels(k);
    AddMarkersMathAverageView(k);
    AddTimebases(k);
    AddSpectrum(k);
    AddTriggerAndDevice(k);
    return k;
}

std::vector<SettingKey> GeneratorKeys() {
    Keys k;
    GenPanel& p = MainGenPanel;
    const char* ranges[8] = {"500kHz", "50kHz", "5kHz", "500Hz", "50Hz", "5Hz", "0.5Hz", "0.05Hz"};
    for (int i = 0; i < 8; ++i) AddButtons(k, "Freq", {{ranges[i], p.GrSpeedButton(3 + i)}});
    AddButtons(k, "Wave",
               {{"Sine", p.GrSpeedButton11}, {"Square", p.GrSpeedButton12}, {"Triangle", p.GrSpeedButton13},
                {"LIB", p.GrSpeedButton14}});
    AddSlider(k, "Signal", "Offset", p.TrackBar6);
    AddSlider(k, "Signal", "Symmetry", p.TrackBar5);
    AddSlider(k, "Signal", "Amplitude_position", p.TrackBar7);
    AddValue(k, "Signal", "Frequency",
             [] { return FormatNumberText(GenFrequency.Value, os::UserDecimalSeparator()); });
    AddValue(k, "Signal", "Amplitude", [] { return FormatNumberText(GenAmplitude, os::UserDecimalSeparator()); });
    return k;
}

std::vector<SettingKey> AllKeys() {
    Keys k = ScopeKeys();
    for (SettingKey& g : GeneratorKeys()) k.push_back(std::move(g));
    return k;
}

bool IsSettingsSection(const std::string& name) {
    static const char* const kSections[] = {
        "Persistence", "Interpolation", "CH1",         "CH2",        "Rec_CH1",    "Rec_CH2",
        "Rec_Markers", "DSO_Markers",   "FFT_Markers", "Math",       "Average",    "View",
        "Time",        "Rec_Time",      "FFT",         "FFT_Lin_Log", "FFT_Zoom",  "FFT_Window",
        "FFT_Options", "Trigger",       "Device",      "Freq",       "Wave",       "Signal"};
    for (const char* s : kSections)
        if (ui::SameText(name, s)) return true;
    return false;
}

std::string FormatNumberText(double value, char separator) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string text = buf;
    for (char& c : text)
        if (c == '.' || c == ',') c = separator;
    return text;
}

std::optional<double> ParseNumberText(const std::string& text) {
    std::string t = ui::Trim(text);
    for (char& c : t)
        if (c == ',') c = '.';
    if (!t.empty() && t.front() == '+') t.erase(t.begin());
    double v = 0;
    const char* end = t.data() + t.size();
    const auto [ptr, ec] = std::from_chars(t.data(), end, v, std::chars_format::general);
    if (t.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace settings
