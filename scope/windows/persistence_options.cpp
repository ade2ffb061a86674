// "Persistence Options": the number of acquisitions after which Run stops,
// the hit counts of the first and last ramp colours, and how many records
// each picture remembers. A change while Persist is down restarts the
// picture (Persist released and pressed again).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/panel/persistence.h"
#include "scope/display/persistence_state.h"
#include "scope/windows/scope_windows.h"

namespace {

// The ramps hold 768 colours: the high colour stays within 767 hits of the low one.
constexpr int kMaxColourSpan = kPersistenceRampSize - 1;
// Upper bound for the acquisitions field. It stays below the largest std::uint32_t, so the casts
// in ReadAcquisitions keep the value.
constexpr double kMaxAcquisitions = 4e9;
// Largest low colour a restored pair may hold: the high colour above it
// stays an int.
constexpr double kMaxRestoredLowColour = 1e9;

// Rounds half to even; the value is already inside the int range.
long long Round(double v) { return static_cast<long long>(std::nearbyint(v)); }

// Gives a control its parent and its bounds in one call and returns the same control.
template <class F>
ui::Control* Put(F* parent, ui::Control* c, int left, int top, int width, int height) {
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

// Only Return counts: the field handlers below act on Enter and ignore every other key.
bool OnKeyEnter(int key) { return key == ui::vk::Return; }

}  // namespace

// Parses a dialog field. Commas become dots, spaces and tabs are trimmed at both ends, one leading
// '+' is dropped, and the rest must parse whole as a finite double. Anything else, blank text
// included, yields 0. For example " +1,5 " gives 1.5, while "12abc", "inf" and "" give 0.
double ReadDialogNumber(const std::string& text) {
    std::string t = text;
    std::replace(t.begin(), t.end(), ',', '.');
    const auto first = t.find_first_not_of(" \t");
    if (first == std::string::npos) return 0;
    const auto last = t.find_last_not_of(" \t");
    t = t.substr(first, last - first + 1);
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    double v = 0;
    const auto [end, ec] = std::from_chars(b, e, v);
    // A partial parse, with end short of e, counts as a failure, so trailing text is never
    // ignored.
    if (ec != std::errc() || end != e || !std::isfinite(v)) return 0;
    return v;
}

// Builds the controls with fixed pixel bounds: labels 16 high, edits 60 by 21, radio buttons 70 by
// 18. The duration groups sit inside their persistence groups, so their bounds are relative to
// those groups.
PersistenceOptionsDialog::PersistenceOptionsDialog(ui::Component* owner) : ui::Form(owner, "persistenceOptionsDialog") {
    SetCaption("Persistence Options");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBounds(0, 0, 400, 268);
    auto label = [this](ui::Control* parent, const char* name, int left, int top, int width, const char* text) {
        auto* l = Make<ui::Label>(name);
        Put(parent, l, left, top, width, 16);
        l->SetCaption(text);
    };
    auto edit = [this](ui::Control* parent, const char* name, int left, int top, const char* text) {
        auto* e = Make<ui::Edit>(name);
        Put(parent, e, left, top, 60, 21);
        e->SetText(text);
        return e;
    };
    auto radio = [this](ui::Control* parent, const char* name, int left, int top, const char* text) {
        auto* r = Make<ui::RadioButton>(name);
        Put(parent, r, left, top, 70, 18);
        r->SetCaption(text);
        return r;
    };

    colorGradedGroupBox = Make<ui::GroupBox>("colorGradedGroupBox");
    Put(this, colorGradedGroupBox, 8, 8, 384, 136);
    colorGradedGroupBox->SetCaption("Color Graded Persistence");
    label(colorGradedGroupBox, "Label1", 10, 22, 150, "Number of acquisitions:");
    acquisitionsEdit = edit(colorGradedGroupBox, "acquisitionsEdit", 160, 20, "0");
    label(colorGradedGroupBox, "Label2", 10, 50, 150, "Data population for:");
    label(colorGradedGroupBox, "Label3", 160, 50, 60, "Low color");
    lowColorEdit = edit(colorGradedGroupBox, "lowColorEdit", 160, 68, "1");
    label(colorGradedGroupBox, "Label4", 230, 50, 60, "High color");
    highColorEdit = edit(colorGradedGroupBox, "highColorEdit", 230, 68, "32");
    colorGradedDurationGroupBox = Make<ui::GroupBox>("colorGradedDurationGroupBox");
    Put(colorGradedGroupBox, colorGradedDurationGroupBox, 6, 94, 372, 38);
    colorGradedDurationGroupBox->SetCaption("Persistence duration (acquisitions)");
    gradedDuration32RadioButton = radio(colorGradedDurationGroupBox, "gradedDuration32RadioButton", 8, 16, "32");
    gradedDuration64RadioButton = radio(colorGradedDurationGroupBox, "gradedDuration64RadioButton", 80, 16, "64");
    gradedDuration128RadioButton = radio(colorGradedDurationGroupBox, "gradedDuration128RadioButton", 152, 16, "128");
    gradedDuration256RadioButton = radio(colorGradedDurationGroupBox, "gradedDuration256RadioButton", 224, 16, "256");
    gradedDurationInfiniteRadioButton = radio(colorGradedDurationGroupBox, "gradedDurationInfiniteRadioButton", 296, 16, "Infinite");
    gradedDuration32RadioButton->SetChecked(true);

    variableGroupBox = Make<ui::GroupBox>("variableGroupBox");
    Put(this, variableGroupBox, 8, 150, 384, 70);
    variableGroupBox->SetCaption("Variable Persistence");
    variableDurationGroupBox = Make<ui::GroupBox>("variableDurationGroupBox");
    Put(variableGroupBox, variableDurationGroupBox, 6, 20, 372, 42);
    variableDurationGroupBox->SetCaption("Persistence duration (acquisitions)");
    variableDuration8RadioButton = radio(variableDurationGroupBox, "variableDuration8RadioButton", 8, 18, "8");
    variableDuration16RadioButton = radio(variableDurationGroupBox, "variableDuration16RadioButton", 80, 18, "16");
    variableDuration32RadioButton = radio(variableDurationGroupBox, "variableDuration32RadioButton", 152, 18, "32");
    variableDuration16RadioButton->SetChecked(true);

    OKBtn = Make<ui::Button>("OKBtn");
    Put(this, OKBtn, 316, 230, 75, 28);
    OKBtn->SetCaption("OK");

    // Wired after the start selection, so creating the dialog sets nothing.
    OKBtn->OnClick = ui::Bind(this, &PersistenceOptionsDialog::OKBtnClick);
    // Each field reacts only to Enter. The key is passed by reference, but these handlers leave it
    // unchanged.
    acquisitionsEdit->OnKeyDown = [this](ui::Object* s, int& k, ui::ShiftState sh) { OnAcquisitionsKeyDown(s, k, sh); };
    lowColorEdit->OnKeyDown = [this](ui::Object* s, int& k, ui::ShiftState sh) { OnLowColorKeyDown(s, k, sh); };
    highColorEdit->OnKeyDown = [this](ui::Object* s, int& k, ui::ShiftState sh) { OnHighColorKeyDown(s, k, sh); };
    variableDuration8RadioButton->OnClick = ui::Bind(this, &PersistenceOptionsDialog::OnVariableDuration8Click);
    variableDuration16RadioButton->OnClick = ui::Bind(this, &PersistenceOptionsDialog::OnVariableDuration16Click);
    variableDuration32RadioButton->OnClick = ui::Bind(this, &PersistenceOptionsDialog::OnVariableDuration32Click);
    gradedDuration32RadioButton->OnClick = ui::Bind(this, &PersistenceOptionsDialog::OnGradedDuration32Click);
    gradedDuration64RadioButton->OnClick = ui::Bind(this, &PersistenceOptionsDialog::OnGradedDuration64Click);
    gradedDuration128RadioButton->OnClick = ui::Bind(this, &PersistenceOptionsDialog::OnGradedDuration128Click);
    gradedDuration256RadioButton->OnClick = ui::Bind(this, &PersistenceOptionsDialog::OnGradedDuration256Click);
    gradedDurationInfiniteRadioButton->OnClick = ui::Bind(this, &PersistenceOptionsDialog::OnGradedDurationInfiniteClick);
}

// ---- readers ----

void PersistenceOptionsDialog::ReadAcquisitions() {
    // Unreadable text reads as 0, and values under 1, negatives included, also become 0. Example:
    // "2.5" rounds to 2 (half to even), and "5e9" is cut to 4000000000.
    double v = ReadDialogNumber(acquisitionsEdit->Text());
    if (v > kMaxAcquisitions) v = kMaxAcquisitions;
    if (v < 1) v = 0;
    const long long n = Round(v);
    // The field shows the value as stored, so the user sees what the clamp did.
    acquisitionsEdit->SetText(std::to_string(n));
    PersistenceSettings.NumberOfAcquisitions = std::uint32_t(n);
    // AcquisitionsLeft is set to the same n as the total, so the remaining count starts again from
    // the new number.
    PersistenceSettings.AcquisitionsLeft = std::uint32_t(n);
}

// Holds the low colour below the stored high colour, no more than kMaxColourSpan under it, and at
// least 1. It reads PersistenceSettings.HighColor, so calling it after ReadHighColor checks it
// against the new high colour.
void PersistenceOptionsDialog::ReadLowColor() {
    auto& s = PersistenceSettings;
    // Clamped before and after rounding: a value just under the high
    // colour may round up to it.
    auto clamp = [&](double v) {
        if (v >= s.HighColor) v = s.HighColor - 1;
        if (v < s.HighColor - kMaxColourSpan) v = s.HighColor - kMaxColourSpan;
        if (v < 1) v = 1;
        return v;
    };
    // Example with HighColor 32: "40" clamps to 31. "31.6" passes the first clamp, rounds to 32,
    // and the second clamp brings it to 31. "0" becomes 1.
    const long long low = Round(clamp(ReadDialogNumber(lowColorEdit->Text())));
    const long long fixed = Round(clamp(double(low)));
    lowColorEdit->SetText(std::to_string(fixed));
    s.LowColor = int(fixed);
}

// Mirror of ReadLowColor: above LowColor, at most kMaxColourSpan over it, and at least 2. Example
// with LowColor 1: "1000" gives 768 and "1" gives 2.
void PersistenceOptionsDialog::ReadHighColor() {
    auto& s = PersistenceSettings;
    auto clamp = [&](double v) {
        if (v <= s.LowColor) v = s.LowColor + 1;
        if (v > s.LowColor + kMaxColourSpan) v = s.LowColor + kMaxColourSpan;
        if (v < 2) v = 2;
        return v;
    };
    const long long high = Round(clamp(ReadDialogNumber(highColorEdit->Text())));
    const long long fixed = Round(clamp(double(high)));
    highColorEdit->SetText(std::to_string(fixed));
    s.HighColor = int(fixed);
}

// ---- handlers ----

void PersistenceOptionsDialog::OKBtnClick(ui::Object*) {
    // Order matters: the low colour is checked against the high colour already stored, then the
    // high colour against the new low. With a stored pair 1/32, entering low 40 and high 100 gives
    // low 31 and high 100. RepressPersist then restarts the picture with the new values.
    ReadAcquisitions();
    ReadLowColor();
    ReadHighColor();
    RepressPersist();
}

// Applies values restored into the dialog's fields; it does nothing while the dialog does not
// exist.
void ApplyRestoredPersistenceFields() {
    PersistenceOptionsDialog* d = persistenceOptionsDialog;
    if (!d) return;
    d->ReadAcquisitions();
    // The low colour as restored (at least 1), the high colour held against
    // it, then the low colour against that high colour: a pair the program
    // wrote comes back unchanged, whatever limits were in force before.
    const double low = std::clamp(ReadDialogNumber(d->lowColorEdit->Text()), 1.0, kMaxRestoredLowColour);
    PersistenceSettings.LowColor = int(Round(low));
    // Example: restored 40 and 100 with a stored high colour of 32. LowColor becomes 40 directly,
    // the high colour 100 passes against it, and the low colour 40 passes against 100, where
    // ReadLowColor alone would have given 31.
    d->ReadHighColor();
    d->ReadLowColor();
    RepressPersist();
}

// Enter stores the count but, unlike the colour fields, does not restart the picture; OK does.
void PersistenceOptionsDialog::OnAcquisitionsKeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (OnKeyEnter(Key)) ReadAcquisitions();
}

