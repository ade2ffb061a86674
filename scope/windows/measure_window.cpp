#include "scope/windows/measure_window.h"

#include <algorithm>

#include "scope/windows/main_form.h"
#include "common/module_state.h"
#include "scope/display/display.h"
#include "scope/panel/help_links.h"
#include "scope/display/notes.h"
#include "scope/windows/scope_windows.h"

TForm_99* Form_99 = nullptr;
const bool kForm_99Kept = module_state::Keep(Form_99);

namespace {

// Box name, caption and table row, top to bottom.
struct RowBoxSpec {
    ui::CheckBox* TForm_99::*member;
    const char* name;
    const char* caption;
    int row;
};
const RowBoxSpec kRowBoxes[] = {
    {&TForm_99::CheckBox1, "CheckBox1", "DC  Mean", 1},
    {&TForm_99::CheckBox2, "CheckBox2", "Max", 2},
    {&TForm_99::CheckBox3, "CheckBox3", "Min", 3},
    {&TForm_99::CheckBox4, "CheckBox4", "Peak-to-Peak", 4},
    {&TForm_99::CheckBox17, "CheckBox17", "High", 5},
    {&TForm_99::CheckBox18, "CheckBox18", "Low", 6},
    {&TForm_99::CheckBox19, "CheckBox19", "Amplitude", 7},
    {&TForm_99::CheckBox5, "CheckBox5", "AC RMS", 8},
    {&TForm_99::CheckBox6, "CheckBox6", "AC dBV", 9},
    {&TForm_99::CheckBox7, "CheckBox7", "AC dBm", 10},
    {&TForm_99::CheckBox8, "CheckBox8", "AC+DC RMS", 11},
    {&TForm_99::CheckBox9, "CheckBox9", "AC+DC dBV ", 12},
    {&TForm_99::CheckBox10, "CheckBox10", "AC+DC dBm ", 13},
    {&TForm_99::CheckBox11, "CheckBox11", "Duty Cycle", 15},
    {&TForm_99::CheckBox14, "CheckBox14", "Positive Width", 16},
    {&TForm_99::CheckBox15, "CheckBox15", "Negative Width", 17},
    {&TForm_99::CheckBox20, "CheckBox20", "Rise Time", 18},
    {&TForm_99::CheckBox21, "CheckBox21", "Fall Time", 19},
    {&TForm_99::CheckBox16, "CheckBox16", "Period", 20},
    {&TForm_99::CheckBox12, "CheckBox12", "Frequency", 21},
    {&TForm_99::CheckBox13, "CheckBox13", "Phase ", 22},
};

// Labels of the parameter text, by table row.
struct TextRow {
    int row;
    const char* label;
};
const TextRow kTextRows[] = {
    {1, "DC Mean:\t"},     {2, "Max:\t"},         {3, "Min:\t"},         {4, "Pk-to-Pk:\t"},
    {5, "High:\t"},        {6, "Low:\t"},         {7, "Amplitude:\t"},   {8, "AC RMS:\t"},
    {9, "AC dBV:\t"},      {10, "AC dBm:\t"},     {11, "AC+DC RMS:\t"},  {12, "AC+DC dBV:\t"},
    {13, "AC+DC dBm:\t"},  {15, "Duty Cycle:\t"}, {16, "Pos. Width:\t"}, {17, "Neg. Width:\t"},
    {18, "Rise Time:\t"},  {19, "Fall Time:\t"},  {20, "Period:\t"},     {21, "Frequency:\t"},
    {22, "Phase:\t"},
};

constexpr int kHelpMapId = 170;

constexpr int kPhaseRow = 22;
constexpr int kRows = 25;
// Every row of the table is one box high, so each box stays beside its row.
constexpr int kRowHeight = 18;
constexpr int kGridLeft = 8;
constexpr int kGridTop = 8;
// The grid's frame around the cells, on each side.
constexpr int kGridFrame = 1;
// The name column holds the boxes, wide enough for the longest caption.
constexpr int kNameWidth = 118;
constexpr int kValueWidth = 106;
constexpr int kGridWidth = kNameWidth + 2 * kValueWidth + 2 * kGridFrame;
constexpr int kGridHeight = kRows * kRowHeight + 2 * kGridFrame;
constexpr int kButtonWidth = 80;
constexpr int kButtonGap = 4;
constexpr int kClientWidth = kGridLeft + std::max(kGridWidth, 4 * kButtonWidth + 3 * kButtonGap) + kGridLeft;

}  // namespace

