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
constexpr double kMaxAcquisitions = 4e9;
// Largest low colour a restored pair may hold: the high colour above it
// stays an int.
constexpr double kMaxRestoredLowColour = 1e9;

// Rounds half to even; the value is already inside the int range.
long long Round(double v) { return static_cast<long long>(std::nearbyint(v)); }

template <class F>
ui::Control* Put(F* parent, ui::Control* c, int left, int top, int width, int height) {
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

bool OnKeyEnter(int key) { return key == ui::vk::Return; }

}  // namespace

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
    if (ec != std::errc() || end != e || !std::isfinite(v)) return 0;
    return v;
}

TOKRightDlg::TOKRightDlg(ui::Component* owner) : ui::Form(owner, "OKRightDlg") {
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

    GroupBox1 = Make<ui::GroupBox>("GroupBox1");
    Put(this, GroupBox1, 8, 8, 384, 136);
    GroupBox1->SetCaption("Color Graded Persistence");
    label(GroupBox1, "Label1", 10, 22, 150, "Number of acquisitions:");
    Edit1 = edit(GroupBox1, "Edit1", 160, 20, "0");
    label(GroupBox1, "Label2", 10, 50, 150, "Data population for:");
    label(GroupBox1, "Label3", 160, 50, 60, "Low color");
    Edit2 = edit(GroupBox1, "Edit2", 160, 68, "1");
    label(GroupBox1, "Label4", 230, 50, 60, "High color");
    Edit4 = edit(GroupBox1, "Edit4", 230, 68, "32");
    GroupBox3 = Make<ui::GroupBox>("GroupBox3");
    Put(GroupBox1, GroupBox3, 6, 94, 372, 38);
    GroupBox3->SetCaption("Persistence duration (acquisitions)");
    RadioButton4 = radio(GroupBox3, "RadioButton4", 8, 16, "32");
    RadioButton5 = radio(GroupBox3, "RadioButton5", 80, 16, "64");
    RadioButton6 = radio(GroupBox3, "RadioButton6", 152, 16, "128");
    RadioButton7 = radio(GroupBox3, "RadioButton7", 224, 16, "256");
    RadioButton8 = radio(GroupBox3, "RadioButton8", 296, 16, "Infinite");
    RadioButton4->SetChecked(true);

    GroupBox2 = Make<ui::GroupBox>("GroupBox2");
    Put(this, GroupBox2, 8, 150, 384, 70);
    GroupBox2->SetCaption("Variable Persistence");
    GroupBox4 = Make<ui::GroupBox>("GroupBox4");
    Put(GroupBox2, GroupBox4, 6, 20, 372, 42);
    GroupBox4->SetCaption("Persistence duration (acquisitions)");
    RadioButton1 = radio(GroupBox4, "RadioButton1", 8, 18, "8");
    RadioButton2 = radio(GroupBox4, "RadioButton2", 80, 18, "16");
    RadioButton3 = radio(GroupBox4, "RadioButton3", 152, 18, "32");
    RadioButton2->SetChecked(true);

    OKBtn = Make<ui::Button>("OKBtn");
    Put(this, OKBtn, 316, 230, 75, 28);
    OKBtn->SetCaption("OK");

    // Wired after the start selection, so creating the dialog sets nothing.
    OKBtn->OnClick = ui::Bind(this, &TOKRightDlg::OKBtnClick);
    Edit1->OnKeyDown = [this](ui::Object* s, int& k, ui::ShiftState sh) { Edit1KeyDown(s, k, sh); };
    Edit2->OnKeyDown = [this](ui::Object* s, int& k, ui::ShiftState sh) { Edit2KeyDown(s, k, sh); };
    Edit4->OnKeyDown = [this](ui::Object* s, int& k, ui::ShiftState sh) { Edit4KeyDown(s, k, sh); };
    RadioButton1->OnClick = ui::Bind(this, &TOKRightDlg::RadioButton1Click);
    RadioButton2->OnClick = ui::Bind(this, &TOKRightDlg::RadioButton2Click);
    RadioButton3->OnClick = ui::Bind(this, &TOKRightDlg::RadioButton3Click);
    RadioButton4->OnClick = ui::Bind(this, &TOKRightDlg::RadioButton4Click);
    RadioButton5->OnClick = ui::Bind(this, &TOKRightDlg::RadioButton5Click);
    RadioButton6->OnClick = ui::Bind(this, &TOKRightDlg::RadioButton6Click);
    RadioButton7->OnClick = ui::Bind(this, &TOKRightDlg::RadioButton7Click);
    RadioButton8->OnClick = ui::Bind(this, &TOKRightDlg::RadioButton8Click);
}

// ---- readers ----

