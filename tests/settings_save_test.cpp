// Writing settings files: every section and key in order from the controls,
// the generator's sections only while it is active, keys of an older file
// kept, whole-file writes that leave the old file when they fail, and the
// last-settings file written by the close.
#include <gtest/gtest.h>

#include <filesystem>

#include "acquisition/acquisition_controller.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "generator/gen_state.h"
#include "platform/os/folders.h"
#include "recorder/recorder_form.h"
#include "scope/display/persistence_state.h"
#include "scope/windows/scope_windows.h"
#include "settings/settings_files.h"
#include "settings/settings_keys.h"
#include "tests/support/case_names.h"
#include "tests/support/settings_files_fixture.h"

namespace {

using Sections = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Reference order of the scope part of a settings file: each section name is followed by its keys
// in the exact order the writer must emit them. The tests compare whole lists against this, so any
// key the writer adds, drops or moves must be matched here.
const Sections kScopeSections = {
    {"Persistence",
     {"NormalPersistence", "Persistence_with_Intensity_Grading", "VariablePersistence", "Number_of_Acquisitions",
      "LowColor", "HighColor", "Duration", "Duration2"}},
    {"Interpolation", {"Linear"}},
    {"CH1", {"On", "x1", "x10", "AC", "DC", "GND", "3V", "1V", "0.3V", "0.1V", "30mV", "10mV", "Position"}},
    {"CH2", {"On", "x1", "x10", "AC", "DC", "GND", "3V", "1V", "0.3V", "0.1V", "30mV", "10mV", "Position"}},
    {"Rec_CH1", {"On", "AC", "DC", "GND", "3V", "1V", "0.3V", "0.1V", "30mV", "10mV", "Position"}},
    {"Rec_CH2", {"On", "AC", "DC", "GND", "3V", "1V", "0.3V", "0.1V", "30mV", "10mV", "Position"}},
    {"Rec_Markers", {"Markers_1", "Markers_2"}},
    {"DSO_Markers", {"Markers_1"}},
    {"FFT_Markers", {"Markers_1", "Markers_2"}},
    {"Math", {"CH1+CH2", "CH1-CH2", "Multi", "Divi", "XY_Plot", "CH2_Invert", "Button"}},
    {"Average", {"Off", "2", "4", "8", "16", "32", "64", "128"}},
    {"View", {"RMS_Value", "dBm_Value", "Sample_Rate", "DotJoin", "ClearDisplay"}},
    {"Time", {"500ms", "200ms", "100ms", "50ms", "20ms", "10ms", "5ms", "2ms", "1ms", "0.5ms", "0.2ms", "0.1ms",
              "50us", "20us", "10us", "5us", "2us", "1us", "0.5us", "0.2us", "0.1us"}},
    {"Rec_Time", {"2000s", "1000s", "500s", "200s", "100s", "50s", "20s", "10s", "5s", "2s", "1s", "0.5s", "0.2s",
                  "0.1s", "50ms", "20ms"}},
    {"FFT", {"120Hz", "300Hz", "600Hz", "1.2kHz", "3kHz", "6kHz", "12kHz", "30kHz", "60kHz", "120kHz", "300kHz",
             "0.6MHz", "1.2MHz", "3MHz", "6MHz", "12MHz", "25MHz"}},
    {"FFT_Lin_Log", {"Lin", "Log"}},
    {"FFT_Zoom", {"x1", "x2", "x4", "x8"}},
    {"FFT_Window", {"Rectangle", "Bartlett", "Hamming", "Hanning", "Blackman"}},
    {"FFT_Options", {"Maximum", "Average", "VectorAverage"}},
    {"Trigger", {"On", "Off", "CH1", "CH2", "Ext", "Up", "Down", "Position", "Position_x", "HF_Reject"}},
    {"Device", {"Scope", "FFT", "Recorder", "Generator"}},
};
// Generator sections, expected after all the scope sections only when the generator is active. The
// inactive-generator test expects them to be absent from the new part of the file.
const Sections kGeneratorSections = {
    {"Freq", {"500kHz", "50kHz", "5kHz", "500Hz", "50Hz", "5Hz", "0.5Hz", "0.05Hz"}},
    {"Wave", {"Sine", "Square", "Triangle", "LIB"}},
    {"Signal", {"Offset", "Symmetry", "Amplitude_position", "Frequency", "Amplitude"}},
};

// Builds the shape that test::SectionsAndKeys is compared against: each section becomes "[name]"
// followed by its bare keys, with all of a before all of b. For example, {{"Interpolation",
// {"Linear"}}} gives {"[Interpolation]", "Linear"}. The default empty b adds nothing.
std::vector<std::string> Flatten(const Sections& a, const Sections& b = {}) {
    std::vector<std::string> out;
    // Iterating over the two pointers keeps a's sections ahead of b's, which matches the order in
    // which the scope and generator parts are written.
    for (const Sections* s : {&a, &b})
        for (const auto& [section, keys] : *s) {
            out.push_back("[" + section + "]");
            out.insert(out.end(), keys.begin(), keys.end());
        }
    return out;
}

// Takes every helper used below from test::SettingsFileTest, including mainWindow, PathOf, SaveAs,
// Value, SaveSettings and LastSettingsFile.
class SettingsSave : public test::SettingsFileTest {};

TEST_F(SettingsSave, WritesEverySectionAndKeyInOrderFromTheControls) {
    // A known state, made by hand.
    mainWindow->ch1Panel.PressVoltsDiv("0.3V");  // CH1 0.3 V
    mainWindow->ch1Panel.MovePosition(-20);
    mainWindow->triggerPanel.PressSource(scope_settings::TriggerSource::Ch2);    // trigger on CH2
    mainWindow->triggerPanel.MoveLevel(90);
    mainWindow->dsoMarkersMenuItem->Click();
    mainWindow->average8MenuItem->Click();
    // The generator is set through the shared state rather than its window, so the saved Signal
    // values must come from GeneratorState.
    GeneratorState.Frequency.Value = 2.5;
    GeneratorState.Amplitude = 3.25;
    SaveAs(PathOf("known.set"));

    const std::string path = PathOf("known.set");
    // The generator sections are expected here without being switched on, so in this fixture the
    // generator counts as active. Device/Generator is read as "1" below for the same reason.
    EXPECT_EQ(test::SectionsAndKeys(test::ReadFile(path)), Flatten(kScopeSections, kGeneratorSections));
    // Each entry is section, key and expected text. For radio-like groups, the chosen key must
    // read "1" and a sibling key "0". The last three expected values are read from live state, so
    // they follow whatever defaults the fixture leaves.
    const std::vector<std::tuple<std::string, std::string, std::string>> values = {
        {"CH1", "0.3V", "1"},          {"CH1", "1V", "0"},         {"CH1", "Position", "-20"},
        {"Trigger", "CH2", "1"},       {"Trigger", "CH1", "0"},    {"Trigger", "Position", "90"},
        {"DSO_Markers", "Markers_1", "1"}, {"Average", "8", "1"},  {"Average", "Off", "0"},
        {"Device", "Scope", "1"},      {"Device", "FFT", "0"},     {"Device", "Recorder", "0"},
        {"Device", "Generator", "1"},  {"Signal", "Frequency", "2.5"}, {"Signal", "Amplitude", "3.25"},
        {"Persistence", "Duration", std::to_string(PersistenceSettings.VariableDuration)},
        {"Persistence", "Number_of_Acquisitions", persistenceOptionsDialog->acquisitionsEdit->Text()},
        {"Rec_CH1", "Position", std::to_string(recorderWindow->ch1PositionSlider->Position())},
    };
    // Streaming the section and key into the failure message names the entry that differs.
    for (const auto& [section, key, expected] : values)
        EXPECT_EQ(Value(path, section, key), expected) << "[" << section << "] " << key;
}

TEST_F(SettingsSave, InactiveGeneratorWritesNoGeneratorSectionsAndOlderOnesStay) {
    const std::string path = PathOf("old.set");
    // An older file already holds generator sections, with Frequency set to 123, which differs
    // from anything the generator state would write.
    test::WriteFile(path, "[Freq]\r\n5kHz=1\r\n[Signal]\r\nFrequency=123\r\n");
    // With the generator inactive, the writer must not touch Freq or Signal, so the old lines and
    // values survive.
    GeneratorHardware.Active = 0;
    SaveAs(path);
    // The old sections stay first, where they were in the file, and all scope sections follow
    // them.
    std::vector<std::string> expected = {"[Freq]", "5kHz", "[Signal]", "Frequency"};
    const auto scope = Flatten(kScopeSections);
    expected.insert(expected.end(), scope.begin(), scope.end());
    EXPECT_EQ(test::SectionsAndKeys(test::ReadFile(path)), expected);
    EXPECT_EQ(Value(path, "Signal", "Frequency"), "123");
    EXPECT_EQ(Value(path, "Device", "Generator"), "0");
}

TEST_F(SettingsSave, KeysTheWriterDoesNotKnowStayWhereTheyWere) {
    const std::string path = PathOf("notes.set");
    // A leading comment line, an unknown key inside a known section, and a wholly unknown section,
    // all of which the writer must keep.
    test::WriteFile(path, "; bench set-up\r\n[CH1]\r\nLabel=probe A\r\n3V=1\r\n[Bench]\r\nOwner=lab 2\r\n");
    SaveAs(path);
    const std::string text = test::ReadFile(path);
    // rfind with position 0 acts as a starts-with test. The comment and Label keep their places
    // ahead of 3V, and 3V is rewritten in place to 0.
    EXPECT_EQ(text.rfind("; bench set-up\r\n[CH1]\r\nLabel=probe A\r\n3V=0\r\n", 0), 0u) << text;
    EXPECT_EQ(Value(path, "Bench", "Owner"), "lab 2");
}

TEST_F(SettingsSave, FlatTopWindowLeavesAllFiveWindowKeysClear) {
    // Flat top is none of the five FFT_Window keys, so all five must be written as 0.
    mainWindow->OnFlatTopWindowClick(mainWindow->flatTopWindowMenuItem);
    SaveAs(PathOf("flat.set"));
    for (const char* key : {"Rectangle", "Bartlett", "Hamming", "Hanning", "Blackman"})
        EXPECT_EQ(Value(PathOf("flat.set"), "FFT_Window", key), "0") << key;
}

TEST_F(SettingsSave, NameWithoutExtensionGetsSetAndTheDialogOffersSetFilesInTheSettingsFolder) {
    // The name has no extension. The saved file must get ".set", and no file may exist under the
    // bare name.
    SaveAs(PathOf("bench"));
    EXPECT_TRUE(os::FileExists(PathOf("bench.set")));
    EXPECT_FALSE(os::FileExists(PathOf("bench")));
    // SaveAs goes through the file dialog exactly once. Its recorded request shows the kind,
    // folder, default name, extension and filter offered.
    ASSERT_EQ(program.backend().fileDialogs.size(), 1u);
    const ui::FileDialogRequest& d = program.backend().fileDialogs[0];
    EXPECT_EQ(d.kind, ui::FileDialogKind::Save);
    EXPECT_EQ(d.initialDir, Folders.Settings);
    EXPECT_EQ(d.fileName, "*.set");
    EXPECT_EQ(d.defaultExt, "set");
    EXPECT_EQ(d.filter, "Setup file (*.set)|*.set|All files (*.*)|*.*");
}

TEST_F(SettingsSave, CancelledDialogWritesNothing) {
    // A queued empty answer stands for the user cancelling the save dialog.
    program.backend().QueueFile(std::nullopt);
    mainWindow->OnSaveSettingsClick(mainWindow);
    EXPECT_TRUE(program.backend().messages.empty());
    // Neither an error box nor a file at the dialog's default name may appear.
    EXPECT_FALSE(os::FileExists(PathOf("*.set")));
}

// One failing save target. The name is printed by PrintTo in gtest's output for the parameter.
struct UnwritableCase {
    const char* name;
    bool folderInPlace;  // else the file's folder does not exist
};
void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class SettingsSaveUnwritable : public test::SettingsFileTest,
                               public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(SettingsSaveUnwritable, ReportsTheFileAndLeavesNoHalfFile) {
    // One case puts a folder where the file should be. The other points into a folder that was
    // never created.
    const std::string path = GetParam().folderInPlace ? PathOf("taken.set") : PathOf("missing/bench.set");
    // Creating path/inside makes path itself a directory, so writing a file there fails.
    if (GetParam().folderInPlace) std::filesystem::create_directories(path + "/inside");
    // Pre-answers the error box the failed save must raise, with its exact text.
    program.backend().QueueAnswer(ui::mrOk, "Unable to write to " + path);
    SaveAs(path);
    ASSERT_EQ(program.backend().messages.size(), 1u);
    EXPECT_EQ(program.backend().messages[0].text, "Unable to write to " + path);
    EXPECT_EQ(program.backend().messages[0].type, ui::MsgDlgType::Error);
    // The directory in the first case is left as it was. The missing folder in the second case is
    // not created.
    EXPECT_EQ(std::filesystem::is_directory(path), GetParam().folderInPlace);
    // No temporary file is left beside it.
    const std::string folder = os::ExtractFilePath(path);
    // The folder exists only in the first case. Scanning it confirms that no entry containing
    // ".tmp" is left behind.
    if (std::filesystem::exists(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, SettingsSaveUnwritable,
                         ::testing::Values(UnwritableCase{"FolderInPlace", true},
                                           UnwritableCase{"MissingFolder", false}),
                         test::ByName());

TEST_F(SettingsSave, FailedSaveKeepsTheOldFileIntact) {
    // The last-settings file is a folder's name here; the file a user saved
    // before stays byte for byte.
    const std::string path = PathOf("keep.set");
    test::WriteFile(path, "[CH1]\r\n3V=1\r\n");
    // Making the last-settings path a directory forces SaveSettings to fail.
    std::filesystem::create_directories(LastSettingsFile() + "/x");
    program.backend().QueueAnswer(ui::mrOk, "Unable to write to");
    SaveSettings();
    EXPECT_EQ(test::ReadFile(path), "[CH1]\r\n3V=1\r\n");
    // A second failure in a row (a retried close) is not told again.
    SaveSettings();
    EXPECT_EQ(program.backend().messages.size(), 1u);
}

TEST_F(SettingsSave, CloseWithTheOptionOnWritesTheLastSettingsAtTheRequestAndAtEachRetry) {
    // Turns the save/recall option on through the main window, which the assertion confirms before
    // closing.
    mainWindow->OnSaveRecallLastSettingsClick(mainWindow);
    ASSERT_EQ(ProgramLife.LastSettings.SaveRecallOn, 1);
    mainWindow->ch1Panel.PressVoltsDiv("0.1V");  // CH1 0.1 V
    // A running acquisition keeps the close waiting, so the first Close must not end the program.
    Acquisition().Begin(AcquisitionState::Run);  // acquisition still stopping
    mainWindow->Close();
    EXPECT_FALSE(ui::App().Terminated());
    // Even a deferred close has already written the last-settings file at the request.
    ASSERT_TRUE(os::FileExists(LastSettingsFile()));
    EXPECT_EQ(Value(LastSettingsFile(), "CH1", "0.1V"), "1");
    // Deleting the file proves that the retry after MarkIdle writes it again rather than leaving
    // the first copy. RunFor(150) gives the retry time to fire.
    os::DeleteFile(LastSettingsFile());
    Acquisition().MarkIdle();
    program.app().RunFor(150);
    EXPECT_TRUE(ui::App().Terminated());
    EXPECT_EQ(Value(LastSettingsFile(), "CH1", "0.1V"), "1");
    // The rewritten file must hold the full scope and generator order.
    EXPECT_EQ(test::SectionsAndKeys(test::ReadFile(LastSettingsFile())), Flatten(kScopeSections, kGeneratorSections));
}

TEST_F(SettingsSave, CloseWithTheOptionOffWritesNoLastSettings) {
    // The option is off by default, so the close ends the program at once and writes no file.
    ASSERT_EQ(ProgramLife.LastSettings.SaveRecallOn, 0);
    mainWindow->Close();
    EXPECT_TRUE(ui::App().Terminated());
    EXPECT_FALSE(os::FileExists(LastSettingsFile()));
}

TEST_F(SettingsSave, OptionFlipsItsMarkAndIsKeptInTheInstrumentSettings) {
    // Three clicks turn the option on, off and on again. Each click flips both the menu check mark
    // and ProgramLife.LastSettings.SaveRecallOn.
    mainWindow->saveRecallLastSettingsMenuItem->Click();
    EXPECT_TRUE(mainWindow->saveRecallLastSettingsMenuItem->Checked());
    EXPECT_EQ(ProgramLife.LastSettings.SaveRecallOn, 1);
    mainWindow->saveRecallLastSettingsMenuItem->Click();
    EXPECT_FALSE(mainWindow->saveRecallLastSettingsMenuItem->Checked());
    EXPECT_EQ(ProgramLife.LastSettings.SaveRecallOn, 0);
    mainWindow->saveRecallLastSettingsMenuItem->Click();
    mainWindow->Close();
    // The close stores the final state in the instrument's ini file. The -1 default would show a
    // missing key.
    EXPECT_EQ(os::IniFile(program.home().OrvexIni()).ReadInteger("Menu", "SaveRecallLastSettings", -1), 1);
}

// ---- number texts ----

struct NumberCase {
    const char* name;
    const char* text;
    // An empty optional means the text must be rejected.
    std::optional<double> value;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name << " \"" << c.text << "\""; }

class SettingsNumberText : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SettingsNumberText, AcceptsEitherSeparatorAndOnlyFiniteWholeNumbers) {
    const std::optional<double> v = settings::ParseNumberText(GetParam().text);
    // Comparing has_value first means a wrong rejection stops the case before *v is dereferenced.
    ASSERT_EQ(v.has_value(), GetParam().value.has_value()) << GetParam().text;
    if (v) {
        EXPECT_DOUBLE_EQ(*v, *GetParam().value) << GetParam().text;
    }
}

// Either a point or a comma is accepted as the decimal mark. Surrounding blanks, a sign and an
// exponent are allowed. A unit suffix, a second point, an inner blank, nan, inf and a value beyond
// the double range all give no value.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsNumberText,
    ::testing::Values(NumberCase{"Integer", "1000", 1000.0}, NumberCase{"Point", "2.5", 2.5},
                      NumberCase{"Comma", "2,5", 2.5}, NumberCase{"CommaInBlanks", " 0,125 ", 0.125},
                      NumberCase{"Negative", "-3.5", -3.5}, NumberCase{"Exponent", "1e3", 1000.0},
                      NumberCase{"PlusSign", "+7", 7.0}, NumberCase{"Empty", "", std::nullopt},
                      NumberCase{"Word", "abc", std::nullopt}, NumberCase{"WithUnit", "2.5V", std::nullopt},
                      NumberCase{"TwoPoints", "1.2.3", std::nullopt}, NumberCase{"NotANumber", "nan", std::nullopt},
                      NumberCase{"Infinite", "inf", std::nullopt}, NumberCase{"Overflowing", "1e999", std::nullopt},
                      NumberCase{"InnerBlank", "1 000", std::nullopt}),
    test::ByName());

// FormatNumberText uses the given separator and general form, giving "1000" rather than "1000,0"
// and 15 significant digits for 1/3. The loop checks that every value parses back, with either
// separator, to within EXPECT_DOUBLE_EQ's four-ULP tolerance.
TEST(SettingsNumberFormat, GeneralTextWithTheGivenSeparatorRoundTrips) {
    EXPECT_EQ(settings::FormatNumberText(2.5, ','), "2,5");
    EXPECT_EQ(settings::FormatNumberText(2.5, '.'), "2.5");
    EXPECT_EQ(settings::FormatNumberText(1000, ','), "1000");
    EXPECT_EQ(settings::FormatNumberText(1.0 / 3.0, '.'), "0.333333333333333");
    for (double v : {0.05, 499.999, 1234567.891, 1e-7})
        for (char sep : {'.', ','}) EXPECT_DOUBLE_EQ(*settings::ParseNumberText(settings::FormatNumberText(v, sep)), v);
}

}  // namespace
