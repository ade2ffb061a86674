/*
 * Lists the settings-file keys, each a section and name bound to one live source: a speed button's
 * down state, a menu item's tick, a slider's position, an edit's text, or a function computing the
 * text. ScopeKeys builds the oscilloscope, recorder and device keys from the main window's
 * controls in a fixed order, and GeneratorKeys builds the generator's. SettingKey::Current reads a
 * key's source at the moment it is asked. Keys whose control does not exist yet carry no source,
 * so Current gives nothing for them. The number text helpers for the generator values and the list
 * of section names are kept here too.
 */
#include "settings/settings_keys.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "scope/windows/main_form.h"
#include "common/scope_settings.h"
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
// A braced list of key names, each with the control it is bound to.
template <typename T>
using Named = std::initializer_list<std::pair<const char*, T*>>;

// Appends an empty key and returns it for the caller to bind a source. The reference is valid only
// until the next append, since the vector may reallocate, so each caller sets its field at once.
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

// Buttons and ticks are written as "1" or "0".
std::string Bool(bool b) { return b ? "1" : "0"; }

// A control of the recorder window, or null while it does not exist.
template <typename T>
T* Rec(T* RecorderWindow::*member) {
    // With no recorder window, every recorder key gets a null control and so no source.
    return recorderWindow ? recorderWindow->*member : nullptr;
}

// Persistence keys: the three mode menu items, the dialog's three fields as text, and both
// durations as stored numbers.
void AddPersistence(Keys& k) {
    MainWindow& f = *mainWindow;
    AddItems(k, "Persistence",
             {{"NormalPersistence", f.infinitePersistenceMenuItem},
              {"Persistence_with_Intensity_Grading", f.colorGradedPersistenceMenuItem},
              {"VariablePersistence", f.variablePersistenceMenuItem}});
    // These stay null while the options dialog does not exist, which leaves those three keys
    // without a source.
    ui::Edit* fields[3] = {};
    if (persistenceOptionsDialog) {
        fields[0] = persistenceOptionsDialog->acquisitionsEdit;
        fields[1] = persistenceOptionsDialog->lowColorEdit;
        fields[2] = persistenceOptionsDialog->highColorEdit;
    }
    const char* names[3] = {"Number_of_Acquisitions", "LowColor", "HighColor"};
    for (int i = 0; i < 3; ++i) Add(k, "Persistence", names[i]).edit = fields[i];
    // The stored durations are written as they are: 15 for the 16 button and 0 for Infinite.
    AddValue(k, "Persistence", "Duration", [] { return std::to_string(PersistenceSettings.VariableDuration); });
    AddValue(k, "Persistence", "Duration2", [] { return std::to_string(PersistenceSettings.GradedDuration); });
}

void AddScopeChannels(Keys& k) {
    MainWindow& f = *mainWindow;
    AddButtons(k, "Interpolation", {{"Linear", f.horizontalPanel.interpolationButton}});
    // The same keys are made for CH1 and CH2; the six volts buttons run from v[0] as 3V down to
    // v[5] as 10mV.
    for (int ch : {1, 2}) {
        const char* section = ch == 1 ? "CH1" : "CH2";
        const VerticalPanel& p = f.ChannelPanel(ch);
        const auto& v = p.voltsButtons;
        AddButtons(k, section,
                   {{"On", p.onButton}, {"x1", p.probeX1Button}, {"x10", p.probeX10Button}, {"AC", p.acButton},
                    {"DC", p.dcButton}, {"GND", p.gndButton}, {"3V", v[0]}, {"1V", v[1]}, {"0.3V", v[2]},
                    {"0.1V", v[3]}, {"30mV", v[4]}, {"10mV", v[5]}});
        AddSlider(k, section, "Position", p.positionSlider);
    }
}