void TOKRightDlg::Read_acquisitions() {
    double v = ReadDialogNumber(Edit1->Text());
    if (v > kMaxAcquisitions) v = kMaxAcquisitions;
    if (v < 1) v = 0;
    const long long n = Round(v);
    Edit1->SetText(std::to_string(n));
    PersistenceSettings.NumberOfAcquisitions = std::uint32_t(n);
    PersistenceSettings.AcquisitionsLeft = std::uint32_t(n);
}

void TOKRightDlg::Read_color_increment() {
    auto& s = PersistenceSettings;
    // Clamped before and after rounding: a value just under the high
    // colour may round up to it.
    auto clamp = [&](double v) {
        if (v >= s.HighColor) v = s.HighColor - 1;
        if (v < s.HighColor - kMaxColourSpan) v = s.HighColor - kMaxColourSpan;
        if (v < 1) v = 1;
        return v;
    };
    const long long low = Round(clamp(ReadDialogNumber(Edit2->Text())));
    const long long fixed = Round(clamp(double(low)));
    Edit2->SetText(std::to_string(fixed));
    s.LowColor = int(fixed);
}

void TOKRightDlg::Read_color_increment2() {
    auto& s = PersistenceSettings;
    auto clamp = [&](double v) {
        if (v <= s.LowColor) v = s.LowColor + 1;
        if (v > s.LowColor + kMaxColourSpan) v = s.LowColor + kMaxColourSpan;
        if (v < 2) v = 2;
        return v;
    };
    const long long high = Round(clamp(ReadDialogNumber(Edit4->Text())));
    const long long fixed = Round(clamp(double(high)));
    Edit4->SetText(std::to_string(fixed));
    s.HighColor = int(fixed);
}

// ---- handlers ----

void TOKRightDlg::OKBtnClick(ui::Object*) {
    Read_acquisitions();
    Read_color_increment();
    Read_color_increment2();
    RepressPersist();
}

void ApplyRestoredPersistenceFields() {
    TOKRightDlg* d = OKRightDlg;
    if (!d) return;
    d->Read_acquisitions();
    // The low colour as restored (at least 1), the high colour held against
    // it, then the low colour against that high colour: a pair the program
    // wrote comes back unchanged, whatever limits were in force before.
    const double low = std::clamp(ReadDialogNumber(d->Edit2->Text()), 1.0, kMaxRestoredLowColour);
    PersistenceSettings.LowColor = int(Round(low));
    d->Read_color_increment2();
    d->Read_color_increment();
    RepressPersist();
}

void TOKRightDlg::Edit1KeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (OnKeyEnter(Key)) Read_acquisitions();
}

void TOKRightDlg::Edit2KeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (!OnKeyEnter(Key)) return;
    Read_color_increment();
    RepressPersist();
}

void TOKRightDlg::Edit4KeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (!OnKeyEnter(Key)) return;
    Read_color_increment2();
    RepressPersist();
}

namespace {

void SetDuration(int value) {
    PersistenceSettings.Duration = value;
    RepressPersist();
}

void SetDuration2(int value) {
    PersistenceSettings.Duration2 = value;
    RepressPersist();
}

}  // namespace

void TOKRightDlg::RadioButton1Click(ui::Object*) { SetDuration(7); }
void TOKRightDlg::RadioButton2Click(ui::Object*) { SetDuration(15); }
void TOKRightDlg::RadioButton3Click(ui::Object*) { SetDuration(31); }
void TOKRightDlg::RadioButton4Click(ui::Object*) { SetDuration2(31); }
void TOKRightDlg::RadioButton5Click(ui::Object*) { SetDuration2(63); }
void TOKRightDlg::RadioButton6Click(ui::Object*) { SetDuration2(127); }
void TOKRightDlg::RadioButton7Click(ui::Object*) { SetDuration2(255); }
void TOKRightDlg::RadioButton8Click(ui::Object*) { SetDuration2(0); }

void SelectPersistenceRadioButtons() {
    TOKRightDlg* d = OKRightDlg;
    if (!d) return;
    const std::pair<ui::RadioButton*, int> variable[] = {
        {d->RadioButton1, 7}, {d->RadioButton2, 15}, {d->RadioButton3, 31}};
    const std::pair<ui::RadioButton*, int> graded[] = {{d->RadioButton4, 31},
                                                      {d->RadioButton5, 63},
                                                      {d->RadioButton6, 127},
                                                      {d->RadioButton7, 255},
                                                      {d->RadioButton8, 0}};
    auto select = [](auto& group, int value) {
        for (auto& [button, v] : group) button->SetChecked(false);
        for (auto& [button, v] : group)
            if (v == value) button->SetChecked(true);
    };
    const int duration = PersistenceSettings.Duration, duration2 = PersistenceSettings.Duration2;
    select(variable, duration);
    select(graded, duration2);
    // A value without a button is kept as read.
    PersistenceSettings.Duration = duration;
    PersistenceSettings.Duration2 = duration2;
}