TForm_99::TForm_99(ui::Component* owner) : ui::Form(owner, "Form_99") {
    SetCaption("Waveform Parameters");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBounds(700, 100, kClientWidth, kGridHeight + 80);

    StringGrid1 = Make<ui::StringGrid>("StringGrid1");
    StringGrid1->SetParent(this);
    StringGrid1->SetColCount(3);
    StringGrid1->SetRowCount(kRows);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetFixedRows(0);
    StringGrid1->SetDefaultRowHeight(kRowHeight);
    StringGrid1->SetColWidth(0, kNameWidth);
    StringGrid1->SetColWidth(1, kValueWidth);
    StringGrid1->SetColWidth(2, kValueWidth);
    StringGrid1->SetBounds(kGridLeft, kGridTop, kGridWidth, kGridHeight);
    StringGrid1->SetCell(0, 0, "Amplitude:");
    StringGrid1->SetCell(0, 14, "Timing:");

    // Each parameter box sits on its table row, over the name column.
    for (const RowBoxSpec& r : kRowBoxes) {
        ui::CheckBox* b = Make<ui::CheckBox>(r.name);
        b->SetParent(this);
        b->SetBounds(kGridLeft + kGridFrame + 3, kGridTop + kGridFrame + 1 + r.row * kRowHeight, kNameWidth - 6,
                     kRowHeight - 2);
        b->SetCaption(r.caption);
        b->OnClick = ui::Bind(this, &TForm_99::ParameterBoxClick);
        this->*r.member = b;
        rowBox_[size_t(r.row)] = b;
    }
    // The channel boxes head the value columns.
    const int top = kGridTop + kGridHeight + 8;
    const int valuesLeft = kGridLeft + kGridFrame + kNameWidth;
    CH1M = Make<ui::CheckBox>("CH1M");
    CH1M->SetParent(this);
    CH1M->SetBounds(valuesLeft + 20, top, 60, 18);
    CH1M->SetCaption("CH1");
    CH1M->SetChecked(true);  // before the handler: nothing to measure yet
    CH1M->OnClick = ui::Bind(this, &TForm_99::ParameterBoxClick);
    CH2M = Make<ui::CheckBox>("CH2M");
    CH2M->SetParent(this);
    CH2M->SetBounds(valuesLeft + kValueWidth + 20, top, 60, 18);
    CH2M->SetCaption("CH2");
    CH2M->SetChecked(true);
    CH2M->OnClick = ui::Bind(this, &TForm_99::ParameterBoxClick);

    Memo1 = Make<ui::Memo>("Memo1");
    Memo1->SetParent(this);
    Memo1->SetVisible(false);
    auto button = [this](const char* name, const char* caption, int index, int top,
                         void (TForm_99::*handler)(ui::Object*)) {
        ui::Button* b = Make<ui::Button>(name);
        b->SetParent(this);
        b->SetBounds(kGridLeft + index * (kButtonWidth + kButtonGap), top, kButtonWidth, 24);
        b->SetCaption(caption);
        b->OnClick = ui::Bind(this, handler);
        return b;
    };
    const int buttons = top + 26;
    CH1on = button("CH1on", "Select All", 0, buttons, &TForm_99::CH1onClick);
    GrSpeedButton2 = button("GrSpeedButton2", "Unselect All", 1, buttons, &TForm_99::GrSpeedButton2Click);
    Button1 = button("Button1", "Close", 2, buttons, &TForm_99::Button1Click);
    Button2 = button("Button2", "Help", 3, buttons, &TForm_99::Button2Click);
    CheckBox22 = Make<ui::CheckBox>("CheckBox22");
    CheckBox22->SetParent(this);
    CheckBox22->SetBounds(kGridLeft, buttons + 30, 140, 18);
    CheckBox22->SetCaption("Show on Screen");
    CheckBox22->OnClick = ui::Bind(this, &TForm_99::CheckBox22Click);
    SetBounds(Left(), Top(), Width(), buttons + 56);
    OnClose = [this](ui::Object* s, ui::CloseAction& a) { FormClose(s, a); };
}

void TForm_99::ParameterBoxClick(ui::Object*) {
    if (!Form1) return;
    Form1->measure();
    piirrot();
}

void TForm_99::CH1onClick(ui::Object*) {
    for (const RowBoxSpec& r : kRowBoxes)
        if (r.row != kPhaseRow && !RowBox(r.row)->Checked()) RowBox(r.row)->SetChecked(true);
    if (Form1) Form1->measure();
    if (!CheckBox13->Checked()) CheckBox13->SetChecked(true);
}

void TForm_99::GrSpeedButton2Click(ui::Object*) {
    if (CheckBox13->Checked()) CheckBox13->SetChecked(false);
    if (Form1) Form1->measure();
    for (const RowBoxSpec& r : kRowBoxes)
        if (r.row != kPhaseRow && RowBox(r.row)->Checked()) RowBox(r.row)->SetChecked(false);
}

void TForm_99::CheckBox22Click(ui::Object*) {
    ShowParametersOnScreen = CheckBox22->Checked() ? 1 : 0;
    ScopeClearRequest = 1;
    putsataanko();
    piirrot();
    if (ShowParametersOnScreen) note_1();
}

void TForm_99::Button1Click(ui::Object*) { Close(); }

void TForm_99::Button2Click(ui::Object*) { OpenHelpFile("Skopra.chm", kHelpMapId); }

void TForm_99::FormClose(ui::Object*, ui::CloseAction&) {
    if (CheckBox22->Checked()) CheckBox22->SetChecked(false);  // runs its handler
    if (Form_9) Form_9->Parameters->SetEnabled(false);
}

std::vector<std::string> TForm_99::CopyClick() {
    std::vector<std::string> lines;
    if (Visible()) {
        const bool ch1 = CH1M->Checked();
        const bool ch2 = CH2M->Checked();
        lines.push_back(ch1 && ch2 ? " \tCH1\tCH2" : ch1 ? " \tCH1" : ch2 ? " \tCH2" : " ");
        for (const TextRow& t : kTextRows) {
            if (!RowBox(t.row)->Checked()) continue;
            std::string line = t.label;
            if (ch1) line += StringGrid1->Cell(1, t.row);
            if (ch1 && ch2) line += "\t";
            if (ch2) line += StringGrid1->Cell(2, t.row);
            lines.push_back(line);
        }
    }
    Memo1->SetLines(lines);
    return lines;
}
