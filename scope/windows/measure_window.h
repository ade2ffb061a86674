// The Waveform Parameters window: the parameter table the measurements
// fill, one box per parameter row and the channel boxes "CH1" and "CH2".
#pragma once
#include <array>
#include <string>
#include <vector>

#include "common/types.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

#include "common/module_state.h"

// The window's "Show on Screen" box: the table is printed on the scope image.
inline byte ShowParametersOnScreen = 0;
inline const bool kShowParametersOnScreenKept = module_state::Keep(ShowParametersOnScreen);

class TForm_99 : public ui::Form {
public:
    explicit TForm_99(ui::Component* owner);

    // Column 1 CH1, column 2 CH2; rows 1..22 by the boxes below.
    ui::StringGrid* StringGrid1;
    ui::CheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox17, *CheckBox18, *CheckBox19;
    ui::CheckBox *CheckBox5, *CheckBox6, *CheckBox7, *CheckBox8, *CheckBox9, *CheckBox10;
    ui::CheckBox *CheckBox11, *CheckBox14, *CheckBox15, *CheckBox20, *CheckBox21, *CheckBox16, *CheckBox12;
    ui::CheckBox* CheckBox13;  // "Phase "
    ui::CheckBox* CH1M;
    ui::CheckBox* CH2M;

    // The box of a table row (1..22; row 14 has none), or nullptr.
    ui::CheckBox* RowBox(int row) const { return rowBox_[size_t(row)]; }
    // A box changed: measure again and redraw.
    void ParameterBoxClick(ui::Object* Sender);

    ui::Memo* Memo1;  // hidden: the parameter text
    ui::Button* CH1on;          // "Select All"
    ui::Button* GrSpeedButton2; // "Unselect All"
    ui::CheckBox* CheckBox22;   // "Show on Screen"
    ui::Button *Button1, *Button2;  // "Close", "Help"
    void CH1onClick(ui::Object* Sender);
    void GrSpeedButton2Click(ui::Object* Sender);
    void CheckBox22Click(ui::Object* Sender);
    void Button1Click(ui::Object* Sender);
    void Button2Click(ui::Object* Sender);
    void FormClose(ui::Object* Sender, ui::CloseAction& Action);
    // The ticked parameters as tab-separated lines, kept in Memo1; empty
    // while the window is hidden.
    std::vector<std::string> CopyClick();

private:
    std::array<ui::CheckBox*, 23> rowBox_{};
};
extern TForm_99* Form_99;