void AddRecorderChannels(Keys& k) {
    using R = RecorderWindow;
    AddButtons(k, "Rec_CH1",
               {{"On", Rec(&R::ch1OnButton)}, {"AC", Rec(&R::ch1AcButton)}, {"DC", Rec(&R::ch1DcButton)},
                {"GND", Rec(&R::ch1GndButton)}, {"3V", Rec(&R::ch1Volts3VButton)},
                {"1V", Rec(&R::ch1Volts1VButton)}, {"0.3V", Rec(&R::ch1Volts300mVButton)},
                {"0.1V", Rec(&R::ch1Volts100mVButton)}, {"30mV", Rec(&R::ch1Volts30mVButton)},
                {"10mV", Rec(&R::ch1Volts10mVButton)}});
    AddSlider(k, "Rec_CH1", "Position", Rec(&R::ch1PositionSlider));
    AddButtons(k, "Rec_CH2",
               {{"On", Rec(&R::ch2OnButton)}, {"AC", Rec(&R::ch2AcButton)}, {"DC", Rec(&R::ch2DcButton)},
                {"GND", Rec(&R::ch2GndButton)}, {"3V", Rec(&R::ch2Volts3VButton)},
                {"1V", Rec(&R::ch2Volts1VButton)}, {"0.3V", Rec(&R::ch2Volts300mVButton)},
                {"0.1V", Rec(&R::ch2Volts100mVButton)}, {"30mV", Rec(&R::ch2Volts30mVButton)},
                {"10mV", Rec(&R::ch2Volts10mVButton)}});
    AddSlider(k, "Rec_CH2", "Position", Rec(&R::ch2PositionSlider));
    AddItems(k, "Rec_Markers", {{"Markers_1", Rec(&R::markersDvTMenuItem)}, {"Markers_2", Rec(&R::markersDvDtMenuItem)}});
}

void AddMarkersMathAverageView(Keys& k) {
    MainWindow& f = *mainWindow;
    AddItems(k, "DSO_Markers", {{"Markers_1", f.dsoMarkersMenuItem}});
    AddItems(k, "FFT_Markers", {{"Markers_1", f.fftLevelMarkersMenuItem}, {"Markers_2", f.fftLevelDifferenceMarkersMenuItem}});
    AddItems(k, "Math",
             {{"CH1+CH2", f.ch1PlusCh2MenuItem}, {"CH1-CH2", f.ch1MinusCh2MenuItem}, {"Multi", f.ch1TimesCh2MenuItem}, {"Divi", f.ch1DivCh2MenuItem},
              {"XY_Plot", f.xyPlotMenuItem}, {"CH2_Invert", f.invertCh2MenuItem}});
    AddButtons(k, "Math", {{"Button", f.displayPanel.mathResultButton}});
    AddItems(k, "Average",
             {{"Off", f.averageOffMenuItem}, {"2", f.average2MenuItem}, {"4", f.average4MenuItem}, {"8", f.average8MenuItem}, {"16", f.average16MenuItem}, {"32", f.average32MenuItem},
              {"64", f.average64MenuItem}, {"128", f.average128MenuItem}});
    AddItems(k, "View",
             {{"RMS_Value", f.rmsValueMenuItem}, {"dBm_Value", f.dbmValueMenuItem}, {"Sample_Rate", f.sampleRateMenuItem},
              {"DotJoin", f.dotJoinMenuItem}, {"ClearDisplay", f.clearOnRunSingleMenuItem}});
}