void PersistenceOptionsDialog::OnLowColorKeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (!OnKeyEnter(Key)) return;
    ReadLowColor();
    RepressPersist();
}

void PersistenceOptionsDialog::OnHighColorKeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (!OnKeyEnter(Key)) return;
    ReadHighColor();
    RepressPersist();
}

namespace {

// Stores the variable duration and restarts the picture; SetGradedDuration does the same for the
// graded duration.
void SetVariableDuration(int value) {
    PersistenceSettings.VariableDuration = value;
    RepressPersist();
}

void SetGradedDuration(int value) {
    PersistenceSettings.GradedDuration = value;
    RepressPersist();
}

}  // namespace

// Each button stores one less than its caption (8 stores 7, 16 stores 15), and Infinite stores 0.
// SelectPersistenceRadioButtons maps the same numbers back to buttons, so both tables must change
// together.
void PersistenceOptionsDialog::OnVariableDuration8Click(ui::Object*) { SetVariableDuration(7); }
void PersistenceOptionsDialog::OnVariableDuration16Click(ui::Object*) { SetVariableDuration(15); }
void PersistenceOptionsDialog::OnVariableDuration32Click(ui::Object*) { SetVariableDuration(31); }
void PersistenceOptionsDialog::OnGradedDuration32Click(ui::Object*) { SetGradedDuration(31); }
void PersistenceOptionsDialog::OnGradedDuration64Click(ui::Object*) { SetGradedDuration(63); }
void PersistenceOptionsDialog::OnGradedDuration128Click(ui::Object*) { SetGradedDuration(127); }
void PersistenceOptionsDialog::OnGradedDuration256Click(ui::Object*) { SetGradedDuration(255); }
void PersistenceOptionsDialog::OnGradedDurationInfiniteClick(ui::Object*) { SetGradedDuration(0); }

