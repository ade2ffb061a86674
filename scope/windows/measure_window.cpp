/*
 * Builds the Waveform Parameters window: a three-column string grid whose rows hold parameter
 * names and CH1 and CH2 values, a check box laid over the name cell of each parameter row, two
 * channel boxes under the value columns, four buttons and a "Show on Screen" box. The tables
 * kRowBoxes and kTextRows tie each parameter to its grid row. The constructor fills rowBox_ from
 * the first table so RowBox can find a box by row, and TickedParameterLines walks the second to
 * turn ticked rows into tab-separated text. Every parameter and channel box runs
 * ParameterBoxClick, which has the main window measure again and redraws the scope picture, while
 * the flag set by the show-on-screen handler decides whether the table is also painted on the
 * scope image.
 */
#include "scope/windows/measure_window.h"

#include <algorithm>

#include "scope/windows/main_form.h"
#include "common/module_state.h"
#include "scope/display/display.h"
#include "scope/panel/help_links.h"
#include "scope/display/notes.h"
#include "scope/windows/scope_windows.h"

MeasurementsWindow* measurementsWindow = nullptr;
const bool kMeasurementsWindowKept = module_state::Keep(measurementsWindow);

namespace {

// Box name, caption and table row, top to bottom.
struct RowBoxSpec {
    // The member that receives the created box, assigned through this->* in the constructor.
    ui::CheckBox* MeasurementsWindow::*member;
    const char* name;
    const char* caption;
    // Grid row of the box: 1..13 and 15..22, since row 14 holds the "Timing:" heading; it must
    // stay below 23, the size of rowBox_.
    int row;
};
// Each row here must also appear in kTextRows and the reverse, because TickedParameterLines
// dereferences RowBox for every text row without a null check.
const RowBoxSpec kRowBoxes[] = {
    {&MeasurementsWindow::dcMeanCheckBox, "dcMeanCheckBox", "DC  Mean", 1},
    {&MeasurementsWindow::maxCheckBox, "maxCheckBox", "Max", 2},
    {&MeasurementsWindow::minCheckBox, "minCheckBox", "Min", 3},
    {&MeasurementsWindow::peakToPeakCheckBox, "peakToPeakCheckBox", "Peak-to-Peak", 4},
    {&MeasurementsWindow::highCheckBox, "highCheckBox", "High", 5},
    {&MeasurementsWindow::lowCheckBox, "lowCheckBox", "Low", 6},
    {&MeasurementsWindow::amplitudeCheckBox, "amplitudeCheckBox", "Amplitude", 7},
    {&MeasurementsWindow::acRmsCheckBox, "acRmsCheckBox", "AC RMS", 8},
    {&MeasurementsWindow::acDbvCheckBox, "acDbvCheckBox", "AC dBV", 9},
    {&MeasurementsWindow::acDbmCheckBox, "acDbmCheckBox", "AC dBm", 10},
    {&MeasurementsWindow::acDcRmsCheckBox, "acDcRmsCheckBox", "AC+DC RMS", 11},
    {&MeasurementsWindow::acDcDbvCheckBox, "acDcDbvCheckBox", "AC+DC dBV ", 12},
    {&MeasurementsWindow::acDcDbmCheckBox, "acDcDbmCheckBox", "AC+DC dBm ", 13},
    {&MeasurementsWindow::dutyCycleCheckBox, "dutyCycleCheckBox", "Duty Cycle", 15},
    {&MeasurementsWindow::positiveWidthCheckBox, "positiveWidthCheckBox", "Positive Width", 16},
    {&MeasurementsWindow::negativeWidthCheckBox, "negativeWidthCheckBox", "Negative Width", 17},
    {&MeasurementsWindow::riseTimeCheckBox, "riseTimeCheckBox", "Rise Time", 18},
    {&MeasurementsWindow::fallTimeCheckBox, "fallTimeCheckBox", "Fall Time", 19},
    {&MeasurementsWindow::periodCheckBox, "periodCheckBox", "Period", 20},
    {&MeasurementsWindow::frequencyCheckBox, "frequencyCheckBox", "Frequency", 21},
    {&MeasurementsWindow::phaseCheckBox, "phaseCheckBox", "Phase ", 22},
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

// The phase box is left out of the Select All and Unselect All loops and handled on its own there.
constexpr int kPhaseRow = 22;
// Rows 0..24: headings at 0 and 14, parameters at 1..22, and rows 23 and 24 empty.
constexpr int kRows = 25;
// The row selected when the window is made: below the parameters, so no
// value of theirs shows highlighted.
constexpr int kParameterGridStartRow = 23;
// Every row of the table is one box high, so each box stays beside its row.
constexpr int kRowHeight = 18;
constexpr int kGridLeft = 8;
constexpr int kGridTop = 8;
// The grid's frame around the cells, on each side.
constexpr int kGridFrame = 1;
// The name column holds the boxes, wide enough for the longest caption.
constexpr int kNameWidth = 118;
constexpr int kValueWidth = 106;
// 118 + 2*106 + 2 = 332, the same as four 80-wide buttons with three gaps of 4, so kClientWidth
// comes to 8 + 332 + 8 = 348.
constexpr int kGridWidth = kNameWidth + 2 * kValueWidth + 2 * kGridFrame;
constexpr int kGridHeight = kRows * kRowHeight + 2 * kGridFrame;
constexpr int kButtonWidth = 80;
constexpr int kButtonGap = 4;
constexpr int kClientWidth = kGridLeft + std::max(kGridWidth, 4 * kButtonWidth + 3 * kButtonGap) + kGridLeft;

}  // namespace

MeasurementsWindow::MeasurementsWindow(ui::Component* owner) : ui::Form(owner, "measurementsWindow") {
    SetCaption("Waveform Parameters");
    SetFormStyle(ui::FormStyle::StayOnTop);
    // The height 25*18 + 2 + 80 = 532 is provisional; the end of the constructor sets the height
    // again once the buttons are placed.
    SetBounds(700, 100, kClientWidth, kGridHeight + 80);

    parameterGrid = Make<ui::StringGrid>("parameterGrid");
    parameterGrid->SetParent(this);
    parameterGrid->SetColCount(3);
    parameterGrid->SetRowCount(kRows);
    parameterGrid->SetFixedCols(0);
    parameterGrid->SetFixedRows(0);
    parameterGrid->SetDefaultRowHeight(kRowHeight);
    parameterGrid->SetColWidth(0, kNameWidth);
    parameterGrid->SetColWidth(1, kValueWidth);
    parameterGrid->SetColWidth(2, kValueWidth);
    parameterGrid->SetBounds(kGridLeft, kGridTop, kGridWidth, kGridHeight);
    // Cells are addressed column first: the two headings go in column 0 at rows 0 and 14, the rows
    // that have no box.
    parameterGrid->SetCell(0, 0, "Amplitude:");
    parameterGrid->SetCell(0, 14, "Timing:");
    parameterGrid->SetRow(kParameterGridStartRow);

    // Each parameter box sits on its table row, over the name column.
    for (const RowBoxSpec& r : kRowBoxes) {
        ui::CheckBox* b = Make<ui::CheckBox>(r.name);
        b->SetParent(this);
        // Row r gets top 8 + 1 + 1 + r*18, e.g. row 1 at 28 and row 22 at 406, inset 3 from the
        // name column's left and 2 shorter than a row so it stays inside its cell.
        b->SetBounds(kGridLeft + kGridFrame + 3, kGridTop + kGridFrame + 1 + r.row * kRowHeight, kNameWidth - 6,
                     kRowHeight - 2);
        b->SetCaption(r.caption);
        b->OnClick = ui::Bind(this, &MeasurementsWindow::ParameterBoxClick);
        // Each box is kept both in its named member and in rowBox_ by row, so handlers can reach
        // it either way.
        this->*r.member = b;
        rowBox_[size_t(r.row)] = b;
    }
    // The channel boxes head the value columns.
    const int top = kGridTop + kGridHeight + 8;
    // 8 + 1 + 118 = 127, so the channel boxes sit at 147 and 253, each 20 inside its value column.
    const int valuesLeft = kGridLeft + kGridFrame + kNameWidth;
    ch1CheckBox = Make<ui::CheckBox>("ch1CheckBox");
    ch1CheckBox->SetParent(this);
    ch1CheckBox->SetBounds(valuesLeft + 20, top, 60, 18);
    ch1CheckBox->SetCaption("CH1");
    ch1CheckBox->SetChecked(true);  // before the handler: nothing to measure yet
    ch1CheckBox->OnClick = ui::Bind(this, &MeasurementsWindow::ParameterBoxClick);
    ch2CheckBox = Make<ui::CheckBox>("ch2CheckBox");
    ch2CheckBox->SetParent(this);
    ch2CheckBox->SetBounds(valuesLeft + kValueWidth + 20, top, 60, 18);
    ch2CheckBox->SetCaption("CH2");
    ch2CheckBox->SetChecked(true);
    ch2CheckBox->OnClick = ui::Bind(this, &MeasurementsWindow::ParameterBoxClick);

    parameterTextMemo = Make<ui::Memo>("parameterTextMemo");
    parameterTextMemo->SetParent(this);
    // Never shown; it only holds the text TickedParameterLines last produced.
    parameterTextMemo->SetVisible(false);
    auto button = [this](const char* name, const char* caption, int index, int top,
                         void (MeasurementsWindow::*handler)(ui::Object*)) {
        ui::Button* b = Make<ui::Button>(name);
        b->SetParent(this);
        // Button index i sits at 8 + i*84, so the fourth ends at 8 + 3*84 + 80 = 340, inside the
        // 348-wide client area.
        b->SetBounds(kGridLeft + index * (kButtonWidth + kButtonGap), top, kButtonWidth, 24);
        b->SetCaption(caption);
        b->OnClick = ui::Bind(this, handler);
        return b;
    };
    const int buttons = top + 26;
    selectAllButton = button("selectAllButton", "Select All", 0, buttons, &MeasurementsWindow::OnSelectAllClick);
    unselectAllButton = button("unselectAllButton", "Unselect All", 1, buttons, &MeasurementsWindow::OnUnselectAllClick);
    closeButton = button("closeButton", "Close", 2, buttons, &MeasurementsWindow::OnCloseClick);
    helpButton = button("helpButton", "Help", 3, buttons, &MeasurementsWindow::OnHelpClick);
    showOnScreenCheckBox = Make<ui::CheckBox>("showOnScreenCheckBox");
    showOnScreenCheckBox->SetParent(this);
    showOnScreenCheckBox->SetBounds(kGridLeft, buttons + 30, 140, 18);
    showOnScreenCheckBox->SetCaption("Show on Screen");
    showOnScreenCheckBox->OnClick = ui::Bind(this, &MeasurementsWindow::OnShowOnScreenClick);
    // Final height 494 + 56 = 550, leaving room below the Show on Screen box at 524.
    SetBounds(Left(), Top(), Width(), buttons + 56);
    OnClose = [this](ui::Object* s, ui::CloseAction& a) { FormClose(s, a); };
}

void MeasurementsWindow::ParameterBoxClick(ui::Object*) {
    // Without the main window there is nothing to measure or redraw.
    if (!mainWindow) return;
    mainWindow->MeasureWaveformParameters();
    DrawTracesAndNotes(MainPicture);
}

void MeasurementsWindow::OnSelectAllClick(ui::Object*) {
    for (const RowBoxSpec& r : kRowBoxes)
        if (r.row != kPhaseRow && !RowBox(r.row)->Checked()) RowBox(r.row)->SetChecked(true);
    if (mainWindow) mainWindow->MeasureWaveformParameters();
    if (!phaseCheckBox->Checked()) phaseCheckBox->SetChecked(true);
}

void MeasurementsWindow::OnUnselectAllClick(ui::Object*) {
    // The reverse order of Select All: phase is cleared first, then one measurement runs, then the
    // other boxes are cleared.
    if (phaseCheckBox->Checked()) phaseCheckBox->SetChecked(false);
    if (mainWindow) mainWindow->MeasureWaveformParameters();
    for (const RowBoxSpec& r : kRowBoxes)
        if (r.row != kPhaseRow && RowBox(r.row)->Checked()) RowBox(r.row)->SetChecked(false);
}

void MeasurementsWindow::OnShowOnScreenClick(ui::Object*) {
    // Stored before the redraw, so anything reading TableOnScreen during it sees the new state;
    // the table itself is painted last, over the traces and notes.
    tableOnScreen_ = showOnScreenCheckBox->Checked();
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    DrawTracesAndNotes(MainPicture);
    if (tableOnScreen_) DrawParameterTable();
}

void MeasurementsWindow::OnCloseClick(ui::Object*) { Close(); }

void MeasurementsWindow::OnHelpClick(ui::Object*) { OpenHelpFile("Skopra.chm", kHelpMapId); }

void MeasurementsWindow::FormClose(ui::Object*, ui::CloseAction&) {
    // Clearing the box makes OnShowOnScreenClick store false and redraw the picture without the
    // table.
    if (showOnScreenCheckBox->Checked()) showOnScreenCheckBox->SetChecked(false);  // runs its handler
    if (noteWindow) noteWindow->Parameters->SetEnabled(false);
}

std::vector<std::string> MeasurementsWindow::TickedParameterLines() {
    std::vector<std::string> lines;
    // While hidden, lines stays empty, and the memo below is emptied too.
    if (Visible()) {
        const bool ch1 = ch1CheckBox->Checked();
        const bool ch2 = ch2CheckBox->Checked();
        // Header line: " \tCH1\tCH2" with both channels, only the ticked channel's name with one,
        // and a single space with none.
        lines.push_back(ch1 && ch2 ? " \tCH1\tCH2" : ch1 ? " \tCH1" : ch2 ? " \tCH2" : " ");
        for (const TextRow& t : kTextRows) {
            if (!RowBox(t.row)->Checked()) continue;
            std::string line = t.label;
            // The label already ends in a tab; e.g. Max with both channels ticked gives "Max:\t" +
            // CH1 cell + "\t" + CH2 cell, and with no channel ticked just "Max:\t".
            if (ch1) line += parameterGrid->Cell(1, t.row);
            if (ch1 && ch2) line += "\t";
            if (ch2) line += parameterGrid->Cell(2, t.row);
            lines.push_back(line);
        }
    }
    // The memo is set on every call, so it always matches the lines last returned.
    parameterTextMemo->SetLines(lines);
    return lines;
}