void AddTimebases(Keys& k) {
    HorizontalPanel& h = mainWindow->horizontalPanel;
    // Key names give sub-unit steps as decimals, so the 500 us button is written as 0.5ms and the
    // 100 ns one as 0.1us.
    AddButtons(k, "Time",
               {{"500ms", h.timeDiv500msButton}, {"200ms", h.timeDiv200msButton}, {"100ms", h.timeDiv100msButton},
                {"50ms", h.timeDiv50msButton},    {"20ms", h.timeDiv20msButton},   {"10ms", h.timeDiv10msButton},
                {"5ms", h.timeDiv5msButton},    {"2ms", h.timeDiv2msButton},     {"1ms", h.timeDiv1msButton},
                {"0.5ms", h.timeDiv500usButton},   {"0.2ms", h.timeDiv200usButton},  {"0.1ms", h.timeDiv100usButton},
                {"50us", h.timeDiv50usButton},   {"20us", h.timeDiv20usButton},   {"10us", h.timeDiv10usButton},
                {"5us", h.timeDiv5usButton},     {"2us", h.timeDiv2usButton},     {"1us", h.timeDiv1usButton},
                {"0.5us", h.timeDiv500nsButton},  {"0.2us", h.timeDiv200nsButton},  {"0.1us", h.timeDiv100nsButton}});
    using R = RecorderWindow;
    // Recorder timebases, from 2000 s down to 20 ms per division; they are null without the
    // recorder window.
    AddButtons(k, "Rec_Time",
               {{"2000s", Rec(&R::timeDiv2000sButton)}, {"1000s", Rec(&R::timeDiv1000sButton)},
                {"500s", Rec(&R::timeDiv500sButton)}, {"200s", Rec(&R::timeDiv200sButton)},
                {"100s", Rec(&R::timeDiv100sButton)},  {"50s", Rec(&R::timeDiv50sButton)},
                {"20s", Rec(&R::timeDiv20sButton)},   {"10s", Rec(&R::timeDiv10sButton)},
                {"5s", Rec(&R::timeDiv5sButton)},   {"2s", Rec(&R::timeDiv2sButton)},
                {"1s", Rec(&R::timeDiv1sButton)},   {"0.5s", Rec(&R::timeDiv500msButton)},
                {"0.2s", Rec(&R::timeDiv200msButton)}, {"0.1s", Rec(&R::timeDiv100msButton)},
                {"50ms", Rec(&R::timeDiv50msButton)},  {"20ms", Rec(&R::timeDiv20msButton)}});
}

void AddSpectrum(Keys& k) {
    MainWindow& f = *mainWindow;
    // Frequency range buttons; 600 kHz and 1200 kHz are written as 0.6MHz and 1.2MHz.
    AddButtons(k, "FFT",
               {{"120Hz", f.freqRange120HzButton}, {"300Hz", f.freqRange300HzButton}, {"600Hz", f.freqRange600HzButton},
                {"1.2kHz", f.freqRange1200HzButton},    {"3kHz", f.freqRange3kHzButton},      {"6kHz", f.freqRange6kHzButton},
                {"12kHz", f.freqRange12kHzButton},    {"30kHz", f.freqRange30kHzButton},    {"60kHz", f.freqRange60kHzButton},
                {"120kHz", f.freqRange120kHzButton},   {"300kHz", f.freqRange300kHzButton},   {"0.6MHz", f.freqRange600kHzButton},
                {"1.2MHz", f.freqRange1200kHzButton},   {"3MHz", f.freqRange3MHzButton},     {"6MHz", f.freqRange6MHzButton},
                {"12MHz", f.freqRange12MHzButton},    {"25MHz", f.freqRange25MHzButton}});
    AddButtons(k, "FFT_Lin_Log", {{"Lin", f.linearAxisButton}, {"Log", f.logAxisButton}});
    AddButtons(k, "FFT_Zoom",
               {{"x1", f.spectrumZoomX1Button}, {"x2", f.spectrumZoomX2Button}, {"x4", f.spectrumZoomX4Button},
                {"x8", f.spectrumZoomX8Button}});
    AddItems(k, "FFT_Window",
             {{"Rectangle", f.rectangleWindowMenuItem}, {"Bartlett", f.bartlettWindowMenuItem}, {"Hamming", f.hammingWindowMenuItem},
              {"Hanning", f.hanningWindowMenuItem}, {"Blackman", f.blackmanWindowMenuItem}});
    AddItems(k, "FFT_Options", {{"Maximum", f.fftMaximumMenuItem}, {"Average", f.fftRmsAverageMenuItem}, {"VectorAverage", f.fftVectorAverageMenuItem}});
}