// Checks the radio button whose number matches each stored duration and does nothing without the
// dialog. A number with no matching button leaves its whole group unchecked.
void SelectPersistenceRadioButtons() {
    PersistenceOptionsDialog* d = persistenceOptionsDialog;
    if (!d) return;
    const std::pair<ui::RadioButton*, int> variable[] = {
        {d->variableDuration8RadioButton, 7}, {d->variableDuration16RadioButton, 15}, {d->variableDuration32RadioButton, 31}};
    const std::pair<ui::RadioButton*, int> graded[] = {{d->gradedDuration32RadioButton, 31},
                                                      {d->gradedDuration64RadioButton, 63},
                                                      {d->gradedDuration128RadioButton, 127},
                                                      {d->gradedDuration256RadioButton, 255},
                                                      {d->gradedDurationInfiniteRadioButton, 0}};
    // First unchecks every button of the group, then checks each one whose number equals the
    // value. At most one ends up checked, since the numbers within a table differ.
    auto select = [](auto& group, int value) {
        for (auto& [button, v] : group) button->SetChecked(false);
        for (auto& [button, v] : group)
            if (v == value) button->SetChecked(true);
    };
    // Read before any button changes, so whatever SetChecked sets off, the writes below put the
    // stored values back as they were.
    const int duration = PersistenceSettings.VariableDuration, duration2 = PersistenceSettings.GradedDuration;
    select(variable, duration);
    select(graded, duration2);
    // A value without a button is kept as read.
    PersistenceSettings.VariableDuration = duration;
    PersistenceSettings.GradedDuration = duration2;
}
