// The Waveform Parameters window: the parameter table the measurements
// fill, one box per parameter row and the channel boxes "CH1" and "CH2".
#pragma once
#include <array>
#include <string>
#include <vector>

#include "common/types.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

class MeasurementsWindow : public ui::Form {
public:
    explicit MeasurementsWindow(ui::Component* owner);

    // Column 1 CH1, column 2 CH2; rows 1..22 by the boxes below.
    ui::StringGrid* parameterGrid;
    ui::CheckBox *dcMeanCheckBox, *maxCheckBox, *minCheckBox, *peakToPeakCheckBox, *highCheckBox, *lowCheckBox, *amplitudeCheckBox;
    ui::CheckBox *acRmsCheckBox, *acDbvCheckBox, *acDbmCheckBox, *acDcRmsCheckBox, *acDcDbvCheckBox, *acDcDbmCheckBox;
    ui::CheckBox *dutyCycleCheckBox, *positiveWidthCheckBox, *negativeWidthCheckBox, *riseTimeCheckBox, *fallTimeCheckBox, *periodCheckBox, *frequencyCheckBox;
    ui::CheckBox* phaseCheckBox;  // "Phase "
    ui::CheckBox* ch1CheckBox;
    ui::CheckBox* ch2CheckBox;

    // The box of a table row (1..22; row 14 has none), or nullptr.
    ui::CheckBox* RowBox(int row) const { return rowBox_[size_t(row)]; }
    // A box changed: measure again and redraw.
    void ParameterBoxClick(ui::Object* Sender);

    ui::Memo* parameterTextMemo;  // hidden: the parameter text
    ui::Button* selectAllButton;          // "Select All"
    ui::Button* unselectAllButton; // "Unselect All"
    ui::CheckBox* showOnScreenCheckBox;   // "Show on Screen"
    ui::Button *closeButton, *helpButton;  // "Close", "Help"
    void OnSelectAllClick(ui::Object* Sender);
    void OnUnselectAllClick(ui::Object* Sender);
    void OnShowOnScreenClick(ui::Object* Sender);
    void OnCloseClick(ui::Object* Sender);
    void OnHelpClick(ui::Object* Sender);
    void FormClose(ui::Object* Sender, ui::CloseAction& Action);
    // The ticked parameters as tab-separated lines, kept in parameterTextMemo; empty
    // while the window is hidden.
    std::vector<std::string> TickedParameterLines();
    // The "Show on Screen" box as its handler applied it: the table is
    // printed on the scope image.
    bool TableOnScreen() const { return tableOnScreen_; }

private:
    bool tableOnScreen_ = false;
    std::array<ui::CheckBox*, 23> rowBox_{};
};
extern MeasurementsWindow* measurementsWindow;
