/*
 * Builds the Waveform Parameters window: a 3-column, 25-row table with a check box laid over the
 * name cell of each parameter row, plus CH1 and CH2 boxes below the table. Every parameter box
 * comes from one table of member pointer, name, caption and row, so each box is stored both in its
 * named member and, by row, in rowBox_, which RowBox reads. Clicking any box, including CH1 and
 * CH2, calls the main window's measure and then piirrot.
 */
#include "scope/measure_window.h"

#include "app/main_form.h"
#include "scope/display.h"

TForm_99* Form_99 = nullptr;

namespace {

// Box name, caption and table row, top to bottom.
struct RowBoxSpec {
    // The pointer to member lets one loop fill each named CheckBox field.
    ui::CheckBox* TForm_99::*member;
    const char* name;
    const char* caption;
    int row;
};
// Rows 1 to 13 form the amplitude group and rows 15 to 22 the timing group; row 0 ("Amplitude:")
// and row 14 ("Timing:") are headings without a box, so their rowBox_ entries stay nullptr.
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

constexpr int kRowHeight = 18;
constexpr int kGridTop = 8;

}  // namespace

TForm_99::TForm_99(ui::Component* owner) : ui::Form(owner, "Form_99") {
    SetCaption("Waveform Parameters");
    SetFormStyle(ui::FormStyle::StayOnTop);
    // The window height is 25 rows of 18 px plus 80, which is 530 px, leaving room below the grid
    // for the channel boxes.
    SetBounds(700, 100, 360, 25 * kRowHeight + 80);

    StringGrid1 = Make<ui::StringGrid>("StringGrid1");
    StringGrid1->SetParent(this);
    StringGrid1->SetColCount(3);
    StringGrid1->SetRowCount(25);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetFixedRows(0);
    StringGrid1->SetColWidth(0, 80);
    StringGrid1->SetColWidth(1, 110);
    StringGrid1->SetColWidth(2, 110);
    StringGrid1->SetBounds(8, kGridTop, 304, 25 * kRowHeight + 4);
    StringGrid1->SetCell(0, 0, "Amplitude:");
    StringGrid1->SetCell(0, 14, "Timing:");

    // Each parameter box sits on its table row, over the name column.
    for (const RowBoxSpec& r : kRowBoxes) {
        ui::CheckBox* b = Make<ui::CheckBox>(r.name);
        b->SetParent(this);
        // A box's top is 10 + row x 18, so row 15 sits at 280, two pixels below its row's top edge
        // in the grid.
        b->SetBounds(12, kGridTop + 2 + r.row * kRowHeight, 76, kRowHeight - 2);
        b->SetCaption(r.caption);
        b->OnClick = ui::Bind(this, &TForm_99::ParameterBoxClick);
        this->*r.member = b;
        // rowBox_ has 23 entries so that the highest row, 22, indexes it directly.
        rowBox_[size_t(r.row)] = b;
    }
    // The channel boxes go 12 px below the 450 px of table rows, at y = 470.
    const int top = kGridTop + 25 * kRowHeight + 12;
    CH1M = Make<ui::CheckBox>("CH1M");
    CH1M->SetParent(this);
    CH1M->SetBounds(100, top, 60, 18);
    CH1M->SetCaption("CH1");
    CH1M->SetChecked(true);  // before the handler: nothing to measure yet
    CH1M->OnClick = ui::Bind(this, &TForm_99::ParameterBoxClick);
    CH2M = Make<ui::CheckBox>("CH2M");
    CH2M->SetParent(this);
    CH2M->SetBounds(210, top, 60, 18);
    CH2M->SetCaption("CH2");
    CH2M->SetChecked(true);
    CH2M->OnClick = ui::Bind(this, &TForm_99::ParameterBoxClick);
}

void TForm_99::ParameterBoxClick(ui::Object*) {
    // Clicks that arrive before the main window exists do nothing. Measuring comes before drawing
    // so the redraw shows the new values.
    if (!Form1) return;
    Form1->measure();
    piirrot();
}