void AddTriggerAndDevice(Keys& k) {
    MainWindow& f = *mainWindow;
    AddButtons(k, "Trigger",
               {{"On", f.triggerPanel.onButton}, {"Off", f.triggerPanel.offButton}, {"CH1", f.triggerPanel.ch1Button},
                {"CH2", f.triggerPanel.ch2Button}, {"Ext", f.triggerPanel.extButton}, {"Up", f.triggerPanel.edgeUpButton},
                {"Down", f.triggerPanel.edgeDownButton}});
    AddSlider(k, "Trigger", "Position", f.triggerPanel.levelSlider);
    AddSlider(k, "Trigger", "Position_x", f.horizontalPositionBar);
    AddItems(k, "Trigger", {{"HF_Reject", f.noiseRejectMenuItem}});
    // Device keys have no control. Each lambda reads the global state when Current is called, not
    // when the list is built.
    AddValue(k, "Device", "Scope", [] { return Bool(mainWindow && mainWindow->Visible()); });
    AddValue(k, "Device", "FFT", [] { return Bool(RecordPipeline.FftMode != 0); });
    AddValue(k, "Device", "Recorder", [] { return Bool(scopeSettings.Get().recorderShown); });
    AddValue(k, "Device", "Generator", [] { return Bool(GeneratorHardware.Active != 0); });
}

}  // namespace

// Only the first source that is set is read, in the order button, menu item, slider, edit, value.
// The result is nullopt when none is set, which is how keys of absent windows are left out of a
// written file.
std::optional<std::string> SettingKey::Current() const {
    if (button) return Bool(button->Down());
    if (item) return Bool(item->Checked());
    if (slider) return std::to_string(slider->Position());
    if (edit) return edit->Text();
    if (value) return value();
    return std::nullopt;
}

// Returns an empty list without the main window, since every builder below dereferences it.
std::vector<SettingKey> ScopeKeys() {
    Keys k;
    if (!mainWindow) return k;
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
    GenPanel& p = MainGenCopy();
    // The range buttons are PanelButton(3) to PanelButton(10), with 500kHz first and 0.05Hz last;
    // each is added with a list of one.
    const char* ranges[8] = {"500kHz", "50kHz", "5kHz", "500Hz", "50Hz", "5Hz", "0.5Hz", "0.05Hz"};
    for (int i = 0; i < 8; ++i) AddButtons(k, "Freq", {{ranges[i], p.PanelButton(3 + i)}});
    AddButtons(k, "Wave",
               {{"Sine", p.sineButton}, {"Square", p.squareButton}, {"Triangle", p.triangleButton},
                {"LIB", p.moreWaveformsButton}});
    AddSlider(k, "Signal", "Offset", p.offsetSlider);
    AddSlider(k, "Signal", "Symmetry", p.dutySlider);
    AddSlider(k, "Signal", "Amplitude_position", p.amplitudeSlider);
    // Frequency and amplitude are written with the user's decimal separator, so the file holds,
    // for example, 1000,5 on a system that uses a comma.
    AddValue(k, "Signal", "Frequency",
             [] { return FormatNumberText(GeneratorState.Frequency.Value, os::UserDecimalSeparator()); });
    AddValue(k, "Signal", "Amplitude", [] { return FormatNumberText(GeneratorState.Amplitude, os::UserDecimalSeparator()); });
    return k;
}

// Scope keys come first, then generator keys. Unlike WriteSettingsFile, this includes the
// generator keys whether or not the generator is active.
std::vector<SettingKey> AllKeys() {
    Keys k = ScopeKeys();
    for (SettingKey& g : GeneratorKeys()) k.push_back(std::move(g));
    return k;
}

// Holds each of the 24 section names the builders above use, compared with ui::SameText; a new
// section in a builder needs adding here too.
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

// Formats with up to 15 significant digits and no trailing zeros, so 1234.5 gives "1234.5" and
// 1e20 gives "1e+20". Either '.' or ',' coming from snprintf is replaced, so the result uses the
// given separator whatever the C locale.
std::string FormatNumberText(double value, char separator) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string text = buf;
    for (char& c : text)
        if (c == '.' || c == ',') c = separator;
    return text;
}

// Reads either separator: trims, turns commas into dots, drops one leading '+', and accepts only
// text that parses whole into a finite number. " +2,5 " gives 2.5, while "", "1.2.3" and "nan"
// give nullopt.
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
